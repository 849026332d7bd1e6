/*
 * Drains SDL's event queue into the callbacks of a WindowEventSink, and paces the frame loop.
 * pump() follows one left-button press at a time: a press that toFrame() accepts sets m_mouseDown,
 * and moves and the release count only while it is set. toFrame() goes from window coordinates to
 * drawable pixels and then through the frame's fit, with sizes from a replaceable geometry
 * function.
 */
#include "WindowEvents.h"

#include <SDL.h>

namespace desktop {

namespace {

bool sdlWindowGeometry(unsigned windowId, loom::PixelSize& size, loom::PixelSize& drawable) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) {
        return false;
    }
    SDL_GetWindowSize(window, &size.width, &size.height);
    SDL_GL_GetDrawableSize(window, &drawable.width, &drawable.height);
    return true;
}

// A sink may leave callbacks unset; calling an empty std::function would throw.
void call(const std::function<void()>& f) {
    if (f) {
        f();
    }
}

}  // namespace

WindowEvents::WindowEvents() : m_geometry(sdlWindowGeometry) {}

bool WindowEvents::toFrame(unsigned windowId, int x, int y, bool onPictureOnly, loom::Point& out) const {
    loom::Point pixels(static_cast<float>(x), static_cast<float>(y));
    loom::PixelSize size;
    loom::PixelSize drawable;
    // With no geometry or no frame size there is nothing to map through, so the position is
    // accepted as it is, even with `onPictureOnly`.
    if (!m_geometry || !m_geometry(windowId, size, drawable) || m_frame.isEmpty()) {
        out = pixels;
        return true;
    }
    // Window coordinates into drawable pixels (they differ on high-density displays).
    if (!size.isEmpty() && !drawable.isEmpty()) {
        // In an 800 by 600 window with 1600 by 1200 drawable pixels, (100, 50) becomes (200, 100).
        pixels = loom::Point(pixels.x * static_cast<float>(drawable.width) / static_cast<float>(size.width),
                             pixels.y * static_cast<float>(drawable.height) / static_cast<float>(size.height));
    } else {
        // If either size is empty no scale can be formed, so the position stays in window
        // coordinates and the fit is made for the window size.
        drawable = size;
    }
    const loom::FrameFit fit(m_frame, drawable);
    if (fit.isEmpty() || (onPictureOnly && !fit.covers(pixels))) {
        return false;
    }
    out = fit.toFrame(pixels);
    return true;
}

void WindowEvents::pump(const WindowEventSink& sink, bool withInput) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            // SDL also sends SDL_QUIT when the last window closes, so one click can call `closed`
            // twice.
            call(sink.closed);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                call(sink.closed);
            } else if (withInput && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                call(sink.focusLost);
            } else if (withInput && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                call(sink.focusGained);
            }
            break;
        case SDL_MOUSEBUTTONDOWN: {
            loom::Point at;
            // A press refused here leaves m_mouseDown false, so the moves and the release that
            // follow it are ignored too.
            if (withInput && event.button.button == SDL_BUTTON_LEFT && !m_mouseDown && sink.touchBegin &&
                toFrame(event.button.windowID, event.button.x, event.button.y, true, at)) {
                m_mouseDown = true;
                m_lastTouch = at;
                sink.touchBegin(at);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            loom::Point at;
            // The touch began on the picture, so the bars no longer stop it; only an empty fit
            // does.
            if (withInput && m_mouseDown && sink.touchMove &&
                toFrame(event.motion.windowID, event.motion.x, event.motion.y, false, at)) {
                m_lastTouch = at;
                sink.touchMove(at);
            }
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            loom::Point at;
            if (withInput && event.button.button == SDL_BUTTON_LEFT && m_mouseDown && sink.touchEnd) {
                m_mouseDown = false;
                // A finger always lifts: where it last was if the window has shrunk to nothing.
                if (!toFrame(event.button.windowID, event.button.x, event.button.y, false, at)) {
                    at = m_lastTouch;
                }
                sink.touchEnd(at);
            }
            break;
        }
        case SDL_KEYDOWN:
            // Repeats are dropped, so holding Escape gives one Back.
            if (!withInput || event.key.repeat != 0) {
                break;
            }
            if (event.key.keysym.sym == SDLK_ESCAPE && sink.key) {
                sink.key(loom::KeyCode::Back);
            } else if (event.key.keysym.sym == SDLK_F1 && sink.key) {
                sink.key(loom::KeyCode::Menu);
            } else if (event.key.keysym.sym == SDLK_F11) {
                call(sink.toggleFullScreen);
            }
            break;
        default:
            break;
        }
    }
}

unsigned long long frameTicksNow() { return SDL_GetPerformanceCounter(); }

void paceFrame(unsigned long long frameStartTicks) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double elapsedMs = static_cast<double>(SDL_GetPerformanceCounter() - frameStartTicks) * 1000.0 / frequency;
    // The budget is about 16.67 ms: after 10.2 ms, 6.47 are left and the delay is cut to 6. After
    // an overrun the value is negative, and the test below keeps it from being cast to an unsigned
    // delay.
    const double leftMs = 1000.0 / 60.0 - elapsedMs;
    if (leftMs >= 1.0) {
        SDL_Delay(static_cast<Uint32>(leftMs));
    }
}

}  // namespace desktop
