// The making stages: the corner pieces that the scissors cut away, the sewing machine and the
// stitch lines (the chalk guides and lines they follow come from PrepStations.cpp). Pieces and
// stitches are the garment outline split into its four quarters, drawn in the cloth's own frame
// and cropped around the positions the stages give them, so that they line up on the cloth.
#include <cmath>
#include <functional>
#include <string>

#include "Body.h"
#include "Garments.h"
#include "Output.h"
#include "Ui.h"

namespace assetgen {

namespace {

auto h = [](uint32_t v, double a = 1.0) { return Rgb::hex(v, a); };
constexpr double kClothW = 640, kClothH = 500;

struct Placement {
  double cx, cy;  // where the garment template's centre sits, fractions from the bottom-left
  double scale;   // template scale relative to the body frame
  double ax, ay;  // template anchor in the body frame
};

// Draws the garment outline in cloth coordinates; `shape` builds the outline in the body frame.
void inCloth(const Canvas& c, const Placement& p, const std::function<void()>& shape) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, p.cx * kClothW, (1 - p.cy) * kClothH);
  cairo_scale(cr, p.scale, p.scale);
  cairo_translate(cr, -p.ax, -p.ay);
  shape();
  cairo_restore(cr);
}

void quadrantClip(const Canvas& c, int q, double w, double hgt) {
  // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right of the frame.
  cairo_rectangle(c.cr(), (q % 2) * w / 2, (q / 2) * hgt / 2, w / 2, hgt / 2);
  cairo_clip(c.cr());
}

const char* kQuarters[] = {"top_left.png", "top_right.png", "bottom_left.png", "bottom_right.png"};

// Outline path only (no fill) of the home-made garments.
void shirtPath(const Canvas& c) {
  // The same silhouette as the template (tee, sleeves 58, hem 474).
  Arm a = arm(true);
  double nx = -a.dy, ny = a.dx;
  if (nx > 0) nx = -nx, ny = -ny;
  double L = 58;
  std::vector<double> pts = {128, 288, a.sx + nx * 22, a.sy + ny * 22 - 8, a.sx + nx * 26 + a.dx * L,
                             a.sy + ny * 26 + a.dy * L, a.sx - nx * 24 + a.dx * L, a.sy - ny * 24 + a.dy * L,
                             118, 352, 90, 474};
  std::vector<double> all = pts;
  for (size_t i = pts.size(); i >= 2; i -= 2) all.insert(all.end(), {300 - pts[i - 2], pts[i - 1]});
  all.insert(all.end(), {150, 302});
  c.polygon(all);
}

void pantsPath(const Canvas& c) {
  c.polygon({90, 428, 210, 428, 212, 604, 156, 604, 150, 478, 144, 604, 88, 604});
}

struct Garment {
  std::function<void(const Canvas&)> outline;
  Placement cut;      // garment body on the cloth holder in the cutting stage
  double quarterPos[4][2];  // chalk-line positions (cutting stage)
  double piecePos[4][2];
};

void piece(const Canvas& c, const Garment& g, int q) {
  // The cloth corner outside the garment: white, so the cloth tint colours it.
  cairo_t* cr = c.cr();
  cairo_save(cr);
  quadrantClip(c, q, kClothW, kClothH);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  c.roundRect(8, 8, kClothW - 16, kClothH - 16, 30);
  inCloth(c, g.cut, [&] { g.outline(c); });
  cairo_fill_preserve(cr);
  c.setColor(h(0xffffff));
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_restore(cr);
}

void stitches(const Canvas& c, const Garment& g, int q, double frameW, double frameH, double inset) {
  // Stitches along the quarter outline, in the garment picture's own frame (its anchor in the
  // middle), a little inside the edge; white takes the thread tint.
  cairo_t* cr = c.cr();
  cairo_save(cr);
  quadrantClip(c, q, frameW, frameH);
  cairo_save(cr);
  cairo_translate(cr, frameW / 2, frameH / 2);
  cairo_scale(cr, (1 - inset) * g.cut.scale, (1 - inset) * g.cut.scale);
  cairo_translate(cr, -g.cut.ax, -g.cut.ay);
  g.outline(c);
  cairo_restore(cr);
  double dash[] = {12, 9};
  cairo_set_dash(cr, dash, 2, 0);
  c.stroke(h(0xffffff), 5);
  cairo_restore(cr);
}

Garment shirtGarment() {
  return {shirtPath, {0.4675, 0.5, 1 / 0.38, 150, anchorY(0.37)},
          {{0.22, 0.76}, {0.72, 0.76}, {0.22, 0.26}, {0.72, 0.26}},
          {{0.225, 0.755}, {0.72, 0.756}, {0.225, 0.26}, {0.722, 0.26}}};
}
Garment pantsGarment() {
  return {pantsPath, {0.485, 0.45, 1 / 0.35, anchorX(0.505), anchorY(0.17)},
          {{0.29, 0.67}, {0.675, 0.67}, {0.29, 0.26}, {0.675, 0.26}},
          {{0.29, 0.67}, {0.68, 0.67}, {0.29, 0.28}, {0.68, 0.28}}};
}

void garmentStagePictures(Output& out, bool pants) {
  Garment g = pants ? pantsGarment() : shirtGarment();
  static const char* kPieceDirs[] = {"Top_left", "Top_right", "Bottom_left", "Bottom_right"};
  std::string pieceBase = pants ? "Images/Pants/2-Cutting/" : "Images/ShirtCutting/";
  std::string stitchDir = pants ? "Images/Pants/3-Stitching/" : "Images/ShirtSewing/Threads/";
  static const double kShirtThread[4][2] = {{0.17, 0.82}, {0.84, 0.82}, {0.18, 0.21}, {0.84, 0.21}};
  static const double kPantsThread[4][2] = {{0.19, 0.76}, {0.81, 0.76}, {0.18, 0.25}, {0.82, 0.25}};
  for (int q = 0; q < 4; ++q) {
    double px = g.piecePos[q][0] * kClothW, py = (1 - g.piecePos[q][1]) * kClothH;
    renderAnchored(out.path(pieceBase + kPieceDirs[q] + "/white.png"), kClothW, kClothH, px, py, 1.0,
                   [&](Canvas& c) { piece(c, g, q); });
    // Stitches in the frame of the garment template picture (its own size, anchor in the middle).
    AnchoredPicture t = renderAnchored("", kBodyW, kBodyH, g.cut.ax, g.cut.ay, g.cut.scale,
                                       [pants](Canvas& c) { pants ? drawPantsTemplate(c) : drawShirtTemplate(c); });
    double fw = t.width, fh = t.height;
    const double(*pos)[2] = pants ? kPantsThread : kShirtThread;
    renderAnchored(out.path(stitchDir + kQuarters[q]), fw, fh, pos[q][0] * fw, (1 - pos[q][1]) * fh, 1.0,
                   [&](Canvas& c) { stitches(c, g, q, fw, fh, 0.08); });
  }
}

void scissors(const Canvas& c, double openDeg) {
  cairo_t* cr = c.cr();
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, 80, 60);
    cairo_rotate(cr, side * openDeg * M_PI / 360);
    c.polygon({0, -7, -74, -3, -74, 3, 0, 7});
    c.fillOutlined(h(0xcfd8dc), 4, 0.35);
    c.ellipse(38, side * 18.0, 22, 14);
    c.fillOutlined(side < 0 ? h(0xff5f7e) : h(0x5b8def), 5, 0.3);
    c.ellipse(38, side * 18.0, 11, 6);
    c.fill(h(0xffffff));
    cairo_restore(cr);
  }
  c.circle(80, 60, 6);
  c.fillOutlined(h(0x90a4ae), 3, 0.3);
}

void cuttingAndChalk(Output& out) {
  for (int k = 0; k < 3; ++k) {
    Canvas c(170, 120);
    scissors(c, 40 - k * 18);
    c.savePng(out.path("Images/ShirtCutting/scisor_animation_" + std::to_string(k + 1) + ".png"));
  }
  roundButton(out.path("Images/ShirtCutting/button.png"), 120, h(0xff8a3d), Glyph::Scissors);
}

void sewingMachine(Output& out) {
  const std::string d = "Images/ShirtSewing/Machine/";
  {
    Canvas c(600, 440);
    c.roundRect(10, 300, 580, 120, 30);
    c.fillOutlined(h(0xff8fb1), 6, 0.3);
    c.roundRect(40, 320, 520, 20, 8);
    c.fill(h(0xffffff, 0.4));
    c.roundRect(470, 60, 100, 260, 30);
    c.fillOutlined(h(0xff8fb1), 6, 0.3);
    c.savePng(out.path(d + "base.png"));
  }
  {
    Canvas c(380, 190);
    c.roundRect(10, 20, 360, 110, 50);
    c.fillOutlined(h(0xff6f9a), 6, 0.3);
    c.circle(320, 75, 30);
    c.fillOutlined(h(0xffffff), 4, 0.3);

    c.roundRect(150, 0, 60, 26, 8);
    c.fillOutlined(h(0xffc93c), 4, 0.3);
    c.savePng(out.path(d + "top.png"));
  }
  {
    Canvas c(30, 130);
    c.roundRect(9, 4, 12, 100, 5);
    c.fillOutlined(h(0xb0bec5), 3, 0.3);
    c.polygon({12, 104, 18, 104, 15, 126});
    c.fillOutlined(h(0xcfd8dc), 2, 0.3);
    c.savePng(out.path(d + "needle.png"));
  }
  roundButton(out.path(d + "button.png"), 90, h(0x43c96b), Glyph::Play);
}

}  // namespace

void addStageTasks(TaskList& tasks) {
  tasks.push_back([](Output& out) { garmentStagePictures(out, false); });
  tasks.push_back([](Output& out) { garmentStagePictures(out, true); });
  tasks.push_back([](Output& out) {
    cuttingAndChalk(out);
    sewingMachine(out);
  });
}

}  // namespace assetgen
