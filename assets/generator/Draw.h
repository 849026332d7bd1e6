// Helpers shared by the picture modules: fitting a drawing into a thumbnail and small motifs.
#pragma once

#include <functional>
#include <string>

#include "Canvas.h"

namespace assetgen {

// Draws `draw` (in its own coordinates) scaled to fit a w x h picture with a margin, centred.
void renderFitted(const std::string& path, int w, int h, const std::function<void(Canvas&)>& draw, int margin = 6);

// Small emblems printed on garments and stickers, centred at (x, y) with size s.
enum class Motif { Star, Heart, Flower, Sun, Lightning, Paw, Moon, Smiley, Anchor, Skull };
void drawMotif(const Canvas& c, Motif m, double x, double y, double s, const Rgb& color);

// Fills the clip region with a repeating pattern.
enum class Pattern { None, StripesH, StripesV, Dots, Check, Zigzag, Hearts, Stars, Flowers };
void drawPattern(const Canvas& c, Pattern p, const Rgb& color, double x, double y, double w, double h,
                 double spacing = 28);

}  // namespace assetgen
