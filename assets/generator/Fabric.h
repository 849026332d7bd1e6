// How cloth looks in every picture that shows fabric: one cloth shape from the selection to the
// cutting, and the light values (weave, soft folds, stitched hem) that the sprite tint turns into
// cloth of any colour. Everything here draws in greys and white only, so a tint keeps its hue.
#pragma once

#include <vector>

#include "Canvas.h"

namespace assetgen {

// The cloth as the stations lay it: 640 x 500 pixels, y down (the cutting station's holder).
constexpr double kClothFrameW = 640, kClothFrameH = 500;

// The one outline of the cloth, gently uneven as cloth lies, a little inside its frame so every
// garment template laid on it keeps a border of cloth all round. `inset` moves it inwards.
void clothPath(const Canvas& c, double inset = 0);

// The smooth, ironed cloth in white: weave, the soft drape of its folds, a stitched hem and its
// outline. The cloth pictures and every piece the scissors cut from it are drawn from this, so
// the pieces put together are that cloth. Without `woven` it has no weave, for a picture the
// stations never show, where the weave would only weigh on the file.
void drawCloth(const Canvas& c, bool woven = true);
// The creases the iron takes out, over any colour: the overlay the ironing fades.
void drawClothCreases(const Canvas& c);

// A plain weave over the current clip, in device pixels, so threads look the same size in
// every fabric picture whatever scale it is drawn at. `strength` 1 is the cloth's own.
void drawWeave(const Canvas& c, double strength = 1.0);
// Light from the top left over the current clip: a shade darker towards the bottom right.
void drawDrape(const Canvas& c, double x0, double y0, double x1, double y1);
// A soft fold along (x0, y0)-(x1, y1): shadow on one side, a faint light on the other.
void drawFold(const Canvas& c, double x0, double y0, double x1, double y1, double width, double depth);
// The rim of the current path shaded inwards, as cloth rolls at its edge (stroke clipped to it).
void drawEdgeRoll(const Canvas& c, double width);
// Running stitches along the current path, in the cloth's own shade (a tint makes them a darker
// thread of the cloth's colour), with a light edge so they read as raised.
void drawHemStitches(const Canvas& c, double width = 3.5, double on = 9, double off = 6);

}  // namespace assetgen
