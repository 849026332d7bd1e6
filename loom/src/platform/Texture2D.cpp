#include "loom/platform/Texture2D.h"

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
