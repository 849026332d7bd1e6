#include "Fabric.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// The edge lies this far inside the frame, rounded at the corners, and waves by a few pixels.
constexpr double kEdgeInset = 9, kCornerRadius = 30, kWave = 4.5, kStep = 8;
// The hem's running stitch lies this far inside the edge.
constexpr double kHemInset = 13;

std::vector<double> clothPoints(double inset) {
  const double x0 = kEdgeInset + inset, y0 = kEdgeInset + inset;
  const double x1 = kClothFrameW - kEdgeInset - inset, y1 = kClothFrameH - kEdgeInset - inset;
  const double r = kCornerRadius;
  std::vector<double> xy;
  double walked = 0;  // along the edge, so the wave runs on round the corners
  auto put = [&](double x, double y, double nx, double ny) {
    const double w = kWave * std::sin(walked * 0.021) * std::sin(walked * 0.0047 + 1.3) +
                     0.6 * kWave * std::sin(walked * 0.009 + 0.4);
    xy.insert(xy.end(), {x + nx * w, y + ny * w});
  };
  // The four sides, each followed by its corner: (start, end, outward normal, corner centre).
  struct Side {
    double ax, ay, bx, by, nx, ny, cx, cy, a0;
  };
  const Side sides[4] = {
      {x0 + r, y0, x1 - r, y0, 0, -1, x1 - r, y0 + r, -M_PI / 2},
      {x1, y0 + r, x1, y1 - r, 1, 0, x1 - r, y1 - r, 0},
      {x1 - r, y1, x0 + r, y1, 0, 1, x0 + r, y1 - r, M_PI / 2},
      {x0, y1 - r, x0, y0 + r, -1, 0, x0 + r, y0 + r, M_PI},
  };
  for (const Side& s : sides) {
    const double len = std::hypot(s.bx - s.ax, s.by - s.ay);
    for (double d = 0; d < len; d += kStep, walked += kStep) {
      const double t = d / len;
      put(s.ax + (s.bx - s.ax) * t, s.ay + (s.by - s.ay) * t, s.nx, s.ny);
    }
    for (int k = 0; k < 4; ++k, walked += r * M_PI / 8) {
      const double a = s.a0 + k * M_PI / 8;
      put(s.cx + r * std::cos(a), s.cy + r * std::sin(a), std::cos(a), std::sin(a));
    }
  }
  return xy;
}

}  // namespace

void clothPath(const Canvas& c, double inset) { c.polygon(clothPoints(inset)); }

void drawWeave(const Canvas& c, double strength) {
  cairo_t* cr = c.cr();
  constexpr double kThread = 6;
  // The threads keep their place in the drawing's own frame, so pieces cropped from one cloth
  // at different offsets still join thread to thread.
  double ox = 0, oy = 0;
  cairo_user_to_device(cr, &ox, &oy);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_translate(cr, std::fmod(ox, 2 * kThread) - 2 * kThread, std::fmod(oy, 2 * kThread) - 2 * kThread);
  const int w = c.width() + static_cast<int>(4 * kThread), hgt = c.height() + static_cast<int>(4 * kThread);
  // Warp and weft cross over and under: each thread is dashed, and its neighbour's dashes are
  // shifted by one crossing, so the shadows make the small checks of a plain weave. Threads
  // differ a little in shade, as spun yarn does.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_width(cr, kThread * 0.6);
  const double dash[] = {kThread, kThread};
  for (int pass = 0; pass < 2; ++pass) {
    const bool warp = pass == 0;
    const int across = warp ? w : hgt, along = warp ? hgt : w;
    for (int i = 0; i * kThread < across + kThread; ++i) {
      cairo_set_dash(cr, dash, 2, (i % 2) * kThread + (warp ? 0 : kThread / 2));
      const double p = i * kThread + kThread / 2;
      warp ? cairo_move_to(cr, p, 0) : cairo_move_to(cr, 0, p);
      warp ? cairo_line_to(cr, p, along) : cairo_line_to(cr, along, p);
      const double slub = 0.75 + 0.5 * std::fabs(std::sin(i * 2.399 + pass));
      c.setColor(Rgb::hex(0x000000, 0.06 * slub * strength));
      cairo_stroke(cr);
    }
  }
  cairo_set_dash(cr, nullptr, 0, 0);
  // The gaps between threads, a little darker still.
  for (int i = 0; i * kThread < w; ++i) {
    cairo_move_to(cr, i * kThread, 0);
    cairo_line_to(cr, i * kThread, hgt);
  }
  for (int i = 0; i * kThread < hgt; ++i) {
    cairo_move_to(cr, 0, i * kThread);
    cairo_line_to(cr, w, i * kThread);
  }
  c.setColor(Rgb::hex(0x000000, 0.04 * strength));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void drawDrape(const Canvas& c, double x0, double y0, double x1, double y1) {
  cairo_t* cr = c.cr();
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.55, 0, 0, 0, 0.02);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.07);
  cairo_rectangle(cr, std::min(x0, x1) - 2, std::min(y0, y1) - 2, std::fabs(x1 - x0) + 4, std::fabs(y1 - y0) + 4);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void drawFold(const Canvas& c, double x0, double y0, double x1, double y1, double width, double depth) {
  cairo_t* cr = c.cr();
  const double len = std::hypot(x1 - x0, y1 - y0);
  const double nx = -(y1 - y0) / len * width / 2, ny = (x1 - x0) / len * width / 2;
  const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  cairo_pattern_t* p = cairo_pattern_create_linear(mx - nx, my - ny, mx + nx, my + ny);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.45, 0, 0, 0, depth);
  cairo_pattern_add_color_stop_rgba(p, 0.62, 0, 0, 0, depth * 0.25);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, width);
  cairo_set_source(cr, p);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
}

void drawEdgeRoll(const Canvas& c, double width) {
  cairo_t* cr = c.cr();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  c.setColor(Rgb::hex(0x000000, 0.03));
  cairo_set_line_width(cr, width * 2);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width * 0.4);
  cairo_stroke(cr);
}

void drawHemStitches(const Canvas& c, double width, double on, double off) {
  cairo_t* cr = c.cr();
  const double dash[] = {on, off};
  cairo_save(cr);
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_path_t* path = cairo_copy_path(cr);
  // The light edge first, a pixel up, then the stitch in the cloth's shade over it.
  cairo_save(cr);
  cairo_translate(cr, 0, -1);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_restore(cr);
  c.setColor(Rgb::hex(0xffffff, 0.9));
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_append_path(cr, path);
  c.setColor(Rgb::hex(0x5a5a6e, 0.5));
  cairo_set_line_width(cr, width * 0.8);
  cairo_stroke(cr);
  cairo_path_destroy(path);
  cairo_restore(cr);
}

void drawCloth(const Canvas& c, bool woven) {
  cairo_t* cr = c.cr();
  clothPath(c);
  c.fill(Rgb::hex(0xffffff));
  cairo_save(cr);
  clothPath(c);
  cairo_clip(cr);
  drawDrape(c, 0, 0, kClothFrameW, kClothFrameH);
  // The ironed cloth still falls in a few broad, soft folds.
  drawFold(c, 150, 10, 190, 490, 90, 0.035);
  drawFold(c, 330, 10, 310, 490, 110, 0.03);
  drawFold(c, 500, 10, 530, 490, 90, 0.035);
  if (woven) drawWeave(c);
  clothPath(c);
  drawEdgeRoll(c, 14);
  clothPath(c, kHemInset);
  drawHemStitches(c);
  cairo_restore(cr);
  clothPath(c);
  c.stroke(Rgb::hex(0xb4b4c0), 4);
}

namespace {

// One crease along the curve p0..p3: a tapered shadow on one side and a narrower lit ridge on
// the other, each a lens widest in the middle, laid in soft layers.
void crease(const Canvas& c, const double (&p)[8], double width) {
  constexpr int kSamples = 24;
  double x[kSamples + 1], y[kSamples + 1], nx[kSamples + 1], ny[kSamples + 1];
  for (int i = 0; i <= kSamples; ++i) {
    const double t = static_cast<double>(i) / kSamples, u = 1 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    x[i] = b0 * p[0] + b1 * p[2] + b2 * p[4] + b3 * p[6];
    y[i] = b0 * p[1] + b1 * p[3] + b2 * p[5] + b3 * p[7];
    const double dx = -3 * u * u * p[0] + 3 * (u * u - 2 * u * t) * p[2] + 3 * (2 * u * t - t * t) * p[4] + 3 * t * t * p[6];
    const double dy = -3 * u * u * p[1] + 3 * (u * u - 2 * u * t) * p[3] + 3 * (2 * u * t - t * t) * p[5] + 3 * t * t * p[7];
    const double len = std::max(1e-6, std::hypot(dx, dy));
    nx[i] = -dy / len, ny[i] = dx / len;
  }
  auto lens = [&](double side, double w, const Rgb& col) {
    std::vector<double> xy;
    for (int i = 0; i <= kSamples; ++i) xy.insert(xy.end(), {x[i], y[i]});
    for (int i = kSamples; i >= 0; --i) {
      const double o = side * w * std::sin(M_PI * i / kSamples);
      xy.insert(xy.end(), {x[i] + nx[i] * o, y[i] + ny[i] * o});
    }
    c.polygon(xy);
    c.fill(col);
  };
  for (double f : {1.0, 0.65, 0.35}) lens(1, width * f, Rgb::hex(0x14142a, 0.06));
  for (double f : {0.4, 0.2}) lens(-1, width * f, Rgb::hex(0xffffff, 0.14));
}

}  // namespace

void drawClothCreases(const Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  clothPath(c);
  cairo_clip(cr);
  // Crumpled patches, then long soft creases across the cloth.
  Rng rng(41);
  for (int i = 0; i < 8; ++i) {
    const double x = rng.uniform(60, 580), y = rng.uniform(60, 440), s = rng.uniform(60, 100);
    c.smoothClosed({x - s, y, x - s * 0.3, y - s * 0.6, x + s * 0.6, y - s * 0.4, x + s, y + s * 0.2,
                    x + s * 0.2, y + s * 0.6, x - s * 0.7, y + s * 0.5},
                   0.5);
    c.fill(Rgb::hex(0x000000, 0.045));
  }
  // One crease in each cell of a 4 x 3 grid, so they spread over the whole cloth.
  for (int i = 0; i < 12; ++i) {
    const double x = 90 + (i % 4) * 153 + rng.uniform(-40, 40), y = 90 + (i / 4) * 160 + rng.uniform(-40, 40);
    const double a = rng.uniform(-0.9, 0.9) + (i % 3 == 0 ? M_PI / 2 : 0), reach = rng.uniform(140, 260);
    const double dx = std::cos(a) * reach / 2, dy = std::sin(a) * reach / 2, bend = rng.uniform(-50, 50);
    const double p[8] = {x - dx,        y - dy,        x - dx / 3 - dy * bend / reach, y - dy / 3 + dx * bend / reach,
                         x + dx / 3 + dy * bend / reach, y + dy / 3 - dx * bend / reach, x + dx, y + dy};
    crease(c, p, rng.uniform(18, 28));
  }
  cairo_restore(cr);
}

}  // namespace assetgen
