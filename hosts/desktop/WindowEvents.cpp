#include "WindowEvents.h"

#include <SDL.h>

namespace desktop {

namespace {

// Window coordinates into drawable pixels (they differ on high-density displays).
loom::Point toPixels(Uint32 windowId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) {
        return loom::Point(static_cast<float>(x), static_cast<float>(y));
    }
    int width = 0;
    int height = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    const float sx = width > 0 && drawableWidth > 0 ? static_cast<float>(drawableWidth) / width : 1.0f;
    const float sy = height > 0 && drawableHeight > 0 ? static_cast<float>(drawableHeight) / height : 1.0f;
    return loom::Point(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
}

void call(const std::function<void()>& f) {
    if (f) {
        f();
    }
}

}  // namespace

void WindowEvents::pump(const WindowEventSink& sink, bool withInput) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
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
        case SDL_MOUSEBUTTONDOWN:
            if (withInput && event.button.button == SDL_BUTTON_LEFT && !m_mouseDown && sink.touchBegin) {
                m_mouseDown = true;
                sink.touchBegin(toPixels(event.button.windowID, event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (withInput && m_mouseDown && sink.touchMove) {
                sink.touchMove(toPixels(event.motion.windowID, event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (withInput && event.button.button == SDL_BUTTON_LEFT && m_mouseDown && sink.touchEnd) {
                m_mouseDown = false;
                sink.touchEnd(toPixels(event.button.windowID, event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN:
            if (!withInput || event.key.repeat != 0 || !sink.key) {
                break;
            }
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                sink.key(loom::KeyCode::Back);
            } else if (event.key.keysym.sym == SDLK_F1) {
                sink.key(loom::KeyCode::Menu);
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
    const double leftMs = 1000.0 / 60.0 - elapsedMs;
    if (leftMs >= 1.0) {
        SDL_Delay(static_cast<Uint32>(leftMs));
    }
}

}  // namespace desktop
