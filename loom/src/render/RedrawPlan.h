#pragma once
// Which pixels of a frame are drawn, given where it changed: none, a few boxes, or all of them.

#include <cstdint>
#include <vector>

#include "loom/render/DamageMap.h"

namespace loom::render {

struct RedrawPlan {
    bool whole = false;
    std::vector<PixelBox> boxes;  // when not whole, each cleared and drawn again; none: nothing changed

    bool drawsNothing() const { return !whole && boxes.empty(); }
};

// Each box redraws every batch reaching into it, so past a few boxes or past about half the
// target one whole redraw costs less.
RedrawPlan planRedraw(const DamageMap& damage, int targetWidth, int targetHeight);

}  // namespace loom::render
