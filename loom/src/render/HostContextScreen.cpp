// The screen over a context someone else owns (the Android host's renderer thread makes the
// context and swaps the buffers). Frames go into an offscreen target so they can be read back;
// present copies the frame into the host's framebuffer.

#include <EGL/egl.h>

#include "loom/base/Log.h"
#include "render/GlScreen.h"

namespace loom {

namespace render {

namespace {

class HostContextScreen final : public GlScreen {
public:
    HostContextScreen(int width, int height) : GlScreen(width, height, true) {}
    ~HostContextScreen() override { stop(); }

    bool open() { return isClaimed() && start(); }

    void present() override {
        if (makeCurrent()) {
            // The host's surface is the frame's size: the frame fills it.
            const PixelSize frame{m_width, m_height};
            m_renderer.drawToWindow(m_target.colorTexture(), m_width, m_height, FrameFit(frame, frame));
        }
    }

protected:
    // The host has made (or re-made) its context and made it current.
    bool createContext() override {
        m_context = eglGetCurrentContext();
        if (m_context == EGL_NO_CONTEXT) {
            log("Screen: no GL context is current on this thread");
            return false;
        }
        return true;
    }

    // Not ours to destroy; after a surface loss the old one is gone already.
    void destroyContext() override { m_context = EGL_NO_CONTEXT; }

    // Only the context the objects were made in will do: another one means the old was lost.
    bool makeCurrent() override { return m_context != EGL_NO_CONTEXT && eglGetCurrentContext() == m_context; }

private:
    EGLContext m_context = EGL_NO_CONTEXT;
};

}  // namespace

}  // namespace render

std::unique_ptr<Screen> Screen::createForCurrentContext(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        log("Screen: bad frame size %dx%d", widthPixels, heightPixels);
        return nullptr;
    }
    auto screen = std::make_unique<render::HostContextScreen>(widthPixels, heightPixels);
    if (!screen->open()) {
        return nullptr;
    }
    return screen;
}

}  // namespace loom
