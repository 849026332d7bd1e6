#pragma once
// Keeps frames from piling up where no swap holds them back (offscreen): at each frame's end it
// waits until the GPU has finished the frame before, so at most one frame's work is queued. A
// software rasteriser otherwise queues frame after frame while the game steps on, and holds
// each one's memory until it is drawn.

#include <EGL/egl.h>

namespace loom::render {

class FrameFence {
public:
    FrameFence() = default;
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // At the end of a frame, with its context current: submits it and waits for the one before.
    // Without fences in EGL it waits for this frame itself.
    void endFrame();
    // Lets go of a fence before its context goes (a lost context: only forgets it).
    void release(bool contextAlive);

private:
    using CreateSync = void* (*)(EGLDisplay, EGLenum, const EGLint*);
    using ClientWaitSync = EGLint (*)(EGLDisplay, void*, EGLint, unsigned long long);
    using DestroySync = EGLBoolean (*)(EGLDisplay, void*);

    bool lookUp();

    bool m_lookedUp = false;
    EGLDisplay m_display = EGL_NO_DISPLAY;
    CreateSync m_create = nullptr;
    ClientWaitSync m_wait = nullptr;
    DestroySync m_destroy = nullptr;
    void* m_previous = nullptr;  // the last frame's fence
};

}  // namespace loom::render
