#pragma once
// A picture ready for the renderer: premultiplied RGBA, 8 bits a channel, rows top to bottom,
// sized in pixels (the sprite turns pixels into points).
//
// The pixels stay in memory only until the renderer has them. A picture decoded from a file
// lets its copy go once uploaded and is decoded again when a lost surface needs it; one made
// in memory (a label's text, a particle picture carried in its description) has no file to
// come back from and keeps its copy. Size and opacity are known from the first decode and
// stay when the pixels go.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "loom/base/Ref.h"

namespace loom {

class Image;

class Texture2D : public Ref {
public:
    // Told the GPU name of every texture that dies holding one, so the renderer can free it.
    using GpuReleaser = std::function<void(std::uint32_t gpuName)>;
    static void setGpuReleaser(GpuReleaser releaser);

    // `sourcePath` is the file to decode again on reload; empty for pictures made in memory.
    static Texture2D* create(const Image& image, const std::string& key, const std::string& sourcePath = {});

    Texture2D() = default;
    bool init(const Image& image, const std::string& key, const std::string& sourcePath);

    const std::string& getKey() const { return m_key; }
    const std::string& getSourcePath() const { return m_sourcePath; }
    int getPixelWidth() const { return m_pixelWidth; }
    int getPixelHeight() const { return m_pixelHeight; }
    // Empty once a picture from a file has been uploaded.
    const std::vector<std::uint8_t>& getPixels() const { return m_pixels; }
    bool hasPixels() const { return !m_pixels.empty(); }
    bool hasPremultipliedAlpha() const { return true; }
    // Every pixel's alpha is 255 (or the file had no alpha channel): the renderer may draw it
    // without blending. Learnt when the pixels are taken, so it outlives any copy of them.
    bool isOpaque() const { return m_opaque; }
    // Where a see-through picture shows anything, on a grid of kClearCell-texel cells: a cell
    // is clear when every texel within kClearReach of it is transparent black, so a sample
    // anywhere inside it (or up to a texel beyond) reads nothing, filtered or not. Empty
    // (columns 0) for opaque and small pictures. Learnt with the opacity.
    static constexpr int kClearCell = 16;
    static constexpr int kClearReach = 2;
    int clearGridColumns() const { return m_clearColumns; }
    int clearGridRows() const { return m_clearRows; }
    bool isCellClear(int column, int row) const {
        return m_clearCells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_clearColumns) +
                            static_cast<std::size_t>(column)] != 0;
    }

    // There is a file to decode the pixels from again.
    bool canReloadFromSource() const { return !m_sourcePath.empty(); }

    // The renderer's handle for the uploaded pixels; 0 while not uploaded.
    std::uint32_t getGpuName() const { return m_gpuName; }
    void setGpuName(std::uint32_t name) { m_gpuName = name; }

    // Decodes the source file again (a texture made in memory keeps its pixels). When the
    // file cannot be decoded the old pixels, if any, stay and the answer is false.
    bool reloadFromSource();
    // The pixels for an upload: decoded again when the copy was let go. False (logged by the
    // decoder) when there are none to be had.
    bool ensurePixels();
    // The GPU holds the picture now: a picture from a file lets its copy go (answers true);
    // one made in memory keeps it for the next surface.
    bool releasePixelsAfterUpload();
    // The surface is gone: a picture from a file drops any copy, so that its next upload
    // decodes the file as it is then.
    void forgetPixelsOfFile();

    // Straight RGBA to premultiplied, rounding to nearest.
    static std::vector<std::uint8_t> premultiplied(const std::vector<std::uint8_t>& rgba);

protected:
    ~Texture2D() override;

private:
    void takePixels(const Image& image);

    std::string m_key;
    std::string m_sourcePath;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    std::vector<std::uint8_t> m_pixels;
    std::uint32_t m_gpuName = 0;
    bool m_opaque = false;
    int m_clearColumns = 0;
    int m_clearRows = 0;
    std::vector<std::uint8_t> m_clearCells;
};

}  // namespace loom
