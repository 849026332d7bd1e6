// The app icon, the parental gate and privacy notice panels, the house ads, the cross-promotion
// splashes, scenes, strips and the built-in promoted games' icons, and the particle textures.
#include <cmath>
#include <cstdio>
#include <string>

#include "AppIcons.h"
#include "Draw.h"
#include "Output.h"
#include "Ui.h"

namespace assetgen {

namespace {

auto h = [](uint32_t v, double a = 1.0) { return Rgb::hex(v, a); };

void gradientRect(const Canvas& c, double x, double y, double w, double hgt, double r, const Rgb& top,
                  const Rgb& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + hgt);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  c.roundRect(x, y, w, hgt, r);
  cairo_set_source(c.cr(), p);
  cairo_fill(c.cr());
  cairo_pattern_destroy(p);
}

// A rectangle whose top corners are rounded by rt and bottom corners by rb.
void roundRect2(const Canvas& c, double x, double y, double w, double hgt, double rt, double rb) {
  cairo_t* cr = c.cr();
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - rt, y + rt, rt, -M_PI / 2, 0);
  cairo_arc(cr, x + w - rb, y + hgt - rb, rb, 0, M_PI / 2);
  cairo_arc(cr, x + rb, y + hgt - rb, rb, M_PI / 2, M_PI);
  cairo_arc(cr, x + rt, y + rt, rt, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

bool appIcon(const std::string& path, int size) {
  Canvas c(size, size);
  double s = size;
  gradientRect(c, 0, 0, s, s, s * 0.2, h(0xff8fb1), h(0xff5f7e));
  drawGlyph(c, Glyph::Shirt, s * 0.5, s * 0.56, s * 0.7, h(0xffffff));
  c.star(s * 0.5, s * 0.56, s * 0.1, s * 0.045, 5);
  c.fill(h(0xffc93c));
  cairo_move_to(c.cr(), s * 0.12, s * 0.2);
  cairo_curve_to(c.cr(), s * 0.4, s * 0.05, s * 0.6, s * 0.3, s * 0.88, s * 0.14);
  c.stroke(h(0x5b8def), s * 0.04);
  return c.savePng(path);
}

void parentalGate(Output& out) {
  const std::string d = "Images/PindleParentalControls/";
  {
    // The panel's body reaches its bottom edge: the keypad base stands on it there.
    Canvas c(560, 560);
    c.roundRect(4, 7, 552, 551, 40);
    c.fill(h(0x000000, 0.2));
    c.roundRect(4, 4, 552, 550, 40);
    c.fillOutlined(h(0xf4f8ff), h(0x5b8def), 6);
    c.roundRect(4, 4, 552, 96, 40);
    c.fill(h(0x5b8def, 0.25));
    // Beside the app icon (at the left of this band): for the grown-up who is asked.
    c.text("Grown-ups only", 318, 52, 34, h(0x3f6fcf), Canvas::Face::Bold);
    c.savePng(out.path(d + "pgx_background.png"));
  }
  {
    // A tray inset from the picture's edges, so it sits inside the panel's border; the keys'
    // rows (56 px keys, the lowest 16.8 px above the bottom) fall inside it.
    Canvas c(340, 302);
    c.roundRect(10, 5, 320, 286, 24);
    c.fillOutlined(h(0xdde7f7), h(0x9db4dc), 4);
    c.savePng(out.path(d + "pgx_keypad_base.png"));
  }
  for (int pressed = 0; pressed < 2; ++pressed) {
    Canvas c(80, 56);
    c.roundRect(3, 5, 74, 48, 14);
    c.fill(h(0x000000, 0.2));
    c.roundRect(3, pressed ? 5 : 3, 74, 46, 14);
    c.fillOutlined(pressed ? h(0x3f6fcf) : h(0x5b8def), 3, 0.35);
    if (!pressed) {
      c.ellipse(40, 15, 26, 6);
      c.fill(h(0xffffff, 0.3));
    }
    c.savePng(out.path(d + (pressed ? "pgx_btn_pressed.png" : "pgx_btn_default.png")));
  }
  {
    Canvas c(150, 64);
    c.roundRect(4, 4, 142, 56, 12);
    c.fillOutlined(h(0xffffff), h(0x9db4dc), 4);
    c.savePng(out.path(d + "pgx_edit_box.png"));
  }
  // The notice's panel. Its parts sit where the notice places them: the header over the top
  // 128 px, the scrolling text in the well (x 20..622, 122..330 px from the bottom), the accept
  // button and the "Privacy Policy" link on the footer, the link hard in its lower-left corner
  // (hence the small bottom radius there).
  {
    Canvas c(640, 520);
    roundRect2(c, 4, 8, 632, 510, 28, 12);
    c.fill(h(0x000000, 0.18));
    roundRect2(c, 3, 3, 634, 512, 28, 12);
    c.fillOutlined(h(0xffffff), h(0x9fdccb), 3);
    roundRect2(c, 4.5, 436, 631, 77.5, 0, 11);
    c.fill(h(0xe9f8f3));
    c.roundRect(14, 184, 612, 220, 16);
    c.fillOutlined(h(0xfbfdff), h(0xdbe7f0), 2);
    c.savePng(out.path(d + "ppx_background.png"));
  }
  {
    Canvas c(640, 128);
    roundRect2(c, 3, 3, 634, 125, 28, 0);
    c.fill(h(0x3ec1a5));
    cairo_rectangle(c.cr(), 3, 118, 634, 10);
    c.fill(h(0x35a88f));
    c.text("For grown-ups", 390, 64, 40, h(0xffffff), Canvas::Face::Display, 5, h(0x2a8a75));
    c.savePng(out.path(d + "ppx_header.png"));
  }
  pillButton(out.path(d + "ppx_accept.png"), 200, 64, h(0x43c96b), Glyph::Check);
}

void storeBadge(const std::string& path, const Rgb& accent, bool triangle) {
  Canvas c(180, 60);
  c.roundRect(2, 2, 176, 56, 12);
  c.fillOutlined(h(0x222222), h(0x777777), 3);
  if (triangle) {
    c.polygon({22, 14, 22, 46, 48, 30});
    c.fill(accent);
  } else {
    c.circle(34, 30, 15);
    c.fill(accent);
  }
  c.text("GET IT", 112, 30, 24, h(0xffffff), Canvas::Face::Bold);
  c.savePng(path);
}

void houseAds(Output& out) {
  const std::string d = "Images/PindleHouseAds/";
  {
    Canvas c(640, 100);
    gradientRect(c, 0, 0, 640, 100, 18, h(0xffc93c), h(0xff8a3d));
    c.text("More fun games!", 320, 50, 40, h(0xffffff), Canvas::Face::Display, 6, h(0xc0601a));
    for (int i = 0; i < 2; ++i) {
      c.star(40 + i * 560, 50, 26, 11, 5);
      c.fillOutlined(h(0xffffff), 4, 0.2);
    }
    c.savePng(out.path(d + "Pindle_House_Banner_Portrait.png"));
  }
  {
    Canvas c(480, 800);
    gradientRect(c, 0, 0, 480, 800, 40, h(0x8fd3ff), h(0x5b8def));
    c.text("Pindle Apps", 240, 120, 54, h(0xffffff), Canvas::Face::Display, 8, h(0x2f5aa8));
    for (int i = 0; i < 4; ++i) {
      static const uint32_t k[] = {0xff5f7e, 0xffc93c, 0x3ec1a5, 0xb36bff};
      c.roundRect(60 + (i % 2) * 200, 230 + (i / 2) * 200, 160, 160, 36);
      c.fillOutlined(h(k[i]), 6, 0.3);
      drawGlyph(c, i == 0 ? Glyph::Star : i == 1 ? Glyph::Play : i == 2 ? Glyph::MoreFun : Glyph::Gift,
                140 + (i % 2) * 200, 310 + (i / 2) * 200, 110);
    }
    c.savePng(out.path(d + "Pindle_House_Interstitial_Portrait.png"));
  }
  roundButton(out.path(d + "Pindle_House_interstitial_close.png"), 64, h(0xff5f7e), Glyph::Cross);
  storeBadge(out.path(d + "Googleplay.png"), h(0x43c96b), true);
  storeBadge(out.path("Images/Googleplay.png"), h(0x43c96b), true);
  storeBadge(out.path(d + "Appstore.png"), h(0x5b8def), false);
}

struct Brand {
  const char* file;   // as it appears in the picture names
  const char* scene;  // the play-game scene pictures spell the maker's brand shorter
  const char* name;
  Rgb top, bottom;
};
const Brand kBrands[] = {{"pindleapps", "pindle", "Pindle Apps", Rgb::hex(0x8fd3ff), Rgb::hex(0x4a7fe0)},
                         {"quibbet", "quibbet", "Quibbet Games", Rgb::hex(0xffd27a), Rgb::hex(0xff7a59)}};

void brandArt(const Canvas& c, const Brand& b, double cx, double cy, double s) {
  c.circle(cx, cy, s * 0.5);
  c.fillOutlined(h(0xffffff), b.bottom.darker(0.2), s * 0.04);
  c.star(cx, cy, s * 0.34, s * 0.15, 5);
  c.fillOutlined(b.bottom, s * 0.03, 0.3);
  c.text(b.name, cx, cy + s * 0.72, s * 0.26, h(0xffffff), Canvas::Face::Display, s * 0.04, b.bottom.darker(0.35));
}

void crossPromo(Output& out) {
  const std::string d = "Images/CrossPromoX/";
  for (const Brand& b : kBrands) {
    for (int portrait = 0; portrait < 2; ++portrait) {
      int w = portrait ? 576 : 1366, hh = 768;
      const char* o = portrait ? "portrait" : "landscape";
      {
        Canvas c(w, hh);
        gradientRect(c, 0, 0, w, hh, 0, b.top, b.bottom);
        for (int i = 0; i < 14; ++i) {
          c.circle((i * 173) % w, (i * 97) % hh, 30 + (i % 4) * 12);
          c.fill(h(0xffffff, 0.12));
        }
        brandArt(c, b, w / 2.0, hh * 0.36, 260);
        c.savePng(out.path(d + "splash-" + b.file + "-" + o + ".png"));
      }
      {
        // Cards behind the page's two panels, which the page places at fractions of this
        // picture: this game's (0.2..0.8 wide, 0.535..0.735 high from the bottom) and the row
        // of games (0.2..0.8, 0.225..0.405), the row's names hanging just below its panel.
        Canvas c(w, hh);
        gradientRect(c, 0, 0, w, hh, 0, b.top.lighter(0.3), b.top);
        for (int i = 0; i < 16; ++i) {
          c.star((i * 211) % w, 20 + (i * 131) % (hh - 40), 10 + (i % 3) * 5, 4 + (i % 3) * 2, 5, i * 0.3);
          c.fill(h(0xffffff, 0.18));
        }
        const double x0 = w * 0.19, cw = w * 0.62;
        c.roundRect(x0, hh * (1 - 0.75), cw, hh * 0.23, 34);
        c.fillOutlined(h(0xffffff, 0.8), b.bottom.lighter(0.35), 4);
        c.roundRect(x0, hh * (1 - 0.42), cw, hh * 0.25, 34);
        c.fillOutlined(h(0xffffff, 0.8), b.bottom.lighter(0.35), 4);
        c.text("More games to play", w / 2.0, hh * (1 - 0.465), portrait ? 26 : 32, h(0xffffff), Canvas::Face::Display,
               5, b.bottom.darker(0.3));
        c.savePng(out.path(d + "cpx_scene_" + b.scene + "_" + o + ".png"));
      }
      {
        // The strip is a tenth of the window high; on 4:3 only its left 1024 px show, so
        // everything that says something lies there and the rest is decoration.
        const int bw = portrait ? 576 : 1366;
        const int bh = 77;
        Canvas c(bw, bh);
        gradientRect(c, 0, 0, bw, bh, 0, b.top, b.bottom);
        for (int i = 0; i < 9; ++i) {
          c.circle(portrait ? 60 + i * 60 : 110 + i * 150, i % 2 ? 14 : 62, 22);
          c.fill(h(0xffffff, 0.1));
        }
        c.circle(40, bh / 2.0, 29);
        c.fillOutlined(h(0xffffff), b.bottom.darker(0.2), 3);
        c.star(40, bh / 2.0 + 1, 19, 8.5, 5);
        c.fillOutlined(b.bottom, 2, 0.3);
        const double textX = portrait ? 310 : 400;
        c.text(portrait ? std::string("More from ") + b.name : std::string("More fun games from ") + b.name, textX,
               bh / 2.0, portrait ? 24 : 29, h(0xffffff), Canvas::Face::Display, 5, b.bottom.darker(0.35));
        if (!portrait) {
          c.roundRect(760, 14, 200, 49, 24);
          c.fillOutlined(h(0x43c96b), 3, 0.3);
          c.text("Let's see!", 842, bh / 2.0, 26, h(0xffffff), Canvas::Face::Display, 3, h(0x2f8a4b));
          drawGlyph(c, Glyph::Next, 935, bh / 2.0, 28);
          for (int i = 0; i < 6; ++i) {
            c.star(1070 + i * 52, i % 2 ? 24 : 52, 11 - (i % 3) * 2, 4.5 - (i % 3), 5);
            c.fill(h(0xffffff, 0.85 - i * 0.08));
          }
        }
        c.savePng(out.path(d + "cpx_banner_" + b.file + "_" + o + ".png"));
      }
    }
  }
  {
    Canvas c(240, 240);
    for (int i = 0; i < 12; ++i) {
      double a = i * M_PI / 6;
      c.circle(120 + 88 * std::cos(a), 120 + 88 * std::sin(a), 10 + i * 1.2);
      c.fill(h(0xffffff, 0.25 + i * 0.06));
    }
    c.savePng(out.path(d + "loading_circle.png"));
  }
  pillButton(out.path(d + "cpx_scene_play_button.png"), 160, 80, h(0x43c96b), Glyph::Play);
  {
    Canvas c(32, 32);
    c.star(16, 17, 15, 6.5, 5);
    c.fill(h(0xffffff));
    c.savePng(out.path(d + "star.png"));
  }
}

// The built-in promoted games: their codes name the icon files "CrossPromoX/Icon-<code>.png".
struct PromoGame {
  const char* code;
  Glyph glyph;
  uint32_t color;
};
const PromoGame kGames[] = {{"BB", Glyph::Gift, 0xff8fb1},    {"MD", Glyph::Shirt, 0xff5f7e},
                            {"PP", Glyph::Star, 0x3ec1a5},    {"RR", Glyph::Up, 0x5b8def},
                            {"GG", Glyph::Sticker, 0x9be15d}, {"DD", Glyph::Crown, 0x43c96b},
                            {"JJ", Glyph::Play, 0xb36bff},    {"TT", Glyph::Next, 0xff8a3d},
                            {"CC", Glyph::Home, 0xffc93c},    {"MM", Glyph::SoundOn, 0x7e57c2}};

void promoIcons(Output& out) {
  for (const PromoGame& g : kGames) {
    Canvas c(60, 60);
    gradientRect(c, 1, 1, 58, 58, 13, h(g.color).lighter(0.25), h(g.color));
    drawGlyph(c, g.glyph, 30, 27, 36);
    c.text(g.code, 30, 50, 13, h(0xffffff), Canvas::Face::Bold, 2.5, h(g.color).darker(0.4));
    c.savePng(out.path(std::string("Images/CrossPromoX/Icon-") + g.code + ".png"));
  }
}

void particleTextures(Output& out) {
  {
    Canvas c(32, 32);
    cairo_pattern_t* p = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr(), p);
    cairo_paint(c.cr());
    cairo_pattern_destroy(p);
    c.savePng(out.path("Particles/particle_soft.png"));
  }
  {
    Canvas c(32, 32);
    c.star(16, 17, 15, 6.5, 5);
    c.fill(h(0xffffff));
    c.savePng(out.path("Particles/particle_star.png"));
  }
  {
    Canvas c(32, 32);
    c.smoothClosed({16, 2, 25, 18, 16, 30, 7, 18}, 0.5);
    c.fill(h(0xffffff, 0.9));
    c.savePng(out.path("Particles/particle_drop.png"));
  }
}

}  // namespace

bool writeAppIcons(const std::string& themeDir, const std::string& name) {
  Output out(themeDir);
  bool ok = true;
  for (int size : kAppIconSizes) {
    const std::string file = std::to_string(size) + "x" + std::to_string(size) + "/apps/" + name + ".png";
    if (!appIcon(out.path(file), size)) {
      std::fprintf(stderr, "assetgen: cannot write %s/%s\n", themeDir.c_str(), file.c_str());
      ok = false;
    }
  }
  return ok;
}

void addPromoTasks(TaskList& tasks) {
  tasks.push_back([](Output& out) {
    appIcon(out.path("Images/Icon@2x.png"), 114);
    appIcon(out.path("Images/Icon-144.png"), 144);
    parentalGate(out);
    houseAds(out);
    promoIcons(out);
    particleTextures(out);
  });
  tasks.push_back(crossPromo);
}

}  // namespace assetgen
