#include "Workshop.h"

#include <cmath>

namespace assetgen {

namespace {

auto h = [](uint32_t v, double a = 1.0) { return Rgb::hex(v, a); };

constexpr double kFloorY = 650;
// The wall's own colour: rolls and shelves are mixed towards it, so they recede behind the work.
const Rgb kWall = h(0xeef3ea);

// The world's accent colours, softened: the rainbow stays, quietly.
Rgb softened(uint32_t v) {
  const Rgb c = h(v);
  const double k = 0.62;
  return {c.r + (kWall.r - c.r) * k, c.g + (kWall.g - c.g) * k, c.b + (kWall.b - c.b) * k, 1};
}

void wall(const Canvas& c, double originX) {
  cairo_t* cr = c.cr();
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kFloorY);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.91, 0.95, 0.92);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.98, 0.96, 0.91);
  cairo_rectangle(cr, 0, 0, c.width(), kFloorY);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // A faint wallpaper stripe, a shade off the wall.
  const double first = std::floor(originX / 64) * 64 - originX;
  for (double x = first; x < c.width(); x += 64) cairo_rectangle(cr, x, 0, 24, kFloorY);
  c.fill(h(0xffffff, 0.22));
}

// A stack of folded cloth on the shelf: layers of one soft colour, the lower ones a shade darker.
void stack(const Canvas& c, double x, double bottom, int layers, const Rgb& col) {
  constexpr double kW = 76, kLayer = 17;
  for (int i = 0; i < layers; ++i) {
    const double y = bottom - (i + 1) * kLayer, inset = (i % 2) * 3;
    const Rgb shade = col.darker(0.05 * (layers - 1 - i));
    c.roundRect(x + inset, y, kW - inset, kLayer, 7);
    c.fillOutlined(shade, shade.darker(0.1), 2.5);
    // The fold at the front, a lighter rounded edge.
    c.roundRect(x + inset + 4, y + 3, 10, kLayer - 6, 4);
    c.fill(h(0xffffff, 0.22));
  }
}

void shelf(const Canvas& c, double y, double originX, int row) {
  cairo_t* cr = c.cr();
  // Stacks in twos and threes with bare wall between the groups. The pattern repeats every
  // kRepeat px, so a wider screen shows the same quiet shelf going on.
  static const uint32_t kColours[] = {0xff8fa8, 0xffd36b, 0x7fd8c0, 0x8fb6f2, 0xc3a6f5};
  constexpr double kRepeat = 1000, kSlot = 88;
  static const int kGroups[][2] = {{0, 3}, {4, 2}, {8, 3}};  // first slot, stacks
  const double shift = row * 430;
  const double firstRepeat = std::floor((originX + shift) / kRepeat) - 1;
  for (double k = firstRepeat; (k * kRepeat - shift) - originX < c.width(); ++k) {
    for (const auto& g : kGroups) {
      for (int i = 0; i < g[1]; ++i) {
        const int slot = g[0] + i;
        const double x = k * kRepeat - shift - originX + 20 + slot * kSlot;
        stack(c, x, y, 3 + (slot + row) % 2, softened(kColours[(slot * 2 + row) % 5]));
      }
    }
  }
  // The board, with a soft shadow under it on the wall.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y + 14, 0, y + 34);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.4, 0.3, 0.2, 0.12);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.4, 0.3, 0.2, 0);
  cairo_rectangle(cr, 0, y + 14, c.width(), 20);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_rectangle(cr, 0, y, c.width(), 14);
  c.fill(h(0xdcc2a2));
  cairo_rectangle(cr, 0, y, c.width(), 3);
  c.fill(h(0xffffff, 0.35));
}

void floorBoards(const Canvas& c, double originX) {
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, kFloorY, c.width(), c.height() - kFloorY);
  c.fill(h(0xead0ac));
  const double first = std::floor((originX + 40) / 120) * 120 - 40 - originX;
  for (double x = first; x < c.width() + 120; x += 120) {
    cairo_move_to(cr, x, kFloorY);
    cairo_line_to(cr, x - 60, c.height());
  }
  c.stroke(h(0xdcbd94), 3);
  cairo_rectangle(cr, 0, kFloorY - 8, c.width(), 12);
  c.fill(h(0xd8b68c));
}

}  // namespace

void drawWorkshop(const Canvas& c, double originX) {
  wall(c, originX);
  for (int row = 0; row < 2; ++row) shelf(c, 110 + row * 110, originX, row);
  floorBoards(c, originX);
}

}  // namespace assetgen
