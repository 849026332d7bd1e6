#include "render/StillLayers.h"

#include <algorithm>
#include <cstdint>

namespace loom::render {

namespace {

// Worth a picture when the layers in it cover the screen this many times over: a copy costs
// about one screen of the cheapest fill.
constexpr double kLeastCover = 1.5;
// A picture already made is made again with more layers only for this much more cover.
constexpr double kLeastMoreCover = 0.25;
// Below the picture's top, this few quads may move, over this share of the screen (eyes that
// blink under the clothes); more, and the layers above them are left out of it.
constexpr std::size_t kMostMovingInside = 4;
constexpr double kMostMovingShare = 0.1;
// Past this share of the screen drawn again under the copy, the picture is made anew.
constexpr double kMostStaleShare = 0.2;
constexpr std::size_t kMaxStaleBoxes = 4;
// Frames of nothing to copy before its memory goes back.
constexpr int kFramesKeptUnused = 120;

std::int64_t coverOf(const FrameRecord& frame, std::size_t from, std::size_t to) {
    std::int64_t pixels = 0;
    for (std::size_t q = from; q < to; ++q) {
        pixels += frame.boundsOf(q).area();
    }
    return pixels;
}

}  // namespace

std::size_t StillLayers::plan(const FrameRecord& frame, const FrameRecord& previous, bool redrawsMuch,
                              bool canCopyLastFrame, int width, int height) {
    const std::int64_t screen = std::max<std::int64_t>(1, static_cast<std::int64_t>(width) * height);
    if (m_quads > 0 && !markStale(frame, width, height)) {
        m_quads = m_split = 0;
        m_stale.clear();
    }
    m_framesUnused = m_quads == 0 ? m_framesUnused + 1 : 0;
    if (m_framesUnused > kFramesKeptUnused && m_target.framebuffer() != 0) {
        m_target.release(true);
    }
    const StillRun run = stillBottom(frame, previous, screen);
    const std::size_t still = run.quads;
    // The last frame's pixels are these layers' picture for the price of a copy: worth taking
    // before anything is drawn over them (a hand-over's first frame, a burst of stars).
    m_takesLastFrame = canCopyLastFrame && run.unchanged && still == previous.quadCount();
    if (!redrawsMuch && !m_takesLastFrame) {
        return 0;
    }
    const auto screens = [&](std::size_t from, std::size_t to) {
        return static_cast<double>(coverOf(frame, from, to)) / static_cast<double>(screen);
    };
    if (still <= m_split || screens(0, still) < kLeastCover) {
        return 0;
    }
    if (m_split > 0 && screens(m_split, still) < kLeastMoreCover) {
        return 0;
    }
    m_framesUnused = 0;
    return still;
}

StillLayers::StillRun StillLayers::stillBottom(const FrameRecord& frame, const FrameRecord& previous,
                                              std::int64_t screen) {
    const std::size_t shared = std::min(frame.quadCount(), previous.quadCount());
    std::size_t moving = 0;
    std::int64_t movingPixels = 0;
    StillRun run;  // up to just above the last quad that stayed
    for (std::size_t q = 0; q < shared; ++q) {
        if (frame.sameQuad(q, previous, q)) {
            run = StillRun{q + 1, moving == 0};
            continue;
        }
        movingPixels += frame.boundsOf(q).area() + previous.boundsOf(q).area();
        if (++moving > kMostMovingInside ||
            static_cast<double>(movingPixels) > kMostMovingShare * static_cast<double>(screen)) {
            break;
        }
    }
    return run;
}

bool StillLayers::markStale(const FrameRecord& frame, int width, int height) {
    const std::size_t count = frame.quadCount();
    std::size_t bottom = 0;
    while (bottom < m_quads && bottom < count && frame.sameQuad(bottom, m_record, bottom)) {
        ++bottom;
    }
    // Above the first difference, the frame's quads that stand for the picture's end where the
    // most of the picture's top quads come again in order, a few quads shown or hidden apart.
    std::size_t split = 0;
    std::size_t fewestChanged = SIZE_MAX;
    std::size_t top = 0;
    const std::size_t lowest = std::max(bottom, m_quads > kMostMovingInside ? m_quads - kMostMovingInside : 0);
    const std::size_t highest = std::min(count, m_quads + kMostMovingInside);
    for (std::size_t candidate = lowest; candidate <= highest; ++candidate) {
        const std::size_t same = sameFromTheTop(frame, candidate, bottom);
        const std::size_t changed = (candidate - bottom - same) + (m_quads - bottom - same);
        if (changed < fewestChanged || (changed == fewestChanged && candidate == m_quads)) {
            fewestChanged = changed;
            split = candidate;
            top = same;
        }
    }
    if (fewestChanged == SIZE_MAX) {
        return false;
    }
    m_staleMap.reset(width, height);
    for (std::size_t q = bottom; q + top < split; ++q) {
        m_staleMap.add(frame.boundsOf(q));
    }
    for (std::size_t q = bottom; q + top < m_quads; ++q) {
        m_staleMap.add(m_record.boundsOf(q));
    }
    m_split = split;
    m_stale = m_staleMap.boxes(kMaxStaleBoxes);
    std::int64_t stalePixels = 0;
    for (const PixelBox& box : m_stale) {
        stalePixels += box.area();
    }
    return static_cast<double>(stalePixels) <= kMostStaleShare * static_cast<double>(width) * height;
}

std::size_t StillLayers::sameFromTheTop(const FrameRecord& frame, std::size_t split, std::size_t bottom) const {
    std::size_t same = 0;
    while (split - same > bottom && m_quads - same > bottom &&
           frame.sameQuad(split - 1 - same, m_record, m_quads - 1 - same)) {
        ++same;
    }
    return same;
}

void StillLayers::built(const FrameRecord& frame, std::size_t quads) {
    m_record.assignFirst(frame, quads);
    m_quads = m_split = quads;
    m_stale.clear();
}

void StillLayers::forget() {
    m_quads = m_split = 0;
    m_stale.clear();
    ++m_framesUnused;
}

bool StillLayers::ensureTarget(int width, int height) {
    if (m_target.framebuffer() != 0 && m_target.width() == width && m_target.height() == height) {
        return true;
    }
    return m_target.create(width, height, true);
}

void StillLayers::release(bool contextAlive) {
    m_target.release(contextAlive);
    m_record = FrameRecord{};
    m_quads = m_split = 0;
    m_stale.clear();
    m_framesUnused = 0;
}

}  // namespace loom::render
