#pragma once
// Turns the window's SDL events into what the host and the director understand: the mouse as
// touch 0 in pixels (origin top left), Escape as the back key, F1 as the menu key, focus as
// the host's background and foreground calls.

#include <functional>

#include "loom/base/Geometry.h"
#include "loom/director/Director.h"

namespace desktop {

struct WindowEventSink {
    std::function<void(loom::Point pixels)> touchBegin;
    std::function<void(loom::Point pixels)> touchMove;
    std::function<void(loom::Point pixels)> touchEnd;
    std::function<void(loom::KeyCode key)> key;
    std::function<void()> focusLost;
    std::function<void()> focusGained;
    std::function<void()> closed;
};

class WindowEvents {
public:
    // Handles every pending event. Without `withInput` only the close reaches the sink, so
    // nobody's mouse disturbs a scripted run.
    void pump(const WindowEventSink& sink, bool withInput);

private:
    bool m_mouseDown = false;
};

// Sleeps what is left of a 1/60 s frame begun at `frameStartTicks` (SDL performance counter).
void paceFrame(unsigned long long frameStartTicks);
unsigned long long frameTicksNow();

}  // namespace desktop
