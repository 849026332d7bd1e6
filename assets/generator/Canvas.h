// Drawing surface and the shared vocabulary of the art style: flat fills, soft darker outlines,
// a light top highlight. Every picture of the resource tree is drawn through this.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb {
  double r = 1, g = 1, b = 1, a = 1;
  static Rgb hex(uint32_t v, double alpha = 1.0);
  Rgb darker(double f) const;   // mix towards black by f
  Rgb lighter(double f) const;  // mix towards white by f
  Rgb alpha(double a2) const;
};

// Deterministic generator: the same seed gives the same picture on every machine.
class Rng {
 public:
  explicit Rng(uint32_t seed) : m_state(seed * 2654435761u + 12345u) {}
  uint32_t next();
  double uniform(double lo, double hi);
  int range(int lo, int hi);  // inclusive
 private:
  uint32_t m_state;
};

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return m_cr; }
  cairo_surface_t* surface() const { return m_surface; }
  int width() const { return m_width; }
  int height() const { return m_height; }

  void setColor(const Rgb& c) const;
  // Fills the current path and strokes it with a soft outline (darker shade, round joins).
  void fillOutlined(const Rgb& fill, double outlineWidth, double outlineDarken = 0.35) const;
  void fillOutlined(const Rgb& fill, const Rgb& outline, double outlineWidth) const;
  void fill(const Rgb& c) const;
  void stroke(const Rgb& c, double width) const;

  // Path builders (they start a new sub-path; nothing is drawn until fill/stroke).
  void roundRect(double x, double y, double w, double h, double r) const;
  void ellipse(double cx, double cy, double rx, double ry) const;
  void circle(double cx, double cy, double r) const { ellipse(cx, cy, r, r); }
  void star(double cx, double cy, double rOuter, double rInner, int points, double rotation = 0) const;
  void heart(double cx, double cy, double size) const;
  void polygon(const std::vector<double>& xy) const;  // x0,y0,x1,y1,...
  void smoothClosed(const std::vector<double>& xy, double tension = 0.5) const;  // rounded blob through points

  // Text in one of the bundled faces, centred at (cx, cy).
  enum class Face { Display, Bold, Sans };
  void text(const std::string& s, double cx, double cy, double size, const Rgb& fill, Face face = Face::Display,
            double outline = 0, const Rgb& outlineColor = {}) const;

  // Writes a PNG, crops to the box (x, y, w, h) when given.
  bool savePng(const std::string& path) const;

 private:
  int m_width;
  int m_height;
  cairo_surface_t* m_surface;
  cairo_t* m_cr;
};

// Renders a drawing given in a reference frame into a picture whose centre lands on the anchor:
// the painted pixels are found, and the canvas is grown symmetrically around the anchor so that
// a sprite centred there shows the drawing exactly where it was drawn.
struct AnchoredPicture {
  int width = 0;
  int height = 0;
};
AnchoredPicture renderAnchored(const std::string& path, double frameW, double frameH, double anchorX,
                               double anchorY, double scale, const std::function<void(Canvas&)>& draw,
                               int margin = 4);

// Loads the face files once; text drawing is serialised because FreeType faces are shared.
void initFonts(const std::string& displayTtf, const std::string& boldTtf, const std::string& sansTtf);

}  // namespace assetgen
