#pragma once
// A picture ready for the renderer: premultiplied RGBA, 8 bits a channel, rows top to bottom,
// sized in pixels (the sprite turns pixels into points).
//
// The pixels stay in memory only until the renderer has them. A picture decoded from a file
// lets its copy go once uploaded and is decoded again when a lost surface needs it; one made
// in memory (a label's text, a particle picture carried in its description) has no file to
// come back from and keeps its copy. Size and opacity are known from the first decode and
// stay when the pixels go.
//
// A picture from a file may also be made while its file is still being decoded on the picture
// loader: its size comes from the file's header at once, and everything else (its pixels,
// opacity and clear cells) from the decode, taken the first time any of it is asked for.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loom/base/Ref.h"

namespace loom {

class Image;
struct PictureJob;

// What a texture learns from a decoded picture. Made by a pure function, so any thread may
// make it.
struct PreparedPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // premultiplied
    bool opaque = false;
    int clearColumns = 0;
    int clearRows = 0;
    std::vector<std::uint8_t> clearCells;

    static PreparedPixels of(const Image& image);
};

class Texture2D : public Ref {
public:
    // Told the GPU name of every texture that dies holding one, so the renderer can free it.
    using GpuReleaser = std::function<void(std::uint32_t gpuName)>;
    static void setGpuReleaser(GpuReleaser releaser);

    // `sourcePath` is the file to decode again on reload; empty for pictures made in memory.
    static Texture2D* create(const Image& image, const std::string& key, const std::string& sourcePath = {});
    // A picture from `sourcePath` whose decode `job` is under way; `width` x `height` is what
    // the file's header says.
    static Texture2D* createLoading(const std::string& key, const std::string& sourcePath, int width, int height,
                                    std::shared_ptr<PictureJob> job);

    Texture2D() = default;
    bool init(const Image& image, const std::string& key, const std::string& sourcePath);
    bool init(const std::string& key, const std::string& sourcePath, int width, int height,
                     std::shared_ptr<PictureJob> job);

    // The decode is under way (or done but not yet taken).
    bool isLoading() const { return m_loading != nullptr; }
    // Done decoding, without waiting: nothing left to take, or a result ready to be taken.
    bool isLoaded() const;
    // Takes the decode's result, waiting for it if need be; a decode that failed is logged and
    // leaves the texture without pixels.
    void finishLoading() const;

    const std::string& getKey() const { return m_key; }
    const std::string& getSourcePath() const { return m_sourcePath; }
    int getPixelWidth() const { return m_pixelWidth; }
    int getPixelHeight() const { return m_pixelHeight; }
    // Empty once a picture from a file has been uploaded.
    const std::vector<std::uint8_t>& getPixels() const { return loaded().pixels; }
    bool hasPixels() const { return !loaded().pixels.empty(); }
    bool hasPremultipliedAlpha() const { return true; }
    // Every pixel's alpha is 255 (or the file had no alpha channel): the renderer may draw it
    // without blending. Learnt when the pixels are taken, so it outlives any copy of them.
    bool isOpaque() const { return loaded().opaque; }
    // Where a see-through picture shows anything, on a grid of kClearCell-texel cells: a cell
    // is clear when every texel within kClearReach of it is transparent black, so a sample
    // anywhere inside it (or up to a texel beyond) reads nothing, filtered or not. Empty
    // (columns 0) for opaque and small pictures. Learnt with the opacity.
    static constexpr int kClearCell = 16;
    static constexpr int kClearReach = 2;
    int clearGridColumns() const { return loaded().clearColumns; }
    int clearGridRows() const { return loaded().clearRows; }
    bool isCellClear(int column, int row) const {
        const PreparedPixels& p = loaded();
        return p.clearCells[static_cast<std::size_t>(row) * static_cast<std::size_t>(p.clearColumns) +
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
    const PreparedPixels& loaded() const {
        if (m_loading) {
            finishLoading();
        }
        return m_prepared;
    }
    void takePixels(PreparedPixels prepared);

    std::string m_key;
    std::string m_sourcePath;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    std::uint32_t m_gpuName = 0;
    // Filled in from the decode when it is first needed, by const readers too.
    mutable PreparedPixels m_prepared;
    mutable std::shared_ptr<PictureJob> m_loading;
};

}  // namespace loom
