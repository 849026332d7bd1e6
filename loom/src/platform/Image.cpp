/*
 * Turns encoded picture bytes into RGBA pixels held by an Image, and those pixels back into PNG.
 * The leading bytes choose the codec, which fills a local Decoded; the members are assigned only
 * once it has succeeded, so a failed load keeps the previous picture. Raw pixels skip the codecs
 * but must pass the same size limits. decode and encodeToPNG hand their reason back in a string,
 * while the init and save functions log it.
 */
#include "loom/platform/Image.h"

#include <algorithm>
#include <cstring>

#include "ImageCodecs.h"
#include "loom/base/Log.h"
#include "loom/platform/FileUtils.h"

namespace loom {

namespace codecs {

// The smaller of the two pixel limits applies, so a caller can tighten Image's own limit but never
// raise it.
bool checkDimensions(std::uint64_t width, std::uint64_t height, std::string& error, std::uint64_t maxPixels) {
    const std::uint64_t pixels = std::min(maxPixels, Image::kMaxPixels);
    // The sides are tested before the product. Once both are known to fit kMaxSide, an int, the
    // 64-bit multiplication cannot wrap and slip past the pixel limit.
    if (width == 0 || height == 0 || width > static_cast<std::uint64_t>(Image::kMaxSide) ||
        height > static_cast<std::uint64_t>(Image::kMaxSide) || width * height > pixels) {
        error = formatString("refused size %llux%llu (at most %d a side and %llu pixels)",
                             static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
                             Image::kMaxSide, static_cast<unsigned long long>(pixels));
        return false;
    }
    return true;
}

}  // namespace codecs

const char* toString(ImageFormat format) {
    switch (format) {
        case ImageFormat::PNG: return "PNG";
        case ImageFormat::JPEG: return "JPEG";
        case ImageFormat::TIFF: return "TIFF";
        case ImageFormat::Raw: return "raw RGBA";
        case ImageFormat::Unknown: break;
    }
    return "unknown";
}

ImageFormat Image::detectFormat(std::span<const std::uint8_t> data) {
    auto startsWith = [&](std::initializer_list<std::uint8_t> magic) {
        // The size test comes first so that memcmp never reads past a short span. Empty data
        // matches nothing and ends as Unknown.
        return data.size() >= magic.size() && std::memcmp(data.data(), magic.begin(), magic.size()) == 0;
    };
    if (startsWith({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) {
        return ImageFormat::PNG;
    }
    // The start-of-image marker FF D8, then the FF that opens the next marker.
    if (startsWith({0xFF, 0xD8, 0xFF})) {
        return ImageFormat::JPEG;
    }
    // Classic TIFF in both byte orders, and BigTIFF.
    if (startsWith({'I', 'I', 42, 0}) || startsWith({'M', 'M', 0, 42}) || startsWith({'I', 'I', 43, 0}) ||
        startsWith({'M', 'M', 0, 43})) {
        return ImageFormat::TIFF;
    }
    return ImageFormat::Unknown;
}

bool Image::initWithImageData(std::span<const std::uint8_t> data, std::uint64_t maxPixels) {
    std::string error;
    if (!decode(data, error, maxPixels)) {
        log("Image: cannot decode %zu bytes: %s", data.size(), error.c_str());
        return false;
    }
    return true;
}

bool Image::decode(std::span<const std::uint8_t> data, std::string& error, std::uint64_t maxPixels) {
    const ImageFormat format = detectFormat(data);
    codecs::Decoded decoded;
    bool ok = false;
    switch (format) {
        case ImageFormat::PNG: ok = codecs::decodePng(data, decoded, error, maxPixels); break;
        case ImageFormat::JPEG: ok = codecs::decodeJpeg(data, decoded, error, maxPixels); break;
        case ImageFormat::TIFF: ok = codecs::decodeTiff(data, decoded, error, maxPixels); break;
        // detectFormat never answers Raw, since raw pixels carry no signature; the case is here so
        // that the switch names each format.
        case ImageFormat::Raw:
        case ImageFormat::Unknown: error = "not a PNG, JPEG or TIFF picture"; break;
    }
    if (!ok) {
        return false;
    }
    // Nothing above this point touches the members, so a false return leaves the picture as it
    // was.
    m_width = decoded.width;
    m_height = decoded.height;
    m_format = format;
    m_data = std::move(decoded.rgba);
    return true;
}

// The signature is checked first, so other formats never reach libpng. width and height are
// written only when the answer is true.
bool Image::pngSize(std::span<const std::uint8_t> data, int& width, int& height) {
    return detectFormat(data) == ImageFormat::PNG && codecs::pngSize(data, width, height);
}

// An unreadable file returns false without a message from here. A failed decode logs two lines:
// the codec's reason first, then the path, which initWithImageData does not know.
bool Image::initWithImageFile(const std::string& path) {
    const auto data = FileUtils::getInstance().getFileData(path);
    if (!data) {
        return false;
    }
    if (!initWithImageData(*data)) {
        log("Image: %s is not a picture that can be decoded", path.c_str());
        return false;
    }
    return true;
}

namespace {

bool rawSizeFits(int width, int height, std::size_t bytes) {
    std::string error;
    // Negative sides are caught while still signed: cast to 64 bits, -1 would be reported as
    // 18446744073709551615.
    if (width <= 0 || height <= 0) {
        log("Image: refused raw size %dx%d", width, height);
        return false;
    }
    if (!codecs::checkDimensions(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), error)) {
        log("Image: %s", error.c_str());
        return false;
    }
    // Four bytes a pixel with no row padding: 2x3 needs exactly 24 bytes, and both 23 and 25 are
    // refused.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (bytes != expected) {
        log("Image: raw %dx%d RGBA needs %zu bytes, got %zu", width, height, expected, bytes);
        return false;
    }
    return true;
}

}  // namespace

bool Image::initWithRawRGBA(int width, int height, std::span<const std::uint8_t> rgba) {
    if (!rawSizeFits(width, height, rgba.size())) {
        return false;
    }
    m_width = width;
    m_height = height;
    m_format = ImageFormat::Raw;
    m_data.assign(rgba.begin(), rgba.end());
    return true;
}

// The buffer is moved from only after the check has passed, so a refused one stays intact with the
// caller.
bool Image::initWithRawRGBA(int width, int height, std::vector<std::uint8_t>&& rgba) {
    if (!rawSizeFits(width, height, rgba.size())) {
        return false;
    }
    m_width = width;
    m_height = height;
    m_format = ImageFormat::Raw;
    m_data = std::move(rgba);
    return true;
}

// The picture is encoded completely in memory before the path is touched, so an encoding failure
// cannot harm a file already there.
bool Image::saveToPNG(const std::string& path, bool withAlpha) const {
    std::vector<std::uint8_t> encoded;
    std::string error;
    if (!encodeToPNG(encoded, error, withAlpha)) {
        log("Image: cannot encode a picture for %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return FileUtils::getInstance().writeFileAtomically(path, encoded);
}

bool Image::encodeToPNG(std::vector<std::uint8_t>& out, std::string& error, bool withAlpha) const {
    if (!isValid()) {
        error = "nothing to encode";
        return false;
    }
    if (!codecs::encodePng(m_width, m_height, m_data, withAlpha, out, error)) {
        // The size goes in front of the codec's reason, as in "640x480: PNG: ...".
        error = std::to_string(m_width) + "x" + std::to_string(m_height) + ": " + error;
        return false;
    }
    return true;
}

}  // namespace loom
