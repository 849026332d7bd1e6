// The dress-up catalogue: 15 shirts, 15 trousers, 12 pairs of shoes, 10 costumes (top in front of
// the body, bottom behind it), 29 stickers, every one with its picker thumbnail; and the two
// home-made garment templates the dress-up scene puts on the child at 0.38 and 0.35.
#include <cmath>
#include <string>
#include <vector>

#include "Body.h"
#include "Garments.h"
#include "Output.h"

namespace assetgen {

namespace {

const Rgb kWhite = Rgb::hex(0xffffff);
const Rgb kInk = Rgb::hex(0x3b2a2a);

// The position in this list is the picture's number: the first row becomes shirt_1, so a row put
// in the middle renumbers the ones after it. Values are matched to fields by position. Rows with
// the flag off still pass Motif::Star and an empty colour, to hold those places ahead of the last
// colour.
std::vector<ShirtLook> shirtLooks() {
  using S = ShirtStyle;
  using P = Pattern;
  auto h = [](uint32_t v, double a = 1.0) { return Rgb::hex(v, a); };
  return {
      {S::Tee, h(0xe53935), P::None, {}, true, Motif::Star, h(0xffd23f), h(0xb71c1c)},
      {S::Tee, h(0x1e88e5), P::StripesH, h(0xffffff), false, Motif::Star, {}, h(0x0d47a1)},
      {S::LongSleeve, h(0x43a047), P::Dots, h(0xfff176), false, Motif::Star, {}, h(0x2e7d32)},
      {S::Polo, h(0xfb8c00), P::None, {}, false, Motif::Star, {}, h(0xffffff)},
      {S::Hoodie, h(0x8e24aa), P::None, {}, true, Motif::Heart, h(0xff80ab), h(0xce93d8)},
      {S::Tank, h(0xfdd835), P::StripesV, h(0xff9800), false, Motif::Star, {}, h(0xf57f17)},
      {S::Button, h(0x81d4fa), P::Check, h(0x1565c0), false, Motif::Star, {}, h(0xffffff)},
      {S::Raglan, h(0xf5f5f5), P::None, {}, true, Motif::Lightning, h(0xffc107), h(0xe53935)},
      {S::Sweater, h(0x00897b), P::Zigzag, h(0xffffff), false, Motif::Star, {}, h(0x004d40)},
      {S::Tee, h(0xf06292), P::None, {}, true, Motif::Flower, h(0xffffff), h(0xc2185b)},
      {S::LongSleeve, h(0x283593), P::Stars, h(0xfff59d), true, Motif::Moon, h(0xffee58), h(0x1a237e)},
      {S::Hoodie, h(0x9ccc65), P::StripesH, h(0x689f38), false, Motif::Star, {}, h(0x33691e)},
      {S::Polo, h(0xffffff), P::StripesH, h(0xef5350), false, Motif::Star, {}, h(0xef5350)},
      {S::Tank, h(0x4fc3f7), P::None, {}, true, Motif::Sun, h(0xffca28), h(0x0288d1)},
      {S::Sweater, h(0xff7043), P::Hearts, h(0xffccbc), true, Motif::Paw, h(0x5d4037), h(0xbf360c)},
  };
}

// As with the shirts, the row decides the file name, so the third row is pents_3. The list's
// length also decides how many pictures are written. Rows without a pattern pass {} for the
// pattern colour to keep the later values in place.
std::vector<PantsLook> pantsLooks() {
  using S = PantsStyle;
  using P = Pattern;
  auto h = [](uint32_t v, double a = 1.0) { return Rgb::hex(v, a); };
  return {
      {S::Jeans, h(0x3f6fb5), P::None, {}, h(0xf9a825), false},
      {S::Shorts, h(0xe53935), P::None, {}, h(0xffffff), false},
      {S::Skirt, h(0xf48fb1), P::Dots, h(0xffffff), h(0xe91e63), false},
      {S::Long, h(0x66bb6a), P::Check, h(0x1b5e20), h(0xffffff), false},
      {S::Shorts, h(0xffee58), P::StripesV, h(0xff8f00), h(0xffffff), false},
      {S::Long, h(0x7e57c2), P::None, {}, h(0xffd54f), true},
      {S::Skirt, h(0x26a69a), P::None, {}, h(0xffeb3b), false},
      {S::Cargo, h(0xc8b07a), P::None, {}, h(0x6d5a33), false},
      {S::Track, h(0xff9800), P::None, {}, h(0xffffff), false},
      {S::Bermuda, h(0x303f9f), P::Dots, h(0x90caf9), h(0xffffff), false},
      {S::Leggings, h(0xd81b60), P::Hearts, h(0xf8bbd0), h(0xffffff), false},
      {S::Rolled, h(0x90a4ae), P::None, {}, h(0xe53935), false},
      {S::Skirt, h(0xffca28), P::Flowers, h(0xffffff), h(0xe65100), false},
      {S::Shorts, h(0x4fc3f7), P::Zigzag, h(0xffffff), h(0xffffff), false},
      {S::Long, h(0x8d6e63), P::StripesV, h(0x6d4c41), h(0xffcc80), true},
  };
}

// ---- shoes -------------------------------------------------------------------------------------

enum class ShoeStyle { Sneaker, Boot, Sandal, Ballet, RainBoot, HighTop, LightUp, Bunny, Cowboy, Striped, Party, Clog };
// The rows of shoeLooks fill these fields by position, so their order matters. In drawOneShoe base
// colours the upper, or the straps of the sandal, while accent goes to trims such as laces, toe
// marks and bands, and to the sole of Sandal and LightUp.
struct ShoeLook {
  ShoeStyle style;
  Rgb base;
  Rgb accent;
};

// One row for each ShoeStyle, in the order of the enum. The file number comes from the row, not
// from the enum, so Sandal in third place is shoes_3.
std::vector<ShoeLook> shoeLooks() {
  using S = ShoeStyle;
  auto h = [](uint32_t v, double a = 1.0) { return Rgb::hex(v, a); };
  return {{S::Sneaker, h(0xe53935), h(0xffffff)}, {S::Boot, h(0x8d5a3b), h(0xd7a86e)},
          {S::Sandal, h(0xffca28), h(0xff7043)},  {S::Ballet, h(0xf48fb1), h(0xe91e63)},
          {S::RainBoot, h(0x43a047), h(0xc8e6c9)}, {S::HighTop, h(0x1e88e5), h(0xffeb3b)},
          {S::LightUp, h(0x7e57c2), h(0x76ff03)},  {S::Bunny, h(0xfafafa), h(0xf8bbd0)},
          {S::Cowboy, h(0xef6c00), h(0x5d4037)},   {S::Striped, h(0x26c6da), h(0xffffff)},
          {S::Party, h(0xb0bec5), h(0xffd54f)},    {S::Clog, h(0xff7043), h(0xffccbc)}};
}

// Paints one shoe from the back forwards: the shaft if there is one, the foot, the sole, then the
// marks on the toe. Sandal and Bunny return early with a look of their own. cx is the middle of
// the shoe, and side (-1 or 1) mirrors the foot's lowest point and the sandal's buckle; the other
// marks are the same on both feet.
void drawOneShoe(const Canvas& c, const ShoeLook& s, double cx, int side) {
  cairo_t* cr = c.cr();
  // The ground line in body coordinates. Since y grows downwards, the parts of the shoe above it
  // have smaller values.
  const double base = 630;
  // The first point lies a tenth of the width towards the other foot: for width 70 and side -1 it
  // is at cx + 7. That makes the two shoes mirror images instead of copies.
  auto foot = [&](double top, double width) {
    c.smoothClosed({cx - side * width * 0.1, base, cx - width * 0.5, base - 6, cx - width * 0.46, top + 10, cx, top,
                    cx + width * 0.46, top + 10, cx + width * 0.5, base - 6});
  };
  bool tall = s.style == ShoeStyle::Boot || s.style == ShoeStyle::RainBoot || s.style == ShoeStyle::Cowboy;
  if (tall || s.style == ShoeStyle::HighTop) {
    // The shaft height is worked out so that its rectangle ends at 614 for either top: 540 + 74 or
    // 572 + 42. The foot is painted afterwards from 596 down and hides that lower end.
    double shaftTop = s.style == ShoeStyle::HighTop ? 572 : 540;
    c.roundRect(cx - 29, shaftTop, 58, base - shaftTop - 16, 10);
    c.fillOutlined(s.base, 5, 0.35);
    if (s.style == ShoeStyle::Cowboy) {
      cairo_move_to(cr, cx - 18, 556);
      cairo_curve_to(cr, cx - 8, 576, cx + 8, 576, cx + 18, 556);
      c.stroke(s.accent, 4);
    }
    if (s.style == ShoeStyle::RainBoot) {
      c.roundRect(cx - 31, shaftTop - 4, 62, 14, 6);
      c.fillOutlined(s.accent, 4, 0.35);
    }
    if (s.style == ShoeStyle::HighTop) drawMotif(c, Motif::Star, cx, 590, 26, s.accent);
  }
  double width = s.style == ShoeStyle::Ballet || s.style == ShoeStyle::Sandal ? 60 : 70;
  double top = s.style == ShoeStyle::Ballet ? 606 : 596;
  if (s.style == ShoeStyle::Sandal) {
    // Sole and two straps: the feet show between them.
    c.roundRect(cx - 32, base - 12, 64, 14, 6);
    c.fillOutlined(s.accent, 4, 0.35);
    for (double y : {604.0, 616.0}) {
      c.roundRect(cx - 28, y, 56, 9, 4);
      c.fillOutlined(s.base, 3.5, 0.35);
    }
    // Adding side * 20 puts the buckle on the outer side of each foot: x = 98 on the left and 202
    // on the right.
    c.circle(cx + side * 20, 608, 5);
    c.fillOutlined(s.accent, 2.5, 0.35);
    // Leaves before the closed foot shape is painted, which would cover the gaps between the
    // straps.
    return;
  }
  foot(top, width);
  c.fillOutlined(s.base, 5, 0.35);
  if (s.style == ShoeStyle::Bunny) {
    // The ears are centred at 582 and reach down to 602, a little past the top of the foot at 596,
    // so they look attached. They must follow the foot, or it would cover their lower ends.
    for (int e = -1; e <= 1; e += 2) {
      c.ellipse(cx + e * 12, 582, 8, 20);
      c.fillOutlined(s.base, 4, 0.2);
      c.ellipse(cx + e * 12, 584, 4, 13);
      c.fill(s.accent);
    }
    c.circle(cx - 9, 608, 3.5);
    c.circle(cx + 9, 608, 3.5);
    c.fill(kInk);
    c.circle(cx, 616, 4);
    c.fill(s.accent.darker(0.2));
    return;
  }
  // Sandal and Bunny have already returned, so only Ballet and Party need to be ruled out here.
  bool sole = s.style != ShoeStyle::Ballet && s.style != ShoeStyle::Party;
  if (sole) {
    c.roundRect(cx - width * 0.52, base - 10, width * 1.04, 12, 6);
    c.fillOutlined(s.style == ShoeStyle::LightUp ? s.accent : kWhite, 3.5, 0.3);
  }
  switch (s.style) {
    case ShoeStyle::Sneaker:
    case ShoeStyle::HighTop:
      for (int i = 0; i < 3; ++i) {
        // Three laces 7 apart, each dropping 3 from left to right; the last runs from 614 to 617.
        cairo_move_to(cr, cx - 12, 600 + i * 7);
        cairo_line_to(cr, cx + 12, 603 + i * 7);
        c.stroke(s.accent, 3.5);
      }
      break;
    case ShoeStyle::Striped:
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * 14 - 6, 600);
        cairo_line_to(cr, cx + i * 14 + 6, 618);
        c.stroke(s.accent, 5);
      }
      break;
    case ShoeStyle::LightUp:
      drawMotif(c, Motif::Lightning, cx, 610, 22, s.accent);
      break;
    case ShoeStyle::Ballet:
      c.heart(cx, 612, 16);
      c.fillOutlined(s.accent, 3, 0.3);
      break;
    case ShoeStyle::Party:
      c.roundRect(cx - 10, 604, 20, 14, 4);
      c.fillOutlined(s.accent, 3, 0.35);
      break;
    case ShoeStyle::Clog:
      for (int i = 0; i < 5; ++i) {
        // The holes step 9 to the right and alternate between 608 and 615, so five of them form a
        // zigzag from cx - 18 to cx + 18.
        c.circle(cx - 18 + i * 9, 608 + (i % 2) * 7, 3);
        c.fill(s.accent);
      }
      break;
    case ShoeStyle::Boot:
    case ShoeStyle::Cowboy:
      // Lies on the white sole painted above, at the same height but slightly narrower: 70 wide
      // against 72.8.
      c.roundRect(cx - width * 0.5, base - 10, width, 12, 5);
      c.fillOutlined(s.accent, 3.5, 0.35);
      break;
    // RainBoot ends up here: its accent band was already painted with the shaft.
    default: break;
  }
}

// The shoes stand 32 to either side of x = 150, the middle of the body. Feet 70 wide then run from
// 83 to 153 and from 147 to 217, so the second shoe overlaps the first by about 6.
void drawShoes(const Canvas& c, const ShoeLook& s) {
  drawOneShoe(c, s, 150 - 32, -1);
  drawOneShoe(c, s, 150 + 32, 1);
}

// ---- costumes ----------------------------------------------------------------------------------

// Front piece covering the torso, arms and legs with the face left open.
void suit(const Canvas& c, const Rgb& color, double bottomY, bool longSleeves = true) {
  // Sleeves come first, then legs, then the torso, whose shape hides the sleeve tops and the waist
  // of the trousers. Callers that add a skirt or robe pass 0 as bottomY to get no legs. Emblems
  // and belts have to be drawn after this call or the torso would cover them.
  cairo_t* cr = c.cr();
  for (int side = 0; side < 2; ++side) {
    Arm a = arm(side == 0);
    double len = longSleeves ? 126 : 60;
    cairo_move_to(cr, a.sx, a.sy);
    cairo_line_to(cr, a.sx + a.dx * len, a.sy + a.dy * len);
    // The arm is one thick line painted twice: 55 wide in a darker shade, then 49 wide in the
    // colour itself, which leaves a rim of 3 on each side.
    c.stroke(color.darker(0.3), 55);
    cairo_move_to(cr, a.sx, a.sy);
    cairo_line_to(cr, a.sx + a.dx * len, a.sy + a.dy * len);
    c.stroke(color, 49);
  }
  // The legs part at y = 486, so a useful bottomY lies below that: 604 gives long legs, 510 gives
  // shorts with legs 24 long.
  if (bottomY > 480) {
    c.polygon({88, 440, 212, 440, 216, bottomY, 156, bottomY, 150, 486, 144, bottomY, 84, bottomY});
    c.fillOutlined(color, 5, 0.3);
  }
  // The bee and the pirate in costumeTop repeat these points and the 0.35 as a clip for their
  // stripes. A change here has to be made there too, or the stripes would no longer match the
  // torso.
  c.smoothClosed({96, 296, 128, 286, 150, 298, 172, 286, 204, 296, 218, 380, 216, 470, 150, 478, 84, 470, 82, 380},
                 0.35);
  c.fillOutlined(color, 5, 0.3);
}

void hoodAround(const Canvas& c, const Rgb& color) {
  // A hood framing the face: a ring around the head with the face open.
  cairo_t* cr = c.cr();
  // Starts clean, because a leftover path would take part in the even-odd count below.
  cairo_new_path(cr);
  // Both shapes go into one path, and under the even-odd rule the area inside both counts as
  // outside, which makes the opening. The ring is about 56 thick at the top (68 to 124) and 20 at
  // the chin (284 to 304).
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  c.circle(150, 186, 118);
  c.ellipse(150, 204, 84, 80);
  c.fillOutlined(color, 5, 0.3);
  // The rule stays set on the context, so without this later fills with overlapping shapes would
  // get holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The neck is fixed from x = 112 to 188 at y = 282; only the hem varies. spread is half its width:
// bottom 580 and spread 130 give a hem from 20 to 280, with its middle 14 lower at 594.
void cape(const Canvas& c, const Rgb& color, double bottom, double spread) {
  c.smoothClosed({112, 282, 188, 282, 150 + spread, bottom, 150, bottom + 14, 150 - spread, bottom}, 0.25);
  c.fillOutlined(color, 5, 0.3);
}

// side mirrors the wing about x = 150, and scale stretches only its sideways reach, not its
// height. With scale 1.1 the right tip lies at 170 + 165 = 335, and the left one at -35.
void wing(const Canvas& c, const Rgb& color, int side, double scale) {
  double x = 150 + side * 20;
  c.smoothClosed({x, 330, x + side * 120 * scale, 240, x + side * 150 * scale, 300, x + side * 110 * scale, 380,
                  x + side * 60 * scale, 400});
  c.fillOutlined(color, 5, 0.3);
}

// Draws the parts worn in front of the body, in body coordinates with the middle at x = 150. Later
// shapes cover earlier ones, so the order inside a case matters. The numbers pair with those of
// costumeBottom, and an n without a case draws nothing.
void costumeTop(const Canvas& c, int n) {
  cairo_t* cr = c.cr();
  auto h = [](uint32_t v, double a = 1.0) { return Rgb::hex(v, a); };
  switch (n) {
    case 1: {  // superhero
      suit(c, h(0x1e63d6), 604);
      c.roundRect(86, 420, 128, 64, 18);
      c.fillOutlined(h(0xe53935), 5, 0.3);
      cairo_rectangle(cr, 86, 414, 128, 14);
      c.fill(h(0xffd23f));
      c.polygon({150, 320, 196, 344, 150, 410, 104, 344});
      c.fillOutlined(h(0xffd23f), 5, 0.3);
      drawMotif(c, Motif::Lightning, 150, 356, 46, h(0xe53935));
      // Eye mask band over the brow line, leaving the eyes free.
      c.roundRect(62, 150, 176, 20, 10);
      c.fillOutlined(h(0xe53935), 4, 0.3);
      break;
    }
    case 2: {  // princess gown with a crown
      Rgb pink = h(0xf48fb1);
      // The skirt is painted before suit so that the bodice overlaps its waist at 420, and the
      // white belt then hides the seam.
      c.smoothClosed({104, 420, 196, 420, 250, 600, 150, 614, 50, 600}, 0.3);
      c.fillOutlined(pink, 5, 0.3);
      for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 80 + i * 47, 600);
        cairo_curve_to(cr, 96 + i * 47, 588, 110 + i * 47, 588, 127 + i * 47, 600);
        c.stroke(kWhite, 5);
      }
      // A bottomY of 0 leaves out the legs, which would otherwise be painted over the skirt; false
      // shortens the sleeves from 126 to 60.
      suit(c, pink, 0, false);
      c.roundRect(96, 408, 108, 20, 8);
      c.fillOutlined(h(0xffffff), 4, 0.2);
      drawMotif(c, Motif::Heart, 150, 352, 40, h(0xe91e63));
      c.polygon({104, 100, 116, 58, 132, 88, 150, 48, 168, 88, 184, 58, 196, 100});
      c.fillOutlined(h(0xffd23f), 5, 0.3);
      for (double x : {116.0, 150.0, 184.0}) {
        // The middle point of the crown is 10 higher than the side ones, so its jewel is too. The
        // comparison is exact because x takes its value straight from the list above.
        c.circle(x, x == 150 ? 50 : 60, 6);
        c.fillOutlined(h(0x40c4ff), 3, 0.3);
      }
      break;
    }
    case 3: {  // knight
      Rgb steel = h(0xb0bec5);
      suit(c, steel, 604);
      for (double y : {500.0, 560.0}) {
        for (int side = -1; side <= 1; side += 2) {
          // The legs are centred 32 to either side of 150, so the bands run from 94 to 142 and
          // from 158 to 206.
          c.roundRect(150 + side * 32 - 24, y, 48, 20, 8);
          c.fillOutlined(steel.lighter(0.3), 4, 0.3);
        }
      }
      c.roundRect(104, 318, 92, 110, 30);
      c.fillOutlined(steel.lighter(0.35), 5, 0.3);
      c.polygon({130, 340, 170, 340, 170, 380, 150, 404, 130, 380});
      c.fillOutlined(h(0xe53935), 4, 0.3);
      // Open-faced helmet with a plume: a dome down to the cheeks, the face left free.
      cairo_save(cr);
      // Cuts the helmet off at y = 272. The face opening reaches down to 314, past the outer
      // circle's 300, and under the even-odd rule the part outside the circle would be filled with
      // steel. Starting at -100 keeps the clip away from the top of the helmet.
      cairo_rectangle(cr, 0, -100, 300, 372);
      cairo_clip(cr);
      cairo_new_path(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      c.circle(150, 186, 114);
      c.ellipse(150, 222, 82, 92);
      c.fillOutlined(steel, 5, 0.3);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      // Ends the clip, which would otherwise limit the rest of the costume's drawing as well.
      cairo_restore(cr);
      c.smoothClosed({140, 76, 150, 30, 196, 10, 180, 50, 162, 78});
      c.fillOutlined(h(0xe53935), 4, 0.3);
      break;
    }
    case 4: {  // astronaut
      suit(c, h(0xf5f5f5), 604);
      c.roundRect(112, 330, 76, 56, 10);
      c.fillOutlined(h(0x90a4ae), 4, 0.3);
      for (int i = 0; i < 3; ++i) {
        c.circle(126 + i * 24, 358, 7);
        c.fill(i == 0 ? h(0xe53935) : i == 1 ? h(0xffd23f) : h(0x43a047));
      }
      for (int side = -1; side <= 1; side += 2) {
        c.roundRect(150 + side * 32 - 30, 566, 60, 20, 8);
        c.fillOutlined(h(0xff7043), 4, 0.3);
      }
      // The bowl is filled at 28 percent so the face shows through. The circle is then added
      // again, since the stroke for the rim needs a path of its own.
      c.circle(150, 190, 128);
      c.fill(h(0xb3e5fc, 0.28));
      c.circle(150, 190, 128);
      c.stroke(h(0xcfd8dc), 12);
      // A highlight from 207 to 261 degrees, which is the upper left with y growing downwards. At
      // radius 104 it stays inside the rim.
      cairo_arc(cr, 150, 190, 104, M_PI * 1.15, M_PI * 1.45);
      c.stroke(h(0xffffff, 0.8), 10);
      break;
    }
    case 5: {  // dinosaur onesie
      Rgb green = h(0x66bb6a);
      suit(c, green, 604);
      c.ellipse(150, 400, 46, 70);
      c.fillOutlined(h(0xfff59d), 4, 0.3);
      for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 116, 360 + i * 26);
        cairo_line_to(cr, 184, 360 + i * 26);
        c.stroke(h(0xf9a825), 3);
      }
      hoodAround(c, green);
      // Seven teeth from 198 to about 338 degrees along the upper edge of the hood's opening, on
      // an ellipse 2 larger than it. Adding pi turns each tip towards the face: for i = 3 the base
      // is near (147, 122) and the tip near y = 132. If the opening in hoodAround changes, these
      // radii must follow.
      for (int i = 0; i < 7; ++i) {
        double a = M_PI * (1.1 + i * 0.13);
        double x = 150 + 86 * std::cos(a), y = 204 + 82 * std::sin(a);
        c.polygon({x - 7, y, x + 7, y, x + 8 * std::cos(a + M_PI), y + 10 * std::sin(a + M_PI)});
        c.fill(kWhite);
      }
      break;
    }
    case 6: {  // bee
      Rgb yellow = h(0xffd23f);
      suit(c, yellow, 510, false);
      cairo_save(cr);
      // The torso outline from suit, used as a clip so that the stripes, which are plain
      // rectangles from x = 70 to 230, stop at its edge.
      c.smoothClosed({96, 296, 128, 286, 150, 298, 172, 286, 204, 296, 218, 380, 216, 470, 150, 478, 84, 470, 82, 380},
                     0.35);
      cairo_clip(cr);
      for (double y : {330.0, 390.0, 450.0}) {
        cairo_rectangle(cr, 70, y, 160, 26);
        c.fill(h(0x3e2723));
      }
      // Needed before the antennae: they lie at y = 30 to 100, far outside the torso clip, and
      // would not show.
      cairo_restore(cr);
      for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 150 + side * 30, 100);
        cairo_curve_to(cr, 150 + side * 36, 60, 150 + side * 54, 40, 150 + side * 66, 30);
        c.stroke(h(0x3e2723), 6);
        c.circle(150 + side * 66, 30, 12);
        c.fillOutlined(yellow, 4, 0.4);
      }
      // The band spans y = 94 to 112 and is drawn last to cover the feet of the antennae at y =
      // 100.
      c.roundRect(62, 94, 176, 18, 9);
      c.fillOutlined(h(0x3e2723), 3, 0.2);
      break;
    }
    case 7: {  // pirate
      suit(c, h(0xffffff), 604, true);
      cairo_save(cr);
      // The same torso outline as in suit, so the red stripes stay on the white shirt and off the
      // sleeves.
      c.smoothClosed({96, 296, 128, 286, 150, 298, 172, 286, 204, 296, 218, 380, 216, 470, 150, 478, 84, 470, 82, 380},
                     0.35);
      cairo_clip(cr);
      drawPattern(c, Pattern::StripesH, h(0xe53935), 60, 280, 180, 200, 24);
      cairo_restore(cr);
      // Repeats the leg shape that suit makes for bottomY 604, turning the white legs brown. Its
      // top at 440 also covers the lower end of the striped shirt.
      c.polygon({88, 440, 212, 440, 216, 604, 156, 604, 150, 486, 144, 604, 84, 604});
      c.fillOutlined(h(0x5d4037), 5, 0.3);
      // The two coat fronts mirror each other about x = 150 and leave the middle free, so the
      // striped shirt shows between them. The belt is drawn later and lies across both.
      c.polygon({84, 300, 124, 292, 118, 470, 82, 466});
      c.fillOutlined(h(0x3949ab), 4, 0.3);
      c.polygon({216, 300, 176, 292, 182, 470, 218, 466});
      c.fillOutlined(h(0x3949ab), 4, 0.3);
      c.roundRect(84, 436, 132, 20, 4);
      c.fillOutlined(h(0x212121), 4, 0.3);
      c.roundRect(138, 434, 24, 24, 4);
      c.fillOutlined(h(0xffd23f), 3, 0.3);
      // Bandana over the hair with a knot.
      c.smoothClosed({52, 170, 70, 104, 150, 76, 230, 104, 248, 170, 200, 140, 100, 140});
      c.fillOutlined(h(0xe53935), 5, 0.3);
      drawPattern(c, Pattern::None, {}, 0, 0, 0, 0);
      drawMotif(c, Motif::Skull, 150, 112, 34, kWhite);
      c.polygon({244, 160, 282, 150, 270, 188});
      c.fillOutlined(h(0xe53935), 4, 0.3);
      break;
    }
    case 8: {  // wizard
      Rgb purple = h(0x5e35b1);
      c.smoothClosed({100, 300, 200, 300, 236, 604, 150, 612, 64, 604}, 0.25);
      c.fillOutlined(purple, 5, 0.3);
      // Without legs, since the robe already reaches the ground; the call adds the sleeves and the
      // upper body on top of it.
      suit(c, purple, 0, true);
      drawPattern(c, Pattern::None, {}, 0, 0, 0, 0);
      // The remainder scatters the stars without random numbers, so the picture is the same on
      // each run: x becomes 96, 133, 170, 97, 134, 171 while y goes down from 360 to 560 in steps
      // of 40.
      for (int i = 0; i < 6; ++i) drawMotif(c, Motif::Star, 96 + (i * 37) % 110, 360 + i * 40, 26, h(0xffd23f));
      // The tip is at y = -70, above the top of the body frame. The thumbnail clip in
      // addWardrobeTasks begins at -120 and so leaves room for it.
      c.polygon({62, 124, 238, 124, 196, 60, 150, -70, 130, 40});
      c.fillOutlined(purple, 5, 0.3);
      c.roundRect(52, 112, 196, 28, 14);
      c.fillOutlined(h(0x7e57c2), 5, 0.3);
      drawMotif(c, Motif::Moon, 160, 40, 44, h(0xffd23f));
      break;
    }
    case 9: {  // lion
      Rgb gold = h(0xffb74d);
      suit(c, gold, 604);
      c.ellipse(150, 404, 44, 64);
      c.fillOutlined(h(0xffe0b2), 4, 0.3);
      // Only the ears are drawn here. The mane belongs behind the head and comes from
      // costumeBottom.
      for (int side = -1; side <= 1; side += 2) {
        c.circle(150 + side * 92, 110, 28);
        c.fillOutlined(gold, 5, 0.3);
        c.circle(150 + side * 92, 110, 14);
        c.fill(h(0xffe0b2));
      }
      break;
    }
    case 10: {  // fairy
      Rgb teal = h(0x4dd0e1);
      // The hem points alternate between about 523 and 540 to look like petals. suit follows so
      // that the bodice covers the waist.
      c.smoothClosed({104, 420, 196, 420, 236, 530, 200, 522, 176, 540, 150, 524, 124, 540, 100, 522, 64, 530}, 0.3);
      c.fillOutlined(teal, 5, 0.3);
      suit(c, teal, 0, false);
      drawPattern(c, Pattern::None, {}, 0, 0, 0, 0);
      // A wreath of seven flowers over the top of the head, from 198 to about 338 degrees on a
      // circle of radius 100. Even ones are white and odd ones pink, so both ends are white.
      for (int i = 0; i < 7; ++i) {
        double a = M_PI * (1.1 + i * 0.13);
        drawMotif(c, Motif::Flower, 150 + 100 * std::cos(a), 190 + 100 * std::sin(a), 34,
                  i % 2 ? h(0xff80ab) : h(0xffffff));
      }
      drawMotif(c, Motif::Star, 150, 380, 44, h(0xffffff));
      break;
    }
    default: break;
  }
}

// Draws the parts that lie behind the child, with the same numbering and coordinates as
// costumeTop. What falls within the body's outline gets covered, so the shapes reach out beyond it
// to be seen. An n without a case draws nothing.
void costumeBottom(const Canvas& c, int n) {
  cairo_t* cr = c.cr();
  auto h = [](uint32_t v, double a = 1.0) { return Rgb::hex(v, a); };
  switch (n) {
    case 1: cape(c, h(0xe53935), 580, 130); break;
    case 2: {  // a long veil-train behind the gown
      c.smoothClosed({110, 90, 190, 90, 260, 560, 150, 630, 40, 560}, 0.3);
      c.fillOutlined(h(0xfce4ec), 5, 0.15);
      break;
    }
    case 3: {  // shield behind the knight's side and a short cape
      cape(c, h(0x1565c0), 520, 110);
      c.smoothClosed({222, 320, 292, 320, 290, 420, 257, 460, 224, 420}, 0.3);
      c.fillOutlined(h(0xffd23f), 5, 0.3);
      // Both bars of the cross are put into one path and stroked together.
      cairo_move_to(cr, 257, 330);
      cairo_line_to(cr, 257, 446);
      cairo_move_to(cr, 228, 372);
      cairo_line_to(cr, 286, 372);
      c.stroke(h(0xe53935), 10);
      break;
    }
    case 4: {  // oxygen tanks
      for (int side = -1; side <= 1; side += 2) {
        // The tanks span x = 44 to 96 and 204 to 256. Their inner edges run behind the torso,
        // which is why they seem strapped to the back.
        c.roundRect(150 + side * 80 - 26, 290, 52, 170, 24);
        c.fillOutlined(h(0x90a4ae), 5, 0.3);
      }
      break;
    }
    case 5: {  // dino tail and back spikes
      c.smoothClosed({170, 440, 236, 470, 292, 540, 290, 560, 220, 520, 160, 500}, 0.4);
      c.fillOutlined(h(0x66bb6a), 5, 0.3);
      // Spikes 48 tall repeat every 60, leaving gaps of 12; the first begins at y = 110 and the
      // last ends at 458.
      for (int i = 0; i < 6; ++i) {
        double y = 110 + i * 60;
        c.polygon({220, y, 262, y + 24, 220, y + 48});
        c.fillOutlined(h(0xffa726), 4, 0.3);
      }
      break;
    }
    case 6: {  // bee wings and stinger
      for (int side = -1; side <= 1; side += 2) wing(c, h(0xe1f5fe).alpha(0.9), side, 1.0);
      c.polygon({150, 520, 170, 500, 130, 500});
      c.fillOutlined(h(0x3e2723), 4, 0.3);
      break;
    }
    case 7: {  // coat tails and a hat feather behind the head
      c.smoothClosed({100, 300, 200, 300, 230, 560, 150, 540, 70, 560}, 0.3);
      c.fillOutlined(h(0x3949ab), 5, 0.3);
      break;
    }
    case 8: {  // wizard cape with stars
      cape(c, h(0x283593), 610, 140);
      for (int i = 0; i < 5; ++i) drawMotif(c, Motif::Star, 40 + i * 55, 520 + (i % 2) * 40, 24, h(0xfff59d));
      break;
    }
    case 9: {  // lion mane and tail
      // Sixteen steps of 22.5 degrees close the ring without drawing one tuft twice. The disc
      // painted afterwards covers their inner parts, leaving a scalloped edge that stands out 38
      // beyond it at the sides (118 + 40 against 120).
      for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        c.circle(150 + 118 * std::cos(a), 190 + 112 * std::sin(a), 40);
        c.fillOutlined(h(0xe65100), 5, 0.3);
      }
      c.circle(150, 190, 120);
      c.fill(h(0xef6c00));
      // The tail is one curve stroked twice, 17 wide in a darker shade and then 12 wide, which
      // leaves a rim of 2.5. The two sets of points have to stay identical.
      cairo_move_to(cr, 190, 470);
      cairo_curve_to(cr, 260, 500, 280, 440, 270, 400);
      c.stroke(h(0xffb74d).darker(0.3), 17);
      cairo_move_to(cr, 190, 470);
      cairo_curve_to(cr, 260, 500, 280, 440, 270, 400);
      c.stroke(h(0xffb74d), 12);
      c.circle(270, 396, 16);
      c.fillOutlined(h(0xe65100), 4, 0.3);
      break;
    }
    case 10: {  // butterfly wings
      for (int side = -1; side <= 1; side += 2) {
        wing(c, h(0xff80ab), side, 1.1);
        // The 150.0 keeps these sums double. With a plain 150 they would be int, and C++ rejects a
        // non-constant int in a braced list of doubles as narrowing.
        c.smoothClosed({150.0 + side * 20, 380, 150.0 + side * 130, 420, 150.0 + side * 110, 500, 150.0 + side * 40, 460});
        c.fillOutlined(h(0xba68c8), 5, 0.3);
        c.circle(150 + side * 110, 300, 16);
        c.fill(h(0xffffff, 0.8));
      }
      break;
    }
    default: break;
  }
}

// The horizontal anchor fraction of the front picture, handed to anchorX in addWardrobeTasks.
// Costumes 2 and 3 differ slightly from the 0.42 of the others; the back pictures do not use this
// and take 0.45 throughout.
double costumeTopAnchor(int n) { return n == 2 ? 0.424 : n == 3 ? 0.41 : 0.42; }

// ---- stickers ----------------------------------------------------------------------------------

void sticker(const Canvas& c, int n) {
  // Stickers are drawn around (0, 0), not in the body frame, at about 50 to each side. The exact
  // size matters little, because the callers pass this drawing to renderFitted with a box to fit.
  cairo_t* cr = c.cr();
  auto h = [](uint32_t v, double a = 1.0) { return Rgb::hex(v, a); };
  switch (n) {
    case 1: drawMotif(c, Motif::Star, 0, 0, 90, h(0xffd23f)); break;
    case 2: drawMotif(c, Motif::Heart, 0, 0, 90, h(0xff4f7b)); break;
    case 3: drawMotif(c, Motif::Flower, 0, 0, 90, h(0xff80ab)); break;
    case 4:  // crown
      c.polygon({-44, 26, -44, -22, -22, 4, 0, -32, 22, 4, 44, -22, 44, 26});
      c.fillOutlined(h(0xffd23f), 5, 0.3);
      c.circle(0, 8, 7);
      c.fillOutlined(h(0xe53935), 3, 0.3);
      break;
    case 5:  // bow
      c.polygon({0, 0, -44, -26, -44, 26});
      c.fillOutlined(h(0xe040fb), 5, 0.3);
      c.polygon({0, 0, 44, -26, 44, 26});
      c.fillOutlined(h(0xe040fb), 5, 0.3);
      c.circle(0, 0, 11);
      c.fillOutlined(h(0xea80fc), 4, 0.3);
      break;
    case 6:  // round glasses
      for (int s = -1; s <= 1; s += 2) {
        c.circle(s * 26, 0, 20);
        c.fill(h(0xb3e5fc, 0.5));
        // The same circle again, because the fill used up the first one; the rim then lies over
        // the edge of the tinted lens.
        c.circle(s * 26, 0, 20);
        c.stroke(h(0x6d4c41), 7);
      }
      // The lenses end at x = -6 and 6, so a bridge from -7 to 7 reaches into both rims and leaves
      // no gap.
      cairo_move_to(cr, -7, -4);
      cairo_line_to(cr, 7, -4);
      c.stroke(h(0x6d4c41), 6);
      break;
    case 7:  // star sunglasses
      for (int s = -1; s <= 1; s += 2) {
        c.star(s * 27, 0, 26, 13, 5);
        c.fillOutlined(h(0xff4081), 5, 0.35);
      }
      break;
    case 8:  // balloon
      // The string starts at y = 26, just inside the balloon's lower end at 28, and is drawn first
      // so that the balloon hides the joint.
      cairo_move_to(cr, 0, 26);
      cairo_curve_to(cr, -10, 40, 10, 50, 0, 62);
      c.stroke(h(0x757575), 3);
      c.ellipse(0, -10, 32, 38);
      c.fillOutlined(h(0x29b6f6), 5, 0.3);
      c.ellipse(-11, -24, 7, 11);
      c.fill(h(0xffffff, 0.7));
      break;
    case 9:  // butterfly
      for (int s = -1; s <= 1; s += 2) {
        c.ellipse(s * 22, -14, 22, 20);
        c.fillOutlined(h(0xffa726), 4, 0.3);
        c.ellipse(s * 18, 16, 16, 14);
        c.fillOutlined(h(0xff7043), 4, 0.3);
      }
      c.roundRect(-5, -30, 10, 60, 5);
      c.fill(h(0x4e342e));
      break;
    case 10:  // medal
      c.polygon({-20, -46, -4, -46, 4, -10, -12, -10});
      c.fillOutlined(h(0x1e88e5), 3, 0.3);
      c.polygon({20, -46, 4, -46, -4, -10, 12, -10});
      c.fillOutlined(h(0xe53935), 3, 0.3);
      // The disc begins at y = -16 and so covers the lower ends of the crossed ribbons at -10.
      c.circle(0, 12, 28);
      c.fillOutlined(h(0xffc107), 5, 0.3);
      c.star(0, 12, 15, 7, 5);
      c.fill(h(0xfff8e1));
      break;
    case 11:  // rainbow
      for (int i = 0; i < 5; ++i) {
        static const uint32_t k[] = {0xe53935, 0xff9800, 0xffeb3b, 0x43a047, 0x1e88e5};
        // Radii 48, 39, 30, 21 and 12 with a stroke of 9 make the bands touch without gaps. From
        // pi to 2 pi is the upper half, since y grows downwards. The white puffs come afterwards
        // to cover the feet of the outer bands.
        cairo_arc(cr, 0, 22, 48 - i * 9, M_PI, 2 * M_PI);
        c.stroke(h(k[i]), 9);
      }
      c.circle(-40, 24, 13);
      c.circle(40, 24, 13);
      c.fill(kWhite);
      break;
    case 12: drawMotif(c, Motif::Moon, 0, 0, 90, h(0xfff176)); break;
    case 13: drawMotif(c, Motif::Sun, 0, 0, 96, h(0xffb300)); break;
    case 14:  // cloud
      c.smoothClosed({-46, 16, -40, -10, -16, -22, 6, -30, 30, -16, 46, 4, 36, 22}, 0.5);
      c.fillOutlined(h(0xe3f2fd), 5, 0.25);
      break;
    case 15:  // lollipop
      cairo_move_to(cr, 0, 10);
      cairo_line_to(cr, 0, 56);
      c.stroke(h(0xffffff), 8);
      c.circle(0, -10, 32);
      c.fillOutlined(h(0xff4081), 5, 0.3);
      // The swirl stops at 288 degrees, so the ring stays open.
      cairo_arc(cr, 0, -10, 20, 0, 1.6 * M_PI);
      c.stroke(h(0xffffff), 6);
      break;
    case 16:  // ice cream
      c.polygon({-22, 0, 22, 0, 0, 56});
      c.fillOutlined(h(0xffcc80), 5, 0.3);
      c.circle(0, -12, 26);
      c.fillOutlined(h(0xf8bbd0), 5, 0.3);
      c.circle(0, -40, 8);
      c.fillOutlined(h(0xe53935), 3, 0.3);
      break;
    case 17:  // cupcake
      c.polygon({-30, 0, 30, 0, 22, 40, -22, 40});
      c.fillOutlined(h(0x4fc3f7), 5, 0.3);
      c.smoothClosed({-38, 4, -30, -20, 0, -36, 30, -20, 38, 4});
      c.fillOutlined(h(0xfff3e0), 5, 0.25);
      for (int i = 0; i < 5; ++i) {
        // Sprinkles step 11 to the right from -24 and alternate between y = -16 in green and -8 in
        // red.
        c.roundRect(-24 + i * 11, -16 + (i % 2) * 8, 6, 3, 1.5);
        c.fill(i % 2 ? h(0xe53935) : h(0x43a047));
      }
      break;
    case 18:  // ladybug
      c.circle(0, -34, 14);
      c.fill(h(0x212121));
      c.circle(0, 0, 36);
      c.fillOutlined(h(0xe53935), 5, 0.35);
      cairo_move_to(cr, 0, -36);
      cairo_line_to(cr, 0, 36);
      c.stroke(h(0x212121), 4);
      for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row, giving spots at (-14, -10), (14, -10), (-14,
        // 14) and (14, 14).
        c.circle((i % 2 ? 14 : -14), -10 + (i / 2) * 24, 7);
        c.fill(h(0x212121));
      }
      break;
    case 19:  // fish
      c.polygon({28, 0, 50, -22, 50, 22});
      c.fillOutlined(h(0x26a69a), 5, 0.3);
      c.ellipse(-6, 0, 38, 26);
      c.fillOutlined(h(0x4db6ac), 5, 0.3);
      c.circle(-24, -6, 6);
      c.fill(kInk);
      break;
    case 20:  // apple
      c.smoothClosed({0, -26, 26, -32, 40, 0, 20, 38, 0, 30, -20, 38, -40, 0, -26, -32});
      c.fillOutlined(h(0x43a047), 5, 0.35);
      c.ellipse(12, -40, 14, 7);
      c.fillOutlined(h(0x7cb342), 3, 0.3);
      break;
    case 21:  // rocket
      c.smoothClosed({0, -50, 18, -20, 18, 26, -18, 26, -18, -20}, 0.4);
      c.fillOutlined(h(0xeceff1), 5, 0.3);
      c.circle(0, -10, 9);
      c.fillOutlined(h(0x29b6f6), 3, 0.3);
      c.polygon({-18, 6, -34, 34, -18, 26});
      c.fillOutlined(h(0xe53935), 4, 0.3);
      c.polygon({18, 6, 34, 34, 18, 26});
      c.fillOutlined(h(0xe53935), 4, 0.3);
      c.polygon({-10, 28, 10, 28, 0, 52});
      c.fillOutlined(h(0xffa000), 4, 0.3);
      break;
    case 22:  // car
      c.roundRect(-46, -6, 92, 30, 12);
      c.fillOutlined(h(0xffca28), 5, 0.3);
      c.roundRect(-26, -28, 52, 28, 10);
      c.fillOutlined(h(0xffca28), 5, 0.3);
      c.roundRect(-18, -22, 36, 16, 4);
      c.fill(h(0xb3e5fc));
      for (int s = -1; s <= 1; s += 2) {
        c.circle(s * 26, 26, 12);
        c.fillOutlined(h(0x424242), 4, 0.3);
      }
      break;
    case 23:  // music notes
      // The second note is the first moved 40 to the right and 8 up. The beam below joins the two
      // stem tops at (-11, -30) and (29, -38), so it has to change with these steps.
      for (int s = 0; s < 2; ++s) {
        c.ellipse(-24 + s * 40, 28 - s * 8, 14, 10);
        c.fill(h(0x7e57c2));
        cairo_move_to(cr, -11 + s * 40, 28 - s * 8);
        cairo_line_to(cr, -11 + s * 40, -30 - s * 8);
        c.stroke(h(0x7e57c2), 6);
      }
      cairo_move_to(cr, -11, -30);
      cairo_line_to(cr, 29, -38);
      c.stroke(h(0x7e57c2), 10);
      break;
    case 24: drawMotif(c, Motif::Lightning, 0, 0, 90, h(0xffeb3b)); break;
    case 25:  // leaf
      c.smoothClosed({0, -44, 30, -10, 16, 34, -16, 34, -30, -10}, 0.45);
      c.fillOutlined(h(0x8bc34a), 5, 0.35);
      cairo_move_to(cr, 0, -30);
      cairo_line_to(cr, 0, 44);
      c.stroke(h(0x558b2f), 4);
      break;
    case 26:  // bell
      c.smoothClosed({-36, 26, -24, -10, -16, -30, 16, -30, 24, -10, 36, 26}, 0.3);
      c.fillOutlined(h(0xffc107), 5, 0.3);
      c.circle(0, 32, 8);
      c.fillOutlined(h(0xff8f00), 3, 0.3);
      c.circle(0, -36, 7);
      c.stroke(h(0xff8f00), 4);
      break;
    case 27: drawMotif(c, Motif::Anchor, 0, 0, 90, h(0x1565c0)); break;
    case 28:  // diamond
      c.polygon({-34, -14, -18, -32, 18, -32, 34, -14, 0, 36});
      c.fillOutlined(h(0x80deea), 5, 0.35);
      cairo_move_to(cr, -34, -14);
      cairo_line_to(cr, 34, -14);
      // A second subpath in the same stroke: down from the upper edge to the tip at (0, 36) and
      // back up, which marks the middle facet.
      cairo_move_to(cr, -12, -14);
      cairo_line_to(cr, 0, 36);
      cairo_line_to(cr, 12, -14);
      c.stroke(h(0x4dd0e1), 3);
      break;
    case 29:  // paw print
      drawMotif(c, Motif::Paw, 0, 0, 90, h(0x8d6e63));
      break;
    default: break;
  }
}

// A template because each lambda has a type of its own; this way the drawing goes on to
// renderFitted without being wrapped. rel is relative to the output root.
template <typename F>
void thumb(Output& out, const std::string& rel, F draw) {
  // Thumbnails fit the picker box (120 x 115) with room to spare.
  renderFitted(out.path(rel), 100, 92, draw, 5);
}

}  // namespace

// Queues six independent tasks and draws nothing itself; the pictures are made when a task is run
// with an Output. dir is captured by value because the local string is gone by then.
void addWardrobeTasks(TaskList& tasks) {
  const std::string dir = "Images/15_DressupScene/";
  tasks.push_back([dir](Output& out) {
    auto looks = shirtLooks();
    for (size_t i = 0; i < looks.size(); ++i) {
      std::string n = dir + "Shirts/shirt_" + std::to_string(i + 1);
      ShirtLook s = looks[i];
      // One drawing serves both the worn picture and its thumbnail, so the two cannot drift apart.
      // The look is copied into the lambda.
      auto draw = [s](Canvas& c) { drawShirt(c, s); };
      // The anchor is the point by which the picture is placed, so it has to agree with whatever
      // positions the garment. The vertical fraction falls with the garment's place on the body:
      // 0.37 here, 0.17 for trousers and 0.03 for shoes.
      renderAnchored(out.path(n + ".png"), kBodyW, kBodyH, anchorX(0.5), anchorY(0.37), 1.0, draw);
      thumb(out, n + "_grid.png", draw);
    }
  });
  tasks.push_back([dir](Output& out) {
    auto looks = pantsLooks();
    for (size_t i = 0; i < looks.size(); ++i) {
      std::string n = dir + "Pents/pents_" + std::to_string(i + 1);
      PantsLook p = looks[i];
      auto draw = [p](Canvas& c) { drawPants(c, p); };
      renderAnchored(out.path(n + ".png"), kBodyW, kBodyH, anchorX(0.5), anchorY(0.17), 1.0, draw);
      thumb(out, n + "_grid.png", draw);
    }
  });
  tasks.push_back([dir](Output& out) {
    auto looks = shoeLooks();
    for (size_t i = 0; i < looks.size(); ++i) {
      std::string n = dir + "Shoes/shoes_" + std::to_string(i + 1);
      ShoeLook s = looks[i];
      auto draw = [s](Canvas& c) { drawShoes(c, s); };
      renderAnchored(out.path(n + ".png"), kBodyW, kBodyH, anchorX(0.5), anchorY(0.03), 1.0, draw);
      thumb(out, n + "_grid.png", draw);
    }
  });
  tasks.push_back([dir](Output& out) {
    // The count is written out and has to match the cases in costumeTop and costumeBottom; an
    // eleventh would fall into their default branches, with nothing drawn.
    for (int i = 1; i <= 10; ++i) {
      std::string n = dir + "Costumes/costumes_" + std::to_string(i);
      // Front and back are separate pictures so that the child can stand between them. Their
      // anchors differ, so each has to be placed by its own.
      renderAnchored(out.path(n + "_top.png"), kBodyW, kBodyH, anchorX(costumeTopAnchor(i)), anchorY(0.565), 1.0,
                     [i](Canvas& c) { costumeTop(c, i); });
      renderAnchored(out.path(n + "_bottom.png"), kBodyW, kBodyH, anchorX(0.45), anchorY(0.55), 1.0,
                     [i](Canvas& c) { costumeBottom(c, i); });
      // The thumbnail shows the costume on a faceless stand-in so it reads as an outfit.
      thumb(out, n + "_grid.png", [i](Canvas& c) {
        // Cuts the thumbnail off at y = 480, leaving out the legs and the hems so that the head
        // and chest can be shown larger. The other sides are wide enough for the wizard's hat at
        // -70 and for the butterfly wings, which reach from -35 to 335.
        cairo_rectangle(c.cr(), -40, -120, 380, 600);
        cairo_clip(c.cr());
        // The same layering as on the child: back part, then the head, then the front. Drawn in
        // another order, the head would cover the hoods and masks or vanish behind the mane.
        costumeBottom(c, i);
        c.circle(150, 190, 98);
        c.fillOutlined(Rgb::hex(0xfde3cf), 5, 0.25);
        costumeTop(c, i);
      });
    }
  });
  tasks.push_back([dir](Output& out) {
    // The count has to match the cases in sticker. Picture and thumbnail come from the same
    // drawing and differ in the box they are fitted to: 96 by 96 here, 100 by 92 in thumb.
    for (int i = 1; i <= 29; ++i) {
      std::string n = dir + "Adsons/adson_" + std::to_string(i);
      renderFitted(out.path(n + ".png"), 96, 96, [i](Canvas& c) { sticker(c, i); }, 4);
      thumb(out, n + "_grid.png", [i](Canvas& c) { sticker(c, i); });
    }
  });
  // The scales 1 / 0.38 and 1 / 0.35 cancel the shrinking when worn: 1 / 0.38 is about 2.63, and
  // 2.63 times 0.38 is 1 again. shirtGarment and pantsGarment in Stages.cpp use the same scales
  // and vertical anchors for their outlines, so a change has to be made in both places.
  tasks.push_back([](Output& out) {
    // Home-made garments: drawn large for the making stages, worn at 0.38 and 0.35.
    renderAnchored(out.path("Images/ShirtCutting/shirt/white.png"), kBodyW, kBodyH, anchorX(0.5), anchorY(0.37),
                   1.0 / 0.38, [](Canvas& c) { drawShirtTemplate(c); });
    // The anchor is at 0.505 across, not the 0.5 of the catalogue trousers, and matches the one in
    // pantsGarment.
    renderAnchored(out.path("Images/Pants/2-Cutting/Pants/white.png"), kBodyW, kBodyH, anchorX(0.505),
                   anchorY(0.17), 1.0 / 0.35, [](Canvas& c) { drawPantsTemplate(c); });
  });
}

}  // namespace assetgen
