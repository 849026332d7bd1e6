#include "loom/platform/Texture2D.h"

#include <algorithm>

#include "loom/base/Log.h"
#include "loom/platform/Image.h"

namespace loom {

namespace {

Texture2D::GpuReleaser& gpuReleaser() {
    static Texture2D::GpuReleaser releaser;
    return releaser;
}

bool allAlphaOpaque(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) {
            return false;
        }
    }
    return !rgba.empty();
}

// Below this many texels a picture costs too little to draw around its clear parts.
constexpr int kClearGridMinTexels = 64 * 64;

}  // namespace

void Texture2D::setGpuReleaser(GpuReleaser releaser) { gpuReleaser() = std::move(releaser); }

Texture2D* Texture2D::create(const Image& image, const std::string& key, const std::string& sourcePath) {
    return createAutoreleased<Texture2D>(image, key, sourcePath);
}

Texture2D::~Texture2D() {
    if (m_gpuName != 0 && gpuReleaser()) {
        gpuReleaser()(m_gpuName);
    }
}

bool Texture2D::init(const Image& image, const std::string& key, const std::string& sourcePath) {
    if (!image.isValid()) {
        log("Texture2D: no picture for %s", key.c_str());
        return false;
    }
    m_key = key;
    m_sourcePath = sourcePath;
    takePixels(image);
    return true;
}

void Texture2D::takePixels(const Image& image) {
    m_pixelWidth = image.getWidth();
    m_pixelHeight = image.getHeight();
    m_pixels = premultiplied(image.getData());
    m_opaque = allAlphaOpaque(m_pixels);
    m_clearColumns = m_clearRows = 0;
    m_clearCells.clear();
    if (m_opaque || m_pixelWidth * m_pixelHeight < kClearGridMinTexels) {
        return;
    }
    m_clearColumns = (m_pixelWidth + kClearCell - 1) / kClearCell;
    m_clearRows = (m_pixelHeight + kClearCell - 1) / kClearCell;
    m_clearCells.assign(static_cast<std::size_t>(m_clearColumns) * static_cast<std::size_t>(m_clearRows), 1);
    // Every texel that shows anything muddies each cell it lies within reach of.
    for (int y = 0; y < m_pixelHeight; ++y) {
        const std::uint8_t* row = &m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_pixelWidth) * 4];
        const int r0 = std::max(0, y - kClearReach) / kClearCell;
        const int r1 = std::min(m_pixelHeight - 1, y + kClearReach) / kClearCell;
        for (int x = 0; x < m_pixelWidth; ++x) {
            const std::uint8_t* texel = row + static_cast<std::size_t>(x) * 4;
            if ((texel[0] | texel[1] | texel[2] | texel[3]) == 0) {
                continue;
            }
            const int c0 = std::max(0, x - kClearReach) / kClearCell;
            const int c1 = std::min(m_pixelWidth - 1, x + kClearReach) / kClearCell;
            for (int r = r0; r <= r1; ++r) {
                for (int c = c0; c <= c1; ++c) {
                    m_clearCells[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_clearColumns) +
                                 static_cast<std::size_t>(c)] = 0;
                }
            }
        }
    }
}

std::vector<std::uint8_t> Texture2D::premultiplied(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out(rgba.size());
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            out[i + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + 127) / 255);
        }
        out[i + 3] = static_cast<std::uint8_t>(alpha);
    }
    return out;
}

bool Texture2D::reloadFromSource() {
    if (m_sourcePath.empty()) {
        return true;
    }
    Image image;
    if (!image.initWithImageFile(m_sourcePath)) {
        log("Texture2D: cannot reload %s; %s", m_sourcePath.c_str(),
            m_pixels.empty() ? "it has no pixels to draw" : "it keeps the pixels it had");
        return false;
    }
    takePixels(image);
    return true;
}

bool Texture2D::ensurePixels() {
    if (!m_pixels.empty()) {
        return true;
    }
    return canReloadFromSource() && reloadFromSource() && !m_pixels.empty();
}

bool Texture2D::releasePixelsAfterUpload() {
    if (!canReloadFromSource()) {
        return false;
    }
    // swap, not clear: clear keeps the capacity, and the memory is the point.
    std::vector<std::uint8_t>().swap(m_pixels);
    return true;
}

void Texture2D::forgetPixelsOfFile() {
    if (canReloadFromSource()) {
        std::vector<std::uint8_t>().swap(m_pixels);
    }
}

}  // namespace loom
