#pragma once
// A picture ready for the renderer: premultiplied RGBA, 8 bits a channel, rows top to bottom,
// sized in pixels (the sprite turns pixels into points). The pixels stay in memory so the
// renderer can upload them again after the drawing surface is lost.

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
    const std::vector<std::uint8_t>& getPixels() const { return m_pixels; }
    bool hasPremultipliedAlpha() const { return true; }
    // Every pixel's alpha is 255 (or the file had no alpha channel): the renderer may draw it
    // without blending. Learnt when the pixels are taken, so it outlives any copy of them.
    bool isOpaque() const { return m_opaque; }

    // The renderer's handle for the uploaded pixels; 0 while not uploaded.
    std::uint32_t getGpuName() const { return m_gpuName; }
    void setGpuName(std::uint32_t name) { m_gpuName = name; }

    // Decodes the source file again (a texture made in memory keeps its pixels). When the
    // file cannot be decoded the old pixels stay and the answer is false.
    bool reloadFromSource();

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
};

}  // namespace loom
