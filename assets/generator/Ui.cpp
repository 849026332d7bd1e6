/*
 * Paints small symbols out of plain shapes and puts them on two kinds of button picture. drawGlyph
 * measures its offsets as fractions of one size around a centre, with y growing downwards, so the
 * same symbol serves a button of whatever size. Within a symbol, shapes are first added to the
 * canvas's current path and then painted together by a fill or a stroke. The two button functions
 * each make a canvas of their own, paint from the shadow upwards, call drawGlyph last so that the
 * shine lies under the symbol, and save the PNG.
 */
#include "Ui.h"

#include <cmath>

namespace assetgen {

namespace {
// Translucent black, so an edge darkens the colour beneath it instead of adding a hue of its own.
const Rgb kEdge = Rgb::hex(0x000000, 0.18);

// Builds the path only; the caller has to paint it. Only the x offsets are multiplied by dir, so
// -1 gives an exact mirror image: with s = 100 the tail is at x - 38 and the tip at x + 40 for dir
// 1, at x + 38 and x - 40 for dir -1.
void arrow(const Canvas& c, double x, double y, double s, double dir) {
  // A chunky arrow pointing right (dir 1) or left (dir -1).
  c.polygon({x - dir * 0.38 * s, y - 0.13 * s, x + dir * 0.02 * s, y - 0.13 * s, x + dir * 0.02 * s, y - 0.32 * s,
             x + dir * 0.4 * s, y, x + dir * 0.02 * s, y + 0.32 * s, x + dir * 0.02 * s, y + 0.13 * s,
             x - dir * 0.38 * s, y + 0.13 * s});
}
}  // namespace

// The ink colours the main shape; details such as the camera lens, the gift ribbon or the red
// sound-off cross keep fixed colours. The switch has no default, so a new Glyph value draws
// nothing until it gets a case here.
void drawGlyph(const Canvas& c, Glyph g, double x, double y, double s, const Rgb& ink) {
  cairo_t* cr = c.cr();
  // Paints whatever path has been built so far, so it must come after the shapes and before the
  // next detail is begun. The edge width follows the size: 4 at s = 100.
  auto solid = [&] { c.fillOutlined(ink, kEdge, s * 0.04); };
  switch (g) {
    case Glyph::Camera:
      c.roundRect(x - 0.42 * s, y - 0.22 * s, 0.84 * s, 0.56 * s, 0.1 * s);
      c.roundRect(x - 0.16 * s, y - 0.34 * s, 0.32 * s, 0.16 * s, 0.05 * s);
      solid();
      c.circle(x, y + 0.06 * s, 0.18 * s);
      c.fill(Rgb::hex(0x4a90d9));
      c.circle(x, y + 0.06 * s, 0.1 * s);
      c.fill(Rgb::hex(0x1f3d66));
      break;
    case Glyph::Menu:
      // The bars are 0.14 s high and 0.24 s apart, which leaves gaps of 0.1 s. Their corner radius
      // is half the height, so the ends are round.
      for (int i = -1; i <= 1; ++i) c.roundRect(x - 0.36 * s, y + i * 0.24 * s - 0.07 * s, 0.72 * s, 0.14 * s, 0.07 * s);
      solid();
      break;
    case Glyph::Home:
      c.polygon({x, y - 0.4 * s, x + 0.42 * s, y - 0.02 * s, x + 0.28 * s, y - 0.02 * s, x + 0.28 * s, y + 0.36 * s,
                 x - 0.28 * s, y + 0.36 * s, x - 0.28 * s, y - 0.02 * s, x - 0.42 * s, y - 0.02 * s});
      solid();
      c.roundRect(x - 0.09 * s, y + 0.1 * s, 0.18 * s, 0.26 * s, 0.04 * s);
      c.fill(Rgb::hex(0x000000, 0.25));
      break;
    case Glyph::SoundOn:
    case Glyph::SoundOff:
      c.polygon({x - 0.4 * s, y - 0.13 * s, x - 0.22 * s, y - 0.13 * s, x + 0.02 * s, y - 0.34 * s, x + 0.02 * s,
                 y + 0.34 * s, x - 0.22 * s, y + 0.13 * s, x - 0.4 * s, y + 0.13 * s});
      solid();
      if (g == Glyph::SoundOn) {
        // Each arc is stroked by itself: cairo_arc first draws a line from the current point if
        // there is one, so two arcs in one path would be joined by a stray line.
        for (int i = 1; i <= 2; ++i) {
          cairo_arc(cr, x + 0.04 * s, y, 0.16 * s * i, -0.9, 0.9);
          c.stroke(ink, 0.08 * s);
        }
      } else {
        cairo_move_to(cr, x + 0.12 * s, y - 0.16 * s);
        cairo_line_to(cr, x + 0.42 * s, y + 0.16 * s);
        cairo_move_to(cr, x + 0.42 * s, y - 0.16 * s);
        cairo_line_to(cr, x + 0.12 * s, y + 0.16 * s);
        c.stroke(Rgb::hex(0xff3b3b), 0.11 * s);
      }
      break;
    case Glyph::Replay:
      // Drops a current point that may be left over, from which cairo_arc would draw a line to the
      // start of the ring.
      cairo_new_path(cr);
      // Runs from -63 to 261 degrees, clockwise on screen, leaving a gap of 36 degrees at the top.
      // The arrow head that follows sits on the starting end.
      cairo_arc(cr, x, y, 0.3 * s, -M_PI * 0.35, M_PI * 1.45);
      c.stroke(ink, 0.13 * s);
      c.polygon({x + 0.1 * s, y - 0.44 * s, x + 0.34 * s, y - 0.26 * s, x + 0.08 * s, y - 0.12 * s});
      solid();
      break;
    case Glyph::Next:
    case Glyph::Back:
      arrow(c, x, y, s, g == Glyph::Next ? 1 : -1);
      solid();
      break;
    case Glyph::Play:
      c.smoothClosed({x - 0.24 * s, y - 0.38 * s, x + 0.4 * s, y, x - 0.24 * s, y + 0.38 * s}, 0.12);
      solid();
      break;
    case Glyph::MoreFun:
      // A game pad: more games to play.
      c.roundRect(x - 0.44 * s, y - 0.2 * s, 0.88 * s, 0.44 * s, 0.2 * s);
      solid();
      c.roundRect(x - 0.32 * s, y - 0.03 * s, 0.2 * s, 0.07 * s, 0.02 * s);
      c.roundRect(x - 0.255 * s, y - 0.1 * s, 0.07 * s, 0.2 * s, 0.02 * s);
      c.fill(Rgb::hex(0x555555));
      c.circle(x + 0.18 * s, y - 0.04 * s, 0.05 * s);
      c.fill(Rgb::hex(0xff4f7b));
      c.circle(x + 0.28 * s, y + 0.06 * s, 0.05 * s);
      c.fill(Rgb::hex(0x3ec1a5));
      break;
    case Glyph::Star:
      c.star(x, y + 0.03 * s, 0.46 * s, 0.2 * s, 5);
      solid();
      break;
    case Glyph::Gift:
      c.roundRect(x - 0.36 * s, y - 0.08 * s, 0.72 * s, 0.44 * s, 0.05 * s);
      c.roundRect(x - 0.42 * s, y - 0.22 * s, 0.84 * s, 0.16 * s, 0.05 * s);
      solid();
      cairo_rectangle(cr, x - 0.06 * s, y - 0.22 * s, 0.12 * s, 0.58 * s);
      c.fill(Rgb::hex(0xff4f7b));
      c.ellipse(x - 0.14 * s, y - 0.3 * s, 0.13 * s, 0.08 * s);
      c.ellipse(x + 0.14 * s, y - 0.3 * s, 0.13 * s, 0.08 * s);
      c.fillOutlined(Rgb::hex(0xff4f7b), kEdge, s * 0.03);
      break;
    case Glyph::Share:
      // The links are painted before the dots so that the dots cover their ends. The first pair is
      // the hub itself, whose link has no length.
      for (auto [dx, dy] : {std::pair{-0.22, 0.0}, std::pair{0.22, -0.24}, std::pair{0.22, 0.24}}) {
        cairo_move_to(cr, x - 0.22 * s, y);
        cairo_line_to(cr, x + dx * s, y + dy * s);
        c.stroke(ink, 0.07 * s);
      }
      for (auto [dx, dy] : {std::pair{-0.22, 0.0}, std::pair{0.22, -0.24}, std::pair{0.22, 0.24}}) {
        c.circle(x + dx * s, y + dy * s, 0.13 * s);
        solid();
      }
      break;
    case Glyph::NextKid:
      c.circle(x - 0.1 * s, y - 0.02 * s, 0.3 * s);
      c.fillOutlined(Rgb::hex(0xfddcc6), kEdge, s * 0.04);
      c.circle(x - 0.2 * s, y - 0.06 * s, 0.04 * s);
      c.circle(x, y - 0.06 * s, 0.04 * s);
      c.fill(Rgb::hex(0x3b2a2a));
      // With y growing downwards, the sweep from 0.3 to pi - 0.3 passes through the bottom of the
      // circle and so makes a smile.
      cairo_arc(cr, x - 0.1 * s, y + 0.04 * s, 0.12 * s, 0.3, M_PI - 0.3);
      c.stroke(Rgb::hex(0x3b2a2a), 0.04 * s);
      arrow(c, x + 0.28 * s, y + 0.22 * s, 0.42 * s, 1);
      solid();
      break;
    case Glyph::Check:
      cairo_move_to(cr, x - 0.32 * s, y);
      cairo_line_to(cr, x - 0.08 * s, y + 0.24 * s);
      cairo_line_to(cr, x + 0.34 * s, y - 0.24 * s);
      // The wider dark stroke goes first and leaves a rim of 0.025 s on each side of the ink. The
      // path is then built again for the second stroke.
      c.stroke(kEdge, 0.2 * s);
      cairo_move_to(cr, x - 0.32 * s, y);
      cairo_line_to(cr, x - 0.08 * s, y + 0.24 * s);
      cairo_line_to(cr, x + 0.34 * s, y - 0.24 * s);
      c.stroke(ink, 0.15 * s);
      break;
    case Glyph::Cross:
      for (int k = 0; k < 2; ++k) {
        cairo_move_to(cr, x - 0.26 * s, y - 0.26 * s);
        cairo_line_to(cr, x + 0.26 * s, y + 0.26 * s);
        cairo_move_to(cr, x + 0.26 * s, y - 0.26 * s);
        cairo_line_to(cr, x - 0.26 * s, y + 0.26 * s);
        // The first round lays the wide dark edge, the second the narrower ink over it.
        c.stroke(k ? ink : kEdge, k ? 0.15 * s : 0.2 * s);
      }
      break;
    case Glyph::Up:
    case Glyph::Down: {
      // The sign flips the triangle: for Up the base lies at y + 0.16 s and the tip at y - 0.26 s.
      double d = g == Glyph::Up ? -1 : 1;
      c.polygon({x - 0.36 * s, y - d * 0.16 * s, x + 0.36 * s, y - d * 0.16 * s, x, y + d * 0.26 * s});
      solid();
      break;
    }
    case Glyph::Scissors:
      // Each half has its blade on one side and its ring on the other, so the two halves cross at
      // (x, y).
      for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + side * 0.18 * s, y - 0.42 * s);
        c.stroke(Rgb::hex(0xcfd8dc), 0.12 * s);
        c.circle(x - side * 0.16 * s, y + 0.24 * s, 0.13 * s);
        c.stroke(ink, 0.08 * s);
      }
      break;
    case Glyph::Chalk:
      cairo_move_to(cr, x - 0.3 * s, y + 0.3 * s);
      cairo_line_to(cr, x + 0.3 * s, y - 0.3 * s);
      c.stroke(kEdge, 0.26 * s);
      cairo_move_to(cr, x - 0.3 * s, y + 0.3 * s);
      cairo_line_to(cr, x + 0.3 * s, y - 0.3 * s);
      c.stroke(ink, 0.22 * s);
      break;
    case Glyph::Shirt:
      c.polygon({x - 0.14 * s, y - 0.36 * s, x - 0.44 * s, y - 0.22 * s, x - 0.32 * s, y + 0.0 * s, x - 0.22 * s,
                 y - 0.06 * s, x - 0.22 * s, y + 0.36 * s, x + 0.22 * s, y + 0.36 * s, x + 0.22 * s, y - 0.06 * s,
                 x + 0.32 * s, y, x + 0.44 * s, y - 0.22 * s, x + 0.14 * s, y - 0.36 * s, x, y - 0.26 * s});
      solid();
      break;
    case Glyph::Pants:
      c.polygon({x - 0.26 * s, y - 0.38 * s, x + 0.26 * s, y - 0.38 * s, x + 0.3 * s, y + 0.4 * s, x + 0.05 * s,
                 y + 0.4 * s, x, y - 0.08 * s, x - 0.05 * s, y + 0.4 * s, x - 0.3 * s, y + 0.4 * s});
      solid();
      break;
    case Glyph::Shoe:
      c.smoothClosed({x - 0.4 * s, y + 0.22 * s, x - 0.36 * s, y - 0.26 * s, x - 0.08 * s, y - 0.26 * s, x,
                      y - 0.04 * s, x + 0.36 * s, y + 0.04 * s, x + 0.42 * s, y + 0.22 * s},
                     0.3);
      solid();
      cairo_rectangle(cr, x - 0.42 * s, y + 0.16 * s, 0.84 * s, 0.06 * s);
      c.fill(Rgb::hex(0x000000, 0.2));
      break;
    case Glyph::Crown:
      c.polygon({x - 0.4 * s, y + 0.28 * s, x - 0.4 * s, y - 0.22 * s, x - 0.2 * s, y + 0.02 * s, x, y - 0.34 * s,
                 x + 0.2 * s, y + 0.02 * s, x + 0.4 * s, y - 0.22 * s, x + 0.4 * s, y + 0.28 * s});
      solid();
      break;
    case Glyph::Sticker:
      c.heart(x - 0.12 * s, y - 0.05 * s, 0.5 * s);
      c.fillOutlined(Rgb::hex(0xff80ab), kEdge, s * 0.04);
      c.star(x + 0.18 * s, y + 0.12 * s, 0.26 * s, 0.12 * s, 5);
      solid();
      break;
  }
}

// Everything scales with r, which is 57 for size 120 and margin 3. The white disc of 0.95 r under
// the coloured one of 0.8 r makes the ring. The shadow reaches 1.02 r below the centre, so with a
// margin of 0 its lowest edge would be cut off.
void roundButton(const std::string& path, int size, const Rgb& color, Glyph g, int margin) {
  Canvas c(size, size);
  double r = size / 2.0 - margin;
  double cx = size / 2.0, cy = size / 2.0;
  c.circle(cx, cy + r * 0.05, r * 0.97);
  c.fill(Rgb::hex(0x000000, 0.18));
  c.circle(cx, cy, r * 0.95);
  c.fillOutlined(Rgb::hex(0xffffff), color.darker(0.35), r * 0.05);
  c.circle(cx, cy, r * 0.8);
  c.fill(color);
  c.ellipse(cx, cy - r * 0.42, r * 0.5, r * 0.22);
  c.fill(Rgb::hex(0xffffff, 0.28));
  drawGlyph(c, g, cx, cy, r * 1.0);
  c.savePng(path);
}

// The shadow ends at h - 2 and the body at h - 6, so a strip of 4 shows below. The corner radius
// is half of each shape's height, which needs h above 9 to stay positive. The glyph is sized by
// the height alone, so w has to leave room for it.
void pillButton(const std::string& path, int w, int h, const Rgb& color, Glyph g) {
  Canvas c(w, h);
  c.roundRect(4, 6, w - 8, h - 8, (h - 8) / 2.0);
  c.fill(Rgb::hex(0x000000, 0.18));
  c.roundRect(4, 3, w - 8, h - 9, (h - 9) / 2.0);
  c.fillOutlined(color, 4, 0.35);
  c.ellipse(w / 2.0, h * 0.3, w * 0.32, h * 0.14);
  c.fill(Rgb::hex(0xffffff, 0.25));
  drawGlyph(c, g, w / 2.0, h / 2.0, h * 0.62);
  c.savePng(path);
}

}  // namespace assetgen
