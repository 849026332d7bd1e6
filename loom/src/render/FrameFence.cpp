/*
 * Holds the CPU to one frame ahead of the GPU by fencing each frame's end and waiting on the fence
 * of the frame before. The EGL entry points are looked up at the first endFrame() and again after
 * release(), and without them glFinish() does the waiting.
 */
#include "render/FrameFence.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include "render/ExtensionList.h"

namespace loom::render {

FrameFence::~FrameFence() {
    release(false);
}

bool FrameFence::lookUp() {
    if (!m_lookedUp) {
        m_lookedUp = true;
        m_display = eglGetCurrentDisplay();
        if (m_display != EGL_NO_DISPLAY && extensionListHas(eglQueryString(m_display, EGL_EXTENSIONS), "EGL_KHR_fence_sync")) {
            m_create = reinterpret_cast<CreateSync>(eglGetProcAddress("eglCreateSyncKHR"));
            m_wait = reinterpret_cast<ClientWaitSync>(eglGetProcAddress("eglClientWaitSyncKHR"));
            m_destroy = reinterpret_cast<DestroySync>(eglGetProcAddress("eglDestroySyncKHR"));
        }
    }
    return m_create != nullptr && m_wait != nullptr && m_destroy != nullptr;
}

void FrameFence::endFrame() {
    if (!lookUp()) {
        glFinish();
        return;
    }
    void* now = m_create(m_display, EGL_SYNC_FENCE_KHR, nullptr);
    // The wait below passes no flush flag, so this is what sends the new fence to the GPU; unsent,
    // next frame's wait for it might not end.
    glFlush();
    if (m_previous != nullptr) {
        m_wait(m_display, m_previous, 0, EGL_FOREVER_KHR);
        m_destroy(m_display, m_previous);
    }
    m_previous = now;
    if (now == EGL_NO_SYNC_KHR) {
        glFinish();  // no fence this time: the frame itself, so nothing piles up either
    }
}

// Destroying the fence needs the display and entry points found by lookUp(), so they are cleared
// only afterwards.
void FrameFence::release(bool contextAlive) {
    if (m_previous != nullptr && contextAlive) {
        m_destroy(m_display, m_previous);
    }
    m_previous = nullptr;
    // Another context may come with another display.
    m_lookedUp = false;
    m_create = nullptr;
    m_wait = nullptr;
    m_destroy = nullptr;
}

}  // namespace loom::render
