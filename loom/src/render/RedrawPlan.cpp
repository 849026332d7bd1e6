#include "render/RedrawPlan.h"

namespace loom::render {

namespace {

// Each box redraws every batch reaching into it: a few boxes keep the draw calls few.
constexpr std::size_t kMaxRedrawBoxes = 8;
// Past this share of the screen, one whole redraw costs less than clearing and drawing box by
// box. A single box costs no more than its share of a whole frame, so it is kept up to nearly
// all of the screen.
constexpr double kMostRedrawnInBoxes = 0.5;
constexpr double kMostRedrawnInOneBox = 0.9;

}  // namespace

RedrawPlan planRedraw(const DamageMap& damage, int targetWidth, int targetHeight) {
    RedrawPlan plan;
    if (damage.isEmpty()) {
        return plan;
    }
    if (!damage.isAll()) {
        plan.boxes = damage.boxes(kMaxRedrawBoxes);
    }
    std::int64_t boxedPixels = 0;
    for (const PixelBox& box : plan.boxes) {
        boxedPixels += box.area();
    }
    const std::int64_t screenPixels = static_cast<std::int64_t>(targetWidth) * targetHeight;
    const double most = plan.boxes.size() == 1 ? kMostRedrawnInOneBox : kMostRedrawnInBoxes;
    if (damage.isAll() || static_cast<double>(boxedPixels) > most * static_cast<double>(screenPixels)) {
        plan.whole = true;
        plan.boxes.clear();
    }
    return plan;
}

}  // namespace loom::render
