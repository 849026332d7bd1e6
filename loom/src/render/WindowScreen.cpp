// The desktop window: SDL2 gives the window and an OpenGL ES 2.0 context. Frames are drawn
// into an offscreen target of the frame's size and copied into the window on present, scaled
// to fit whatever size the window has, so the last frame can be read back at any time.

#include <SDL.h>

#include <cstdint>

#include "loom/base/Log.h"
#include "loom/platform/Image.h"
#include "loom/render/FrameFit.h"
#include "render/GlScreen.h"
#include "render/WindowManagerCheck.h"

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

    bool open(const WindowIdentity& identity) {
        if (!isClaimed()) {
            return false;
        }
        if (!identity.windowClass.empty()) {
            // SDL reads the class when its video starts; a class the user set stays.
            SDL_setenv("SDL_VIDEO_X11_WMCLASS", identity.windowClass.c_str(), 0);
            SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", identity.windowClass.c_str(), 0);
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
        const SDL_Rect area = usableArea();
        const PixelSize size = firstWindowSize(PixelSize{m_width, m_height}, PixelSize{area.w, area.h});
        m_window = SDL_CreateWindow(identity.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                    size.height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (m_window == nullptr) {
            log("Screen: no window of %dx%d (%s)", size.width, size.height, SDL_GetError());
            return false;
        }
        if (identity.icon != nullptr) {
            setIcon(*identity.icon);
        }
        SDL_ShowWindow(m_window);
        m_area = area;
        m_firstSize = size;
        m_decorationChecks = kDecorationChecks;
        return start();
    }

    void present() override {
        if (!makeCurrent()) {
            return;
        }
        int drawableWidth = 0;
        int drawableHeight = 0;
        SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
        const FrameFit fit(PixelSize{m_width, m_height}, PixelSize{drawableWidth, drawableHeight});
        m_renderer.drawToWindow(m_target.colorTexture(), drawableWidth, drawableHeight, fit);
        SDL_GL_SwapWindow(m_window);
        if (m_decorationChecks > 0 && (fitDecorations() || --m_decorationChecks == 0)) {
            m_decorationChecks = 0;
        }
    }

    bool toggleFullScreen() override {
        if (m_coversScreen || !desktopHandlesFullScreen(m_window)) {
            return toggleCoveringTheScreen();
        }
        const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            log("Screen: cannot switch %s full screen (%s)", full ? "out of" : "to", SDL_GetError());
            return false;
        }
        log("Screen: %s", full ? "windowed" : "full screen");
        return true;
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
    // The part of the first display that windows may use (without panels and docks); empty
    // when SDL cannot tell.
    static SDL_Rect usableArea() {
        SDL_Rect area{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &area) != 0) {
            log("Screen: the display's usable area is unknown (%s)", SDL_GetError());
            area = SDL_Rect{0, 0, 0, 0};
        }
        return area;
    }

    // A window manager adds its title bar and borders once the window shows, and says how
    // large they are a few frames later (the host's event pump hears it). When window and
    // decorations would not fit the usable area together, the window shrinks, keeping the
    // frame's proportions, and moves so that its title bar is on the screen. True once decided.
    bool fitDecorations() {
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
        if (m_area.w <= 0 || m_area.h <= 0 || SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) != 0) {
            return true;
        }
        if (top == 0 && left == 0 && bottom == 0 && right == 0) {
            return false;  // not told yet, or no decorations at all
        }
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(m_window, &width, &height);
        if (PixelSize{width, height} != m_firstSize || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0) {
            return true;  // the user has chosen a size already
        }
        const PixelSize inner{m_area.w - left - right, m_area.h - top - bottom};
        const PixelSize fitted = firstWindowSize(PixelSize{m_width, m_height}, inner);
        if (inner.isEmpty() || (fitted.width >= width && fitted.height >= height)) {
            return true;
        }
        SDL_SetWindowSize(m_window, fitted.width, fitted.height);
        SDL_SetWindowPosition(m_window, m_area.x + left + (inner.width - fitted.width) / 2,
                              m_area.y + top + (inner.height - fitted.height) / 2);
        return true;
    }

    void setIcon(const Image& icon) {
        if (!icon.isValid()) {
            return;
        }
        // SDL copies the pixels; it only reads them here.
        void* pixels = const_cast<std::uint8_t*>(icon.getData().data());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, icon.getWidth(), icon.getHeight(), 32,
                                                                  icon.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) {
            log("Screen: no window icon (%s)", SDL_GetError());
            return;
        }
        SDL_SetWindowIcon(m_window, surface);
        SDL_FreeSurface(surface);
    }

    // With nobody to ask, full screen is the window moved over the whole display and back to
    // where it was; the X server does that itself.
    bool toggleCoveringTheScreen() {
        if (m_coversScreen) {
            SDL_SetWindowSize(m_window, m_windowed.w, m_windowed.h);
            SDL_SetWindowPosition(m_window, m_windowed.x, m_windowed.y);
            m_coversScreen = false;
            log("Screen: windowed");
            return true;
        }
        SDL_Rect display{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(m_window), &display) != 0) {
            log("Screen: cannot switch to full screen (%s)", SDL_GetError());
            return false;
        }
        SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
        SDL_GetWindowSize(m_window, &m_windowed.w, &m_windowed.h);
        SDL_SetWindowPosition(m_window, display.x, display.y);
        SDL_SetWindowSize(m_window, display.w, display.h);
        SDL_RaiseWindow(m_window);
        m_coversScreen = true;
        log("Screen: full screen");
        return true;
    }

    // How many frames to wait for the window manager's word on its decorations.
    static constexpr int kDecorationChecks = 60;

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_videoStarted = false;
    SDL_Rect m_area{0, 0, 0, 0};
    PixelSize m_firstSize;
    int m_decorationChecks = 0;
    bool m_coversScreen = false;  // full screen without a window manager
    SDL_Rect m_windowed{0, 0, 0, 0};  // where the window was before
};

}  // namespace

}  // namespace render

std::unique_ptr<Screen> Screen::createWindow(int widthPixels, int heightPixels, const WindowIdentity& identity) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        log("Screen: bad frame size %dx%d", widthPixels, heightPixels);
        return nullptr;
    }
    auto screen = std::make_unique<render::WindowScreen>(widthPixels, heightPixels);
    if (!screen->open(identity)) {
        return nullptr;
    }
    return screen;
}

}  // namespace loom
