#include "render/GlScreen.h"

#include "loom/base/Log.h"
#include "loom/platform/Image.h"
#include "loom/platform/Texture2D.h"
#include "loom/platform/TextureCache.h"

namespace loom::render {

namespace {

// Texture GPU names live in one slot per texture, so a process draws through one GL screen.
bool& screenOpen() {
    static bool open = false;
    return open;
}

}  // namespace

GlScreen::GlScreen(int widthPixels, int heightPixels, bool sampleableTarget)
    : m_width(widthPixels), m_height(heightPixels), m_sampleableTarget(sampleableTarget) {
    if (screenOpen()) {
        log("Screen: another screen is still open; close it first");
    } else {
        screenOpen() = true;
        m_claimed = true;
    }
}

GlScreen::~GlScreen() {
    // Subclasses call stop() while their context still exists; this only returns the claim.
    if (m_claimed) {
        screenOpen() = false;
    }
}

bool GlScreen::start() {
    if (!m_claimed || !createContext()) {
        return false;
    }
    m_hasContext = true;
    if (!createGpuSide()) {
        stop();
        return false;
    }
    m_ownsHooks = true;
    Texture2D::setGpuReleaser([this](std::uint32_t name) { m_renderer.textures().release(name); });
    // A reload outside recreateSurface leaves this context alive: free the old copies.
    TextureCache::getInstance().setReloadListener([this] { m_renderer.textures().deleteAll(); });
    return true;
}

void GlScreen::stop() {
    if (m_ownsHooks) {
        Texture2D::setGpuReleaser({});
        TextureCache::getInstance().setReloadListener({});
        m_ownsHooks = false;
    }
    if (m_hasContext) {
        releaseGpuSide();
        destroyContext();
        m_hasContext = false;
    }
    m_renderer.releaseGpuObjects(false);
    m_target.release(false);
}

bool GlScreen::createGpuSide() {
    if (!m_target.create(m_width, m_height, m_sampleableTarget)) {
        return false;
    }
    if (!m_renderer.createGpuObjects()) {
        m_target.release(true);
        return false;
    }
    m_renderer.setTarget(m_target.framebuffer(), m_width, m_height);
    m_renderer.forgetFrames();
    return true;
}

void GlScreen::releaseGpuSide() {
    if (makeCurrent()) {
        m_renderer.releaseGpuObjects(true);
        m_target.release(true);
    } else {
        m_renderer.releaseGpuObjects(false);
        m_target.release(false);
    }
}

RenderStats GlScreen::lastFrameStats() const {
    RenderStats stats = m_renderer.lastFrameStats();
    stats.texturesOnGpu = m_renderer.textures().uploadedCount();
    stats.uploads = m_renderer.textures().uploadsSoFar();
    return stats;
}

bool GlScreen::readPixels(Image& out) {
    if (!m_hasContext || !m_renderer.hasDrawnFrame()) {
        return false;
    }
    std::vector<std::uint8_t> rgba;
    if (!makeCurrent() || !m_target.read(rgba)) {
        return false;
    }
    // The frame is opaque (cleared to opaque black), so its colours are straight already.
    return out.initWithRawRGBA(m_width, m_height, std::move(rgba));
}

bool GlScreen::recreateSurface() {
    if (m_hasContext) {
        releaseGpuSide();
        destroyContext();
        m_hasContext = false;
    }
    if (!createContext()) {
        log("Screen: the surface could not be made again");
        return false;
    }
    m_hasContext = true;
    if (!createGpuSide()) {
        return false;
    }
    // Every texture forgets its old name and decodes its source again; uploads follow lazily.
    TextureCache::getInstance().reloadAllTextures();
    return true;
}

}  // namespace loom::render
