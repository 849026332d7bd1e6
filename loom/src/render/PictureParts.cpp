#include "render/PictureParts.h"

#include <algorithm>
#include <cmath>

#include "loom/platform/Texture2D.h"

namespace loom::render {

namespace {

// A see-through picture drawn box by box costs a draw call a box: past this many boxes it is
// drawn whole.
constexpr std::size_t kMaxParts = 12;
// Roughly what a draw call costs, in pixels filled: small pictures (buttons) are not worth
// splitting.
constexpr std::int64_t kPixelsPerDraw = 4 * 1024;


// One axis of a quad drawn along the axes, split among blocks of `step` cells of its picture's
// grid.
struct BlockAxis {
    float pixelFrom, pixelTo;  // the quad's edges
    float texelFrom, texelTo;  // the texel coordinates there
    int cells;                 // of the picture's grid
    int low, high;             // the pixels the quad may touch, high outside
    int firstCell = 0;
    int step = 1;
    std::vector<int> edges;  // pixel edges between its blocks, in the order of the blocks

    // The pixel whose centre maps into a block is that block's. A pixel put one way or the
    // other by rounding still samples within reach of its block, which is all a clear cell
    // promises.
    bool split(int cellsPerBlock) {
        step = cellsPerBlock;
        const float pixelSpan = pixelTo - pixelFrom;
        const float texelSpan = texelTo - texelFrom;
        if (std::fabs(pixelSpan) < 1.0f || texelSpan == 0.0f) {
            return false;
        }
        const float block = static_cast<float>(Texture2D::kClearCell * step);
        const float lowTexel = std::min(texelFrom, texelTo);
        const float highTexel = std::max(texelFrom, texelTo);
        const int blocks = (cells + step - 1) / step;
        const int first = std::clamp(static_cast<int>(std::floor(lowTexel / block)), 0, blocks - 1);
        const int last = std::clamp(static_cast<int>(std::ceil(highTexel / block)) - 1, first, blocks - 1);
        firstCell = first * step;
        const bool rising = (pixelSpan > 0.0f) == (texelSpan > 0.0f);
        edges.clear();
        edges.push_back(rising ? low : high);
        for (int b = first + 1; b <= last; ++b) {
            const float at = pixelFrom + (static_cast<float>(b) * block - texelFrom) * pixelSpan / texelSpan;
            edges.push_back(std::clamp(static_cast<int>(std::ceil(at - 0.5f)), low, high));
        }
        edges.push_back(rising ? high : low);
        return true;
    }
    // The grid cells of block i.
    int cellFrom(int i) const { return firstCell + i * step; }
    int cellTo(int i) const { return std::min(cells, cellFrom(i) + step); }
};

bool blockIsClear(const Texture2D& picture, const BlockAxis& across, const BlockAxis& up, int i, int j) {
    for (int r = up.cellFrom(j); r < up.cellTo(j); ++r) {
        for (int c = across.cellFrom(i); c < across.cellTo(i); ++c) {
            if (!picture.isCellClear(c, r)) {
                return false;
            }
        }
    }
    return true;
}

// The pixels inside `inside` that the boxes from `first` on leave out, net of their draw calls:
// each box past the first costs about as much as filling kPixelsPerDraw pixels.
std::int64_t pixelsSaved(const std::vector<PixelBox>& parts, std::size_t first, const PixelBox& inside) {
    std::int64_t drawn = 0;
    for (std::size_t k = first; k < parts.size(); ++k) {
        drawn += parts[k].intersection(inside).area();
    }
    return inside.area() - drawn - kPixelsPerDraw * static_cast<std::int64_t>(parts.size() - first - 1);
}

// Finer blocks leave more out but take more boxes; the size that saves most is kept.
Showing partsOfBestBlockSize(BlockAxis& across, BlockAxis& up, const Texture2D& picture, const PixelBox& inside,
                             std::vector<PixelBox>& parts) {
    const std::size_t first = parts.size();
    std::vector<PixelBox> best;
    std::int64_t bestGain = 0;
    for (int step = 1; step <= 4; step *= 2) {
        parts.resize(first);
        if (!across.split(step) || !up.split(step)) {
            return Showing::Everywhere;
        }
        const bool anyClear = addBoxesOfMarkedCells(
            across.edges, up.edges, [&](int i, int j) { return !blockIsClear(picture, across, up, i, j); }, kMaxParts,
            parts);
        const std::size_t count = parts.size() - first;
        if (count == 0) {
            return Showing::Nowhere;
        }
        if (!anyClear) {
            break;  // nothing to leave out at this size of block, nor at any coarser one
        }
        if (count > kMaxParts) {
            continue;
        }
        const std::int64_t gain = pixelsSaved(parts, first, inside);
        if (gain > bestGain) {
            bestGain = gain;
            best.assign(parts.begin() + static_cast<std::ptrdiff_t>(first), parts.end());
        }
    }
    parts.resize(first);
    if (best.empty()) {
        return Showing::Everywhere;
    }
    parts.insert(parts.end(), best.begin(), best.end());
    return Showing::InParts;
}

}  // namespace

bool edgesAlongTheAxes(const Point (&corners)[4]) {
    // Far below what a filter's weights resolve (1/256 of a texel or a pixel).
    constexpr float kSlack = 1.0f / 1024.0f;
    auto same = [](float a, float b) { return std::fabs(a - b) <= kSlack; };
    return same(corners[0].y, corners[1].y) && same(corners[2].y, corners[3].y) && same(corners[0].x, corners[2].x) &&
           same(corners[1].x, corners[3].x);
}

Showing whereItShows(const Point (&pixels)[4], const Point (&uv)[4], const Texture2D& picture, const PixelBox& bounds,
                     const PixelBox& target, std::vector<PixelBox>& parts) {
    const int columns = picture.clearGridColumns();
    const int rows = picture.clearGridRows();
    if (columns == 0 || bounds.isEmpty()) {
        return Showing::Everywhere;
    }
    // Only a quad along the axes, with its picture along them too (mirrored is fine), maps
    // each pixel column to one texel column and each pixel row to one texel row.
    const float w = static_cast<float>(picture.getPixelWidth());
    const float h = static_cast<float>(picture.getPixelHeight());
    const Point texels[4] = {Point(uv[0].x * w, uv[0].y * h), Point(uv[1].x * w, uv[1].y * h),
                             Point(uv[2].x * w, uv[2].y * h), Point(uv[3].x * w, uv[3].y * h)};
    if (!edgesAlongTheAxes(pixels) || !edgesAlongTheAxes(texels)) {
        return Showing::Everywhere;
    }
    BlockAxis across{pixels[0].x, pixels[1].x, texels[0].x, texels[1].x, columns, bounds.x0, bounds.x1, 0, 1, {}};
    BlockAxis up{pixels[0].y, pixels[2].y, texels[0].y, texels[2].y, rows, bounds.y0, bounds.y1, 0, 1, {}};
    return partsOfBestBlockSize(across, up, picture, bounds.intersection(target), parts);
}

}  // namespace loom::render
