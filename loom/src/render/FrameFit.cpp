/*
 * Fits a frame into a window at one scale for both axes, centred with bars on the sides left over,
 * and maps points between the two. The constructor works out the picture's rectangle once and the
 * other methods only read it. An empty frame or window leaves the rectangle unset, and points then
 * map to Point().
 */
#include "loom/render/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace loom {

FrameFit::FrameFit(PixelSize frame, PixelSize window) : m_frame(frame) {
    if (frame.isEmpty() || window.isEmpty()) {
        return;
    }
    // The smaller ratio makes both sides fit: a 1000x500 frame in an 800x600 window takes min(0.8,
    // 1.2) = 0.8, giving 800x400 with 100 pixels above and below.
    const double scale = std::min(static_cast<double>(window.width) / frame.width,
                                  static_cast<double>(window.height) / frame.height);
    // Whole pixels, so the picture's edges are sharp and the two bars differ by one at most.
    m_width = std::clamp(static_cast<int>(std::lround(frame.width * scale)), 1, window.width);
    // At least 1, even for a very thin frame, as toFrame() divides by it.
    m_height = std::clamp(static_cast<int>(std::lround(frame.height * scale)), 1, window.height);
    m_left = (window.width - m_width) / 2;
    m_top = (window.height - m_height) / 2;
}

// The right and bottom edges are outside, as for pixel boxes.
bool FrameFit::covers(Point windowPixel) const {
    return !isEmpty() && windowPixel.x >= static_cast<float>(m_left) &&
           windowPixel.x < static_cast<float>(m_left + m_width) && windowPixel.y >= static_cast<float>(m_top) &&
           windowPixel.y < static_cast<float>(m_top + m_height);
}

Point FrameFit::toFrame(Point windowPixel) const {
    if (isEmpty()) {
        return Point();
    }
    const auto frameWidth = static_cast<float>(m_frame.width);
    const auto frameHeight = static_cast<float>(m_frame.height);
    const float x = (windowPixel.x - static_cast<float>(m_left)) * frameWidth / static_cast<float>(m_width);
    const float y = (windowPixel.y - static_cast<float>(m_top)) * frameHeight / static_cast<float>(m_height);
    // A point on a bar lands on the nearest edge of the frame; ask covers() first to tell such
    // points apart.
    return Point(std::clamp(x, 0.0f, frameWidth), std::clamp(y, 0.0f, frameHeight));
}

Point FrameFit::toWindow(Point framePixel) const {
    if (isEmpty()) {
        return Point();
    }
    return Point(static_cast<float>(m_left) + framePixel.x * static_cast<float>(m_width) / static_cast<float>(m_frame.width),
                 static_cast<float>(m_top) + framePixel.y * static_cast<float>(m_height) / static_cast<float>(m_frame.height));
}

PixelSize firstWindowSize(PixelSize frame, PixelSize area) {
    // A frame that fits is not enlarged, and an empty area sets no bound.
    if (area.isEmpty() || (frame.width <= area.width && frame.height <= area.height)) {
        return frame;
    }
    const FrameFit fit(frame, area);
    return PixelSize{fit.width(), fit.height()};
}

}  // namespace loom
