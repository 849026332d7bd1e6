// The making stations: the scissors and their button, the pieces of cloth the scissors cut away
// from the shirt and the trousers, the sewing machine and the stitch lines that take the thread
// colour. Pieces and stitches follow the garment template's outline in the frame of
// StageGeometry.h, so they meet the template and the chalk lines exactly.
#include <cmath>
#include <string>

#include "Body.h"
#include "Fabric.h"
#include "Garments.h"
#include "Output.h"
#include "StageGeometry.h"
#include "Ui.h"

namespace assetgen {

namespace {

auto h = [](uint32_t v, double a = 1.0) { return Rgb::hex(v, a); };

// The template outline's grey, so a piece's cut edge continues the garment's own outline.
const Rgb kOutline = h(0xa9a9b6);

// One piece: the cloth of quarter q outside the garment. It is the ironed cloth itself, cut
// there (white, the cloth tint colours it), with its cut edge outlined.
void piece(const Canvas& c, const GarmentOnCloth& g, int q) {
  cairo_t* cr = c.cr();
  const std::vector<double> outline = outlineOnCloth(g);
  double sx, sy;
  splitOnCloth(g, sx, sy);
  cairo_save(cr);
  // A sliver past the split, so neighbouring pieces meet without a seam.
  quarterClip(c, q, sx, sy, 1.5);
  // Out to the cloth's outline stroke, and in to the garment's edge.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  clothPath(c, -4);
  c.polygon(outline);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  drawCloth(c);
  clothPath(c);
  cairo_clip(cr);
  c.polygon(outline);
  c.stroke(kOutline, 5);
  cairo_restore(cr);
}

// A stitch line: dashes along quarter q of the outline, a little inside the edge, in the
// garment template picture's own frame (its anchor in the middle). White takes the thread tint.
void stitches(const Canvas& c, const GarmentOnCloth& g, int q, double frameW, double frameH) {
  constexpr double kInset = 0.08;
  cairo_t* cr = c.cr();
  cairo_save(cr);
  quarterClip(c, q, frameW / 2 + (g.splitX - g.ax) * g.scale, frameH / 2 + (g.splitY - g.ay) * g.scale);
  cairo_save(cr);
  cairo_translate(cr, frameW / 2, frameH / 2);
  cairo_scale(cr, (1 - kInset) * g.scale, (1 - kInset) * g.scale);
  cairo_translate(cr, -g.ax, -g.ay);
  c.polygon(garmentOutline(g));
  cairo_restore(cr);
  double dash[] = {14, 9};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  c.stroke(h(0x8a8a96, 0.55), 8);  // a soft shadow, darker than any thread
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, frameW / 2, frameH / 2 - 1.5);
  cairo_scale(cr, (1 - kInset) * g.scale, (1 - kInset) * g.scale);
  cairo_translate(cr, -g.ax, -g.ay);
  c.polygon(garmentOutline(g));
  cairo_restore(cr);
  c.stroke(h(0xffffff), 6);
  cairo_restore(cr);
}

void garmentPieces(Output& out, bool pants) {
  const GarmentOnCloth g = pants ? pantsOnCloth() : shirtOnCloth();
  static const char* kPieceDirs[] = {"Top_left", "Top_right", "Bottom_left", "Bottom_right"};
  const std::string pieceBase = pants ? "Images/Pants/2-Cutting/" : "Images/ShirtCutting/";
  const std::string stitchDir = pants ? "Images/Pants/3-Stitching/" : "Images/ShirtSewing/Threads/";
  // The template picture's size, measured the way the wardrobe renders it.
  const AnchoredPicture t = renderAnchored("", kBodyW, kBodyH, g.ax, g.ay, g.scale,
                                           [pants](Canvas& c) { pants ? drawPantsTemplate(c) : drawShirtTemplate(c); });
  const double fw = t.width, fh = t.height;
  for (int q = 0; q < 4; ++q) {
    const double px = g.pieceAt[q][0] * kClothW, py = (1 - g.pieceAt[q][1]) * kClothH;
    renderAnchored(out.path(pieceBase + kPieceDirs[q] + "/white.png"), kClothW, kClothH, px, py, 1.0,
                   [&](Canvas& c) { piece(c, g, q); });
    renderAnchored(out.path(stitchDir + kQuarterFiles[q]), fw, fh, g.stitchAt[q][0] * fw,
                   (1 - g.stitchAt[q][1]) * fh, 1.0, [&](Canvas& c) { stitches(c, g, q, fw, fh); });
  }
}

// Scissors lying flat, blades pointing right (the way the routes turn them), open by `openDeg`.
void scissors(const Canvas& c, double openDeg) {
  cairo_t* cr = c.cr();
  constexpr double kPivotX = 92, kPivotY = 60;
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, kPivotX, kPivotY);
    cairo_rotate(cr, side * openDeg * M_PI / 360);
    // Blade: broad at the pivot, rounded at the tip.
    cairo_move_to(cr, -6, -side * 2.0);
    cairo_line_to(cr, 70, side * 1.0);
    cairo_curve_to(cr, 76, side * 2.0, 74, side * 9.0, 68, side * 9.0);
    cairo_line_to(cr, -6, side * 12.0);
    cairo_close_path(cr);
    c.fillOutlined(h(0xdfe6ea), 4, 0.4);
    cairo_move_to(cr, 6, side * 4.0);
    cairo_line_to(cr, 60, side * 4.0);
    c.stroke(h(0xffffff, 0.8), 2.5);
    // Shank and ring handle.
    cairo_move_to(cr, -4, side * 6.0);
    cairo_line_to(cr, -40, side * 20.0);
    c.stroke(side < 0 ? h(0xff5f7e).darker(0.25) : h(0x5b8def).darker(0.25), 12);
    cairo_move_to(cr, -4, side * 6.0);
    cairo_line_to(cr, -40, side * 20.0);
    c.stroke(side < 0 ? h(0xff5f7e) : h(0x5b8def), 7);
    c.ellipse(-58, side * 24.0, 24, 16);
    c.ellipse(-58, side * 24.0, 12, 7);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    c.fillOutlined(side < 0 ? h(0xff5f7e) : h(0x5b8def), 4, 0.3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_restore(cr);
  }
  c.circle(kPivotX, kPivotY, 7);
  c.fillOutlined(h(0xffc93c), 3, 0.35);
}

void cuttingTools(Output& out) {
  const double openings[] = {44, 22, 4};
  for (int k = 0; k < 3; ++k) {
    Canvas c(170, 120);
    scissors(c, openings[k]);
    c.savePng(out.path("Images/ShirtCutting/scisor_animation_" + std::to_string(k + 1) + ".png"));
  }
  roundButton(out.path("Images/ShirtCutting/button.png"), 120, h(0xff8a3d), Glyph::Scissors);
}

// The machine in its base's frame (600 x 440, y down): the bed the garment lies on, with the
// pillar standing behind it; the arm and head, drawn over the garment, hold the needle at
// (0.825, 0.45) of the base and carry the wheel button at (0.68, 0.74).
constexpr double kBaseW = 600, kBaseH = 440;
const Rgb kBody = h(0xff8fb1);

void machineBase(Output& out) {
  Canvas c(static_cast<int>(kBaseW), static_cast<int>(kBaseH));
  cairo_t* cr = c.cr();
  // Pillar at the left, behind the cloth.
  c.roundRect(28, 30, 120, 250, 34);
  c.fillOutlined(kBody, 6, 0.3);
  c.roundRect(46, 48, 22, 200, 10);
  c.fill(h(0xffffff, 0.35));
  // The bed.
  c.roundRect(8, 230, kBaseW - 16, 200, 40);
  c.fillOutlined(kBody, 6, 0.3);
  c.roundRect(30, 248, kBaseW - 60, 150, 28);
  c.fill(h(0xfff4e6));
  // A ruler along the front edge.
  for (double x = 50; x <= kBaseW - 50; x += 20) {
    cairo_move_to(cr, x, 398);
    cairo_line_to(cr, x, static_cast<int>(x) % 100 == 50 ? 384 : 390);
  }
  c.stroke(h(0xd9a066), 3);
  // The needle plate under the needle, with the feed slots.
  const double nx = 0.825 * kBaseW, ny = (1 - 0.45) * kBaseH + 72;
  c.roundRect(nx - 52, ny - 26, 104, 52, 12);
  c.fillOutlined(h(0xdfe6ea), 4, 0.35);
  for (double dx : {-28.0, -10.0, 10.0, 28.0}) {
    c.roundRect(nx + dx - 4, ny - 14, 8, 28, 4);
  }
  c.fill(h(0x90a4ae));
  c.savePng(out.path("Images/ShirtSewing/Machine/base.png"));
}

void machineTop(Output& out) {
  // Centred on (0.48, 0.6) of the base; this canvas covers base x -12..588, y 16..416 (y down).
  constexpr double kW = 600, kH = 400;
  const double ox = 0.48 * kBaseW - kW / 2, oy = (1 - 0.6) * kBaseH - kH / 2;
  Canvas c(static_cast<int>(kW), static_cast<int>(kH));
  cairo_t* cr = c.cr();
  cairo_translate(cr, -ox, -oy);  // draw in base coordinates
  const double nx = 0.825 * kBaseW;
  // A spool of pink thread on its pin.
  c.roundRect(216, -20, 8, 44, 4);
  c.fill(h(0xb0bec5));
  c.roundRect(200, -6, 40, 30, 6);
  c.fillOutlined(h(0xff5f7e), 3, 0.3);
  for (double y = 0; y < 22; y += 6) {
    cairo_move_to(cr, 204, y);
    cairo_line_to(cr, 236, y + 2);
  }
  c.stroke(h(0xffffff, 0.35), 2);
  c.roundRect(194, 20, 52, 8, 4);
  c.roundRect(194, -12, 52, 8, 4);
  c.fillOutlined(h(0xd9a066), 3, 0.3);
  // The arm, from the pillar over the cloth to the head.
  c.roundRect(34, 22, 540, 100, 46);
  c.fillOutlined(kBody, 6, 0.3);
  c.roundRect(70, 34, 420, 22, 11);
  c.fill(h(0xffffff, 0.4));
  // The head over the needle, with its little light and the presser foot below.
  c.roundRect(nx - 62, 22, 128, 200, 36);
  c.fillOutlined(kBody, 6, 0.3);
  c.circle(nx + 30, 70, 12);
  c.fillOutlined(h(0xfff59d), 3, 0.3);
  c.roundRect(nx - 8, 212, 16, 22, 4);
  c.fillOutlined(h(0xb0bec5), 3, 0.3);
  c.roundRect(nx - 34, 306, 22, 14, 5);
  c.roundRect(nx + 12, 306, 22, 14, 5);
  c.fillOutlined(h(0xcfd8dc), 3, 0.35);
  cairo_move_to(cr, nx - 4, 234);
  cairo_line_to(cr, nx - 20, 306);
  cairo_move_to(cr, nx + 4, 234);
  cairo_line_to(cr, nx + 20, 306);
  c.stroke(h(0xb0bec5), 5);
  c.savePng(out.path("Images/ShirtSewing/Machine/top.png"));
}

// The handwheel as it stands out of the machine's side, face on: a cream wheel in the machine's
// own pink rim, a ribbed grip round its edge, a dished face with three holes, the hub and a
// crank knob near the rim, so its turning shows at a glance.
void handwheel(Output& out) {
  constexpr double kC = 45;
  Canvas c(90, 90);
  cairo_t* cr = c.cr();
  c.circle(kC, kC, 42);
  c.fillOutlined(kBody, kBody.darker(0.35), 4);
  // The grip: short ribs all round the rim.
  for (int k = 0; k < 40; ++k) {
    const double a = k * M_PI / 20;
    cairo_move_to(cr, kC + 35 * std::cos(a), kC + 35 * std::sin(a));
    cairo_line_to(cr, kC + 41 * std::cos(a), kC + 41 * std::sin(a));
  }
  c.stroke(kBody.darker(0.22), 2);
  c.circle(kC, kC, 33);
  c.fillOutlined(h(0xfff4e6), kBody.darker(0.3), 3);
  // Dished face: a soft shade at the lower right, light at the upper left.
  cairo_pattern_t* p = cairo_pattern_create_linear(kC - 30, kC - 30, kC + 30, kC + 30);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.35, 0.4, 0.18);
  c.circle(kC, kC, 31);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  for (int k = 0; k < 3; ++k) {
    const double a = k * 2 * M_PI / 3 + M_PI / 6;
    c.circle(kC + 18 * std::cos(a), kC + 18 * std::sin(a), 7);
    c.fillOutlined(kBody.darker(0.15), kBody.darker(0.4), 2.5);
  }
  c.circle(kC, kC, 9);
  c.fillOutlined(h(0xcfd8dc), h(0x78909c), 3);
  c.circle(kC - 2, kC - 2, 3);
  c.fill(h(0xffffff, 0.8));
  // The crank knob at the top.
  c.circle(kC, kC - 25, 6.5);
  c.fillOutlined(h(0xffc93c), h(0xc9961d), 2.5);
  c.savePng(out.path("Images/ShirtSewing/Machine/button.png"));
}

void machineParts(Output& out) {
  {
    Canvas c(30, 130);
    c.roundRect(10, 2, 10, 104, 4);
    c.fillOutlined(h(0xcfd8dc), 3, 0.35);
    c.polygon({11, 104, 19, 104, 15, 127});
    c.fillOutlined(h(0xeceff1), 2, 0.35);
    c.circle(15, 92, 2.5);
    c.fill(h(0x607d8b));
    c.savePng(out.path("Images/ShirtSewing/Machine/needle.png"));
  }
  handwheel(out);
}


}  // namespace

void addMakingStationTasks(TaskList& tasks) {
  tasks.push_back([](Output& out) {
    garmentPieces(out, false);
    garmentPieces(out, true);
  });
  tasks.push_back([](Output& out) {
    cuttingTools(out);
    machineBase(out);
    machineTop(out);
    machineParts(out);
  });
}

}  // namespace assetgen
