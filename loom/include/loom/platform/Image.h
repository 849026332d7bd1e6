#pragma once
// A picture in memory: RGBA, 8 bits a channel, straight (not premultiplied) alpha, rows top
// to bottom. Decodes PNG, JPEG and TIFF, recognised by their first bytes, never by a name.
//
// Every init leaves the image unchanged when it fails, logs why and answers false; damaged or
// hostile input never crashes and never allocates beyond the size limits below.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace loom {

enum class ImageFormat { Unknown, PNG, JPEG, TIFF, Raw };

class Image {
public:
    // Larger pictures are refused before any pixel memory is taken.
    static constexpr int kMaxSide = 16384;
    static constexpr std::uint64_t kMaxPixels = 64ull * 1024 * 1024;

    static ImageFormat detectFormat(std::span<const std::uint8_t> data);

    // maxPixels lowers the pixel limit for pictures from outside (a downloaded icon): a small
    // file can hold a huge picture, and it is refused before any pixel memory is taken.
    bool initWithImageData(std::span<const std::uint8_t> data, std::uint64_t maxPixels = kMaxPixels);
    // As initWithImageData, but logging nothing (so any thread may call it): false with the
    // reason in `error`.
    bool decode(std::span<const std::uint8_t> data, std::string& error, std::uint64_t maxPixels = kMaxPixels);
    // The size a PNG file's header gives, read without decoding; false for anything that is
    // not a PNG within the limits above. Any thread.
    static bool pngSize(std::span<const std::uint8_t> data, int& width, int& height);
    // A resource name or absolute path, read through FileUtils.
    bool initWithImageFile(const std::string& path);
    // Exactly width * height * 4 bytes of straight RGBA.
    bool initWithRawRGBA(int width, int height, std::span<const std::uint8_t> rgba);
    // The same, taking the pixels without a copy (a frame read back is megabytes).
    bool initWithRawRGBA(int width, int height, std::vector<std::uint8_t>&& rgba);

    // Writes a PNG atomically; without alpha the colour channels are kept as they are and the
    // alpha channel is dropped.
    bool saveToPNG(const std::string& path, bool withAlpha = false) const;
    // The PNG file's bytes, logging nothing (so any thread may call it); false with the reason
    // in `error`.
    bool encodeToPNG(std::vector<std::uint8_t>& out, std::string& error, bool withAlpha = false) const;

    bool isValid() const { return m_width > 0 && m_height > 0; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    ImageFormat getSourceFormat() const { return m_format; }
    const std::vector<std::uint8_t>& getData() const { return m_data; }

private:
    int m_width = 0;
    int m_height = 0;
    ImageFormat m_format = ImageFormat::Unknown;
    std::vector<std::uint8_t> m_data;
};

const char* toString(ImageFormat format);

}  // namespace loom
