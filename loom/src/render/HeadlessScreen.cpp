// The offscreen screen: Mesa's EGL with no display server at all, an ES 2.0 context with no
// surface, and a framebuffer object as the only target.

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "loom/base/Log.h"
#include "render/ExtensionList.h"
#include "render/GlScreen.h"

namespace loom {

namespace render {

namespace {

// eglGetPlatformDisplay is EGL 1.5, which a phone's libEGL has only on newer releases: linking
// it would keep the library from loading on older ones. It is looked up at run time instead,
// the core call first, then the extension's; with no attributes the two do the same.
class PlatformDisplayCall {
public:
    PlatformDisplayCall()
        : m_core(reinterpret_cast<Core>(eglGetProcAddress("eglGetPlatformDisplay"))),
          m_extension(m_core != nullptr ? nullptr
                                        : reinterpret_cast<Extension>(eglGetProcAddress("eglGetPlatformDisplayEXT"))) {}

    bool available() const { return m_core != nullptr || m_extension != nullptr; }

    EGLDisplay operator()(EGLenum platform, void* nativeDisplay) const {
        if (m_core != nullptr) {
            return m_core(platform, nativeDisplay, nullptr);
        }
        return m_extension != nullptr ? m_extension(platform, nativeDisplay, nullptr) : EGL_NO_DISPLAY;
    }

private:
    using Core = EGLDisplay (*)(EGLenum, void*, const EGLAttrib*);
    using Extension = EGLDisplay (*)(EGLenum, void*, const EGLint*);
    Core m_core;
    Extension m_extension;
};

// The surfaceless platform first; the first EGL device if that is missing.
EGLDisplay openDisplay() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    const PlatformDisplayCall getPlatformDisplay;
    if (!getPlatformDisplay.available()) {
        log("Screen: EGL has neither eglGetPlatformDisplay nor eglGetPlatformDisplayEXT (client extensions: %s)",
            clientExtensions != nullptr ? clientExtensions : "none");
        return EGL_NO_DISPLAY;
    }
    if (extensionListHas(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY);
        if (display != EGL_NO_DISPLAY) {
            return display;
        }
        log("Screen: no surfaceless EGL display (0x%x); trying devices", eglGetError());
    }
    if (extensionListHas(clientExtensions, "EGL_EXT_platform_device")) {
        auto queryDevices =
            reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
        EGLDeviceEXT device = nullptr;
        EGLint count = 0;
        if (queryDevices != nullptr && queryDevices(1, &device, &count) && count > 0) {
            EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, device);
            if (display != EGL_NO_DISPLAY) {
                return display;
            }
        }
    }
    log("Screen: EGL offers no display without a window system (client extensions: %s)",
        clientExtensions != nullptr ? clientExtensions : "none");
    return EGL_NO_DISPLAY;
}

class HeadlessScreen final : public GlScreen {
public:
    // No swap holds its frames back: each one waits for the one before.
    HeadlessScreen(int width, int height) : GlScreen(width, height, false) { m_renderer.setFenceEachFrame(true); }
    // The display stays initialised: EGL keeps one per process anyway, and terminating it
    // and starting again costs a driver load (and leaks a little inside Mesa each time).
    ~HeadlessScreen() override {
        stop();
        if (m_display != EGL_NO_DISPLAY) {
            eglReleaseThread();
        }
    }

    bool open() {
        if (!isClaimed()) {
            return false;
        }
        m_display = openDisplay();
        if (m_display == EGL_NO_DISPLAY) {
            return false;
        }
        EGLint major = 0;
        EGLint minor = 0;
        if (!eglInitialize(m_display, &major, &minor)) {
            log("Screen: eglInitialize failed (0x%x)", eglGetError());
            m_display = EGL_NO_DISPLAY;
            return false;
        }
        if (!extensionListHas(eglQueryString(m_display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
            log("Screen: EGL %d.%d cannot make a context current without a surface", major, minor);
            return false;
        }
        // No surface is ever made, so any surface type will do.
        const EGLint attributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                     EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
        EGLint configs = 0;
        if (!eglChooseConfig(m_display, attributes, &m_config, 1, &configs) || configs < 1) {
            log("Screen: no EGL configuration for OpenGL ES 2.0 with RGBA8 (0x%x)", eglGetError());
            return false;
        }
        if (!eglBindAPI(EGL_OPENGL_ES_API)) {
            log("Screen: eglBindAPI(OpenGL ES) failed (0x%x)", eglGetError());
            return false;
        }
        return start();
    }

protected:
    bool createContext() override {
        const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        m_context = eglCreateContext(m_display, m_config, EGL_NO_CONTEXT, attributes);
        if (m_context == EGL_NO_CONTEXT) {
            log("Screen: eglCreateContext(ES 2.0) failed (0x%x)", eglGetError());
            return false;
        }
        if (!makeCurrent()) {
            eglDestroyContext(m_display, m_context);
            m_context = EGL_NO_CONTEXT;
            return false;
        }
        return true;
    }

    void destroyContext() override {
        if (m_context == EGL_NO_CONTEXT) {
            return;
        }
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
        m_context = EGL_NO_CONTEXT;
    }

    bool makeCurrent() override {
        if (m_context == EGL_NO_CONTEXT) {
            return false;
        }
        if (eglGetCurrentContext() == m_context) {
            return true;
        }
        if (!eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context)) {
            log("Screen: eglMakeCurrent failed (0x%x)", eglGetError());
            return false;
        }
        return true;
    }

public:
    void present() override {
        // Nothing is shown; finishing the frame keeps timings honest for whoever measures them.
        if (makeCurrent()) {
            glFinish();
        }
    }

private:
    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLConfig m_config = nullptr;
    EGLContext m_context = EGL_NO_CONTEXT;
};

}  // namespace

}  // namespace render

std::unique_ptr<Screen> Screen::createHeadless(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        log("Screen: bad frame size %dx%d", widthPixels, heightPixels);
        return nullptr;
    }
    auto screen = std::make_unique<render::HeadlessScreen>(widthPixels, heightPixels);
    if (!screen->open()) {
        log("Screen: no offscreen surface of %dx%d", widthPixels, heightPixels);
        return nullptr;
    }
    return screen;
}

}  // namespace loom
