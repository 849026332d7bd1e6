// The fabric preparation stations: the spray bottle with its gauge, the wet spots, the iron with
// its lamp, the pointing arrow; the chalk, its button, and the shirt and trouser patterns as
// dotted guides and chalked lines.
//
// The patterns are the garment template's outline as the cutting station lays it on its cloth
// (StageGeometry.h), in the cloth's own frame (640 x 500, as both stations lay the cloth), and
// each quarter is cropped around the place the stages give it, so the four quarters join on the
// cloth and lie on the edges the scissors cut.
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Output.h"
#include "StageGeometry.h"
#include "Ui.h"

namespace assetgen {

namespace {

auto h = [](uint32_t v, double a = 1.0) { return Rgb::hex(v, a); };

// ---- Patterns

constexpr double kChalkWidth = 8, kChalkEdge = 12;

// Chalk: a solid white stroke with a soft grey edge, so it reads on pale cloths too.
void chalk(const Canvas& c, double width, double edge, cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND) {
  cairo_t* cr = c.cr();
  cairo_set_line_cap(cr, cap);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  c.setColor(h(0x55607a, 0.35));
  cairo_set_line_width(cr, edge);
  cairo_stroke_preserve(cr);
  c.setColor(h(0xffffff, 0.96));
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A guide: round dashes to trace, white on a dark edge.
void dotted(const Canvas& c) {
  cairo_t* cr = c.cr();
  double dash[] = {11, 13};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  c.setColor(h(0x2f3850, 0.55));
  cairo_set_line_width(cr, 9);
  cairo_stroke_preserve(cr);
  c.setColor(h(0xffffff, 0.9));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// The four quarters of the garment's outline, each cropped around the place both stations give
// its picture (fractions of the cloth from the bottom-left). A quarter is the outline's part in
// the same quarter of the cloth as the piece the scissors cut there, so its chalk line is that
// piece's cut edge.
void patternPictures(Output& out, const std::string& guides, const std::string& lines, const GarmentOnCloth& g,
                     const double (&places)[4][2]) {
  const std::vector<double> outline = outlineOnCloth(g);
  double sx, sy;
  splitOnCloth(g, sx, sy);
  for (int q = 0; q < 4; ++q) {
    const double ax = places[q][0] * kClothW, ay = (1 - places[q][1]) * kClothH;
    auto stroke = [&](Canvas& c, bool chalked) {
      cairo_save(c.cr());
      quarterClip(c, q, sx, sy);
      c.polygon(outline);
      chalked ? chalk(c, kChalkWidth, kChalkEdge) : dotted(c);
      cairo_restore(c.cr());
    };
    renderAnchored(out.path(lines + kQuarterFiles[q]), kClothW, kClothH, ax, ay, 1.0,
                   [&](Canvas& c) { stroke(c, true); });
    renderAnchored(out.path(guides + kQuarterFiles[q]), kClothW, kClothH, ax, ay, 1.0,
                   [&](Canvas& c) { stroke(c, false); });
  }
}

// The side line picture: one straight chalk stroke, which the outline stage lays over four
// straight stretches of the shirt's outline (its sides, hem and neck) as their quarters are
// chalked. Its width matches the quarters' chalk at the 1.2 times the stage shows it.
constexpr double kSideLength = 96;

void shirtPattern(Output& out) {
  const double places[4][2] = {{0.27, 0.71}, {0.72, 0.71}, {0.27, 0.26}, {0.72, 0.26}};
  patternPictures(out, "Images/ShirtOutline/Dotted_lines/", "Images/ShirtOutline/Chalk_lines/", shirtOnCloth(),
                  places);
  Canvas c(static_cast<int>(kSideLength) + 4, 16);
  const double w = kChalkWidth / 1.2, e = kChalkEdge / 1.2;
  cairo_move_to(c.cr(), 2, 8);
  cairo_line_to(c.cr(), 2 + kSideLength, 8);
  chalk(c, w, e, CAIRO_LINE_CAP_BUTT);
  c.savePng(out.path("Images/ShirtOutline/dotted_line.png"));
}

void trouserPattern(Output& out) {
  const double places[4][2] = {{0.31, 0.76}, {0.69, 0.76}, {0.31, 0.35}, {0.69, 0.35}};
  patternPictures(out, "Images/Pants/1-Drawing/Dotted_lines/", "Images/Pants/1-Drawing/Chalk_lines/", pantsOnCloth(),
                  places);
}

// ---- Chalk and its button

void chalkTools(Output& out) {
  roundButton(out.path("Images/ShirtOutline/button.png"), 120, h(0x3ec1a5), Glyph::Chalk);
  // A chunky stick, tilted a little, with room for a small finger on either end.
  Canvas c(150, 64);
  cairo_t* cr = c.cr();
  cairo_translate(cr, 75, 32);
  cairo_rotate(cr, -12 * M_PI / 180);
  c.roundRect(-64, -17, 128, 34, 16);
  c.fillOutlined(h(0xfbfbf8), h(0xa6aec2), 4);
  c.roundRect(-64, -17, 38, 34, 14);
  c.fillOutlined(h(0xffc93c), h(0xd9a21f), 4);
  c.roundRect(-18, -11, 70, 7, 3.5);
  c.fill(h(0xffffff));
  // Chalk dust on the writing end.
  c.circle(56, 8, 3);
  c.fill(h(0xdde2ec));
  c.circle(48, 12, 2);
  c.fill(h(0xdde2ec));
  c.savePng(out.path("Images/ShirtOutline/chalk.png"));
}

// ---- Spraying and ironing

// The bottle's water gauge, over the bottle: a glass tube whose water runs out from the right as
// the child sprays, with drops above it saying what it holds and a point down to its bottle. The
// stage centres the water (bar_2, 120 x 28) on the frame and shrinks it towards its left end, so
// the frame keeps its groove at its middle height and the water lies exactly over it.
void waterGauge(Output& out, const std::string& d) {
  const Rgb blue = h(0x3d8fc4);
  Canvas frame(120, 60);
  frame.polygon({52, 43, 68, 43, 60, 57});
  frame.fillOutlined(h(0xffffff), blue, 4);
  frame.roundRect(2, 16, 116, 28, 14);
  frame.fillOutlined(h(0xffffff), blue, 4);
  frame.roundRect(6, 22, 108, 16, 8);
  frame.fill(h(0xdbe9f4));
  // Drops getting bigger towards the full end.
  for (int k = 0; k < 3; ++k) {
    const double x = 34 + k * 26, r = 3.5 + k * 1.5, y = 12 - r * 0.4;
    cairo_move_to(frame.cr(), x, y - r * 1.9);
    cairo_curve_to(frame.cr(), x + r * 0.5, y - r, x + r, y - r * 0.3, x + r, y + r * 0.1);
    cairo_arc(frame.cr(), x, y + r * 0.1, r, 0, M_PI);
    cairo_curve_to(frame.cr(), x - r, y - r * 0.3, x - r * 0.5, y - r, x, y - r * 1.9);
    cairo_close_path(frame.cr());
    frame.fill(h(0x29a9f0));
  }
  frame.savePng(out.path(d + "WaterSpray/bar_1.png"));
  Canvas fill(120, 28);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 6, 0, 22);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.42, 0.78, 0.98);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.1, 0.58, 0.9);
  fill.roundRect(6, 6, 108, 16, 8);
  cairo_set_source(fill.cr(), p);
  cairo_fill(fill.cr());
  cairo_pattern_destroy(p);
  fill.roundRect(12, 8, 90, 3, 1.5);
  fill.fill(h(0xffffff, 0.6));
  for (auto [x, r] : std::vector<std::pair<double, double>>{{28, 2.2}, {56, 1.6}, {84, 2.4}, {100, 1.4}}) {
    fill.circle(x, 16, r);
    fill.fill(h(0xffffff, 0.55));
  }
  fill.savePng(out.path(d + "WaterSpray/bar_2.png"));
}

// The bottle as a file draws it: the stage mirrors it, so the nozzle at the top right here ends
// at the top left, where the spray comes out.
void sprayBottle(Output& out, const std::string& d) {
  Canvas c(140, 230);
  cairo_t* cr = c.cr();
  // Body with the water inside.
  c.smoothClosed({44, 98, 96, 98, 118, 132, 116, 214, 98, 226, 42, 226, 24, 214, 22, 132}, 0.45);
  c.fillOutlined(h(0xbfe6fb, 0.95), h(0x3d8fc4), 5);
  cairo_save(cr);
  c.smoothClosed({44, 98, 96, 98, 118, 132, 116, 214, 98, 226, 42, 226, 24, 214, 22, 132}, 0.45);
  cairo_clip(cr);
  c.roundRect(10, 150, 120, 90, 0);
  c.fill(h(0x4fc3f7, 0.9));
  c.ellipse(70, 150, 56, 7);
  c.fill(h(0x8fd8fa));
  cairo_restore(cr);
  c.roundRect(36, 112, 14, 86, 7);
  c.fill(h(0xffffff, 0.6));
  // Collar.
  c.roundRect(40, 80, 60, 22, 7);
  c.fillOutlined(h(0xffffff), h(0x8a94a8), 4);
  // Sprayer head rising to the nozzle at the top right.
  c.smoothClosed({34, 84, 32, 48, 56, 24, 104, 14, 118, 30, 108, 62, 92, 84}, 0.35);
  c.fillOutlined(h(0xff8a3d), 5, 0.3);
  c.roundRect(100, 3, 37, 17, 7);
  c.fillOutlined(h(0xff6f3d), 4, 0.3);
  c.circle(131, 11.5, 3.2);
  c.fill(h(0x8a3a12));
  // Trigger under the head's front.
  cairo_move_to(cr, 108, 56);
  cairo_curve_to(cr, 128, 64, 130, 88, 120, 104);
  c.stroke(h(0xc9961d), 16);
  cairo_move_to(cr, 108, 56);
  cairo_curve_to(cr, 128, 64, 130, 88, 120, 104);
  c.stroke(h(0xffc93c), 10);
  c.ellipse(60, 38, 16, 6);
  c.fill(h(0xffffff, 0.35));
  c.savePng(out.path(d + "WaterSpray/bottle.png"));

  waterGauge(out, d);
}

void waterSpot(Output& out, const std::string& d) {
  // A wet patch darkens whatever cloth it lands on; the shine (a child of the spot) sits on it.
  Canvas c(170, 130);
  c.smoothClosed({22, 62, 40, 22, 84, 14, 132, 24, 156, 58, 146, 100, 104, 118, 52, 112}, 0.5);
  c.fill(h(0x1f3b66, 0.28));
  c.smoothClosed({44, 64, 58, 38, 92, 32, 124, 44, 132, 70, 116, 94, 80, 98, 54, 90}, 0.5);
  c.fill(h(0x1f3b66, 0.16));
  for (auto [x, y, r] : std::vector<std::tuple<double, double, double>>{
           {14, 30, 7}, {158, 28, 6}, {160, 112, 8}, {12, 104, 5}, {88, 122, 4}}) {
    c.circle(x, y, r);
    c.fill(h(0x1f3b66, 0.3));
  }
  c.savePng(out.path(d + "WaterSpray/Water/white.png"));
  Canvas shine(170, 130);
  shine.ellipse(66, 46, 26, 9);
  shine.fill(h(0xffffff, 0.55));
  shine.circle(108, 40, 5);
  shine.fill(h(0xffffff, 0.6));
  for (auto [x, y, r] : std::vector<std::tuple<double, double, double>>{{12, 28, 2.5}, {156, 26, 2}, {158, 109, 3}}) {
    shine.circle(x, y, r);
    shine.fill(h(0xffffff, 0.75));
  }
  shine.savePng(out.path(d + "WaterSpray/Water/transparent.png"));
}

// The iron from above, nose to the right. Its soleplate fills the part of the picture the stage
// irons with (0.35 to 0.95 of the width, the top 0.03 to 0.35 of the height), the lamp sits at
// (0.65, 0.785) from the bottom-left; the cord curls away below, where a finger can hold it too.
void iron(Output& out, const std::string& d) {
  constexpr double W = 300, H = 230;
  Canvas c(static_cast<int>(W), static_cast<int>(H));
  cairo_t* cr = c.cr();
  const double x0 = 0.35 * W, x1 = 0.95 * W, y0 = 0.03 * H, y1 = 0.35 * H, ym = (y0 + y1) / 2;
  // Cord and plug, from the heel.
  cairo_move_to(cr, x0 + 4, ym + 6);
  cairo_curve_to(cr, 60, ym + 4, 36, 100, 62, 128);
  cairo_curve_to(cr, 86, 152, 134, 140, 126, 170);
  cairo_curve_to(cr, 120, 196, 74, 190, 58, 204);
  c.stroke(h(0x2b3550), 10);
  cairo_move_to(cr, x0 + 4, ym + 6);
  cairo_curve_to(cr, 60, ym + 4, 36, 100, 62, 128);
  cairo_curve_to(cr, 86, 152, 134, 140, 126, 170);
  cairo_curve_to(cr, 120, 196, 74, 190, 58, 204);
  c.stroke(h(0x55648a), 5);
  c.roundRect(22, 192, 40, 30, 9);
  c.fillOutlined(h(0x5f6b87), 4, 0.35);
  c.roundRect(8, 197, 16, 6, 3);
  c.fill(h(0xb0bec5));
  c.roundRect(8, 211, 16, 6, 3);
  c.fill(h(0xb0bec5));
  // Soleplate: a flat heel at the left, the point at the right.
  auto outline = [&](double inset) {
    const double a = x0 + inset, b = x1 - inset, t = y0 + inset, u = y1 - inset;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, a + 12, t);
    cairo_curve_to(cr, a + 0.55 * (b - a), t - 2, b - 0.2 * (b - a), t + 0.25 * (u - t), b, ym);
    cairo_curve_to(cr, b - 0.2 * (b - a), u - 0.25 * (u - t), a + 0.55 * (b - a), u + 2, a + 12, u);
    cairo_curve_to(cr, a + 3, u, a, u - 5, a, u - 14);
    cairo_line_to(cr, a, t + 14);
    cairo_curve_to(cr, a, t + 5, a + 3, t, a + 12, t);
    cairo_close_path(cr);
  };
  // A soft shadow under it, then the steel plate and the body on it.
  cairo_save(cr);
  cairo_translate(cr, 0, 7);
  outline(0);
  c.fill(h(0x000000, 0.16));
  cairo_restore(cr);
  outline(0);
  c.fillOutlined(h(0xd9e1e7), h(0x76838f), 5);
  outline(8);
  c.fillOutlined(h(0x4f86ee), 5, 0.32);
  outline(16);
  c.fill(h(0x6f9df3));
  // The water window at the point, a dial at the heel, the handle along the top.
  c.ellipse(x1 - 46, ym + 2, 16, 9);
  c.fillOutlined(h(0xbfe6fb), h(0x2f62c4), 3);
  c.circle(x0 + 28, ym + 10, 11);
  c.fillOutlined(h(0xffffff), h(0x2b3550), 4);
  cairo_move_to(cr, x0 + 28, ym + 10);
  cairo_line_to(cr, x0 + 33, ym + 3);
  c.stroke(h(0x2b3550), 4);
  c.roundRect(x0 + 30, y0 + 8, 112, 20, 10);
  c.fillOutlined(h(0x2b3550), 4, 0.3);
  c.roundRect(x0 + 40, y0 + 11, 70, 6, 3);
  c.fill(h(0xffffff, 0.35));
  c.savePng(out.path(d + "Ironing/iron.png"));

  Canvas lamp(30, 30);
  lamp.circle(15, 15, 12);
  lamp.fillOutlined(h(0xff3b3b), 4, 0.35);
  lamp.circle(11, 11, 4);
  lamp.fill(h(0xffffff, 0.85));
  lamp.savePng(out.path(d + "Ironing/blinking_light.png"));
}

void pointingArrow(Output& out, const std::string& d) {
  // Points up as drawn; the stages turn it over where it must point down.
  Canvas c(90, 120);
  c.polygon({45, 6, 84, 52, 60, 52, 60, 112, 30, 112, 30, 52, 6, 52});
  c.fillOutlined(h(0xff5f7e), 6, 0.3);
  c.polygon({45, 20, 66, 45, 52, 45, 52, 60, 38, 60, 38, 45, 24, 45});
  c.fill(h(0xffffff, 0.3));
  c.savePng(out.path(d + "pointing_arrow.png"));
}

}  // namespace

void addPrepStationTasks(TaskList& tasks) {
  tasks.push_back([](Output& out) {
    const std::string d = "Images/IroningScene/";
    sprayBottle(out, d);
    waterSpot(out, d);
    iron(out, d);
    pointingArrow(out, d);
  });
  tasks.push_back([](Output& out) {
    shirtPattern(out);
    trouserPattern(out);
    chalkTools(out);
  });
}

}  // namespace assetgen
