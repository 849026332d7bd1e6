#include "Garments.h"

#include <cmath>
#include <vector>

#include "Body.h"
#include "Fabric.h"

namespace assetgen {

namespace {

// Outline of a shirt: neck, shoulders, sleeves along the arms (length 0 = sleeveless), straight
// sides and the hem. The sides stand at x = 90 and 210, outside the vest and mostly inside the
// arms as they hang, so the shirt is a tee on the child and the same tee laid on the cloth.
constexpr double kShirtSide = 90;

std::vector<double> shirtOutline(double sleeveLen, double hemY, double neckDrop) {
  Arm a = arm(true);
  double nx = -a.dy, ny = a.dx;  // outward normal of the left arm
  if (nx > 0) nx = -nx, ny = -ny;
  std::vector<double> pts;
  pts.insert(pts.end(), {128, 288});
  if (sleeveLen > 0) {
    const double outerX = a.sx + nx * 26 + a.dx * sleeveLen, outerY = a.sy + ny * 26 + a.dy * sleeveLen;
    const double innerX = a.sx - nx * 24 + a.dx * sleeveLen, innerY = a.sy - ny * 24 + a.dy * sleeveLen;
    pts.insert(pts.end(), {a.sx + nx * 22, a.sy + ny * 22 - 8, outerX, outerY});
    if (innerX < kShirtSide) {
      // A long sleeve hangs past the side: up its inner edge to where it meets the side.
      const double t = (kShirtSide - innerX) / a.dx;
      pts.insert(pts.end(), {innerX, innerY, kShirtSide, innerY + a.dy * t});
    } else {
      // A short sleeve's hem runs into the side.
      const double t = (kShirtSide - outerX) / (innerX - outerX);
      pts.insert(pts.end(), {kShirtSide, outerY + (innerY - outerY) * t});
    }
  } else {
    pts.insert(pts.end(), {108, 294, 98, 330, 92, 356});
  }
  pts.insert(pts.end(), {kShirtSide, hemY});
  // Mirror the left half for the right half, walking back up.
  std::vector<double> right;
  for (size_t i = pts.size(); i >= 2; i -= 2) right.insert(right.end(), {300 - pts[i - 2], pts[i - 1]});
  std::vector<double> all = pts;
  all.insert(all.end(), right.begin(), right.end());
  all.insert(all.end(), {150, 288 + neckDrop});
  return all;
}

void pathFrom(const Canvas& c, const std::vector<double>& xy) { c.polygon(xy); }

double sleeveLength(ShirtStyle s) {
  switch (s) {
    case ShirtStyle::Tank: return 0;
    case ShirtStyle::LongSleeve:
    case ShirtStyle::Hoodie:
    case ShirtStyle::Sweater: return 128;
    default: return 58;
  }
}

std::vector<double> pantsOutline(PantsStyle s) {
  double bottom = 604;
  switch (s) {
    case PantsStyle::Shorts:
    case PantsStyle::Cargo: bottom = 512; break;
    case PantsStyle::Bermuda: bottom = 548; break;
    default: break;
  }
  if (s == PantsStyle::Skirt) return {94, 428, 206, 428, 234, 536, 66, 536};
  double w = s == PantsStyle::Leggings ? 50 : 60;
  double lo = 150 - 6 - w, li = 144;
  return {90, 428, 210, 428, 300 - lo + 2, bottom, 300 - li, bottom, 150, 478, li, bottom, lo - 2, bottom};
}

}  // namespace

void drawShirt(const Canvas& c, const ShirtLook& s) {
  cairo_t* cr = c.cr();
  double len = sleeveLength(s.style);
  double neckDrop = s.style == ShirtStyle::Polo || s.style == ShirtStyle::Button ? 26 : 14;
  std::vector<double> outline = shirtOutline(len, 474, neckDrop);
  if (s.style == ShirtStyle::Hoodie) {
    // Hood lying behind the neck.
    c.ellipse(150, 286, 62, 24);
    c.fillOutlined(s.base.darker(0.12), 5, 0.3);
  }
  pathFrom(c, outline);
  c.fill(s.base);
  cairo_save(cr);
  pathFrom(c, outline);
  cairo_clip(cr);
  if (s.style == ShirtStyle::Raglan) {
    for (int side = 0; side < 2; ++side) {
      Arm a = arm(side == 0);
      cairo_move_to(cr, side == 0 ? 128 : 172, 288);
      cairo_line_to(cr, a.sx + a.dx * 80, a.sy + a.dy * 80);
      c.stroke(s.accent, 62);
    }
  }
  drawPattern(c, s.pattern, s.patternColor, 40, 270, 220, 220, 26);
  // Soft shading along the sides so the cloth reads as round.
  cairo_rectangle(cr, 84, 280, 16, 200);
  cairo_rectangle(cr, 200, 280, 16, 200);
  c.fill(Rgb::hex(0x000000, 0.06));
  if (s.style == ShirtStyle::Sweater || s.style == ShirtStyle::Hoodie) {
    cairo_rectangle(cr, 80, 456, 140, 20);
    c.fill(s.accent);
    for (int side = 0; side < 2; ++side) {
      Arm a = arm(side == 0);
      cairo_move_to(cr, a.sx + a.dx * (len - 8) - 30 * a.dy, a.sy + a.dy * (len - 8) + 30 * a.dx);
      cairo_line_to(cr, a.sx + a.dx * (len - 8) + 30 * a.dy, a.sy + a.dy * (len - 8) - 30 * a.dx);
      c.stroke(s.accent, 16);
    }
  }
  cairo_restore(cr);
  pathFrom(c, outline);
  c.stroke(s.base.darker(0.35), 5);
  // Neck: a crew ring, a collar or a placket.
  switch (s.style) {
    case ShirtStyle::Polo:
    case ShirtStyle::Button:
      c.polygon({128, 288, 150, 316, 124, 314});
      c.fillOutlined(s.accent, 4, 0.3);
      c.polygon({172, 288, 150, 316, 176, 314});
      c.fillOutlined(s.accent, 4, 0.3);
      for (int i = 0; i < (s.style == ShirtStyle::Button ? 5 : 2); ++i) {
        c.circle(150, 330 + i * 28, 5);
        c.fillOutlined(Rgb::hex(0xffffff), 2.5, 0.4);
      }
      if (s.style == ShirtStyle::Button) {
        cairo_move_to(cr, 150, 316);
        cairo_line_to(cr, 150, 472);
        c.stroke(s.base.darker(0.25), 3);
      }
      break;
    case ShirtStyle::Hoodie:
      cairo_move_to(cr, 140, 300);
      cairo_line_to(cr, 138, 340);
      cairo_move_to(cr, 160, 300);
      cairo_line_to(cr, 162, 340);
      c.stroke(Rgb::hex(0xffffff), 4);
      c.roundRect(112, 404, 76, 44, 14);
      c.fillOutlined(s.base.darker(0.1), 4, 0.3);
      break;
    case ShirtStyle::Tank: break;
    default:
      cairo_move_to(cr, 128, 290);
      cairo_curve_to(cr, 136, 306, 164, 306, 172, 290);
      c.stroke(s.accent, 7);
      break;
  }
  if (s.motif) drawMotif(c, s.motifKind, 150, s.style == ShirtStyle::Hoodie ? 366 : 384, 62, s.motifColor);
}

void drawPants(const Canvas& c, const PantsLook& p) {
  cairo_t* cr = c.cr();
  std::vector<double> outline = pantsOutline(p.style);
  pathFrom(c, outline);
  c.fill(p.base);
  cairo_save(cr);
  pathFrom(c, outline);
  cairo_clip(cr);
  drawPattern(c, p.pattern, p.patternColor, 60, 420, 180, 200, p.style == PantsStyle::Skirt ? 30 : 24);
  if (p.style == PantsStyle::Track) {
    for (double x : {96.0, 198.0}) {
      cairo_move_to(cr, x, 440);
      cairo_line_to(cr, x + (x < 150 ? -4 : 4), 604);
      c.stroke(p.accent, 10);
    }
  }
  if (p.style == PantsStyle::Rolled) {
    cairo_rectangle(cr, 60, 580, 180, 30);
    c.fill(p.accent);
  }
  if (p.style == PantsStyle::Skirt) {
    for (int i = 1; i < 6; ++i) {
      cairo_move_to(cr, 100 + i * 17, 446);
      cairo_line_to(cr, 70 + i * 27, 536);
      c.stroke(p.base.darker(0.15), 3);
    }
  }
  cairo_rectangle(cr, 84, 424, 132, 22);
  c.fill(p.base.darker(0.12));
  cairo_restore(cr);
  pathFrom(c, outline);
  c.stroke(p.base.darker(0.35), 5);
  if (p.style == PantsStyle::Jeans) {
    cairo_move_to(cr, 150, 446);
    cairo_line_to(cr, 150, 474);
    c.stroke(p.accent, 3);
    for (int side = -1; side <= 1; side += 2) {
      cairo_move_to(cr, 150 + side * 54, 448);
      cairo_curve_to(cr, 150 + side * 40, 462, 150 + side * 34, 464, 150 + side * 26, 448);
      c.stroke(p.accent, 3);
    }
    c.circle(150, 436, 4);
    c.fill(Rgb::hex(0xffd23f));
  }
  if (p.style == PantsStyle::Cargo) {
    for (int side = -1; side <= 1; side += 2) {
      c.roundRect(150 + side * 40 - 17, 470, 34, 28, 5);
      c.fillOutlined(p.base.darker(0.08), 3, 0.35);
    }
  }
  if (p.kneePatches) {
    for (int side = -1; side <= 1; side += 2) drawMotif(c, Motif::Star, 150 + side * 30, 548, 34, p.accent);
  }
  if (p.style == PantsStyle::Skirt) {
    c.circle(150, 436, 6);
    c.fillOutlined(p.accent, 2.5, 0.3);
  }
}

// A straight neck, so that the chalk pattern's neck is one straight stroke.
std::vector<double> shirtTemplateOutline() { return shirtOutline(58, 474, 0); }
std::vector<double> pantsTemplateOutline() { return pantsOutline(PantsStyle::Long); }

namespace {

// Hem stitches in the body frame: thin enough for the dress-up's 0.38 and the stations' 2.6.
void bodyStitches(const Canvas& c) { drawHemStitches(c, 1.4, 3.6, 2.6); }

// The end of a sleeve of length `len` on the left arm, `in` back from its edge: from the outer
// side of the sleeve to the inner one, as shirtOutline draws it.
void sleeveLine(const Canvas& c, double len, double in, bool left) {
  Arm a = arm(true);
  double nx = -a.dy, ny = a.dx;
  if (nx > 0) nx = -nx, ny = -ny;
  const double l = len - in;
  double x0 = a.sx + nx * 30 + a.dx * l, y0 = a.sy + ny * 30 + a.dy * l;
  double x1 = a.sx - nx * 28 + a.dx * l, y1 = a.sy - ny * 28 + a.dy * l;
  if (!left) x0 = 300 - x0, x1 = 300 - x1;
  cairo_move_to(c.cr(), x0, y0);
  cairo_line_to(c.cr(), x1, y1);
}

}  // namespace

void drawShirtTemplate(const Canvas& c) {
  cairo_t* cr = c.cr();
  constexpr double kSleeve = 58, kHem = 474;
  std::vector<double> outline = shirtTemplateOutline();
  pathFrom(c, outline);
  c.fill(Rgb::hex(0xffffff));
  cairo_save(cr);
  pathFrom(c, outline);
  cairo_clip(cr);
  // Light grey only: under the tint every shade becomes a darker shade of the cloth.
  drawDrape(c, 60, 280, 250, 490);
  // The cloth falls from the shoulders in soft folds down the front and round under the arms.
  drawFold(c, 112, 378, 108, 470, 20, 0.07);
  drawFold(c, 188, 378, 192, 470, 20, 0.07);
  drawFold(c, 150, 318, 152, 466, 26, 0.025);
  for (bool left : {true, false}) {
    const double x = left ? 96 : 204;
    drawFold(c, x, 300, x + (left ? -14 : 14), 344, 16, 0.05);  // where the sleeve meets the body
  }
  pathFrom(c, outline);
  drawEdgeRoll(c, 7);
  drawWeave(c);
  // The turned-up hem and the sleeves' cuffs, each a band a shade darker, stitched.
  cairo_rectangle(cr, 60, kHem - 13, 180, 16);
  c.fill(Rgb::hex(0x000000, 0.035));
  cairo_move_to(cr, 60, kHem - 7);
  cairo_line_to(cr, 240, kHem - 7);
  bodyStitches(c);
  for (bool left : {true, false}) {
    // The cuff ends where the sleeve meets the side.
    cairo_save(cr);
    cairo_rectangle(cr, left ? 0 : 300 - kShirtSide, 0, kShirtSide, 640);
    cairo_clip(cr);
    sleeveLine(c, kSleeve, 11, left);
    c.stroke(Rgb::hex(0x000000, 0.04), 1.5);
    sleeveLine(c, kSleeve, 6, left);
    bodyStitches(c);
    cairo_restore(cr);
  }
  // A ribbed crew neck with its stitch line below.
  cairo_move_to(cr, 124, 288);
  cairo_curve_to(cr, 134, 310, 166, 310, 176, 288);
  c.stroke(Rgb::hex(0xdedee6), 10);
  cairo_move_to(cr, 122, 294);
  cairo_curve_to(cr, 134, 318, 166, 318, 178, 294);
  bodyStitches(c);
  cairo_restore(cr);
  pathFrom(c, outline);
  c.stroke(Rgb::hex(0xa9a9b6), 5);
}

void drawPantsTemplate(const Canvas& c) {
  cairo_t* cr = c.cr();
  constexpr double kWaist = 428, kBand = 446, kHem = 604;
  std::vector<double> outline = pantsTemplateOutline();
  pathFrom(c, outline);
  c.fill(Rgb::hex(0xffffff));
  cairo_save(cr);
  pathFrom(c, outline);
  cairo_clip(cr);
  drawDrape(c, 40, 420, 260, 610);
  // A pressed crease down each leg and the cloth gathering at the crotch.
  for (double x : {112.0, 188.0}) {
    drawFold(c, x, 486, x + (x < 150 ? -6 : 6), 598, 16, 0.06);
  }
  drawFold(c, 140, 452, 150, 478, 16, 0.05);
  pathFrom(c, outline);
  drawEdgeRoll(c, 7);
  drawWeave(c);
  // Waistband with its loops, pockets, the fly and the cuffs, all stitched.
  cairo_rectangle(cr, 60, kWaist, 180, kBand - kWaist);
  c.fill(Rgb::hex(0x000000, 0.05));
  for (double x : {102.0, 150.0, 198.0}) {
    c.roundRect(x - 4, kWaist, 8, kBand - kWaist + 4, 3);
    c.fill(Rgb::hex(0x000000, 0.045));
  }
  cairo_move_to(cr, 60, kBand - 4);
  cairo_line_to(cr, 240, kBand - 4);
  bodyStitches(c);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 150 + side * 56, kBand);
    cairo_curve_to(cr, 150 + side * 50, kBand + 18, 150 + side * 36, kBand + 22, 150 + side * 28, kBand);
    c.stroke(Rgb::hex(0xd2d2dc), 3);
    cairo_move_to(cr, 150 + side * 60, kBand + 4);
    cairo_curve_to(cr, 150 + side * 52, kBand + 26, 150 + side * 34, kBand + 30, 150 + side * 24, kBand + 4);
    bodyStitches(c);
  }
  cairo_move_to(cr, 150, kBand);
  cairo_line_to(cr, 150, 474);
  c.stroke(Rgb::hex(0xd2d2dc), 2.5);
  cairo_move_to(cr, 158, kBand + 2);
  cairo_line_to(cr, 158, 466);
  cairo_curve_to(cr, 158, 472, 154, 476, 150, 476);
  bodyStitches(c);
  cairo_rectangle(cr, 20, kHem - 15, 260, 16);
  c.fill(Rgb::hex(0x000000, 0.035));
  cairo_move_to(cr, 20, kHem - 8);
  cairo_line_to(cr, 280, kHem - 8);
  bodyStitches(c);
  cairo_restore(cr);
  pathFrom(c, outline);
  c.stroke(Rgb::hex(0xa9a9b6), 5);
}

}  // namespace assetgen
