#pragma once
// What the window and the offscreen screen share: the renderer, the framebuffer frames are
// drawn into, read-back, and the order of a surface re-creation. Subclasses own the context.

#include <memory>

#include "loom/render/Screen.h"
#include "render/GlRenderer.h"
#include "render/OffscreenTarget.h"

namespace loom::render {

class GlScreen : public Screen {
public:
    ~GlScreen() override;

    FrameRenderer* frameRenderer() override { return &m_renderer; }
    bool readPixels(Image& out) override;
    bool recreateSurface() override;
    Size frameSize() const override { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }

    RenderStats lastFrameStats() const override;
    void setRenderShortcuts(bool enabled) override { m_renderer.setShortcuts(enabled); }
    void setPartialRedraw(bool enabled) override { m_renderer.setPartialRedraw(enabled); }

protected:
    GlScreen(int widthPixels, int heightPixels, bool sampleableTarget);
    // False when another screen was open: touch nothing shared (EGL displays are per process).
    bool isClaimed() const { return m_claimed; }

    // The subclass's context: made and current, or destroyed.
    virtual bool createContext() = 0;
    virtual void destroyContext() = 0;
    virtual bool makeCurrent() = 0;

    // Makes the context, the target and the renderer's objects; false (logged) on failure.
    bool start();
    // Frees every GPU object and the context; safe to call twice.
    void stop();

    int m_width;
    int m_height;
    GlRenderer m_renderer;
    OffscreenTarget m_target;

private:
    bool createGpuSide();
    void releaseGpuSide();

    bool m_sampleableTarget;
    bool m_claimed = false;
    bool m_hasContext = false;
    bool m_ownsHooks = false;
};

}  // namespace loom::render
