// Garment shapes in the body frame (see Body.h), shared by the catalogue and the making stages.
#pragma once

#include <vector>

#include "Canvas.h"
#include "Draw.h"

namespace assetgen {

// A garment's cut (its style) and how one catalogue garment looks in it: colours, pattern, motif.
enum class ShirtStyle { Tee, LongSleeve, Tank, Polo, Hoodie, Button, Raglan, Sweater };
struct ShirtLook {
  ShirtStyle style;
  Rgb base;
  Pattern pattern = Pattern::None;
  Rgb patternColor = {};
  bool motif = false;
  Motif motifKind = Motif::Star;
  Rgb motifColor = {};
  Rgb accent = {};  // sleeves of a raglan, collar, cuffs
};

enum class PantsStyle { Long, Shorts, Skirt, Jeans, Cargo, Track, Bermuda, Leggings, Rolled };
struct PantsLook {
  PantsStyle style;
  Rgb base;
  Pattern pattern = Pattern::None;
  Rgb patternColor = {};
  Rgb accent = {};
  bool kneePatches = false;
};

void drawShirt(const Canvas& c, const ShirtLook& s);
void drawPants(const Canvas& c, const PantsLook& p);
// The white templates that take the cloth colour as a tint: light grey shading on white.
void drawShirtTemplate(const Canvas& c);
void drawPantsTemplate(const Canvas& c);
// The outlines of those two templates in the body frame (x0, y0, x1, y1, ...): the making
// stations draw their chalk lines, pieces and stitches along them.
std::vector<double> shirtTemplateOutline();
std::vector<double> pantsTemplateOutline();

}  // namespace assetgen
