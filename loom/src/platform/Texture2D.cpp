/*
 * Holds a picture's premultiplied pixels from decoding until they are uploaded, and gets them back
 * when they are needed again. A texture starts either from a decoded Image or from a PictureJob
 * still being decoded, whose pixels finishLoading takes over. PreparedPixels::of turns an Image
 * into what m_prepared stores: premultiplied texels, an opaque flag and, for larger pictures with
 * some transparency, a grid of clear cells. Pixels that can be read again from m_sourcePath may be
 * dropped after upload, and ensurePixels brings them back. Code that replaces or drops pixels
 * settles a pending job first.
 */
#include "loom/platform/Texture2D.h"

#include <algorithm>

#include "PictureLoader.h"
#include "loom/base/Log.h"
#include "loom/platform/Image.h"

namespace loom {

namespace {

// One releaser serves all textures. As a function-local static it is built on first use, so it can
// be set or asked for during static initialisation too.
Texture2D::GpuReleaser& gpuReleaser() {
    static Texture2D::GpuReleaser releaser;
    return releaser;
}

// Looks at each fourth byte from index 3, the alphas. An empty buffer counts as not opaque.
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
    // Name 0 means there is no GPU texture to give back, and without a releaser installed the name
    // is simply dropped.
    if (m_gpuName != 0 && gpuReleaser()) {
        gpuReleaser()(m_gpuName);
    }
}

Texture2D* Texture2D::createLoading(const std::string& key, const std::string& sourcePath, int width, int height,
                                    std::shared_ptr<PictureJob> job) {
    return createAutoreleased<Texture2D>(key, sourcePath, width, height, std::move(job));
}

bool Texture2D::init(const Image& image, const std::string& key, const std::string& sourcePath) {
    if (!image.isValid()) {
        log("Texture2D: no picture for %s", key.c_str());
        return false;
    }
    m_key = key;
    m_sourcePath = sourcePath;
    takePixels(PreparedPixels::of(image));
    return true;
}

// Takes the size on trust from the caller, so the texture can be measured before any pixel exists.
// finishLoading later holds the decoded picture to this size.
bool Texture2D::init(const std::string& key, const std::string& sourcePath, int width, int height,
                     std::shared_ptr<PictureJob> job) {
    if (width <= 0 || height <= 0 || !job) {
        log("Texture2D: no picture for %s", key.c_str());
        return false;
    }
    m_key = key;
    m_sourcePath = sourcePath;
    m_pixelWidth = width;
    m_pixelHeight = height;
    m_loading = std::move(job);
    return true;
}

// True also after a failed decode, and true does not mean the pixels have been taken: a job that
// is done still waits for finishLoading to move its result over.
bool Texture2D::isLoaded() const { return !m_loading || PictureLoader::shared().isDone(*m_loading); }

void Texture2D::finishLoading() const {
    if (!m_loading) {
        return;
    }
    // Moving the job out first leaves m_loading empty, so later calls return at once, and a failed
    // decode is logged once and not tried again here. Being const, the method relies on m_loading
    // and m_prepared being mutable.
    const std::shared_ptr<PictureJob> job = std::move(m_loading);
    PictureLoader::shared().finish(*job);
    if (!job->decoded) {
        log("Image: cannot decode %zu bytes: %s", job->fileBytes, job->error.c_str());
        log("TextureCache: %s is not a picture that can be decoded", m_sourcePath.c_str());
        return;
    }
    // Callers may already have laid things out by the header's size, so a picture of another size
    // is refused and the announced size stays.
    if (job->result.width != m_pixelWidth || job->result.height != m_pixelHeight) {
        log("TextureCache: %s decodes to %dx%d, not the %dx%d its header gave", m_sourcePath.c_str(),
            job->result.width, job->result.height, m_pixelWidth, m_pixelHeight);
        return;
    }
    m_prepared = std::move(job->result);
}

PreparedPixels PreparedPixels::of(const Image& image) {
    PreparedPixels p;
    p.width = image.getWidth();
    p.height = image.getHeight();
    p.pixels = Texture2D::premultiplied(image.getData());
    p.opaque = allAlphaOpaque(p.pixels);
    // These pictures leave with no clear cells, so a reader must take an empty grid as "not worked
    // out", not as "nothing is clear". A 64x64 picture still gets a grid, a 64x63 one does not.
    if (p.opaque || p.width * p.height < kClearGridMinTexels) {
        return p;
    }
    constexpr int cell = Texture2D::kClearCell;
    constexpr int reach = Texture2D::kClearReach;
    // Rounds up so that a partial cell at the right or bottom edge is counted: with a cell of 32,
    // a width of 100 gives (100 + 31) / 32 = 4 columns. Cells start as clear (1) and are only ever
    // turned to 0.
    p.clearColumns = (p.width + cell - 1) / cell;
    p.clearRows = (p.height + cell - 1) / cell;
    p.clearCells.assign(static_cast<std::size_t>(p.clearColumns) * static_cast<std::size_t>(p.clearRows), 1);
    // Every texel that shows anything muddies each cell it lies within reach of.
    for (int y = 0; y < p.height; ++y) {
        const std::uint8_t* row = &p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) * 4];
        // Clamped to the picture before dividing, so the cell indices stay inside the grid. With a
        // cell of 32 and a reach of 2, row 33 touches cell rows 31 / 32 = 0 and 35 / 32 = 1.
        const int r0 = std::max(0, y - reach) / cell;
        const int r1 = std::min(p.height - 1, y + reach) / cell;
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* texel = row + static_cast<std::size_t>(x) * 4;
            // The texels are premultiplied, so colour stored under zero alpha is already 0 here
            // and does not spoil a cell.
            if ((texel[0] | texel[1] | texel[2] | texel[3]) == 0) {
                continue;
            }
            const int c0 = std::max(0, x - reach) / cell;
            const int c1 = std::min(p.width - 1, x + reach) / cell;
            for (int r = r0; r <= r1; ++r) {
                for (int c = c0; c <= c1; ++c) {
                    p.clearCells[static_cast<std::size_t>(r) * static_cast<std::size_t>(p.clearColumns) +
                                 static_cast<std::size_t>(c)] = 0;
                }
            }
        }
    }
    return p;
}

// Replaces pixels, opaque flag and grid together, so they describe the same picture. Unlike
// finishLoading it accepts a new size, as the file may have changed since it was first read.
void Texture2D::takePixels(PreparedPixels prepared) {
    m_pixelWidth = prepared.width;
    m_pixelHeight = prepared.height;
    m_prepared = std::move(prepared);
}

std::vector<std::uint8_t> Texture2D::premultiplied(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out(rgba.size());
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
            // 100. Alpha 255 leaves the colour unchanged.
            out[i + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + 127) / 255);
        }
        out[i + 3] = static_cast<std::uint8_t>(alpha);
    }
    return out;
}

// A texture without a source path answers true although nothing was read, so true alone does not
// promise pixels.
bool Texture2D::reloadFromSource() {
    if (m_sourcePath.empty()) {
        return true;
    }
    Image image;
    // Settles a pending job first; otherwise a later finishLoading would put its older result over
    // the pixels read here.
    finishLoading();
    if (!image.initWithImageFile(m_sourcePath)) {
        log("Texture2D: cannot reload %s; %s", m_sourcePath.c_str(),
            m_prepared.pixels.empty() ? "it has no pixels to draw" : "it keeps the pixels it had");
        return false;
    }
    takePixels(PreparedPixels::of(image));
    return true;
}

bool Texture2D::ensurePixels() {
    if (hasPixels()) {
        return true;
    }
    // The last check matters because a reload can succeed without yielding pixels.
    return canReloadFromSource() && reloadFromSource() && !m_prepared.pixels.empty();
}

// False means the pixels were kept because they could not be read again. Only the texel bytes go;
// the size, opaque flag and clear grid remain usable.
bool Texture2D::releasePixelsAfterUpload() {
    if (!canReloadFromSource()) {
        return false;
    }
    // Without this, a job still pending would later hand its pixels over and fill the memory just
    // freed.
    finishLoading();
    // swap, not clear: clear keeps the capacity, and the memory is the point.
    std::vector<std::uint8_t>().swap(m_prepared.pixels);
    return true;
}

// TextureCache::reloadAllTextures calls this after zeroing the GPU name, so the next ensurePixels
// reads the file anew. Pixels with no file behind them stay, being the only copy.
void Texture2D::forgetPixelsOfFile() {
    if (canReloadFromSource()) {
        finishLoading();
        std::vector<std::uint8_t>().swap(m_prepared.pixels);
    }
}

}  // namespace loom
