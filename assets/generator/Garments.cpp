#include "Garments.h"

#include <cmath>
#include <vector>

#include "Body.h"

namespace assetgen {

namespace {

// Outline of a shirt: neck, shoulders, sleeves along the arms (length 0 = sleeveless), hem.
std::vector<double> shirtOutline(double sleeveLen, double hemY, double neckDrop) {
  std::vector<double> left;
  Arm a = arm(true);
  double nx = -a.dy, ny = a.dx;  // outward normal of the left arm
  if (nx > 0) nx = -nx, ny = -ny;
  std::vector<double> pts;
  pts.insert(pts.end(), {128, 288});
  if (sleeveLen > 0) {
    pts.insert(pts.end(), {a.sx + nx * 22, a.sy + ny * 22 - 8});
    pts.insert(pts.end(), {a.sx + nx * 26 + a.dx * sleeveLen, a.sy + ny * 26 + a.dy * sleeveLen});
    pts.insert(pts.end(), {a.sx - nx * 24 + a.dx * sleeveLen, a.sy - ny * 24 + a.dy * sleeveLen});
    pts.insert(pts.end(), {118, 352});
  } else {
    pts.insert(pts.end(), {108, 294, 98, 330, 112, 352});
  }
  pts.insert(pts.end(), {90, hemY});
  // Mirror the left half for the right half, walking back up.
  std::vector<double> right;
  for (size_t i = pts.size(); i >= 2; i -= 2) right.insert(right.end(), {300 - pts[i - 2], pts[i - 1]});
  std::vector<double> all = pts;
  all.insert(all.end(), right.begin(), right.end());
  all.insert(all.end(), {150, 288 + neckDrop});
  return all;
}

void pathFrom(const Canvas& c, const std::vector<double>& xy) { c.polygon(xy); }

double sleeveLength(ShirtStyle s) {
  switch (s) {
    case ShirtStyle::Tank: return 0;
    case ShirtStyle::LongSleeve:
    case ShirtStyle::Hoodie:
    case ShirtStyle::Sweater: return 128;
    default: return 58;
  }
}

std::vector<double> pantsOutline(PantsStyle s) {
  double bottom = 604;
  switch (s) {
    case PantsStyle::Shorts:
    case PantsStyle::Cargo: bottom = 512; break;
    case PantsStyle::Bermuda: bottom = 548; break;
    default: break;
  }
  if (s == PantsStyle::Skirt) return {94, 428, 206, 428, 234, 536, 66, 536};
  double w = s == PantsStyle::Leggings ? 50 : 60;
  double lo = 150 - 6 - w, li = 144;
  return {90, 428, 210, 428, 300 - lo + 2, bottom, 300 - li, bottom, 150, 478, li, bottom, lo - 2, bottom};
}

}  // namespace

void drawShirt(const Canvas& c, const ShirtLook& s) {
  cairo_t* cr = c.cr();
  double len = sleeveLength(s.style);
  double neckDrop = s.style == ShirtStyle::Polo || s.style == ShirtStyle::Button ? 26 : 14;
  std::vector<double> outline = shirtOutline(len, 474, neckDrop);
  if (s.style == ShirtStyle::Hoodie) {
    // Hood lying behind the neck.
    c.ellipse(150, 286, 62, 24);
    c.fillOutlined(s.base.darker(0.12), 5, 0.3);
  }
  pathFrom(c, outline);
  c.fill(s.base);
  cairo_save(cr);
  pathFrom(c, outline);
  cairo_clip(cr);
  if (s.style == ShirtStyle::Raglan) {
    for (int side = 0; side < 2; ++side) {
      Arm a = arm(side == 0);
      cairo_move_to(cr, side == 0 ? 128 : 172, 288);
      cairo_line_to(cr, a.sx + a.dx * 80, a.sy + a.dy * 80);
      c.stroke(s.accent, 62);
    }
  }
  drawPattern(c, s.pattern, s.patternColor, 40, 270, 220, 220, 26);
  // Soft shading along the sides so the cloth reads as round.
  cairo_rectangle(cr, 84, 280, 16, 200);
  cairo_rectangle(cr, 200, 280, 16, 200);
  c.fill(Rgb::hex(0x000000, 0.06));
  if (s.style == ShirtStyle::Sweater || s.style == ShirtStyle::Hoodie) {
    cairo_rectangle(cr, 80, 456, 140, 20);
    c.fill(s.accent);
    for (int side = 0; side < 2; ++side) {
      Arm a = arm(side == 0);
      cairo_move_to(cr, a.sx + a.dx * (len - 8) - 30 * a.dy, a.sy + a.dy * (len - 8) + 30 * a.dx);
      cairo_line_to(cr, a.sx + a.dx * (len - 8) + 30 * a.dy, a.sy + a.dy * (len - 8) - 30 * a.dx);
      c.stroke(s.accent, 16);
    }
  }
  cairo_restore(cr);
  pathFrom(c, outline);
  c.stroke(s.base.darker(0.35), 5);
  // Neck: a crew ring, a collar or a placket.
  switch (s.style) {
    case ShirtStyle::Polo:
    case ShirtStyle::Button:
      c.polygon({128, 288, 150, 316, 124, 314});
      c.fillOutlined(s.accent, 4, 0.3);
      c.polygon({172, 288, 150, 316, 176, 314});
      c.fillOutlined(s.accent, 4, 0.3);
      for (int i = 0; i < (s.style == ShirtStyle::Button ? 5 : 2); ++i) {
        c.circle(150, 330 + i * 28, 5);
        c.fillOutlined(Rgb::hex(0xffffff), 2.5, 0.4);
      }
      if (s.style == ShirtStyle::Button) {
        cairo_move_to(cr, 150, 316);
        cairo_line_to(cr, 150, 472);
        c.stroke(s.base.darker(0.25), 3);
      }
      break;
    case ShirtStyle::Hoodie:
      cairo_move_to(cr, 140, 300);
      cairo_line_to(cr, 138, 340);
      cairo_move_to(cr, 160, 300);
      cairo_line_to(cr, 162, 340);
      c.stroke(Rgb::hex(0xffffff), 4);
      c.roundRect(112, 404, 76, 44, 14);
      c.fillOutlined(s.base.darker(0.1), 4, 0.3);
      break;
    case ShirtStyle::Tank: break;
    default:
      cairo_move_to(cr, 128, 290);
      cairo_curve_to(cr, 136, 306, 164, 306, 172, 290);
      c.stroke(s.accent, 7);
      break;
  }
  if (s.motif) drawMotif(c, s.motifKind, 150, s.style == ShirtStyle::Hoodie ? 366 : 384, 62, s.motifColor);
}

void drawPants(const Canvas& c, const PantsLook& p) {
  cairo_t* cr = c.cr();
  std::vector<double> outline = pantsOutline(p.style);
  pathFrom(c, outline);
  c.fill(p.base);
  cairo_save(cr);
  pathFrom(c, outline);
  cairo_clip(cr);
  drawPattern(c, p.pattern, p.patternColor, 60, 420, 180, 200, p.style == PantsStyle::Skirt ? 30 : 24);
  if (p.style == PantsStyle::Track) {
    for (double x : {96.0, 198.0}) {
      cairo_move_to(cr, x, 440);
      cairo_line_to(cr, x + (x < 150 ? -4 : 4), 604);
      c.stroke(p.accent, 10);
    }
  }
  if (p.style == PantsStyle::Rolled) {
    cairo_rectangle(cr, 60, 580, 180, 30);
    c.fill(p.accent);
  }
  if (p.style == PantsStyle::Skirt) {
    for (int i = 1; i < 6; ++i) {
      cairo_move_to(cr, 100 + i * 17, 446);
      cairo_line_to(cr, 70 + i * 27, 536);
      c.stroke(p.base.darker(0.15), 3);
    }
  }
  cairo_rectangle(cr, 84, 424, 132, 22);
  c.fill(p.base.darker(0.12));
  cairo_restore(cr);
  pathFrom(c, outline);
  c.stroke(p.base.darker(0.35), 5);
  if (p.style == PantsStyle::Jeans) {
    cairo_move_to(cr, 150, 446);
    cairo_line_to(cr, 150, 474);
    c.stroke(p.accent, 3);
    for (int side = -1; side <= 1; side += 2) {
      cairo_move_to(cr, 150 + side * 54, 448);
      cairo_curve_to(cr, 150 + side * 40, 462, 150 + side * 34, 464, 150 + side * 26, 448);
      c.stroke(p.accent, 3);
    }
    c.circle(150, 436, 4);
    c.fill(Rgb::hex(0xffd23f));
  }
  if (p.style == PantsStyle::Cargo) {
    for (int side = -1; side <= 1; side += 2) {
      c.roundRect(150 + side * 40 - 17, 470, 34, 28, 5);
      c.fillOutlined(p.base.darker(0.08), 3, 0.35);
    }
  }
  if (p.kneePatches) {
    for (int side = -1; side <= 1; side += 2) drawMotif(c, Motif::Star, 150 + side * 30, 548, 34, p.accent);
  }
  if (p.style == PantsStyle::Skirt) {
    c.circle(150, 436, 6);
    c.fillOutlined(p.accent, 2.5, 0.3);
  }
}

// A straight neck, so that the chalk pattern's neck is one straight stroke.
std::vector<double> shirtTemplateOutline() { return shirtOutline(58, 474, 0); }
std::vector<double> pantsTemplateOutline() { return pantsOutline(PantsStyle::Long); }

void drawShirtTemplate(const Canvas& c) {
  cairo_t* cr = c.cr();
  std::vector<double> outline = shirtTemplateOutline();
  pathFrom(c, outline);
  c.fill(Rgb::hex(0xffffff));
  cairo_save(cr);
  pathFrom(c, outline);
  cairo_clip(cr);
  // Light grey folds: under a tint they become darker shades of the cloth.
  cairo_rectangle(cr, 84, 280, 18, 200);
  cairo_rectangle(cr, 198, 280, 18, 200);
  c.fill(Rgb::hex(0xe4e4ea));
  cairo_move_to(cr, 120, 360);
  cairo_curve_to(cr, 126, 400, 122, 430, 126, 470);
  cairo_move_to(cr, 182, 360);
  cairo_curve_to(cr, 176, 400, 180, 430, 174, 470);
  c.stroke(Rgb::hex(0xebebf0), 6);
  cairo_rectangle(cr, 80, 460, 140, 16);
  c.fill(Rgb::hex(0xededf2));
  cairo_restore(cr);
  pathFrom(c, outline);
  c.stroke(Rgb::hex(0xa9a9b6), 5);
  cairo_move_to(cr, 128, 290);
  cairo_curve_to(cr, 136, 306, 164, 306, 172, 290);
  c.stroke(Rgb::hex(0xd4d4dc), 7);
  // Stitches along the hem and the sleeves.
  double dash[] = {6, 6};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, 94, 464);
  cairo_line_to(cr, 206, 464);
  c.stroke(Rgb::hex(0xc4c4ce), 2.5);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void drawPantsTemplate(const Canvas& c) {
  cairo_t* cr = c.cr();
  std::vector<double> outline = pantsTemplateOutline();
  pathFrom(c, outline);
  c.fill(Rgb::hex(0xffffff));
  cairo_save(cr);
  pathFrom(c, outline);
  cairo_clip(cr);
  cairo_rectangle(cr, 84, 424, 132, 22);
  c.fill(Rgb::hex(0xe6e6ec));
  for (double x : {112.0, 188.0}) {
    cairo_move_to(cr, x, 480);
    cairo_line_to(cr, x + (x < 150 ? -4 : 4), 604);
    c.stroke(Rgb::hex(0xececf1), 8);
  }
  cairo_restore(cr);
  pathFrom(c, outline);
  c.stroke(Rgb::hex(0xa9a9b6), 5);
  cairo_move_to(cr, 150, 446);
  cairo_line_to(cr, 150, 474);
  c.stroke(Rgb::hex(0xc4c4ce), 3);
}

}  // namespace assetgen
