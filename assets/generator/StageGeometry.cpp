/*
 * Places a shirt or trousers template on the cloth and splits it into quarters. The two factories
 * fill in the constants; outlineOnCloth and splitOnCloth apply the same mapping to the outline and
 * the split point, so their formulas must change together. quarterClip then confines drawing to
 * one quarter around such a point.
 */
#include "StageGeometry.h"

#include <algorithm>

#include "Body.h"
#include "Garments.h"

namespace assetgen {

// Indexed by quarterClip's q, in the same order as the rows of pieceAt and stitchAt.
const char* const kQuarterFiles[4] = {"top_left.png", "top_right.png", "bottom_left.png", "bottom_right.png"};

GarmentOnCloth shirtOnCloth() {
  GarmentOnCloth g;
  g.pants = false;
  g.cx = 0.5, g.cy = 0.395, g.scale = 1 / 0.38, g.ax = 150, g.ay = anchorY(0.37), g.fit = 0.9;
  const double piece[4][2] = {{0.225, 0.755}, {0.72, 0.756}, {0.225, 0.26}, {0.722, 0.26}};
  const double stitch[4][2] = {{0.17, 0.82}, {0.84, 0.82}, {0.18, 0.21}, {0.84, 0.21}};
  std::copy(&piece[0][0], &piece[0][0] + 8, &g.pieceAt[0][0]);
  std::copy(&stitch[0][0], &stitch[0][0] + 8, &g.stitchAt[0][0]);
  g.splitX = 150, g.splitY = 352;
  return g;
}

GarmentOnCloth pantsOnCloth() {
  GarmentOnCloth g;
  g.pants = true;
  g.cx = 0.506, g.cy = 0.424, g.scale = 1 / 0.35, g.ax = anchorX(0.505), g.ay = anchorY(0.17), g.fit = 0.87;
  const double piece[4][2] = {{0.29, 0.67}, {0.68, 0.67}, {0.29, 0.28}, {0.68, 0.28}};
  const double stitch[4][2] = {{0.19, 0.76}, {0.81, 0.76}, {0.18, 0.25}, {0.82, 0.25}};
  std::copy(&piece[0][0], &piece[0][0] + 8, &g.pieceAt[0][0]);
  std::copy(&stitch[0][0], &stitch[0][0] + 8, &g.stitchAt[0][0]);
  g.splitX = 150, g.splitY = 521;
  return g;
}

std::vector<double> garmentOutline(const GarmentOnCloth& g) {
  return g.pants ? pantsTemplateOutline() : shirtTemplateOutline();
}

std::vector<double> outlineOnCloth(const GarmentOnCloth& g) {
  std::vector<double> xy = garmentOutline(g);
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    xy[i] = g.cx * kClothW + (xy[i] - g.ax) * g.scale * g.fit;
    // cy counts up from the bottom but y runs down: the shirt's 0.395 puts its anchor at 0.605 of
    // the height.
    xy[i + 1] = (1 - g.cy) * kClothH + (xy[i + 1] - g.ay) * g.scale * g.fit;
  }
  return xy;
}

Extent extentOf(const std::vector<double>& xy) {
  // Inverted limits let the first point set every side; an empty outline returns them as they are.
  Extent e{1e9, 1e9, -1e9, -1e9};
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    e.x0 = std::min(e.x0, xy[i]);
    e.x1 = std::max(e.x1, xy[i]);
    e.y0 = std::min(e.y0, xy[i + 1]);
    e.y1 = std::max(e.y1, xy[i + 1]);
  }
  return e;
}

// The clip narrows the current one and lasts until the caller restores the cairo state. With q =
// 1, x = 100, y = 80, overlap = 5, it keeps x from 95 and y up to 85.
void quarterClip(const Canvas& c, int q, double x, double y, double overlap) {
  constexpr double kFar = 1e4;
  const double x0 = q % 2 == 0 ? -kFar : x - overlap;
  const double x1 = q % 2 == 0 ? x + overlap : kFar;
  const double y0 = q / 2 == 0 ? -kFar : y - overlap;
  const double y1 = q / 2 == 0 ? y + overlap : kFar;
  cairo_rectangle(c.cr(), x0, y0, x1 - x0, y1 - y0);
  cairo_clip(c.cr());
}

void splitOnCloth(const GarmentOnCloth& g, double& x, double& y) {
  x = g.cx * kClothW + (g.splitX - g.ax) * g.scale * g.fit;
  y = (1 - g.cy) * kClothH + (g.splitY - g.ay) * g.scale * g.fit;
}

}  // namespace assetgen
