// The round, friendly buttons and the glyphs on them, shared by every screen.
#pragma once

#include <functional>
#include <string>

#include "Canvas.h"

namespace assetgen {

enum class Glyph {
  Camera, Menu, Home, SoundOn, SoundOff, Replay, Next, Back, Play, MoreFun, Star, Gift, Share, NextKid,
  Check, Cross, Up, Down, Scissors, Chalk, Shirt, Pants, Shoe, Crown, Sticker
};

// Draws a glyph in white (with a soft dark edge) centred at (x, y), fitting a box of size s.
void drawGlyph(const Canvas& c, Glyph g, double x, double y, double s, const Rgb& ink = Rgb::hex(0xffffff));
// A round button: coloured disc, white ring, a light top shine and the glyph.
void roundButton(const std::string& path, int size, const Rgb& color, Glyph g, int margin = 3);
// A rounded-rectangle button (wide pill) with a glyph.
void pillButton(const std::string& path, int w, int h, const Rgb& color, Glyph g);

}  // namespace assetgen
