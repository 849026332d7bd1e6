/*
 * Draws the three children with cairo paths and queues one task per child, each writing a body and
 * a separate eyes picture for the dress-up scene and again for character selection. Everything is
 * drawn in body-frame coordinates and painted back to front, so the order of calls decides what
 * covers what. The body has closed lids, and the eyes picture, centred on its own anchor, is laid
 * over them. The selection pictures add an outfit on top of the finished body and scale the whole
 * drawing down. Limbs and sleeves take their position from the same arm geometry, so they stay
 * aligned.
 */
#include "Body.h"

#include "Output.h"

#include <cmath>

namespace assetgen {

namespace {
// Centre and radius of the head. The face is placed from the centre, while the hair outlines use
// absolute coordinates and have to be adjusted by hand if the head moves.
constexpr double kHeadX = 150, kHeadY = 190, kHeadR = 98;
// Has to agree with the 0.68 anchor in saveEyesPicture(), or the open eyes no longer cover the
// closed lids.
constexpr double kEyeY = 640 - 0.68 * 640;  // 204.8
// Distance of each eye from the middle of the face, which puts them at x = 116 and x = 184.
constexpr double kEyeDx = 34;
const Rgb kLine = Rgb::hex(0x3b2a2a);

Rgb hairOf(Kid kid) {
  switch (kid) {
    case Kid::Girl: return Rgb::hex(0x5a3220);
    case Kid::BlackBoy: return Rgb::hex(0x231814);
    case Kid::WhiteBoy: return Rgb::hex(0xe8953a);
  }
  return {};
}

// A limb drawn as a thick rounded line with a soft outline.
void limb(const Canvas& c, double x0, double y0, double x1, double y1, double width, const Rgb& fill) {
  cairo_t* cr = c.cr();
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  // The dark line is 5 wider than the fill drawn over it, which leaves an outline of 2.5 on each
  // side. The path is built twice because stroking consumes it. The rounded ends come from the
  // line cap set by Canvas.
  c.stroke(fill.darker(0.3), width + 5);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  c.stroke(fill, width);
}

// Has to be drawn before everything else, so that the head and shoulders cover its inner part.
void backHair(const Canvas& c, Kid kid) {
  if (kid != Kid::Girl) return;
  Rgb h = hairOf(kid);
  // Long hair behind the head and two round bunches with bows.
  c.smoothClosed({60, 170, 150, 95, 240, 170, 246, 300, 200, 330, 100, 330, 54, 300});
  c.fillOutlined(h, 5);
  for (int side = -1; side <= 1; side += 2) {
    double x = 150 + side * 112;
    c.ellipse(x, 250, 36, 50);
    c.fillOutlined(h, 5);
  }
}

// Hair that lies over the forehead. It is drawn last, after the face, and its lower edge forms the
// hairline.
void frontHair(const Canvas& c, Kid kid) {
  Rgb h = hairOf(kid);
  cairo_t* cr = c.cr();
  switch (kid) {
    case Kid::Girl:
      // Rounded fringe with a side parting.
      c.smoothClosed({54, 200, 58, 140, 100, 100, 160, 92, 220, 108, 248, 150, 248, 200, 232, 168, 200, 140,
                      176, 160, 150, 138, 110, 158, 76, 160});
      c.fillOutlined(h, 5);
      for (int side = -1; side <= 1; side += 2) {
        Rgb bow = Rgb::hex(0xff5fa2);
        double bx = 150 + side * 104, by = 176;
        c.polygon({bx, by, bx - 24, by - 16, bx - 24, by + 16});
        c.fillOutlined(bow, 4);
        c.polygon({bx, by, bx + 24, by - 16, bx + 24, by + 16});
        c.fillOutlined(bow, 4);
        c.circle(bx, by, 8);
        c.fillOutlined(bow.lighter(0.2), 3);
      }
      break;
    case Kid::BlackBoy: {
      // Short curls: a cap of overlapping round bumps.
      cairo_save(cr);
      // Clips the cap to the area above y = 158, so that its lower half does not cover the face.
      // The clip is lifted again before the curls, which reach lower.
      cairo_rectangle(cr, 0, 0, 300, 158);
      cairo_clip(cr);
      c.ellipse(150, 178, 102, 96);
      c.fillOutlined(h, 5);
      cairo_restore(cr);
      for (int i = 0; i <= 10; ++i) {
        // Eleven bumps from 1.05π to 1.95π. With y pointing down these angles run over the top of
        // the head, from just above one side to just above the other.
        double a = M_PI * (1.05 + i * 0.09);
        c.circle(150 + 90 * std::cos(a), 172 + 84 * std::sin(a), 22);
        c.fillOutlined(h, 4);
      }
      // A little highlight so the curls read as hair, not a hat.
      for (int i = 0; i < 5; ++i) {
        c.circle(105 + i * 22, 112 + (i % 2) * 8, 5);
        c.fill(h.lighter(0.25));
      }
      break;
    }
    case Kid::WhiteBoy:
      // A swoopy fringe falling to one side.
      c.smoothClosed({52, 196, 56, 128, 104, 92, 176, 86, 236, 116, 250, 190, 236, 168, 214, 148, 180, 142,
                      150, 160, 120, 150, 96, 168, 70, 170});
      c.fillOutlined(h, 5);
      cairo_move_to(cr, 120, 112);
      cairo_curve_to(cr, 150, 104, 180, 106, 210, 122);
      c.stroke(h.lighter(0.3), 5);
      break;
  }
}

void face(const Canvas& c, Kid kid) {
  cairo_t* cr = c.cr();
  Rgb skin = skinOf(kid);
  // Closed lids: shown whenever the eyes picture blinks off.
  for (int side = -1; side <= 1; side += 2) {
    double x = kHeadX + side * kEyeDx;
    cairo_move_to(cr, x - 15, kEyeY + 2);
    // Both control points lie 10 below the ends, so the closed lid bends downwards like a sleeping
    // eye.
    cairo_curve_to(cr, x - 6, kEyeY + 12, x + 6, kEyeY + 12, x + 15, kEyeY + 2);
    c.stroke(kLine, 4);
    // Eyebrows stay on the body.
    cairo_move_to(cr, x - 14, kEyeY - 34);
    cairo_curve_to(cr, x - 5, kEyeY - 41, x + 5, kEyeY - 41, x + 14, kEyeY - 35);
    // The red-haired boy's brows follow his hair colour; the others use the common line colour.
    c.stroke(kid == Kid::WhiteBoy ? hairOf(kid).darker(0.3) : kLine, 5);
  }
  // Rosy cheeks.
  for (int side = -1; side <= 1; side += 2) {
    c.ellipse(kHeadX + side * 60, kEyeY + 36, 17, 11);
    c.fill(Rgb::hex(0xff6f7a, kid == Kid::BlackBoy ? 0.35 : 0.4));
  }
  if (kid == Kid::WhiteBoy) {
    for (int side = -1; side <= 1; side += 2)
      for (int i = 0; i < 3; ++i) {
        // Three freckles per cheek, at 54, 61 and 68 from the middle, the second one 6 lower than
        // its neighbours.
        c.circle(kHeadX + side * (54 + i * 7), kEyeY + 28 + (i % 2) * 6, 2.2);
        c.fill(Rgb::hex(0xc8764a));
      }
  }
  // Nose and a big open smile.
  cairo_move_to(cr, kHeadX - 7, kEyeY + 28);
  cairo_curve_to(cr, kHeadX - 3, kEyeY + 34, kHeadX + 3, kEyeY + 34, kHeadX + 7, kEyeY + 28);
  c.stroke(skin.darker(0.35), 4);
  cairo_move_to(cr, kHeadX - 26, kEyeY + 46);
  cairo_curve_to(cr, kHeadX - 16, kEyeY + 76, kHeadX + 16, kEyeY + 76, kHeadX + 26, kEyeY + 46);
  // Closing the path draws the straight upper edge of the open mouth.
  cairo_close_path(cr);
  c.fillOutlined(Rgb::hex(0xc0392b), kLine, 4);
  c.ellipse(kHeadX, kEyeY + 63, 11, 6);
  c.fill(Rgb::hex(0xff8a8a));
  // The teeth are one thick white line just below the upper edge, drawn after the mouth and tongue
  // so that it stays visible.
  cairo_move_to(cr, kHeadX - 20, kEyeY + 49);
  cairo_line_to(cr, kHeadX + 20, kEyeY + 49);
  c.stroke(Rgb::hex(0xffffff), 5);
}
}  // namespace

// Gives the shoulder, the unit direction and the length of one arm; left means the side with the
// smaller x. For the left arm the hand lies 42 to the side and 128 down, so the length is about
// 134.7 and the direction about (-0.31, 0.95).
Arm arm(bool left) {
  double sx = left ? 98 : 202, sy = 312;
  double ex = left ? 56 : 244, ey = 440;
  double len = std::hypot(ex - sx, ey - sy);
  return {sx, sy, (ex - sx) / len, (ey - sy) / len, len};
}

Rgb skinOf(Kid kid) {
  switch (kid) {
    case Kid::Girl: return Rgb::hex(0xe9b48a);
    case Kid::BlackBoy: return Rgb::hex(0x8a5433);
    case Kid::WhiteBoy: return Rgb::hex(0xfddcc6);
  }
  return {};
}

// Paints from back to front: back hair, legs, arms, neck, vest, shorts, ears, head, face, front
// hair. Moving a step changes what it hides; the shorts, for example, cover the tops of the legs.
void drawBody(const Canvas& c, Kid kid) {
  Rgb skin = skinOf(kid);
  backHair(c, kid);
  // Legs and feet.
  for (int side = -1; side <= 1; side += 2) {
    limb(c, 150 + side * 26, 440, 150 + side * 28, 596, 44, skin);
    c.ellipse(150 + side * 32, 612, 28, 15);
    c.fillOutlined(skin, 4, 0.3);
  }
  // Arms and hands.
  for (int side = 0; side < 2; ++side) {
    Arm a = arm(side == 0);
    limb(c, a.sx, a.sy, a.sx + a.dx * a.length, a.sy + a.dy * a.length, 34, skin);
    // The hand's centre lies 8 beyond the end of the arm, so the circle overlaps the wrist and
    // leaves no gap.
    c.circle(a.sx + a.dx * (a.length + 8), a.sy + a.dy * (a.length + 8), 19);
    c.fillOutlined(skin, 4, 0.3);
  }
  // Neck, then a plain vest and shorts so the child is never bare under the garments. The vest
  // keeps inside every shirt's sides, so under the arms the gap shows and not the vest.
  c.roundRect(130, 262, 40, 50, 12);
  c.fillOutlined(skin, 4, 0.3);
  c.smoothClosed({122, 298, 150, 294, 178, 298, 178, 358, 200, 452, 150, 458, 100, 452, 122, 358}, 0.2);
  c.fillOutlined(Rgb::hex(0xf4efe6), 5, 0.2);
  c.roundRect(88, 430, 124, 60, 18);
  c.fillOutlined(Rgb::hex(0xd9dbe6), 5, 0.25);
  // Head, ears, face and hair.
  for (int side = -1; side <= 1; side += 2) {
    // The ears are centred almost on the edge of the head, so the head drawn next covers their
    // inner halves.
    c.circle(kHeadX + side * 96, 206, 19);
    c.fillOutlined(skin, 4, 0.3);
  }
  c.circle(kHeadX, kHeadY, kHeadR);
  c.fillOutlined(skin, 5, 0.3);
  face(c, kid);
  frontHair(c, kid);
}

// Open eyes only, on an otherwise transparent canvas. The white of each eye is large enough to
// hide the closed lid that face() draws beneath it.
void drawEyes(const Canvas& c, Kid kid) {
  cairo_t* cr = c.cr();
  for (int side = -1; side <= 1; side += 2) {
    double x = kHeadX + side * kEyeDx, y = kEyeY;
    c.ellipse(x, y, 19, 24);
    c.fillOutlined(Rgb::hex(0xffffff), kLine, 4);
    Rgb iris = kid == Kid::WhiteBoy ? Rgb::hex(0x3a7bd5) : Rgb::hex(0x4a2c1a);
    // The pupil, iris and highlight offsets are not mirrored by side, so both eyes look the same
    // way and catch the light from the same side.
    c.circle(x + 2, y + 4, 14);
    c.fill(iris);
    c.circle(x + 2, y + 5, 8);
    c.fill(Rgb::hex(0x1a1010));
    c.circle(x + 7, y - 2, 5);
    c.fill(Rgb::hex(0xffffff));
    c.circle(x - 3, y + 10, 2.5);
    c.fill(Rgb::hex(0xffffff));
    if (kid == Kid::Girl) {
      // Three lashes on the outer side.
      for (int i = 0; i < 3; ++i) {
        // Angles start at straight up and lean outwards by 0.45, 0.80 and 1.15 radians; side
        // mirrors them for the other eye. Each lash starts on the outline of the eye.
        double a = -M_PI / 2 + side * (0.45 + i * 0.35);
        double px = x + 19 * std::cos(a), py = y + 24 * std::sin(a);
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px + 9 * std::cos(a), py + 9 * std::sin(a));
        c.stroke(kLine, 3.5);
      }
    }
  }
}

// Must follow drawBody() on the same canvas, as it covers the vest and shorts.
void drawSelectionOutfit(const Canvas& c, Kid kid) {
  cairo_t* cr = c.cr();
  Rgb top = kid == Kid::Girl ? Rgb::hex(0xffd23f) : kid == Kid::BlackBoy ? Rgb::hex(0x3ec1a5) : Rgb::hex(0xff7b54);
  Rgb bottom = kid == Kid::Girl ? Rgb::hex(0x8e6cff) : Rgb::hex(0x3b6fd8);
  // Bottoms: a flared skirt for the girl, shorts for the boys.
  if (kid == Kid::Girl) {
    c.polygon({92, 428, 208, 428, 230, 520, 70, 520});
    c.fillOutlined(bottom, 5, 0.3);
  } else {
    c.polygon({90, 428, 210, 428, 214, 516, 156, 516, 150, 470, 144, 516, 86, 516});
    c.fillOutlined(bottom, 5, 0.3);
  }
  // A short-sleeved tee with a star on the chest.
  for (int side = 0; side < 2; ++side) {
    Arm a = arm(side == 0);
    cairo_move_to(cr, a.sx, a.sy);
    cairo_line_to(cr, a.sx + a.dx * 52, a.sy + a.dy * 52);
    // The sleeve runs 52 down the arm and is wider than the arm's own stroke, so no skin shows at
    // its sides. The tee comes afterwards and covers the shoulder ends.
    c.stroke(top.darker(0.3), 50);
    cairo_move_to(cr, a.sx, a.sy);
    cairo_line_to(cr, a.sx + a.dx * 52, a.sy + a.dy * 52);
    c.stroke(top, 45);
  }
  c.smoothClosed({98, 298, 130, 290, 150, 304, 170, 290, 202, 298, 214, 380, 212, 462, 150, 468, 88, 462, 86, 380},
                 0.35);
  c.fillOutlined(top, 5, 0.3);
  c.star(150, 385, 34, 15, 5);
  c.fillOutlined(Rgb::hex(0xffffff), 4, 0.25);
  // Small round shoes.
  for (int side = -1; side <= 1; side += 2) {
    // Decimal factors keep these values double. An int computed from side would be a narrowing
    // conversion, which a braced list of doubles rejects.
    c.smoothClosed({150 + side * 6.0, 612, 150 + side * 20.0, 596, 150 + side * 48.0, 598, 150 + side * 64.0, 616,
                    150 + side * 56.0, 630, 150 + side * 12.0, 630});
    c.fillOutlined(Rgb::hex(0xe84a5f), 4, 0.3);
  }
}

namespace {
void saveBodyPicture(Output& out, const std::string& rel, Kid kid, double scale, double bottomPadFrac, bool outfit) {
  int w = static_cast<int>(kBodyW * scale);
  int hBody = static_cast<int>(kBodyH * scale);
  // Extra floor in pixels, as a fraction of the scaled body height. It is added below the feet, so
  // the drawing itself does not move.
  int pad = static_cast<int>(std::lround(bottomPadFrac * hBody));
  Canvas c(w, hBody + pad);
  cairo_scale(c.cr(), scale, scale);
  drawBody(c, kid);
  if (outfit) drawSelectionOutfit(c, kid);
  c.savePng(out.path(rel));
}

// The eye anchor ends up at the exact centre of the picture, so placing that centre at 0.5/0.68 of
// the body frame puts the eyes in position.
void saveEyesPicture(Output& out, const std::string& rel, Kid kid, double scale) {
  renderAnchored(out.path(rel), kBodyW, kBodyH, anchorX(0.5), anchorY(0.68), scale,
                 [kid](Canvas& c) { drawEyes(c, kid); });
}
}  // namespace

void addCharacterTasks(TaskList& tasks) {
  struct Entry {
    Kid kid;
    const char* dressup;
    const char* selection;
    // For the girl, 0.32 / (1 + 0.01 / 0.31) = 0.31 from the top, hence 0.69 from the bottom. At
    // 0.72 the body is 460 pixels high and the floor 15.
    double selectionPad;
  };
  // Selection pictures are the same children at 0.72; the girl's eyes sit at 0.69 of her picture,
  // so her picture gets a little floor below the feet.
  static const Entry kEntries[] = {
      {Kid::BlackBoy, "boy_black", "boy_black", 0.0},
      {Kid::Girl, "girl", "girl", 0.01 / 0.31},
      {Kid::WhiteBoy, "boy", "boy_white", 0.0},
  };
  for (const Entry& e : kEntries) {
    // The entry is copied into the task, which may run after this function has returned.
    tasks.push_back([e](Output& out) {
      std::string d = std::string("Images/15_DressupScene/Characters/") + e.dressup;
      saveBodyPicture(out, d + ".png", e.kid, 1.0, 0.0, false);
      saveEyesPicture(out, d + "_eyes.png", e.kid, 1.0);
      std::string s = std::string("Images/CharacterSelection/") + e.selection;
      saveBodyPicture(out, s + ".png", e.kid, 0.72, e.selectionPad, true);
      // Uses the same scale as the body picture before it; the two must change together to keep
      // the eyes fitting the face.
      saveEyesPicture(out, s + "_eyes.png", e.kid, 0.72);
    });
  }
}

}  // namespace assetgen
