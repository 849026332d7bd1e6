// The preparation stages: spray bottle and iron, chalk, and the chalk guides and lines. Guides
// and lines are the garment outline split into its four quarters, drawn in the cloth's own frame
// (StageGeometry.h) and cropped around the positions the stages give them, so that they line up
// on the cloth.
#include <cmath>
#include <functional>
#include <string>

#include "Output.h"
#include "StageGeometry.h"
#include "Ui.h"

namespace assetgen {

namespace {

auto h = [](uint32_t v, double a = 1.0) { return Rgb::hex(v, a); };

void chalkLine(const Canvas& c, const GarmentOnCloth& g, int q, bool dotted) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  double sx, sy;
  splitOnCloth(g, sx, sy);
  quarterClip(c, q, sx, sy);
  c.polygon(outlineOnCloth(g));
  if (dotted) {
    double dash[] = {14, 12};
    cairo_set_dash(cr, dash, 2, 0);
    c.stroke(h(0x5b6b8c, 0.7), 5);
  } else {
    c.stroke(h(0xffffff, 0.95), 8);
  }
  cairo_restore(cr);
}

void chalkLines(Output& out, bool pants) {
  GarmentOnCloth g = pants ? pantsOnCloth() : shirtOnCloth();
  std::string chalkDir = pants ? "Images/Pants/1-Drawing/Chalk_lines/" : "Images/ShirtOutline/Chalk_lines/";
  std::string dotDir = pants ? "Images/Pants/1-Drawing/Dotted_lines/" : "Images/ShirtOutline/Dotted_lines/";
  for (int q = 0; q < 4; ++q) {
    double ax = g.chalkAt[q][0] * kClothW, ay = (1 - g.chalkAt[q][1]) * kClothH;
    renderAnchored(out.path(chalkDir + kQuarterFiles[q]), kClothW, kClothH, ax, ay, 1.0,
                   [&](Canvas& c) { chalkLine(c, g, q, false); });
    renderAnchored(out.path(dotDir + kQuarterFiles[q]), kClothW, kClothH, ax, ay, 1.0,
                   [&](Canvas& c) { chalkLine(c, g, q, true); });
  }
}

void ironing(Output& out) {
  const std::string d = "Images/IroningScene/";
  {
    Canvas c(220, 170);
    // Side view: the sole along the bottom right, handle on top, light on the body.
    c.smoothClosed({14, 150, 60, 60, 150, 40, 206, 70, 210, 150}, 0.35);
    c.fillOutlined(h(0x5b8def), 6, 0.3);
    c.roundRect(8, 140, 206, 24, 10);
    c.fillOutlined(h(0xcfd8dc), 5, 0.3);
    cairo_move_to(c.cr(), 70, 58);
    cairo_curve_to(c.cr(), 90, 10, 170, 10, 190, 56);
    c.stroke(h(0x3b4a6b), 16);
    c.circle(143, 100, 12);
    c.fill(h(0xffffff, 0.6));
    c.savePng(out.path(d + "Ironing/iron.png"));
  }
  {
    Canvas c(24, 24);
    c.circle(12, 12, 10);
    c.fillOutlined(h(0xff3b3b), 3, 0.3);
    c.circle(9, 9, 3);
    c.fill(h(0xffffff, 0.8));
    c.savePng(out.path(d + "Ironing/blinking_light.png"));
  }
  {
    Canvas c(140, 230);
    c.roundRect(30, 80, 80, 140, 22);
    c.fillOutlined(h(0x4fc3f7, 0.85), 5, 0.35);
    c.roundRect(40, 130, 60, 80, 14);
    c.fill(h(0xffffff, 0.45));
    c.roundRect(44, 40, 52, 44, 8);
    c.fillOutlined(h(0xff8a3d), 5, 0.3);
    c.polygon({44, 40, 10, 30, 10, 50, 44, 56});
    c.fillOutlined(h(0xff8a3d), 4, 0.3);
    c.roundRect(90, 48, 30, 50, 10);
    c.fillOutlined(h(0xffc93c), 4, 0.3);
    c.savePng(out.path(d + "WaterSpray/bottle.png"));
  }
  {
    Canvas c(120, 28);
    c.roundRect(2, 2, 116, 24, 12);
    c.fillOutlined(h(0xffffff), h(0x5b8def), 4);
    c.savePng(out.path(d + "WaterSpray/bar_1.png"));
    Canvas f(110, 18);
    f.roundRect(0, 0, 110, 18, 9);
    f.fill(h(0x29b6f6));
    f.savePng(out.path(d + "WaterSpray/bar_2.png"));
  }
  {
    Canvas c(170, 130);
    c.smoothClosed({20, 60, 50, 14, 110, 20, 156, 56, 140, 110, 80, 120, 30, 104}, 0.5);
    c.fill(h(0xd6dbe6, 0.85));
    c.savePng(out.path(d + "WaterSpray/Water/white.png"));
    Canvas o(170, 130);
    o.ellipse(70, 50, 34, 14);
    o.fill(h(0xffffff, 0.5));
    o.circle(120, 80, 8);
    o.fill(h(0xffffff, 0.5));
    o.savePng(out.path(d + "WaterSpray/Water/transparent.png"));
  }
  {
    Canvas c(90, 120);
    c.polygon({45, 6, 84, 54, 60, 54, 60, 114, 30, 114, 30, 54, 6, 54});
    c.fillOutlined(h(0xff5f7e), 6, 0.3);
    c.savePng(out.path(d + "pointing_arrow.png"));
  }
}

void chalk(Output& out) {
  roundButton(out.path("Images/ShirtOutline/button.png"), 120, h(0x3ec1a5), Glyph::Chalk);
  {
    Canvas c(130, 44);
    c.roundRect(4, 6, 122, 32, 12);
    c.fillOutlined(h(0xfafafa), h(0xb0b8c8), 4);
    c.roundRect(4, 6, 30, 32, 10);
    c.fill(h(0xffc93c));
    c.savePng(out.path("Images/ShirtOutline/chalk.png"));
  }
  {
    Canvas c(300, 12);
    double dash[] = {14, 10};
    cairo_set_dash(c.cr(), dash, 2, 0);
    cairo_move_to(c.cr(), 6, 6);
    cairo_line_to(c.cr(), 294, 6);
    c.stroke(h(0x5b6b8c, 0.7), 5);
    c.savePng(out.path("Images/ShirtOutline/dotted_line.png"));
  }
}

}  // namespace

void addStageTasks(TaskList& tasks) {
  tasks.push_back([](Output& out) {
    chalkLines(out, false);
    chalkLines(out, true);
  });
  tasks.push_back([](Output& out) {
    ironing(out);
    chalk(out);
  });
}

}  // namespace assetgen
