// The screen over a context someone else owns (the Android host's renderer thread makes the
// context and swaps the buffers). Frames go into an offscreen target so they can be read back;
// present copies into the host's framebuffer what it lacks of the frame (PresentHistory): a
// still screen costs no copy at all on a surface that keeps its pixels.

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <mutex>

#include "loom/base/Log.h"
#include "loom/nodes/Scene.h"
#include "render/ExtensionList.h"
#include "render/GlScreen.h"
#include "render/PresentHistory.h"

namespace loom {

namespace render {

namespace {

// What EGL says of the surface being drawn now.
SurfaceMemory askEgl() {
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    SurfaceMemory memory;
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) {
        return memory;
    }
    EGLint behaviour = 0;
    if (eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED) {
        memory.keeps = SurfaceMemory::Keeps::Everything;
        return memory;
    }
    EGLint age = 0;
    if (extensionListHas(eglQueryString(display, EGL_EXTENSIONS), "EGL_EXT_buffer_age") &&
        eglQuerySurface(display, surface, EGL_BUFFER_AGE_EXT, &age)) {
        memory.keeps = SurfaceMemory::Keeps::Age;
        memory.age = age;
    }
    return memory;
}

struct SurfaceQuery {
    std::mutex mutex;
    std::function<SurfaceMemory()> query;
};

SurfaceQuery& surfaceQuery() {
    static SurfaceQuery instance;
    return instance;
}

SurfaceMemory surfaceMemoryNow() {
    std::function<SurfaceMemory()> query;
    {
        std::lock_guard<std::mutex> lock(surfaceQuery().mutex);
        query = surfaceQuery().query;
    }
    return query ? query() : askEgl();
}

class HostContextScreen final : public GlScreen {
public:
    HostContextScreen(int width, int height) : GlScreen(width, height, true) {}
    ~HostContextScreen() override { stop(); }

    bool open() { return isClaimed() && start(); }

    // Frames pass through here on their way to the renderer, so that each one's boxes are known.
    FrameRenderer* frameRenderer() override { return &m_recorder; }

    void present() override { presentWhatTheSurfaceLacks(); }

    RenderStats lastFrameStats() const override {
        RenderStats stats = GlScreen::lastFrameStats();
        stats.presentedPixels = m_presentedPixels;
        return stats;
    }

    bool recreateSurface() override {
        m_history.forget();
        return GlScreen::recreateSurface();
    }

private:
    class FrameRecorder : public FrameRenderer {
    public:
        explicit FrameRecorder(HostContextScreen& screen) : m_screen(screen) {}
        void renderFrame(Scene* scene, Node* notificationNode) override {
            m_screen.m_renderer.renderFrame(scene, notificationNode);
            const RedrawPlan& plan = m_screen.m_renderer.lastRedrawPlan();
            m_screen.m_history.frameDrawn(plan.whole, plan.boxes);
        }

    private:
        HostContextScreen& m_screen;
    };

    void presentWhatTheSurfaceLacks() {
        m_presentedPixels = 0;
        if (!makeCurrent()) {
            return;
        }
        const std::vector<PixelBox> boxes = m_history.boxesToPresent(surfaceMemoryNow(), m_width, m_height);
        m_presentedPixels = m_renderer.copyBoxesToWindow(m_target.colorTexture(), boxes);
    }

    FrameRecorder m_recorder{*this};
    PresentHistory m_history;
    std::int64_t m_presentedPixels = 0;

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

void Screen::setSurfaceMemoryQuery(std::function<SurfaceMemory()> query) {
    std::lock_guard<std::mutex> lock(render::surfaceQuery().mutex);
    render::surfaceQuery().query = std::move(query);
}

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
