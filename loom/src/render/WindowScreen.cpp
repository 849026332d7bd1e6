// The desktop window: SDL2 gives the window and an OpenGL ES 2.0 context. Frames are drawn
// into an offscreen target and copied to the window on present, so the last frame can be
// read back at any time.

#include <SDL.h>

#include "loom/base/Log.h"
#include "render/GlScreen.h"

namespace loom {

namespace render {

namespace {

class WindowScreen final : public GlScreen {
public:
    WindowScreen(int width, int height) : GlScreen(width, height, true) {}
    ~WindowScreen() override {
        stop();
        if (m_window != nullptr) {
            SDL_DestroyWindow(m_window);
        }
        if (m_videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    bool open(const std::string& title) {
        if (!isClaimed()) {
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log("Screen: no video (%s)", SDL_GetError());
            return false;
        }
        m_videoStarted = true;
        // Without a display SDL falls back to drivers that show nothing; that is no window.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
            (asked == nullptr || SDL_strcmp(asked, driver) != 0)) {
            log("Screen: no display to open a window on (SDL's video driver would be \"%s\")", driver);
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_width, m_height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (m_window == nullptr) {
            log("Screen: no window of %dx%d (%s)", m_width, m_height, SDL_GetError());
            return false;
        }
        return start();
    }

    void present() override {
        if (!makeCurrent()) {
            return;
        }
        int drawableWidth = 0;
        int drawableHeight = 0;
        SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
        m_renderer.drawToWindow(m_target.colorTexture(), drawableWidth, drawableHeight);
        SDL_GL_SwapWindow(m_window);
    }

protected:
    bool createContext() override {
        m_context = SDL_GL_CreateContext(m_window);
        if (m_context == nullptr) {
            log("Screen: no OpenGL ES 2.0 context (%s)", SDL_GetError());
            return false;
        }
        if (!makeCurrent()) {
            SDL_GL_DeleteContext(m_context);
            m_context = nullptr;
            return false;
        }
        // Vsync when the driver offers it; a window that cannot is still usable.
        SDL_GL_SetSwapInterval(1);
        return true;
    }

    void destroyContext() override {
        if (m_context == nullptr) {
            return;
        }
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
    }

    bool makeCurrent() override {
        if (m_context == nullptr) {
            return false;
        }
        if (SDL_GL_GetCurrentContext() == m_context) {
            return true;
        }
        if (SDL_GL_MakeCurrent(m_window, m_context) != 0) {
            log("Screen: SDL_GL_MakeCurrent failed (%s)", SDL_GetError());
            return false;
        }
        return true;
    }

private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_videoStarted = false;
};

}  // namespace

}  // namespace render

std::unique_ptr<Screen> Screen::createWindow(int widthPixels, int heightPixels, const std::string& title) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        log("Screen: bad frame size %dx%d", widthPixels, heightPixels);
        return nullptr;
    }
    auto screen = std::make_unique<render::WindowScreen>(widthPixels, heightPixels);
    if (!screen->open(title)) {
        return nullptr;
    }
    return screen;
}

}  // namespace loom
