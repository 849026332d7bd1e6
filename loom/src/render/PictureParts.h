#pragma once
// Where a quad of a see-through picture can change any pixel. Transparent black adds nothing in
// either blend mode, whatever the tint, so a quad need not be drawn where its picture shows
// nothing: it can be drawn once in each of a few boxes instead, with the same pixels.

#include <vector>

#include "loom/base/Geometry.h"
#include "loom/render/DamageMap.h"

namespace loom {
class Texture2D;
}

namespace loom::render {

// Whether a quad's corners (bottom-left, bottom-right, top-left, top-right; pixels or texels)
// have its edges along the axes: no rotation, no shear.
bool edgesAlongTheAxes(const Point (&corners)[4]);

enum class Showing { Nowhere, Everywhere, InParts };

// For a quad of `picture` (corners in target pixels, bottom-left, bottom-right, top-left,
// top-right; its pixels within `bounds`, the target `target`): nowhere, everywhere as far as
// anyone can cheaply tell, or in parts, appended to `parts` (boxes that never overlap and hold
// every pixel it could change). Only a quad along the axes, its picture along them too, with a
// grid of clear cells (Texture2D::isCellClear) is ever drawn in parts; the block size (one, two
// or four cells) that leaves out the most pixels net of the draw calls is chosen.
Showing whereItShows(const Point (&pixels)[4], const Point (&uv)[4], const Texture2D& picture, const PixelBox& bounds,
                     const PixelBox& target, std::vector<PixelBox>& parts);

}  // namespace loom::render
