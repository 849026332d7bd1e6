/*
 * Turns drawing callbacks into fitted PNGs and supplies the small emblems and repeating patterns
 * used inside drawings. renderFitted runs a callback twice, first to measure what it paints and
 * then to paint it scaled and centred. drawPattern lays out rows itself and hands its heart, star
 * and flower variants to drawMotif, which sizes its shapes in fractions of s.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

// The callback must paint the same thing on both runs, so it should not carry state such as a
// random generator from one to the next. The margin has to be less than half of w and h, or the
// scale is no longer positive.
void renderFitted(const std::string& path, int w, int h, const std::function<void(Canvas&)>& draw, int margin) {
  // Probe in a roomy canvas to learn the drawing's extent, then draw it again fitted.
  const double room = 2000, off = 600;
  // Starts inverted, so x1 stays below x0 if nothing is painted; the drawing step is then skipped
  // and a blank picture saved.
  double x0 = room, y0 = room, x1 = -1, y1 = -1;
  {
    Canvas probe(static_cast<int>(room), static_cast<int>(room));
    // The offset makes room for negative coordinates: the probe sees -600 up to 1400 on both axes,
    // and paint beyond that is not measured.
    cairo_translate(probe.cr(), off, off);
    draw(probe);
    cairo_surface_flush(probe.surface());
    const unsigned char* data = cairo_image_surface_get_data(probe.surface());
    int stride = cairo_image_surface_get_stride(probe.surface());
    for (int y = 0; y < static_cast<int>(room); ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
      for (int x = 0; x < static_cast<int>(room); ++x)
        if ((row[x] >> 24) > 2) {
          // Pixels with an alpha of 2 or less are ignored, so a faint fringe doesn't widen the
          // box.
          x0 = std::min<double>(x0, x), x1 = std::max<double>(x1, x);
          y0 = std::min<double>(y0, y), y1 = std::max<double>(y1, y);
        }
    }
  }
  Canvas out(w, h);
  if (x1 >= x0) {
    // Both ends are painted pixels, hence the + 1. Pixels 600 to 799 give bw = 200; with w = 100
    // and margin 6 the width allows 88 / 200 = 0.44, and the smaller of the two ratios wins. Small
    // drawings are enlarged too.
    double bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    double k = std::min((w - 2.0 * margin) / bw, (h - 2.0 * margin) / bh);
    // cairo applies the last transform to points first: the drawing's centre moves to the origin,
    // is scaled there, then goes to the middle of the picture.
    cairo_translate(out.cr(), w / 2.0, h / 2.0);
    cairo_scale(out.cr(), k, k);
    cairo_translate(out.cr(), -(x0 + bw / 2 - off), -(y0 + bh / 2 - off));
    draw(out);
  }
  out.savePng(path);
}

void drawMotif(const Canvas& c, Motif m, double x, double y, double s, const Rgb& color) {
  cairo_t* cr = c.cr();
  // The floor of 2.5 applies up to s = 31.25; below that the outline no longer shrinks with the
  // motif.
  double ow = std::max(2.5, s * 0.08);
  switch (m) {
    case Motif::Star:
      c.star(x, y, s * 0.5, s * 0.22, 5);
      c.fillOutlined(color, ow);
      break;
    case Motif::Heart:
      c.heart(x, y + s * 0.05, s * 0.62);
      c.fillOutlined(color, ow);
      break;
    case Motif::Flower:
      for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        c.circle(x + s * 0.26 * std::cos(a), y + s * 0.26 * std::sin(a), s * 0.2);
        c.fillOutlined(color, ow);
      }
      // Drawn last to cover the inner ends of the petals; its yellow is fixed and ignores the
      // colour passed in.
      c.circle(x, y, s * 0.15);
      c.fillOutlined(Rgb::hex(0xffd23f), ow);
      break;
    case Motif::Sun:
      for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        cairo_move_to(cr, x + s * 0.3 * std::cos(a), y + s * 0.3 * std::sin(a));
        cairo_line_to(cr, x + s * 0.48 * std::cos(a), y + s * 0.48 * std::sin(a));
        c.stroke(color, s * 0.09);
      }
      c.circle(x, y, s * 0.26);
      c.fillOutlined(color, ow);
      break;
    case Motif::Lightning:
      c.polygon({x + s * 0.1, y - s * 0.5, x - s * 0.3, y + s * 0.08, x - s * 0.02, y + s * 0.08, x - s * 0.12,
                 y + s * 0.5, x + s * 0.3, y - s * 0.1, x + s * 0.02, y - s * 0.1});
      c.fillOutlined(color, ow);
      break;
    case Motif::Paw:
      c.ellipse(x, y + s * 0.12, s * 0.24, s * 0.2);
      c.fillOutlined(color, ow);
      for (int i = 0; i < 4; ++i) {
        // With y down these angles, about 207 to 333 degrees, all lie above the pad.
        double a = M_PI * (1.15 + i * 0.233);
        c.circle(x + s * 0.33 * std::cos(a), y + s * 0.05 + s * 0.33 * std::sin(a), s * 0.1);
        c.fillOutlined(color, ow);
      }
      break;
    case Motif::Moon:
      // Keeps cairo from joining the arc to an earlier point. The outer arc runs round the left
      // side and the smaller one returns the same way, leaving a crescent open to the right.
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, s * 0.45, M_PI * 0.3, M_PI * 1.7);
      cairo_arc_negative(cr, x + s * 0.18, y - s * 0.05, s * 0.33, M_PI * 1.55, M_PI * 0.45);
      cairo_close_path(cr);
      c.fillOutlined(color, ow);
      break;
    case Motif::Smiley:
      c.circle(x, y, s * 0.45);
      c.fillOutlined(color, ow);
      c.circle(x - s * 0.15, y - s * 0.1, s * 0.06);
      c.circle(x + s * 0.15, y - s * 0.1, s * 0.06);
      c.fill(Rgb::hex(0x3b2a2a));
      cairo_arc(cr, x, y + s * 0.02, s * 0.25, M_PI * 0.15, M_PI * 0.85);
      c.stroke(Rgb::hex(0x3b2a2a), s * 0.06);
      break;
    case Motif::Anchor:
      c.circle(x, y - s * 0.36, s * 0.09);
      c.stroke(color, s * 0.08);
      // Begins at the lower edge of the ring: 0.36 - 0.09 = 0.27.
      cairo_move_to(cr, x, y - s * 0.27);
      cairo_line_to(cr, x, y + s * 0.42);
      c.stroke(color, s * 0.1);
      cairo_move_to(cr, x - s * 0.22, y - s * 0.12);
      cairo_line_to(cr, x + s * 0.22, y - s * 0.12);
      c.stroke(color, s * 0.09);
      cairo_arc(cr, x, y + s * 0.05, s * 0.36, M_PI * 0.15, M_PI * 0.85);
      c.stroke(color, s * 0.1);
      break;
    case Motif::Skull:
      c.circle(x, y - s * 0.08, s * 0.32);
      c.fillOutlined(color, ow);
      c.roundRect(x - s * 0.18, y + s * 0.12, s * 0.36, s * 0.22, s * 0.06);
      c.fillOutlined(color, ow);
      c.circle(x - s * 0.12, y - s * 0.08, s * 0.08);
      c.circle(x + s * 0.12, y - s * 0.08, s * 0.08);
      c.fill(Rgb::hex(0x222222));
      break;
  }
}

void drawPattern(const Canvas& c, Pattern p, const Rgb& color, double x, double y, double w, double h,
                 double sp) {
  // Shapes may run past the box, so the caller has to set the clip first. The spacing must be
  // above zero, or the loops would not advance.
  cairo_t* cr = c.cr();
  switch (p) {
    case Pattern::None: break;
    case Pattern::StripesH:
      for (double yy = y; yy < y + h; yy += sp) {
        cairo_rectangle(cr, x, yy, w, sp * 0.45);
        c.fill(color);
      }
      break;
    case Pattern::StripesV:
      for (double xx = x; xx < x + w; xx += sp) {
        cairo_rectangle(cr, xx, y, sp * 0.4, h);
        c.fill(color);
      }
      break;
    case Pattern::Dots: {
      int row = 0;
      for (double yy = y; yy < y + h + sp; yy += sp * 0.8, ++row)
        for (double xx = x + (row % 2) * sp / 2; xx < x + w + sp; xx += sp) {
          c.circle(xx, yy, sp * 0.18);
          c.fill(color);
        }
      break;
    }
    case Pattern::Check:
      for (double yy = y; yy < y + h; yy += sp) {
        cairo_rectangle(cr, x, yy, w, sp * 0.5);
        // Both sets of bands are translucent, so crossings look denser: an opaque colour covers
        // 0.55 in a band and 1 - 0.45 * 0.45 = 0.7975 where two overlap.
        c.fill(color.alpha(color.a * 0.55));
      }
      for (double xx = x; xx < x + w; xx += sp) {
        cairo_rectangle(cr, xx, y, sp * 0.5, h);
        c.fill(color.alpha(color.a * 0.55));
      }
      break;
    case Pattern::Zigzag:
      for (double yy = y; yy < y + h; yy += sp * 1.2) {
        cairo_move_to(cr, x, yy);
        // Every second point is lowered: a spacing of 28 steps 14 across and alternates between 0
        // and 9.8 down.
        for (double xx = x; xx < x + w + sp; xx += sp / 2)
          cairo_line_to(cr, xx, yy + ((static_cast<int>((xx - x) / (sp / 2)) % 2) ? sp * 0.35 : 0));
        c.stroke(color, sp * 0.16);
      }
      break;
    case Pattern::Hearts:
    case Pattern::Stars:
    case Pattern::Flowers: {
      Motif m = p == Pattern::Hearts ? Motif::Heart : p == Pattern::Stars ? Motif::Star : Motif::Flower;
      int row = 0;
      for (double yy = y; yy < y + h + sp; yy += sp, ++row)
        for (double xx = x + (row % 2) * sp / 2; xx < x + w + sp; xx += sp)
          drawMotif(c, m, xx, yy, sp * 0.55, color);
      break;
    }
  }
}

}  // namespace assetgen
