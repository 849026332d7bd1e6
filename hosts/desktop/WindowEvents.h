#pragma once
// Turns the window's SDL events into what the host and the director understand: the mouse as
// touch 0 in frame pixels (origin top left), Escape as the back key, F1 as the menu key, F11
// as full screen and back, focus as the host's background and foreground calls.
//
// The window may have any size; the frame shows in it scaled to fit (loom::FrameFit), and the
// pointer goes back through the same fit, so a click reaches the game point drawn under it. A
// press on a bar beside the picture is no touch; a drag that leaves the picture follows its edge.

#include <functional>

#include "loom/base/Geometry.h"
#include "loom/director/Director.h"
#include "loom/render/FrameFit.h"

namespace desktop {

struct WindowEventSink {
    std::function<void(loom::Point pixels)> touchBegin;
    std::function<void(loom::Point pixels)> touchMove;
    std::function<void(loom::Point pixels)> touchEnd;
    std::function<void(loom::KeyCode key)> key;
    std::function<void()> toggleFullScreen;
    std::function<void()> focusLost;
    std::function<void()> focusGained;
    std::function<void()> closed;
};

// A window's size as events count it, and its drawable size in pixels (larger on high-density
// displays). False when the window is unknown.
using WindowGeometry = std::function<bool(unsigned windowId, loom::PixelSize& window, loom::PixelSize& drawable)>;

class WindowEvents {
public:
    // Asks SDL for the geometry of the window an event came from.
    WindowEvents();
    explicit WindowEvents(WindowGeometry geometry) : m_geometry(std::move(geometry)) {}

    // The size the game draws at; until it is set, pointer positions pass through unchanged.
    void setFrameSize(loom::PixelSize frame) { m_frame = frame; }

    // Handles every pending event. Without `withInput` only the close reaches the sink, so
    // nobody's mouse disturbs a scripted run.
    void pump(const WindowEventSink& sink, bool withInput);

private:
    // The frame pixel under an event's window position; false on a bar when `onPictureOnly`.
    bool toFrame(unsigned windowId, int x, int y, bool onPictureOnly, loom::Point& out) const;

    WindowGeometry m_geometry;
    loom::PixelSize m_frame;
    bool m_mouseDown = false;
    loom::Point m_lastTouch;
};

// Sleeps what is left of a 1/60 s frame begun at `frameStartTicks` (SDL performance counter).
void paceFrame(unsigned long long frameStartTicks);
unsigned long long frameTicksNow();

}  // namespace desktop
