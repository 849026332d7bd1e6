// What lies beyond a background's left and right edges: the wall, the shelves, the floor, the sky
// and the curtains that a frame wider than 16:9 shows beside the 1366-wide background. Each side
// is a picture of its own ("<background>_side_left.png" and "_side_right.png") that the scene
// base lays against the background's edge, so nothing placed by the background moves.
//
// A side continues its background by reflecting the background's own pixels at the seam, so the
// two meet without a step whatever the background looks like. A band of rows may reflect a
// narrower strip back and forth instead, where a sun, a spool or a rug lies close to the edge and
// a plain reflection would show half a twin of it.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Output.h"
#include "Workshop.h"

namespace assetgen {

namespace {

// Wide enough for a 64:27 frame (1820 points of a 768-high frame, 227 beside a 1366 background),
// with a little to spare.
constexpr int kSideW = 240;

// Rows [y0, y1) of a side take their pixels from the `strip` columns nearest the seam, reflected
// to and fro.
struct Band {
  int y0, y1, strip;
};

struct Surround {
  std::string background;  // resource path of the background picture
  std::vector<Band> left, right;
  // Drawn over a side after the reflection (side 0 left, 1 right), in the side's own pixels.
  void (*decorate)(const Canvas&, int side) = nullptr;
};

// The source column, counted from the seam, for a pixel `d` columns beyond it.
int reflected(int d, int strip) {
  const int period = 2 * strip;
  const int m = d % period;
  return m < strip ? m : period - 1 - m;
}

int stripAt(const std::vector<Band>& bands, int y, int fallback) {
  for (const Band& b : bands) {
    if (y >= b.y0 && y < b.y1) return b.strip;
  }
  return fallback;
}

void writeSide(Output& out, const Surround& s, cairo_surface_t* bg, int side) {
  const int bw = cairo_image_surface_get_width(bg);
  const int bh = cairo_image_surface_get_height(bg);
  const int bstride = cairo_image_surface_get_stride(bg);
  const unsigned char* src = cairo_image_surface_get_data(bg);
  Canvas c(kSideW, bh);
  cairo_surface_flush(c.surface());
  unsigned char* dst = cairo_image_surface_get_data(c.surface());
  const int dstride = cairo_image_surface_get_stride(c.surface());
  const std::vector<Band>& bands = side == 0 ? s.left : s.right;
  for (int y = 0; y < bh; ++y) {
    const int strip = std::min(stripAt(bands, y, kSideW), bw);
    const auto* from = reinterpret_cast<const uint32_t*>(src + y * bstride);
    auto* to = reinterpret_cast<uint32_t*>(dst + y * dstride);
    for (int x = 0; x < kSideW; ++x) {
      const int d = side == 0 ? kSideW - 1 - x : x;
      const int k = reflected(d, strip);
      to[x] = from[side == 0 ? k : bw - 1 - k];
    }
  }
  cairo_surface_mark_dirty(c.surface());
  if (s.decorate != nullptr) s.decorate(c, side);
  const std::string stem = s.background.substr(0, s.background.size() - 4);
  c.savePng(out.path(stem + (side == 0 ? "_side_left.png" : "_side_right.png")));
}

void writeSurround(Output& out, const Surround& s) {
  const std::string file = out.root() + "/" + s.background;
  cairo_surface_t* bg = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(bg) != CAIRO_STATUS_SUCCESS ||
      (cairo_image_surface_get_format(bg) != CAIRO_FORMAT_ARGB32 &&
       cairo_image_surface_get_format(bg) != CAIRO_FORMAT_RGB24)) {
    std::fprintf(stderr, "assetgen: cannot read %s for its sides\n", s.background.c_str());
    cairo_surface_destroy(bg);
    return;
  }
  cairo_surface_flush(bg);
  writeSide(out, s, bg, 0);
  writeSide(out, s, bg, 1);
  cairo_surface_destroy(bg);
}

// A cloud of the splash's sky, so its sides do not stand bare.
void splashSky(const Canvas& c, int side) {
  const double x = side == 0 ? 70 : 150, y = side == 0 ? 260 : 150, s = side == 0 ? 50 : 60;
  c.smoothClosed({x - s, y + 0.3 * s, x - 0.8 * s, y - 0.2 * s, x - 0.3 * s, y - 0.45 * s, x + 0.2 * s, y - 0.6 * s,
                  x + 0.7 * s, y - 0.3 * s, x + s, y + 0.3 * s},
                 0.5);
  c.fill(Rgb::hex(0xffffff, 0.92));
}

void workshopBeyond(const Canvas& c, int side) { drawWorkshop(c, side == 0 ? -kSideW : 1366); }

std::vector<Surround> surrounds(const std::vector<std::string>& files) {
  std::vector<Surround> all = {
      // The sun and the spools lie within 45 px of the right edge, a cloud and a button within
      // 100 of the left one: those rows reflect only what lies nearer.
      {"Images/0_MainScene/bg_splash.png", {{0, 768, 96}}, {{0, 768, 40}}, splashSky},
      // The girl's rug begins 190 px in: the floor reflects the boards nearer the edge.
      {"Images/Backgrounds/bg_character_selection.png", {{640, 768, 150}}, {{640, 768, 150}}},
      // The workshop is drawn on past its edges, shelf to shelf and board to board.
      {"Images/Backgrounds/bg_clothe_selection.png", {}, {}, workshopBeyond},
      {"Images/15_DressupScene/bg_dressup.png", {}, {}},
      {"Images/16_LastScreen/background_endgame.png", {}, {}},
  };
  // The promotion pages' landscape backgrounds, one of each kind per publisher.
  for (const std::string& f : files) {
    const bool splash = f.rfind("Images/CrossPromoX/splash-", 0) == 0 && f.find("-landscape.png") != std::string::npos;
    const bool page = f.rfind("Images/CrossPromoX/cpx_scene_", 0) == 0 && f.find("_landscape.png") != std::string::npos;
    if (splash || page) all.push_back({f, {}, {}});
  }
  return all;
}

}  // namespace

void addSurroundTasks(TaskList& tasks, const std::vector<std::string>& files) {
  for (const Surround& s : surrounds(files)) {
    tasks.push_back([s](Output& out) { writeSurround(out, s); });
  }
}

}  // namespace assetgen
