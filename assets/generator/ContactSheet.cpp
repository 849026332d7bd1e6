/*
 * Composes pictures already on disk into overview PNGs: dressed characters, wardrobe items, mock
 * scenes and a grid of the manifest's pictures. writeContactSheets makes one Library, which loads,
 * tints and caches pictures, and lends it to each sheet function in turn. Those functions paint on
 * a Sheet of their own, place pictures through put and childFrame in parent coordinates with y
 * pointing up, and finish in save. A character is layered by dressed from the pieces named in a
 * Dress. A picture that fails to load comes back as null, which the placing helpers accept, so the
 * sheet is still written with a gap.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// Lets unique_ptr release a surface through cairo's reference count instead of delete.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Owns the loaded surfaces. The pointers handed out by get are borrowed: callers must not destroy
// them, and they stay valid only as long as the Library lives.
class Library {
 public:
  explicit Library(std::string root) : m_root(std::move(root)) {}
  // A picture of the tree, tinted by multiplication as the engine's sprite colour does; null when missing.
  cairo_surface_t* get(const std::string& rel, int r = 255, int g = 255, int b = 255) {
    // The tint is part of the key because tinting rewrites the pixels: the same white shirt in red
    // and in blue must be two separate surfaces.
    std::string key = rel + "#" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
    auto it = m_cache.find(key);
    if (it != m_cache.end()) return it->second.get();
    std::string p = (fs::path(m_root) / rel).string();
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    // cairo reports a failed load through the status of an error surface, not through a null
    // pointer, so the status has to be checked and the surface released here. Failures are not
    // cached: asking again tries the disk again and adds another entry to m_missing.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "contact sheet: missing %s\n", rel.c_str());
      cairo_surface_destroy(s);
      m_missing.push_back(rel);
      return nullptr;
    }
    // White multiplies by 255/255 and would change nothing, so untinted pictures skip the pixel
    // loop.
    if (r != 255 || g != 255 || b != 255) {
      // Flush before touching the pixels directly and mark dirty afterwards; without the pair
      // cairo may work from stale content.
      cairo_surface_flush(s);
      int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
      int stride = cairo_image_surface_get_stride(s);
      unsigned char* d = cairo_image_surface_get_data(s);
      for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(d + y * stride);
        for (int x = 0; x < w; ++x) {
          uint32_t px = row[x];
          // Pixels are 32-bit words with alpha in the top byte and colours premultiplied by it. A
          // factor of at most 255 can only lower a channel, so no colour rises above its alpha and
          // the pixel stays valid. For example a channel of 200 with tint 30 becomes 200 * 30 /
          // 255 = 23.
          uint32_t a = px >> 24, cr = (px >> 16) & 255, cg = (px >> 8) & 255, cb = px & 255;
          cr = cr * r / 255;
          cg = cg * g / 255;
          cb = cb * b / 255;
          row[x] = (a << 24) | (cr << 16) | (cg << 8) | cb;
        }
      }
      cairo_surface_mark_dirty(s);
    }
    // Ownership passes to the cache here; the raw pointer returned next is the same surface.
    m_cache[key] = Surface(s);
    return s;
  }
  const std::vector<std::string>& missing() const { return m_missing; }

 private:
  std::string m_root;
  std::map<std::string, Surface> m_cache;
  std::vector<std::string> m_missing;
};

// Null counts as size 0, so layout sums that use a missing picture still work out.
double widthOf(cairo_surface_t* s) { return s ? cairo_image_surface_get_width(s) : 0; }
double heightOf(cairo_surface_t* s) { return s ? cairo_image_surface_get_height(s) : 0; }

// A placed sprite: centre (x, y) in a parent of height parentH with y up, as the engine places it.
struct Frame {
  double x0, y0;  // top-left of the parent on the sheet
  double h;       // parent height
  double scale;   // parent scale on the sheet
};

// Paints s with its centre at (x, y) of the parent. A null surface is skipped, which lets callers
// pass the result of Library::get straight in. The save and restore pair keeps the transform from
// leaking into the next placement.
void put(cairo_t* cr, cairo_surface_t* s, const Frame& parent, double x, double y, double scale = 1.0,
         double rotationDeg = 0) {
  if (!s) return;
  double w = widthOf(s), h = heightOf(s);
  cairo_save(cr);
  // Flips y, since cairo counts downwards: with y0 = 20, h = 480 and scale 1, y = 240 lands on
  // sheet row 20 + (480 - 240) = 260.
  cairo_translate(cr, parent.x0 + x * parent.scale, parent.y0 + (parent.h - y) * parent.scale);
  cairo_rotate(cr, rotationDeg * M_PI / 180);
  cairo_scale(cr, scale * parent.scale, scale * parent.scale);
  // The source is positioned under the current transform, so it must be set after the rotation and
  // scaling; the offset of minus half the size puts the centre on the translated origin.
  cairo_set_source_surface(cr, s, -w / 2, -h / 2);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The frame of a child sprite placed at (x, y) in the parent.
Frame childFrame(cairo_surface_t* s, const Frame& parent, double x, double y, double scale = 1.0) {
  double w = widthOf(s), h = heightOf(s);
  double cx = parent.x0 + x * parent.scale, cy = parent.y0 + (parent.h - y) * parent.scale;
  // The height stays in the child's own unscaled pixels while the scales multiply, so positions
  // inside the child are given in its picture pixels. The same x, y and scale must be used here as
  // in the matching put, or the child's parts drift away from it.
  return {cx - w / 2 * scale * parent.scale, cy - h / 2 * scale * parent.scale, h, scale * parent.scale};
}

// Unlike put, this takes plain sheet coordinates with y down; (x, y) is the left end of the text
// baseline.
void label(cairo_t* cr, const std::string& s, double x, double y, double size = 14) {
  cairo_save(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s.c_str());
  cairo_restore(cr);
}

// What one character wears. An empty shirt or pents falls back to the home-made garment in its
// tint, while an empty shoes or costume simply draws nothing. A kid of 1 is the black boy, 3 the
// white boy, and other values give the girl.
struct Dress {
  int kid = 2;
  std::string shirt, pents, shoes, costume;
  std::vector<std::string> adOns;
  int clothR = 255, clothG = 255, clothB = 255;  // home-made shirt tint
  int trouserR = 255, trouserG = 255, trouserB = 255;
};

// The dressed character exactly as the dress-up scene and the finale build it.
void dressed(cairo_t* cr, Library& lib, const Dress& d, const Frame& bg, double x, double y) {
  const char* body = d.kid == 1 ? "boy_black" : d.kid == 3 ? "boy" : "girl";
  std::string base = std::string("Images/15_DressupScene/Characters/") + body;
  cairo_surface_t* b = lib.get(base + ".png");
  // The pieces below are placed by fractions of the body's size, so without a body there is
  // nothing to hang them on.
  if (!b) return;
  Frame cf = childFrame(b, bg, x, y);
  double CW = widthOf(b), CH = heightOf(b);
  std::string costumeDir = "Images/15_DressupScene/Costumes/";
  // Calls run from back to front: the lower costume part goes before the body so that the body
  // covers it, and the upper part comes after the shirt.
  if (!d.costume.empty()) put(cr, lib.get(costumeDir + d.costume + "_bottom.png"), cf, 0.45 * CW, 0.55 * CH);
  put(cr, b, bg, x, y);
  put(cr, lib.get(base + "_eyes.png"), cf, 0.5 * CW, 0.68 * CH);
  // The ready-made trousers are drawn at full size; the home-made ones reuse the picture from the
  // cutting scene, tinted and shrunk to 0.35 to fit the same body. The shirt below works alike
  // with 0.38.
  if (!d.pents.empty())
    put(cr, lib.get("Images/15_DressupScene/Pents/" + d.pents + ".png"), cf, 0.5 * CW, 0.17 * CH);
  else
    put(cr, lib.get("Images/Pants/2-Cutting/Pants/white.png", d.trouserR, d.trouserG, d.trouserB), cf, 0.505 * CW,
        0.17 * CH, 0.35);
  double shirtX = d.kid == 1 ? 0.505 : 0.5;
  if (!d.shirt.empty())
    put(cr, lib.get("Images/15_DressupScene/Shirts/" + d.shirt + ".png"), cf, shirtX * CW, 0.37 * CH);
  else
    put(cr, lib.get("Images/ShirtCutting/shirt/white.png", d.clothR, d.clothG, d.clothB), cf,
        (d.kid == 3 ? 0.508 : shirtX) * CW, 0.37 * CH, 0.38);
  if (!d.costume.empty()) {
    // The horizontal anchor differs by costume: two of them have their own value and the others
    // share 0.42.
    double tx = d.costume == "costumes_2" ? 0.424 : d.costume == "costumes_3" ? 0.41 : 0.42;
    put(cr, lib.get(costumeDir + d.costume + "_top.png"), cf, tx * CW, 0.565 * CH);
  }
  if (!d.shoes.empty()) put(cr, lib.get("Images/15_DressupScene/Shoes/" + d.shoes + ".png"), cf, 0.5 * CW, 0.03 * CH);
  // Add-ons stack upwards from 0.4 of the body height in steps of 0.12, so a second one sits at
  // 0.52.
  double ay = 0.4;
  for (const std::string& a : d.adOns) {
    put(cr, lib.get("Images/15_DressupScene/Adsons/" + a + ".png"), cf, 0.5 * CW, ay * CH);
    ay += 0.12;
  }
}

bool save(cairo_surface_t* s, const std::string& dir, const std::string& name) {
  // Creates missing parent folders and does nothing when they exist. This overload throws on
  // failure, so a bad directory surfaces as an exception, whereas a failed PNG write returns
  // false.
  fs::create_directories(dir);
  return cairo_surface_write_to_png(s, (fs::path(dir) / name).c_str()) == CAIRO_STATUS_SUCCESS;
}

// Owns a blank sheet and its drawing context for the length of one sheet function, and fills the
// background at once so that transparent pictures lie on pale grey.
struct Sheet {
  Sheet(int w, int h) : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(surface)) {
    cairo_set_source_rgb(cr, 0.93, 0.94, 0.96);
    cairo_paint(cr);
  }
  ~Sheet() {
    // The context goes first, then the surface it draws on.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  // Must stay declared before cr: members are initialised in this order, and cr is created from
  // surface.
  cairo_surface_t* surface;
  cairo_t* cr;
};

bool charactersSheet(Library& lib, const std::string& outDir) {
  Sheet sh(2400, 1500);
  const int clothes[8][3] = {{255, 0, 0}, {0, 255, 24}, {223, 17, 167}, {0, 30, 255},
                             {234, 255, 0}, {123, 17, 223}, {145, 150, 150}, {255, 66, 0}};
  for (int kid = 1; kid <= 3; ++kid) {
    // Rows are 490 pixels apart, starting at 20, 510 and 1000, which fits the sheet height of
    // 1500.
    double y0 = 20 + (kid - 1) * 490;
    Frame row{0, y0, 480, 1};
    const char* sel = kid == 1 ? "boy_black" : kid == 3 ? "boy_white" : "girl";
    cairo_surface_t* s = lib.get(std::string("Images/CharacterSelection/") + sel + ".png");
    put(sh.cr, s, row, 130, 240);
    Frame sf = childFrame(s, row, 130, 240);
    put(sh.cr, lib.get(std::string("Images/CharacterSelection/") + sel + "_eyes.png"), sf, 0.5 * widthOf(s),
        (kid == 2 ? 0.69 : 0.68) * heightOf(s));
    const char* body = kid == 1 ? "boy_black" : kid == 3 ? "boy" : "girl";
    cairo_surface_t* b = lib.get(std::string("Images/15_DressupScene/Characters/") + body + ".png");
    // Dividing by 0.75 cancels the frame's scale, so the body's centre lies at sheet x = 400. For
    // the first row y is -60 + (640 - 320) * 0.75 = 180.
    put(sh.cr, b, {0, y0 - 80, 640, 0.75}, 400 / 0.75, 320);
    Frame bf = childFrame(b, {0, y0 - 80, 640, 0.75}, 400 / 0.75, 320);
    put(sh.cr, lib.get(std::string("Images/15_DressupScene/Characters/") + body + "_eyes.png"), bf,
        0.5 * widthOf(b), 0.68 * heightOf(b));
    Frame big{0, y0 - 80, 640, 0.75};
    for (int v = 0; v < 7; ++v) {
      Dress d;
      d.kid = kid;
      const int* c1 = clothes[(v + kid) % 8];
      // An offset of 3 in a table of eight different colours keeps the trousers from matching the
      // shirt.
      const int* c2 = clothes[(v + kid + 3) % 8];
      d.clothR = c1[0], d.clothG = c1[1], d.clothB = c1[2];
      d.trouserR = c2[0], d.trouserG = c2[1], d.trouserB = c2[2];
      // Each step to the right adds a piece, from home-made clothes alone at v = 0; v = 4 has
      // add-ons and no costume, later ones the reverse. The remainders keep the numbers within the
      // items of each kind. For kid 2 and v = 4, k is 12, giving shoes_1, shirt_13, pents_10,
      // adson_13 and adson_20.
      int k = v + kid * 4;
      if (v >= 1) d.shoes = "shoes_" + std::to_string(1 + k % 12);
      if (v >= 2) d.shirt = "shirt_" + std::to_string(1 + k % 15);
      if (v >= 3) d.pents = "pents_" + std::to_string(1 + (k * 2) % 15);
      if (v >= 5) d.costume = "costumes_" + std::to_string(1 + (k * 3 + v) % 10);
      if (v == 4) d.adOns = {"adson_" + std::to_string(1 + k % 29), "adson_" + std::to_string(1 + (k + 7) % 29)};
      dressed(sh.cr, lib, d, big, (660 + v * 260) / 0.75, 320);
    }
  }
  return save(sh.surface, outDir, "characters.png");
}

// Every dress-up item of a kind, each worn by the girl, the black boy and the white boy in turn, with its thumbnail.
bool wardrobeSheet(Library& lib, const std::string& outDir, const std::string& kind, int count,
                   const std::string& file) {
  int cols = 8;
  // Rounds up, so 29 items take (29 + 7) / 8 = 4 rows.
  int rows = (count + cols - 1) / cols;
  Sheet sh(cols * 280 + 20, rows * 600 + 20);
  for (int i = 0; i < count; ++i) {
    // File numbers start at 1. The kind is also the file name prefix, so it must be spelled
    // exactly as in the tests below.
    std::string name = kind + "_" + std::to_string(i + 1);
    double x = 20 + (i % cols) * 280, y = 20 + (i / cols) * 600;
    Dress d;
    d.kid = 1 + i % 3;
    d.clothR = 230, d.clothG = 230, d.clothB = 240;
    d.trouserR = 120, d.trouserG = 140, d.trouserB = 200;
    std::string dir;
    // The comma joins both assignments under the one condition; splitting them without braces
    // would set dir every time.
    if (kind == "shirt") d.shirt = name, dir = "Shirts";
    if (kind == "pents") d.pents = name, dir = "Pents";
    if (kind == "shoes") d.shoes = name, dir = "Shoes";
    if (kind == "costumes") d.costume = name, dir = "Costumes";
    if (kind == "adson") d.adOns = {name}, dir = "Adsons";
    // The character's frame covers 640 * 0.75 = 480 pixels, so the thumbnail row at y + 490 starts
    // just below it.
    Frame f{x, y, 640, 0.75};
    dressed(sh.cr, lib, d, f, 170, 320);
    Frame thumbRow{x, y + 490, 100, 1};
    put(sh.cr, lib.get("Images/15_DressupScene/transparent_box.png"), thumbRow, 60, 50);
    put(sh.cr, lib.get("Images/15_DressupScene/" + dir + "/" + name + "_grid.png"), thumbRow, 60, 50);
    label(sh.cr, name, x + 130, y + 545);
  }
  return save(sh.surface, outDir, file);
}

// Every picture of the tree on a labelled grid, scaled down to fit its cell.
bool everythingSheets(Library& lib, const std::string& resourceDir, const std::string& outDir) {
  // Keeps the lines that end exactly in .png; they are used as paths relative to the resource
  // root. A manifest that can't be opened yields an empty list and therefore no sheets.
  std::ifstream manifest(fs::path(resourceDir) / "manifest.txt");
  std::vector<std::string> pngs;
  for (std::string line; std::getline(manifest, line);)
    if (line.size() > 4 && line.substr(line.size() - 4) == ".png") pngs.push_back(line);
  const int cell = 200, cols = 12, perSheet = cols * 8;
  bool ok = true;
  // Pages hold 12 * 8 = 96 pictures. With 200 entries start runs 0, 96, 192 and the last page
  // holds 8, so it is only one row high.
  for (size_t start = 0, page = 1; start < pngs.size(); start += perSheet, ++page) {
    size_t n = std::min(pngs.size() - start, static_cast<size_t>(perSheet));
    int rows = static_cast<int>((n + cols - 1) / cols);
    Sheet sh(cols * cell, rows * (cell + 30));
    for (size_t i = 0; i < n; ++i) {
      const std::string& p = pngs[start + i];
      cairo_surface_t* s = lib.get(p);
      double x = (i % cols) * cell, y = (i / cols) * (cell + 30);
      cairo_set_source_rgb(sh.cr, ((i / cols + i % cols) % 2) ? 0.86 : 0.8, 0.84, 0.9);
      cairo_rectangle(sh.cr, x + 2, y + 2, cell - 4, cell - 4);
      cairo_fill(sh.cr);
      if (s) {
        // Shrinks to fit 190 pixels but never enlarges: a picture 1000 wide gets 0.19, one 100
        // wide stays at 1.
        double k = std::min(1.0, (cell - 10) / std::max(widthOf(s), heightOf(s)));
        put(sh.cr, s, {x, y, static_cast<double>(cell), 1}, cell / 2.0, cell / 2.0, k);
      }
      // Long paths keep their last 29 bytes, since the file name at the end tells pictures apart
      // better than the folders.
      std::string shortName = p.size() > 30 ? "…" + p.substr(p.size() - 29) : p;
      label(sh.cr, shortName, x + 4, y + cell + 18, 11);
    }
    ok &= save(sh.surface, outDir, "all_" + std::to_string(page) + ".png");
  }
  return ok;
}

// The scenes laid out from their layout tables, with the part a 4:3 window shows outlined.
bool sceneMockups(Library& lib, const std::string& outDir) {
  const double W = 1366, H = 768;
  Sheet sh(static_cast<int>(W * 2 + 30), static_cast<int>(H * 3 + 40));
  // Scenes fill two columns row by row; index 5 is the right column of the third row, at (1386,
  // 1566). The scale of 1 means the coordinates below are scene pixels.
  auto origin = [&](int i) { return Frame{10 + (i % 2) * (W + 10), 10 + (i / 2) * (H + 10), H, 1}; };
  auto bgFrame = [&](int i, const std::string& bg) {
    Frame f = origin(i);
    put(sh.cr, lib.get(bg), f, W / 2, H / 2);
    return f;
  };
  auto baseButtons = [&](const Frame& f, bool moved) {
    cairo_surface_t* cam = lib.get("Images/BaseScene/button_camera.png");
    // With moved set, the camera shifts right and the menu button goes below it (y points up,
    // hence the minus); otherwise the two stand side by side.
    double cx = moved ? 0.863 * W : 0.78 * W, cy = H / 1.32;
    put(sh.cr, cam, f, cx, cy);
    double mx = moved ? cx : cx + 1.1 * widthOf(cam), my = moved ? cy - 1.1 * heightOf(cam) : cy;
    put(sh.cr, lib.get("Images/BaseScene/button_menu.png"), f, mx, my);
  };
  auto nav = [&](const Frame& f, bool next) {
    put(sh.cr, lib.get("Images/BaseScene/button_back.png"), f, 0.15 * W, 0.1 * H, 0.75);
    if (next) put(sh.cr, lib.get("Images/BaseScene/button_next.png"), f, 0.85 * W, 0.1 * H, 0.75);
  };
  auto window43 = [&](const Frame& f) {
    // Drawn directly in sheet coordinates. The 1024 x 768 window is centred, leaving (1366 - 1024)
    // / 2 = 171 pixels outside it on each side.
    cairo_rectangle(sh.cr, f.x0 + (W - 1024) / 2, f.y0, 1024, H);
    cairo_set_source_rgba(sh.cr, 1, 0, 0, 0.8);
    cairo_set_line_width(sh.cr, 3);
    cairo_stroke(sh.cr);
  };
  {  // main menu
    Frame f = bgFrame(0, "Images/0_MainScene/bg_splash.png");
    cairo_surface_t* t = lib.get("Images/0_MainScene/title.png");
    put(sh.cr, t, f, 0.3 * W, H - 0.43 * heightOf(t));
    put(sh.cr, lib.get("Images/0_MainScene/button_feedback.png"), f, 0.4 * W, 0.13 * H, 0.75);
    put(sh.cr, lib.get("Images/0_MainScene/button_play.png"), f, 0.4 * W, 0.35 * H);
    cairo_surface_t* a = lib.get("Images/0_MainScene/appofday.png");
    put(sh.cr, a, f, widthOf(a), 0.35 * H);
    cairo_surface_t* m = lib.get("Images/0_MainScene/button_more_fun.png");
    put(sh.cr, m, f, 0.4 * W - 1.5 * widthOf(m), 0.35 * H);
    window43(f);
  }
  {  // character selection
    Frame f = bgFrame(1, "Images/Backgrounds/bg_character_selection.png");
    const char* names[] = {"girl", "boy_black", "boy_white"};
    const double xs[] = {0.25, 0.47, 0.71};
    for (int i = 0; i < 3; ++i) {
      cairo_surface_t* c = lib.get(std::string("Images/CharacterSelection/") + names[i] + ".png");
      put(sh.cr, c, f, xs[i] * W, 0.35 * H);
      Frame cf = childFrame(c, f, xs[i] * W, 0.35 * H);
      put(sh.cr, lib.get(std::string("Images/CharacterSelection/") + names[i] + "_eyes.png"), cf,
          0.5 * widthOf(c), (i == 0 ? 0.69 : 0.68) * heightOf(c));
    }
    baseButtons(f, false);
    nav(f, false);
    window43(f);
  }
  {  // cloth selection with the picker board in its resting place and a chosen cloth
    Frame f = bgFrame(2, "Images/Backgrounds/bg_clothe_selection.png");
    put(sh.cr, lib.get("Images/ClotheSelection/bg_cloth.png"), f, 0.55 * W, 0.5 * H);
    // The same white cloth picture, tinted by the library into the chosen colour.
    cairo_surface_t* cl = lib.get("Images/ClotheSelection/white.png", 0, 30, 255);
    put(sh.cr, cl, f, 0.55 * W, 0.5 * H, 0.8);
    put(sh.cr, lib.get("Images/ClotheSelection/transparent.png"), f, 0.55 * W, 0.5 * H, 0.8);
    baseButtons(f, true);
    nav(f, true);
    cairo_surface_t* board = lib.get("Images/GridLayer/base.png");
    double bw = widthOf(board), bh = heightOf(board);
    double bx = 0.1 * W, by = H / 2;  // 16:9 resting place
    put(sh.cr, board, f, bx, by);
    cairo_surface_t* cell = lib.get("Images/ClotheSelection/ClotheGrid/cloth_1_grid.png");
    double cw = static_cast<int>(1.18 * widthOf(cell)), ch = static_cast<int>(1.75 * heightOf(cell));
    double content = 2 * bh, first = static_cast<int>(content - 140);
    double viewX = bx - bw / 2 + 0.045 * bw, viewY = by - bh / 2 + 0.15 * bh, viewH = 0.72 * bh;
    // Scrolls the list to its top end: the content is taller than the view, so it is moved down by
    // the excess. With a board 600 high and cells 100 high, viewH is 432, offset -768, first 1060
    // and ch 175, which puts the centres at 379, 204 and 29 above viewY; the fourth falls at -146
    // and is skipped.
    double offset = -(content - viewH);
    for (int i = 0; i < 8; ++i) {
      double y = viewY + offset + static_cast<int>(ch / 2) + first - i * ch;
      // The test uses the cell's centre and nothing is clipped, so a cell near the edge is drawn
      // whole or not at all.
      if (y < viewY || y > viewY + viewH) continue;
      double x = viewX + static_cast<int>(cw / 2);
      cairo_surface_t* it = lib.get("Images/ClotheSelection/ClotheGrid/cloth_" + std::to_string(i + 1) + "_grid.png");
      // The shelf is centred on the item's lower edge and drawn first, so the item stands in front
      // of it.
      put(sh.cr, lib.get("Images/GridLayer/shelf.png"), f, x, y - heightOf(it) / 2);
      put(sh.cr, it, f, x, y);
    }
    put(sh.cr, lib.get("Images/GridLayer/up.png"), f, bx - bw / 2 + 0.5 * bw, by - bh / 2 + 0.945 * bh);
    put(sh.cr, lib.get("Images/GridLayer/bottom.png"), f, bx - bw / 2 + 0.5 * bw, by - bh / 2 + 0.06 * bh);
    window43(f);
  }
  {  // exit dialog over the main menu
    Frame f = bgFrame(3, "Images/0_MainScene/bg_splash.png");
    cairo_surface_t* p = lib.get("Images/Popup/background.png");
    put(sh.cr, p, f, W / 2, H / 2);
    // The buttons are placed by a nominal dialog size based on 1024, not by the size of the
    // background picture. They end up 0.1 * pw = 71.68 either side of the centre, yes on the
    // right.
    double pw = 0.7 * 1024, ph = 0.4 * 1024;
    put(sh.cr, lib.get("Images/Popup/yes.png"), f, W / 2 - pw / 2 + 0.6 * pw, H / 2 - ph / 2 + 0.45 * ph);
    put(sh.cr, lib.get("Images/Popup/no.png"), f, W / 2 - pw / 2 + 0.4 * pw, H / 2 - ph / 2 + 0.45 * ph);
    window43(f);
  }
  {  // dress-up
    Frame f = bgFrame(4, "Images/15_DressupScene/bg_dressup.png");
    // Only measured, not painted: its size drives the positions of both lists below.
    cairo_surface_t* T = lib.get("Images/15_DressupScene/grid_transparent.png");
    double tw = widthOf(T), th = heightOf(T);
    put(sh.cr, lib.get("Images/15_DressupScene/grid.png"), f, 0.28 * W, 0.49 * H);
    const char* cats[] = {"adson", "costumes", "pents", "shirts", "shoes"};
    double y = 0.5 * th;
    for (int i = 0; i < 5; ++i) {
      cairo_surface_t* b = lib.get(std::string("Images/15_DressupScene/Buttons/buttons_") + cats[i] + ".png");
      if (i > 0) y += heightOf(b) + 20;
      double sy = 0.245 * th + y - th;  // content offset (0, -T.h)
      // Keeps buttons within 40 pixels of the visible strip. With th = 400 and buttons 80 high, sy
      // is -102, -2, 98, 198 and 298 against limits of 58 and 498, so the last three categories
      // show.
      if (sy > 0.245 * th - 40 && sy < 0.245 * th + 0.9 * th + 40) put(sh.cr, b, f, 0.85 * tw + 0.5 * tw, sy);
    }
    double fx = 0.37 * W - tw / 2, fy = 0.49 * H - th / 2;
    double viewY = fy + 87, viewH = 0.74 * th;
    double content = 3 * th, iy = static_cast<int>(2.9 * th);
    // Again the top end of a scrolled list. For th = 400 and a box 100 high the centres lie 256,
    // 136 and 16 above viewY, so the first three pairs of shoes appear.
    double offset = -(content - viewH);
    cairo_surface_t* box = lib.get("Images/15_DressupScene/transparent_box.png");
    for (int i = 0; i < 12; ++i) {
      double sy = viewY + offset + iy;
      if (sy > viewY && sy < viewY + viewH) {
        put(sh.cr, box, f, fx + static_cast<int>(0.38 * tw), sy);
        put(sh.cr, lib.get("Images/15_DressupScene/Shoes/shoes_" + std::to_string(i + 1) + "_grid.png"), f,
            fx + static_cast<int>(0.38 * tw), sy);
      }
      iy = static_cast<int>(iy - 1.2 * heightOf(box));
    }
    Dress d;
    d.kid = 2;
    d.clothR = 255, d.clothG = 0, d.clothB = 0;
    d.trouserR = 0, d.trouserG = 30, d.trouserB = 255;
    d.shoes = "shoes_4";
    dressed(sh.cr, lib, d, f, 0.58 * W, 0.5 * H);
    baseButtons(f, true);
    nav(f, true);
    window43(f);
  }
  {  // finale
    Frame f = bgFrame(5, "Images/16_LastScreen/background_endgame.png");
    put(sh.cr, lib.get("Images/16_LastScreen/frame.png"), f, 0.5 * W, 0.48 * H);
    Dress d;
    d.kid = 1;
    d.shirt = "shirt_5";
    d.pents = "pents_1";
    d.shoes = "shoes_6";
    d.adOns = {"adson_4"};
    dressed(sh.cr, lib, d, f, 0.58 * W, 0.5 * H);
    put(sh.cr, lib.get("Images/16_LastScreen/button_feedback.png"), f, 0.235 * W, 0.77 * H);
    put(sh.cr, lib.get("Images/16_LastScreen/button_facebook.png"), f, 0.72 * W, 0.78 * H);
    put(sh.cr, lib.get("Images/16_LastScreen/nxt_character.png"), f, 0.3 * W, 0.18 * H);
    baseButtons(f, true);
    window43(f);
  }
  return save(sh.surface, outDir, "scenes.png");
}

}  // namespace

bool writeContactSheets(const std::string& resourceDir, const std::string& outDir) {
  // Shared by the sheets below, so a picture used on several of them is read once per tint.
  Library lib(resourceDir);
  bool ok = charactersSheet(lib, outDir);
  // The &= does not short-circuit, so later sheets are still attempted after one fails to save.
  // The result tells whether the sheets were written; source pictures that fail to load do not
  // change it. The counts must match the numbered files of each kind.
  ok &= wardrobeSheet(lib, outDir, "shirt", 15, "shirts.png");
  ok &= wardrobeSheet(lib, outDir, "pents", 15, "pents.png");
  ok &= wardrobeSheet(lib, outDir, "shoes", 12, "shoes.png");
  ok &= wardrobeSheet(lib, outDir, "costumes", 10, "costumes.png");
  ok &= wardrobeSheet(lib, outDir, "adson", 29, "adsons.png");
  ok &= sceneMockups(lib, outDir);
  ok &= everythingSheets(lib, resourceDir, outDir);
  return ok;
}

}  // namespace assetgen
