#pragma once
// The decoders and the encoder behind loom::Image, one file each. Each answers false with a
// description in `error` and leaves `out` untouched on failure.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace loom::codecs {

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom
};

// Refuses sizes that are zero or beyond Image's limits (and beyond maxPixels, when lower).
bool checkDimensions(std::uint64_t width, std::uint64_t height, std::string& error,
                     std::uint64_t maxPixels = UINT64_MAX);

bool decodePng(std::span<const std::uint8_t> data, Decoded& out, std::string& error, std::uint64_t maxPixels);
// The header's size alone, within the limits.
bool pngSize(std::span<const std::uint8_t> data, int& width, int& height);
bool decodeJpeg(std::span<const std::uint8_t> data, Decoded& out, std::string& error, std::uint64_t maxPixels);
bool decodeTiff(std::span<const std::uint8_t> data, Decoded& out, std::string& error, std::uint64_t maxPixels);

bool encodePng(int width, int height, std::span<const std::uint8_t> rgba, bool withAlpha,
               std::vector<std::uint8_t>& out, std::string& error);

}  // namespace loom::codecs
