/*
 * Wraps a cairo image surface in a small drawing interface and adds colours, a repeatable random
 * generator and fonts. Shape methods only add to the current path; the fill and stroke methods
 * then paint that path and clear it, so each shape is built first and painted next. Text uses font
 * faces shared by all canvases, which initFonts() has to load beforehand and a mutex guards.
 * renderAnchored() builds on this by running a drawing callback twice, first to measure what it
 * paints and then to save a picture centred on the anchor.
 */
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace assetgen {

// Takes 0xRRGGBB, with alpha passed separately: 0xff5fa2 gives about (1.0, 0.37, 0.64).
Rgb Rgb::hex(uint32_t v, double alpha) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0, alpha};
}
// Scales towards black, so 0.3 keeps 70% of each channel. Alpha is unchanged.
Rgb Rgb::darker(double f) const { return {r * (1 - f), g * (1 - f), b * (1 - f), a}; }
// Moves each channel the given part of the way to white: 0.5 with a factor of 0.2 becomes 0.6.
Rgb Rgb::lighter(double f) const { return {r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f, a}; }
Rgb Rgb::alpha(double a2) const { return {r, g, b, a2}; }

uint32_t Rng::next() {
  // xorshift32: small, fast and the same everywhere.
  uint32_t x = m_state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  // Zero would map to zero for ever, so it is replaced by a fixed non-zero state.
  m_state = x ? x : 0x9e3779b9u;
  return m_state;
}
// Dividing by 2^32 gives a fraction below 1, which is stretched over the span from lo to hi.
double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967296.0); }
// Both ends are included: range(1, 6) takes the remainder by 6 and adds 1. hi must not be less
// than lo.
int Rng::range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1)); }

namespace {
// Guards the library handle and the faces below. A FreeType face must not be used by two threads
// at once, so text() holds this lock for its whole run.
std::mutex g_fontMutex;
FT_Library g_ft = nullptr;
// Indexed by the numeric value of Face, in the order in which initFonts() fills the slots. A null
// slot means that the font is not loaded.
cairo_font_face_t* g_faces[3] = {nullptr, nullptr, nullptr};

// Needs g_ft to be initialised and g_fontMutex to be held by the caller.
cairo_font_face_t* loadFace(const std::string& path) {
  FT_Face face = nullptr;
  if (FT_New_Face(g_ft, path.c_str(), 0, &face) != 0) {
    std::fprintf(stderr, "assetgen: cannot load font %s\n", path.c_str());
    return nullptr;
  }
  // The cairo face goes on using the FreeType face, which therefore must not be released while the
  // cairo face is in use.
  return cairo_ft_font_face_create_for_ft_face(face, 0);
}
}  // namespace

// Call this before any text is drawn. A font that fails to load is reported and leaves its slot
// null; the others still work.
void initFonts(const std::string& displayTtf, const std::string& boldTtf, const std::string& sansTtf) {
  std::lock_guard<std::mutex> lock(g_fontMutex);
  if (!g_ft) FT_Init_FreeType(&g_ft);
  g_faces[0] = loadFace(displayTtf);
  g_faces[1] = loadFace(boldTtf);
  g_faces[2] = loadFace(sansTtf);
}

Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)) {
  // Round joins and caps are the default for every stroke; thick lines used as limbs and sleeves
  // rely on them for their rounded ends.
  cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  cairo_destroy(m_cr);
  cairo_surface_destroy(m_surface);
}

void Canvas::setColor(const Rgb& c) const { cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a); }

void Canvas::fillOutlined(const Rgb& fill, double outlineWidth, double outlineDarken) const {
  fillOutlined(fill, fill.darker(outlineDarken), outlineWidth);
}

void Canvas::fillOutlined(const Rgb& fillColor, const Rgb& outline, double outlineWidth) const {
  setColor(fillColor);
  // Keeps the path so that the outline can follow the same shape. The stroke is centred on the
  // edge, so a width of 5 reaches 2.5 beyond the filled area.
  cairo_fill_preserve(m_cr);
  cairo_set_line_width(m_cr, outlineWidth);
  setColor(outline);
  cairo_stroke(m_cr);
}

void Canvas::fill(const Rgb& c) const {
  setColor(c);
  cairo_fill(m_cr);
}

void Canvas::stroke(const Rgb& c, double width) const {
  cairo_set_line_width(m_cr, width);
  setColor(c);
  cairo_stroke(m_cr);
}

void Canvas::roundRect(double x, double y, double w, double h, double r) const {
  // Limits the radius to half the shorter side, since larger corner arcs would cross each other.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path, cairo would draw a line from the previous point to the start of the
  // first arc.
  cairo_new_sub_path(m_cr);
  cairo_arc(m_cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(m_cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(m_cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(m_cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(m_cr);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry) const {
  cairo_new_sub_path(m_cr);
  cairo_save(m_cr);
  cairo_translate(m_cr, cx, cy);
  cairo_scale(m_cr, rx, ry);
  cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
  // Undoes the scaling before anything is stroked. The path keeps its stretched form, but the pen
  // stays round, so the outline is equally wide all around.
  cairo_restore(m_cr);
  cairo_close_path(m_cr);
}

void Canvas::star(double cx, double cy, double rOuter, double rInner, int points, double rotation) const {
  cairo_new_sub_path(m_cr);
  for (int i = 0; i < points * 2; ++i) {
    // Starts at the top and alternates outer and inner corners; five points give ten corners 36
    // degrees apart.
    double a = rotation - M_PI / 2 + i * M_PI / points;
    double r = (i % 2 == 0) ? rOuter : rInner;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(m_cr, x, y);
    else
      cairo_line_to(m_cr, x, y);
  }
  cairo_close_path(m_cr);
}

// Two mirrored curves from the lower tip at cy + 0.45 s to the notch at cy - 0.3 s and back.
void Canvas::heart(double cx, double cy, double s) const {
  cairo_new_sub_path(m_cr);
  cairo_move_to(m_cr, cx, cy + 0.45 * s);
  cairo_curve_to(m_cr, cx - 0.9 * s, cy - 0.15 * s, cx - 0.45 * s, cy - 0.75 * s, cx, cy - 0.3 * s);
  cairo_curve_to(m_cr, cx + 0.45 * s, cy - 0.75 * s, cx + 0.9 * s, cy - 0.15 * s, cx, cy + 0.45 * s);
  cairo_close_path(m_cr);
}

// Takes x and y in turn. A single value left over at the end is ignored.
void Canvas::polygon(const std::vector<double>& xy) const {
  cairo_new_sub_path(m_cr);
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    if (i == 0)
      cairo_move_to(m_cr, xy[i], xy[i + 1]);
    else
      cairo_line_to(m_cr, xy[i], xy[i + 1]);
  }
  cairo_close_path(m_cr);
}

void Canvas::smoothClosed(const std::vector<double>& xy, double tension) const {
  // Catmull-Rom through the points, as cubic Béziers: gives the soft, rounded silhouettes.
  size_t n = xy.size() / 2;
  // Fewer than three points enclose no area, so nothing is added to the path.
  if (n < 3) return;
  auto px = [&](size_t i) { return xy[2 * (i % n)]; };
  auto py = [&](size_t i) { return xy[2 * (i % n) + 1]; };
  cairo_new_sub_path(m_cr);
  cairo_move_to(m_cr, px(0), py(0));
  for (size_t i = 0; i < n; ++i) {
    // Adding n - 1 instead of subtracting 1 keeps the unsigned index from wrapping below zero at i
    // = 0; px and py reduce it modulo n.
    size_t i0 = (i + n - 1), i1 = i, i2 = i + 1, i3 = i + 2;
    // Scales the handles at each point. A tension of 0 gives straight edges, 0.5 the usual
    // Catmull-Rom curve, and larger values rounder bulges.
    double k = tension / 3.0;
    double c1x = px(i1) + (px(i2) - px(i0)) * k, c1y = py(i1) + (py(i2) - py(i0)) * k;
    double c2x = px(i2) - (px(i3) - px(i1)) * k, c2y = py(i2) - (py(i3) - py(i1)) * k;
    cairo_curve_to(m_cr, c1x, c1y, c2x, c2y, px(i2), py(i2));
  }
  cairo_close_path(m_cr);
}

// Centres the visible ink of the string on (cx, cy), not its advance width or baseline. If the
// face is not loaded, nothing is drawn.
void Canvas::text(const std::string& s, double cx, double cy, double size, const Rgb& fillColor, Face face,
                  double outline, const Rgb& outlineColor) const {
  std::lock_guard<std::mutex> lock(g_fontMutex);
  cairo_font_face_t* f = g_faces[static_cast<int>(face)];
  if (!f) return;
  cairo_save(m_cr);
  cairo_set_font_face(m_cr, f);
  cairo_set_font_size(m_cr, size);
  cairo_font_options_t* opts = cairo_font_options_create();
  // Hinting would snap glyphs to the pixel grid, so the same text would have different proportions
  // at different scales.
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(m_cr, opts);
  cairo_font_options_destroy(opts);
  cairo_text_extents_t ext;
  cairo_text_extents(m_cr, s.c_str(), &ext);
  cairo_new_path(m_cr);
  cairo_move_to(m_cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(m_cr, s.c_str());
  if (outline > 0) {
    cairo_set_line_width(m_cr, outline);
    setColor(outlineColor);
    // Stroked before the fill, which then covers the inner half: an outline of 6 shows as 3 around
    // the letters.
    cairo_stroke_preserve(m_cr);
  }
  setColor(fillColor);
  cairo_fill(m_cr);
  cairo_restore(m_cr);
}

bool Canvas::savePng(const std::string& path) const {
  cairo_surface_flush(m_surface);
  return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

namespace {
// Corners are inclusive, so the width is x1 - x0 + 1.
struct Box {
  int x0, y0, x1, y1;
  bool empty() const { return x1 < x0; }
};
Box paintedBox(cairo_surface_t* s) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Starts inside out, so the first painted pixel sets all four sides, and a blank surface still
  // counts as empty.
  Box b{w, h, -1, -1};
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      // The top byte of an ARGB32 pixel is its alpha. Values up to 2 of 255 are ignored, so a
      // barely visible fringe does not enlarge the picture.
      if ((row[x] >> 24) > 2) {
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
      }
    }
  }
  return b;
}
}  // namespace

// Returns the size of the picture, and writes it unless path is empty. The callback normally runs
// twice and must paint the same thing both times, so any random generator it uses has to start
// afresh inside it.
AnchoredPicture renderAnchored(const std::string& path, double frameW, double frameH, double anchorX,
                               double anchorY, double scale, const std::function<void(Canvas&)>& draw,
                               int margin) {
  // Pass 1: draw with generous room around the frame to find what was painted.
  const double pad = std::max(frameW, frameH) * scale * 0.6;
  int tw = static_cast<int>(std::ceil(frameW * scale + 2 * pad));
  int th = static_cast<int>(std::ceil(frameH * scale + 2 * pad));
  Box box;
  {
    Canvas probe(tw, th);
    cairo_translate(probe.cr(), pad, pad);
    cairo_scale(probe.cr(), scale, scale);
    draw(probe);
    box = paintedBox(probe.surface());
  }
  if (box.empty()) return {};
  double ax = anchorX * scale + pad, ay = anchorY * scale + pad;
  // The farther side decides the half width, so the picture reaches equally far on both sides of
  // the anchor. The + 1 is needed because the box includes its last pixel.
  double hw = std::max(ax - box.x0, box.x1 + 1 - ax) + margin;
  double hh = std::max(ay - box.y0, box.y1 + 1 - ay) + margin;
  // Rounding the half and doubling it keeps the size even: 37.2 becomes 38 and the width 76, with
  // the anchor exactly at 38.
  int w = 2 * static_cast<int>(std::ceil(hw));
  int h = 2 * static_cast<int>(std::ceil(hh));
  if (path.empty()) return {w, h};  // measuring only
  // Pass 2: draw again so that the anchor sits exactly at the centre of the picture.
  Canvas out(w, h);
  cairo_translate(out.cr(), w / 2.0 - anchorX * scale, h / 2.0 - anchorY * scale);
  cairo_scale(out.cr(), scale, scale);
  draw(out);
  out.savePng(path);
  return {w, h};
}

}  // namespace assetgen
