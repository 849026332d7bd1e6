#pragma once
// How a frame of fixed size shows in a window of any size: scaled uniformly to the largest
// size that fits, centred, the spare area left as bars. The game keeps its frame size whatever
// the window does; drawing and pointer input both go through one FrameFit so a click lands on
// the game point drawn under it. All sizes in pixels, origin top left.

#include "loom/base/Geometry.h"

namespace loom {

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize& o) const { return width == o.width && height == o.height; }
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
};

class FrameFit {
public:
    FrameFit() = default;
    FrameFit(PixelSize frame, PixelSize window);

    // The frame's picture in the window; zero width and height when either size is empty.
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isEmpty() const { return m_width <= 0 || m_height <= 0; }

    // Whether a window pixel falls on the picture rather than on a bar.
    bool covers(Point windowPixel) const;
    // The frame pixel drawn under a window pixel; from a bar, the nearest point of the frame's edge.
    Point toFrame(Point windowPixel) const;
    // Where a frame pixel is drawn in the window.
    Point toWindow(Point framePixel) const;

private:
    PixelSize m_frame;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
};

// The size of a first window for the frame in an area of the screen: the frame's own size when
// it fits, else the largest size of its proportions that does. An empty area leaves the frame's.
PixelSize firstWindowSize(PixelSize frame, PixelSize area);

}  // namespace loom
