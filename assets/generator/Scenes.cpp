// Backgrounds and the pictures of the menus, the cloth selection, the picker, the exit dialog,
// the dress-up scene and the finale. Backgrounds are 1366 x 768: they fill a 16:9 window and,
// centred, cover a 4:3 one (its 1024 points show the middle).
#include <cmath>
#include <string>

#include "Draw.h"
#include "Fabric.h"
#include "Output.h"
#include "Ui.h"
#include "Workshop.h"

namespace assetgen {

namespace {

constexpr int kBgW = 1366;
constexpr int kBgH = 768;
auto h = [](uint32_t v, double a = 1.0) { return Rgb::hex(v, a); };

void verticalGradient(const Canvas& c, double y0, double y1, const Rgb& top, const Rgb& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(c.cr(), 0, y0, c.width(), y1 - y0);
  cairo_set_source(c.cr(), p);
  cairo_fill(c.cr());
  cairo_pattern_destroy(p);
}

void cloud(const Canvas& c, double x, double y, double s) {
  c.smoothClosed({x - s, y + 0.3 * s, x - 0.8 * s, y - 0.2 * s, x - 0.3 * s, y - 0.45 * s, x + 0.2 * s,
                  y - 0.6 * s, x + 0.7 * s, y - 0.3 * s, x + s, y + 0.3 * s},
                 0.5);
  c.fill(h(0xffffff, 0.92));
}

void bunting(const Canvas& c, double y, double sag, int flags) {
  cairo_t* cr = c.cr();
  static const uint32_t k[] = {0xff5f7e, 0xffc93c, 0x3ec1a5, 0x5b8def, 0xb36bff};
  cairo_move_to(cr, 0, y);
  cairo_curve_to(cr, c.width() * 0.3, y + sag, c.width() * 0.7, y + sag, c.width(), y);
  c.stroke(h(0x8d6e63), 3);
  for (int i = 0; i < flags; ++i) {
    double t = (i + 0.5) / flags;
    double x = t * c.width();
    double yy = y + sag * 0.75 * (1 - std::pow(2 * t - 1, 2)) * 1.33;
    c.polygon({x - 20, yy, x + 20, yy, x, yy + 36});
    c.fillOutlined(h(k[i % 5]), 3, 0.3);
  }
}

void floorBoards(const Canvas& c, double y, const Rgb& wood) {
  cairo_rectangle(c.cr(), 0, y, c.width(), c.height() - y);
  c.fill(wood);
  for (double x = -40; x < c.width(); x += 120) {
    cairo_move_to(c.cr(), x, y);
    cairo_line_to(c.cr(), x - 60, c.height());
    c.stroke(wood.darker(0.1), 3);
  }
  cairo_rectangle(c.cr(), 0, y - 10, c.width(), 14);
  c.fill(wood.darker(0.2));
}

void spool(const Canvas& c, double x, double y, double s, const Rgb& thread) {
  c.roundRect(x - 0.5 * s, y - 0.62 * s, s, 0.18 * s, 0.06 * s);
  c.fillOutlined(h(0xd7a86e), 4, 0.35);
  c.roundRect(x - 0.4 * s, y - 0.46 * s, 0.8 * s, 0.92 * s, 0.1 * s);
  c.fillOutlined(thread, 4, 0.3);
  for (int i = 1; i < 6; ++i) {
    cairo_move_to(c.cr(), x - 0.4 * s, y - 0.46 * s + i * 0.15 * s);
    cairo_line_to(c.cr(), x + 0.4 * s, y - 0.4 * s + i * 0.15 * s);
    c.stroke(thread.darker(0.15), 2.5);
  }
  c.roundRect(x - 0.5 * s, y + 0.44 * s, s, 0.18 * s, 0.06 * s);
  c.fillOutlined(h(0xd7a86e), 4, 0.35);
}

void mannequin(const Canvas& c, double x, double y) {
  // A dress form on a stand, the tailor's sign.
  cairo_t* cr = c.cr();
  cairo_move_to(cr, x, y + 120);
  cairo_line_to(cr, x, y + 300);
  c.stroke(h(0x6d4c41), 14);
  c.polygon({x - 90, y + 320, x + 90, y + 320, x + 40, y + 290, x - 40, y + 290});
  c.fillOutlined(h(0x8d6e63), 5, 0.3);
  c.smoothClosed({x - 30, y - 150, x + 30, y - 150, x + 90, y - 110, x + 70, y - 20, x + 95, y + 100, x, y + 130,
                  x - 95, y + 100, x - 70, y - 20, x - 90, y - 110},
                 0.35);
  c.fillOutlined(h(0xffab91), 6, 0.3);
  cairo_move_to(cr, x - 80, y - 90);
  cairo_curve_to(cr, x - 30, y - 40, x + 30, y - 40, x + 80, y - 90);
  c.stroke(h(0xffeb3b), 12);
  for (int i = 0; i < 8; ++i) {
    double t = i / 7.0;
    double px = x - 70 + 140 * t;
    double py = y - 80 + 40 * std::sin(t * M_PI) - 2;
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px, py + 6);
    c.stroke(h(0x5d4037), 2);
  }
  c.roundRect(x - 12, y - 180, 24, 34, 8);
  c.fillOutlined(h(0x8d6e63), 4, 0.3);
}

void sunburst(const Canvas& c, double x, double y, double r) {
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    c.polygon({x, y, x + r * 1.6 * std::cos(a - 0.12), y + r * 1.6 * std::sin(a - 0.12),
               x + r * 1.6 * std::cos(a + 0.12), y + r * 1.6 * std::sin(a + 0.12)});
    c.fill(h(0xfff59d, 0.5));
  }
  c.circle(x, y, r);
  c.fillOutlined(h(0xffd54f), 6, 0.2);
}

void splashBackground(Output& out) {
  Canvas c(kBgW, kBgH);
  verticalGradient(c, 0, kBgH, h(0x7fd3ff), h(0xd9f4ff));
  // The sun and the front spools lie inside the middle 1024 columns a 4:3 frame shows.
  sunburst(c, 1105, 105, 64);
  cloud(c, 220, 120, 90);
  cloud(c, 760, 90, 70);
  cloud(c, 1010, 220, 60);
  // Rolling hills.
  c.smoothClosed({-100, 800, -100, 560, 300, 500, 700, 560, 1100, 500, 1500, 560, 1500, 800}, 0.4);
  c.fill(h(0x9be15d));
  c.smoothClosed({-100, 800, -100, 640, 400, 610, 900, 660, 1500, 600, 1500, 800}, 0.4);
  c.fill(h(0x6cc644));
  mannequin(c, 1000, 330);
  spool(c, 1140, 610, 80, h(0xff5f7e));
  spool(c, 1290, 640, 70, h(0x5b8def));
  spool(c, 820, 650, 60, h(0xffc93c));
  // Buttons scattered on the grass.
  for (int i = 0; i < 6; ++i) {
    double x = 120 + i * 210, y = 720 - (i % 2) * 24;
    c.circle(x, y, 16);
    c.fillOutlined(h(i % 2 ? 0xff8a65 : 0xba68c8), 3, 0.3);
    for (int k = 0; k < 4; ++k) {
      c.circle(x + (k % 2 ? 4 : -4), y + (k / 2 ? 4 : -4), 2);
      c.fill(h(0x000000, 0.4));
    }
  }
  c.savePng(out.path("Images/0_MainScene/bg_splash.png"));
}

void title(Output& out) {
  Canvas c(460, 260);
  cairo_t* cr = c.cr();
  // A ribbon banner with the name, stitched, and a needle and thread looping through.
  c.smoothClosed({20, 150, 60, 90, 230, 70, 400, 90, 440, 150, 400, 220, 230, 205, 60, 220}, 0.4);
  c.fillOutlined(h(0xff5f7e), 8, 0.3);
  double dash[] = {10, 8};
  cairo_set_dash(cr, dash, 2, 0);
  c.smoothClosed({44, 150, 76, 104, 230, 86, 384, 104, 416, 150, 384, 204, 230, 190, 76, 204}, 0.4);
  c.stroke(h(0xffffff, 0.8), 3.5);
  cairo_set_dash(cr, nullptr, 0, 0);
  c.text("Mendora", 230, 150, 74, h(0xffffff), Canvas::Face::Display, 10, h(0xb8324f));
  cairo_move_to(cr, 40, 60);
  cairo_curve_to(cr, 120, 10, 200, 40, 180, 62);
  cairo_curve_to(cr, 160, 84, 300, 30, 380, 40);
  c.stroke(h(0x5b8def), 5);
  cairo_move_to(cr, 380, 40);
  cairo_line_to(cr, 440, 30);
  c.stroke(h(0x90a4ae), 7);
  c.ellipse(432, 31, 6, 3);
  c.fill(h(0xffffff));
  for (int i = 0; i < 4; ++i) {
    c.star(60 + i * 120, 240 - (i % 2) * 10, 12, 5, 5);
    c.fill(h(0xffd54f));
  }
  c.savePng(out.path("Images/0_MainScene/title.png"));
}

void mainMenuButtons(Output& out) {
  roundButton(out.path("Images/0_MainScene/button_play.png"), 220, h(0x43c96b), Glyph::Play, 4);
  roundButton(out.path("Images/0_MainScene/button_more_fun.png"), 120, h(0xffa62b), Glyph::MoreFun);
  roundButton(out.path("Images/0_MainScene/button_feedback.png"), 140, h(0xffc93c), Glyph::Star);
  // Centred at its own width, the glyph sits in the right part so that it stays on a 4:3 screen.
  Canvas c(200, 150);
  c.circle(136, 75, 58);
  c.fill(h(0x000000, 0.18));
  c.circle(136, 72, 57);
  c.fillOutlined(h(0xffffff), h(0xb36bff).darker(0.35), 3);
  c.circle(136, 72, 48);
  c.fill(h(0xb36bff));
  drawGlyph(c, Glyph::Gift, 136, 74, 60);
  c.savePng(out.path("Images/0_MainScene/appofday.png"));
}

// The ironing's progress as a thermometer: the glass with its bulb, filled red, and a scale of
// ticks; the red column (fill.png) rises out of the bulb as the cloth warms. The stage centres
// the column at 0.45 of the glass's width and reveals it from the bottom.
void thermometer(Output& out, const std::string& d) {
  constexpr double kW = 70, kH = 260, kFillW = 30, kFillH = 224;
  const double cx = 0.45 * kW, bottom = (kH + kFillH) / 2;  // the column's axis and foot
  const double bulbY = bottom - kFillW / 2;
  const Rgb glass = h(0x5b8def), red = h(0xff4f5e);
  {
    Canvas c(static_cast<int>(kW), static_cast<int>(kH));
    cairo_t* cr = c.cr();
    // One glass: the outline of tube and bulb together, then their inside over it.
    auto glassPath = [&] {
      c.roundRect(cx - 13, 8, 26, bulbY - 8, 13);
      c.circle(cx, bulbY, 22);
    };
    glassPath();
    c.stroke(glass, 10);
    glassPath();
    c.fill(h(0xffffff));
    c.roundRect(cx - 7, 16, 14, bulbY - 16, 7);
    c.fill(h(0xe3ebf6));
    // The scale: a long tick every fifth.
    for (int k = 0; k <= 10; ++k) {
      const double y = bulbY - 30 - k * (bulbY - 52) / 10;
      cairo_move_to(cr, cx + 18, y);
      cairo_line_to(cr, cx + (k % 5 == 0 ? 32 : 26), y);
    }
    c.stroke(glass, 3);
    c.circle(cx, bulbY, 15);
    c.fill(red);
    c.circle(cx - 5, bulbY - 5, 4);
    c.fill(h(0xffffff, 0.7));
    c.ellipse(cx - 3, 70, 2.5, 26);
    c.fill(h(0xffffff, 0.8));
    c.savePng(out.path(d + "background.png"));
  }
  {
    Canvas c(static_cast<int>(kFillW), static_cast<int>(kFillH));
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kFillH);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.45, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.31, 0.37);
    c.roundRect(kFillW / 2 - 6, 10, 12, kFillH - 10, 6);
    c.circle(kFillW / 2, kFillH - kFillW / 2, 15);
    cairo_set_source(c.cr(), p);
    cairo_fill(c.cr());
    cairo_pattern_destroy(p);
    c.savePng(out.path(d + "fill.png"));
  }
}

void baseButtons(Output& out) {
  const std::string d = "Images/BaseScene/";
  roundButton(out.path(d + "button_camera.png"), 84, h(0x5b8def), Glyph::Camera);
  roundButton(out.path(d + "button_menu.png"), 84, h(0xb36bff), Glyph::Menu);
  roundButton(out.path(d + "button_home.png"), 84, h(0xff8a3d), Glyph::Home);
  roundButton(out.path(d + "button_sound.png"), 84, h(0x3ec1a5), Glyph::SoundOn);
  roundButton(out.path(d + "button_sound_off.png"), 84, h(0x9aa5b1), Glyph::SoundOff);
  roundButton(out.path(d + "button_replay.png"), 84, h(0xff5f7e), Glyph::Replay);
  roundButton(out.path(d + "button_next.png"), 92, h(0x43c96b), Glyph::Next, 5);
  roundButton(out.path(d + "button_back.png"), 92, h(0xffa62b), Glyph::Back, 5);
  thermometer(out, d);
}

void characterSelectionBackground(Output& out) {
  Canvas c(kBgW, kBgH);
  verticalGradient(c, 0, kBgH, h(0xffe7f0), h(0xfff6d8));
  // Soft wallpaper dots.
  for (int y = 30; y < 640; y += 70)
    for (int x = (y / 70 % 2) * 40; x < kBgW; x += 80) {
      c.circle(x, y, 7);
      c.fill(h(0xffffff, 0.7));
    }
  bunting(c, 30, 60, 16);
  floorBoards(c, 640, h(0xf3c98b));
  // A round rug under each child.
  const double xs[] = {0.25, 0.47, 0.71};
  const uint32_t rug[] = {0xff9fc0, 0x8fd3ff, 0xb8f28c};
  for (int i = 0; i < 3; ++i) {
    // Narrow enough that the back button at 0.15 of the width stands clear of the girl's rug.
    c.ellipse(xs[i] * kBgW, 712, 100, 32);
    c.fillOutlined(h(rug[i]), 6, 0.25);
    c.ellipse(xs[i] * kBgW, 712, 72, 21);
    c.stroke(h(0xffffff, 0.7), 4);
  }
  c.savePng(out.path("Images/Backgrounds/bg_character_selection.png"));
}

void workshopBackground(Output& out) {
  Canvas c(kBgW, kBgH);
  drawWorkshop(c);
  c.savePng(out.path("Images/Backgrounds/bg_clothe_selection.png"));
}

void clothSelection(Output& out) {
  const std::string d = "Images/ClotheSelection/";
  {
    // Work table: a cutting mat on a wooden top.
    Canvas c(700, 560);
    c.roundRect(8, 8, 684, 544, 40);
    c.fillOutlined(h(0xc98b55), 8, 0.3);
    c.roundRect(40, 40, 620, 480, 24);
    c.fillOutlined(h(0x6cc2a0), 5, 0.3);
    for (int x = 70; x < 660; x += 40) {
      cairo_move_to(c.cr(), x, 40);
      cairo_line_to(c.cr(), x, 520);
      c.stroke(h(0xffffff, 0.25), 2);
    }
    for (int y = 70; y < 520; y += 40) {
      cairo_move_to(c.cr(), 40, y);
      cairo_line_to(c.cr(), 660, y);
      c.stroke(h(0xffffff, 0.25), 2);
    }
    c.savePng(out.path(d + "bg_cloth.png"));
  }
  {
    // The cloth as chosen, smooth under its creases: the overlay holds the creases the iron takes
    // out, so the cloth keeps no wrinkle once ironed.
    Canvas c(static_cast<int>(kClothFrameW), static_cast<int>(kClothFrameH));
    drawCloth(c);
    c.savePng(out.path(d + "white.png"));
  }
  {
    Canvas c(static_cast<int>(kClothFrameW), static_cast<int>(kClothFrameH));
    drawClothCreases(c);
    c.savePng(out.path(d + "transparent.png"));
  }
  for (int pants = 0; pants < 2; ++pants) {
    Canvas c(600, 360);
    c.roundRect(10, 40, 580, 300, 60);
    c.fillOutlined(h(pants ? 0x5b8def : 0xff5f7e), 8, 0.3);
    c.roundRect(30, 60, 540, 260, 46);
    c.stroke(h(0xffffff, 0.6), 5);
    drawGlyph(c, pants ? Glyph::Pants : Glyph::Shirt, 300, 190, 240, h(0xffffff));
    for (int i = 0; i < 5; ++i) {
      c.star(60 + i * 120, 30 + (i % 2) * 300, 22, 9, 5);
      c.fillOutlined(h(0xffd54f), 4, 0.25);
    }
    c.text(pants ? "Pants!" : "Shirts!", 300, 318, 34, h(0xffffff), Canvas::Face::Display, 6,
           h(pants ? 0x2f5aa8 : 0xb8324f));
    c.savePng(out.path(d + (pants ? "popup_pents.png" : "popup_shirts.png")));
  }
}

const uint8_t kClothColors[8][3] = {{255, 0, 0},   {0, 255, 24},   {223, 17, 167}, {0, 30, 255},
                                    {234, 255, 0}, {123, 17, 223}, {145, 150, 150}, {255, 66, 0}};
const uint8_t kThreadColors[9][3] = {{255, 0, 0},  {16, 171, 176}, {0, 36, 255},  {119, 68, 236}, {220, 27, 255},
                                     {255, 66, 0}, {245, 241, 0},  {0, 230, 0},   {0, 0, 0}};

Rgb rgb(const uint8_t* v) { return {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, 1}; }

void foldedCloth(const Canvas& c, const Rgb& col) {
  // Three folded layers of the fabric, seen from the front.
  for (int i = 2; i >= 0; --i) {
    double y = 20 + i * 20;
    c.roundRect(6, y, 88, 30, 10);
    c.fillOutlined(i == 0 ? col : col.darker(0.1 * i), 3, 0.35);
    cairo_save(c.cr());
    c.roundRect(8, y + 2, 84, 26, 9);
    cairo_clip(c.cr());
    drawWeave(c, 0.8);
    cairo_restore(c.cr());
    c.ellipse(20, y + 15, 6, 12);
    c.fill(h(0xffffff, 0.25));
  }
}

// Multiplies what is painted by `col`, as the sprite tint does, leaving the transparent parts.
void tintPainted(const Canvas& c, const Rgb& col) {
  cairo_surface_t* painted = cairo_surface_create_similar_image(c.surface(), CAIRO_FORMAT_ARGB32, c.width(), c.height());
  cairo_t* copy = cairo_create(painted);
  cairo_set_source_surface(copy, c.surface(), 0, 0);
  cairo_paint(copy);
  cairo_destroy(copy);
  cairo_save(c.cr());
  cairo_identity_matrix(c.cr());
  cairo_set_operator(c.cr(), CAIRO_OPERATOR_MULTIPLY);
  c.setColor(col);
  cairo_mask_surface(c.cr(), painted, 0, 0);
  cairo_restore(c.cr());
  cairo_surface_destroy(painted);
}

void clothItems(Output& out) {
  for (int i = 0; i < 8; ++i) {
    Rgb col = rgb(kClothColors[i]);
    std::string n = "cloth_" + std::to_string(i + 1);
    {
      Canvas c(100, 90);
      foldedCloth(c, col);
      c.savePng(out.path("Images/ClotheSelection/ClotheGrid/" + n + "_grid.png"));
      c.savePng(out.path("Images/" + n + ".png"));
    }
    {
      // The ironed cloth in its colour: the white cloth with the colour laid on as the tint would.
      // The cutting station holds the pieces on it without showing it, so it goes unwoven.
      Canvas c(static_cast<int>(kClothFrameW), static_cast<int>(kClothFrameH));
      drawCloth(c, false);
      tintPainted(c, col);
      c.savePng(out.path("Images/ClotheSelection/ClotheGrid/" + n + "_iron_without.png"));
    }
  }
  for (int i = 0; i < 9; ++i) {
    Rgb col = rgb(kThreadColors[i]);
    Canvas c(100, 90);
    spool(c, 50, 45, 62, col);
    cairo_move_to(c.cr(), 76, 50);
    cairo_curve_to(c.cr(), 90, 60, 86, 80, 96, 86);
    c.stroke(col, 3);
    std::string n = "thread_" + std::to_string(i + 1);
    c.savePng(out.path("Images/ShirtSewing/Grid/" + n + ".png"));
    c.savePng(out.path("Images/" + n + ".png"));
  }
}

void gridLayer(Output& out) {
  const std::string d = "Images/GridLayer/";
  {
    Canvas c(230, 680);
    c.roundRect(6, 6, 218, 668, 30);
    c.fillOutlined(h(0xd9a066), 8, 0.3);
    c.roundRect(18, 60, 194, 560, 20);
    c.fill(h(0xfff3df));
    for (int y = 80; y < 620; y += 60) {
      cairo_move_to(c.cr(), 24, y);
      cairo_line_to(c.cr(), 206, y);
      c.stroke(h(0xf3dfc0), 3);
    }
    c.savePng(out.path(d + "base.png"));
  }
  {
    Canvas c(110, 22);
    c.roundRect(3, 3, 104, 16, 6);
    c.fillOutlined(h(0xb07d4f), 3, 0.3);
    c.savePng(out.path(d + "shelf.png"));
  }
  roundButton(out.path(d + "up.png"), 64, h(0x5b8def), Glyph::Up);
  roundButton(out.path(d + "bottom.png"), 64, h(0x5b8def), Glyph::Down);
}

void exitDialog(Output& out) {
  Canvas c(680, 400);
  c.roundRect(10, 14, 660, 380, 50);
  c.fill(h(0x000000, 0.2));
  c.roundRect(10, 8, 660, 376, 50);
  c.fillOutlined(h(0xfff3df), h(0xff8a3d), 10);
  c.roundRect(34, 32, 612, 328, 36);
  c.stroke(h(0xffd6a8), 4);
  c.savePng(out.path("Images/Popup/background.png"));
  roundButton(out.path("Images/Popup/yes.png"), 120, h(0x43c96b), Glyph::Check);
  roundButton(out.path("Images/Popup/no.png"), 120, h(0xff5f7e), Glyph::Cross);
}

// A sewing button, the world's small ornament: a round button with four holes.
void sewingButton(const Canvas& c, double x, double y, double r, const Rgb& col) {
  c.circle(x, y, r);
  c.fillOutlined(col, col.darker(0.3), 3);
  c.circle(x, y, r * 0.62);
  c.stroke(col.darker(0.15), 2);
  for (int k = 0; k < 4; ++k) {
    c.circle(x + (k % 2 ? 1 : -1) * r * 0.24, y + (k / 2 ? 1 : -1) * r * 0.24, r * 0.12);
    c.fill(col.darker(0.4));
  }
}

// The dress-up's board as a little wooden wardrobe, the picker board's wood, lined with cream
// cloth: a stitched panel under each column, buttons in the corners the columns leave free.
void wardrobeBoard(const Canvas& c) {
  cairo_t* cr = c.cr();
  const Rgb wood = h(0xd9a066), lining = h(0xfff3df);
  // The board ends 58 px above the picture's foot, so the back button below its corner (at 0.15
  // of the width and 0.1 of the height) stands clear of it; both columns' windows end above.
  c.roundRect(6, 10, 428, 556, 36);
  c.fill(h(0x000000, 0.15));
  c.roundRect(6, 6, 428, 556, 36);
  c.fillOutlined(wood, wood.darker(0.3), 8);
  // A faint grain along the wood.
  for (double y = 30; y < 552; y += 46) {
    cairo_move_to(cr, 16, y);
    cairo_curve_to(cr, 140, y - 6, 300, y + 8, 424, y - 2);
  }
  c.stroke(wood.darker(0.07), 3);
  struct Panel {
    double x, y, w, hgt, r;
  };
  for (const Panel& p : {Panel{14, 12, 196, 534, 30}, Panel{248, 76, 142, 460, 24}}) {
    c.roundRect(p.x, p.y, p.w, p.hgt, p.r);
    c.fillOutlined(lining, wood.darker(0.2), 4);
    c.roundRect(p.x + 9, p.y + 9, p.w - 18, p.hgt - 18, p.r - 8);
    drawHemStitches(c, 3, 9, 6);
  }
  static const uint32_t kButtons[] = {0xff8fa8, 0xffd36b, 0x7fd8c0};
  for (int i = 0; i < 3; ++i) {
    for (double y : {42.0, 549.0}) sewingButton(c, 270 + i * 49, y, 11, h(kButtons[i]));
  }
}

void dressupScene(Output& out) {
  const std::string d = "Images/15_DressupScene/";
  {
    Canvas c(kBgW, kBgH);
    verticalGradient(c, 0, kBgH, h(0xe9e4ff), h(0xfff0f7));
    for (int x = 0; x < kBgW; x += 60) {
      cairo_rectangle(c.cr(), x, 0, 30, 660);
      c.fill(h(0xffffff, 0.35));
    }
    // Curtains at the sides and a clothes rail with hangers at the top right.
    for (int side = 0; side < 2; ++side) {
      double x = side ? kBgW - 150 : 0;
      c.smoothClosed({x, 0, x + 150, 0, x + (side ? 40 : 110), 360, x + 150, 660, x, 660}, 0.3);
      c.fillOutlined(h(0xff7fa8), 6, 0.25);
    }
    cairo_move_to(c.cr(), 640, 70);
    cairo_line_to(c.cr(), 960, 70);
    c.stroke(h(0x9e9e9e), 8);
    // Empty hangers waiting on the rail for what the child puts on.
    static const uint32_t kHangers[] = {0xff8fa8, 0x7fd8c0, 0xffd36b, 0x8fb8ff, 0xc9a0ff};
    for (int i = 0; i < 5; ++i) {
      const double x = 680 + i * 60;
      cairo_arc(c.cr(), x, 80, 9, M_PI, 2.2 * M_PI);
      c.stroke(h(0x8d8d8d), 4);
      c.polygon({x, 90, x - 24, 112, x + 24, 112});
      c.fillOutlined(h(kHangers[i]), 4, 0.3);
    }
    floorBoards(c, 660, h(0xf1c58d));
    c.ellipse(0.58 * kBgW, 730, 190, 30);
    c.fillOutlined(h(0xffd36b), 6, 0.25);
    c.savePng(out.path(d + "bg_dressup.png"));
  }
  {
    // The wardrobe board behind the category column and the item column. Each panel lies where
    // the scene's scrolling window of that column is (the board sits at 0.28 of the background,
    // the category window at 170..370 x 147..687, the item window at 405..605 x 163..607, and its
    // boxes 120 wide at 421..541), so the buttons scroll within their panel.
    Canvas c(440, 630);
    wardrobeBoard(c);
    c.savePng(out.path(d + "grid.png"));
  }
  {
    Canvas c(200, 600);  // an invisible frame: it sets the size of both columns
    c.savePng(out.path(d + "grid_transparent.png"));
  }
  {
    Canvas c(120, 115);
    c.roundRect(4, 4, 112, 107, 22);
    c.fillOutlined(h(0xffffff, 0.9), h(0xe2c49c), 4);
    c.savePng(out.path(d + "transparent_box.png"));
  }
  const std::string b = d + "Buttons/";
  roundButton(out.path(b + "buttons_shoes.png"), 160, h(0xff8a3d), Glyph::Shoe, 5);
  roundButton(out.path(b + "buttons_shirts.png"), 160, h(0xff5f7e), Glyph::Shirt, 5);
  roundButton(out.path(b + "buttons_pents.png"), 160, h(0x5b8def), Glyph::Pants, 5);
  roundButton(out.path(b + "buttons_costumes.png"), 160, h(0xb36bff), Glyph::Crown, 5);
  roundButton(out.path(b + "buttons_adson.png"), 160, h(0x3ec1a5), Glyph::Sticker, 5);
}

void finale(Output& out) {
  const std::string d = "Images/16_LastScreen/";
  {
    Canvas c(kBgW, kBgH);
    verticalGradient(c, 0, kBgH, h(0x4a2c7a), h(0x8e4fb8));
    // Spotlight on the child, stage floor and curtains.
    c.polygon({0.58 * kBgW - 90, 0, 0.58 * kBgW + 90, 0, 0.58 * kBgW + 300, 740, 0.58 * kBgW - 300, 740});
    c.fill(h(0xfff6c9, 0.22));
    c.smoothClosed({-50, 800, -50, 640, 683, 610, 1416, 640, 1416, 800}, 0.4);
    c.fillOutlined(h(0xc98b55), 6, 0.3);
    c.ellipse(0.58 * kBgW, 720, 260, 40);
    c.fill(h(0xfff6c9, 0.45));
    for (int side = 0; side < 2; ++side) {
      double x = side ? kBgW - 180 : 0;
      c.smoothClosed({x, 0, x + 180, 0, x + (side ? 60 : 120), 400, x + 180, 700, x, 700}, 0.3);
      c.fillOutlined(h(0xe53950), 6, 0.3);
    }
    cairo_rectangle(c.cr(), 0, 0, kBgW, 50);
    c.fill(h(0xc62840));
    bunting(c, 50, 50, 18);
    Rng rng(7);
    static const uint32_t k[] = {0xffd54f, 0xff80ab, 0x80deea, 0xb9f6ca};
    for (int i = 0; i < 60; ++i) {
      double x = rng.uniform(0, kBgW), y = rng.uniform(90, 600);
      c.roundRect(x, y, 10, 6, 2);
      c.fill(h(k[i % 4], 0.8));
    }
    c.savePng(out.path(d + "background_endgame.png"));
  }
  roundButton(out.path(d + "button_feedback.png"), 120, h(0xffc93c), Glyph::Star);
  roundButton(out.path(d + "button_facebook.png"), 120, h(0x5b8def), Glyph::Share);
  roundButton(out.path(d + "nxt_character.png"), 150, h(0x43c96b), Glyph::NextKid, 5);
  {
    // Photo frame: a wide border with a see-through middle.
    Canvas c(880, 690);
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    c.roundRect(6, 6, 868, 678, 40);
    c.roundRect(56, 56, 768, 578, 20);
    c.fillOutlined(h(0xffd54f), h(0xc98b1f), 8);
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 4; ++i) {
      double x = i % 2 ? 844 : 36, y = i / 2 ? 654 : 36;
      c.star(x, y, 34, 15, 5);
      c.fillOutlined(h(0xff5f7e), 5, 0.3);
    }
    c.savePng(out.path(d + "frame.png"));
  }
}

}  // namespace

void addSceneTasks(TaskList& tasks) {
  tasks.push_back(splashBackground);
  tasks.push_back([](Output& out) {
    title(out);
    mainMenuButtons(out);
    baseButtons(out);
  });
  tasks.push_back(characterSelectionBackground);
  tasks.push_back(workshopBackground);
  tasks.push_back(clothSelection);
  tasks.push_back([](Output& out) {
    clothItems(out);
    gridLayer(out);
    exitDialog(out);
  });
  tasks.push_back(dressupScene);
  tasks.push_back(finale);
}

}  // namespace assetgen
