/*
 * Reads and writes PNG in memory through libpng's png_image. Reading has two stages: the first
 * yields the size, which is checked before a pixel buffer is allocated, and the second converts
 * the pixels to RGBA. Results are assigned to the caller's variables only at the end.
 */
#include <png.h>

#include "ImageCodecs.h"

namespace loom::codecs {

// libpng's simplified API keeps its setjmp/longjmp error handling inside libpng, so no jump
// ever crosses a C++ frame and no message goes to stderr: failures come back in image.message.

bool decodePng(std::span<const std::uint8_t> data, Decoded& out, std::string& error, std::uint64_t maxPixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data.data(), data.size()) == 0) {
        error = std::string("PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    if (!checkDimensions(image.width, image.height, error, maxPixels)) {
        png_image_free(&image);
        return false;
    }
    // Asks libpng to convert whatever the file holds, palette or grey included, to 8-bit RGBA. It
    // must precede PNG_IMAGE_SIZE, which depends on the format: 2x3 pixels then take 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        error = std::string("PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba = std::move(pixels);
    png_image_free(&image);
    return true;
}

// No pixels are decoded, so a file damaged further on can still report its size.
bool pngSize(std::span<const std::uint8_t> data, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::string error;
    const bool ok = png_image_begin_read_from_memory(&image, data.data(), data.size()) != 0 &&
                    checkDimensions(image.width, image.height, error);
    if (ok) {
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
    }
    png_image_free(&image);
    return ok;
}

// rgba must hold width * height * 4 bytes, tightly packed; the length is not checked here.
bool encodePng(int width, int height, std::span<const std::uint8_t> rgba, bool withAlpha,
               std::vector<std::uint8_t>& out, std::string& error) {
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* source = rgba.data();
    // Alpha is dropped, not blended: the pixel 10, 20, 30, 0 is written as 10, 20, 30. rgb is
    // declared outside this block because source points into it during both writes below.
    if (!withAlpha) {
        const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        rgb.resize(pixels * 3);
        for (std::size_t i = 0; i < pixels; ++i) {
            rgb[i * 3 + 0] = rgba[i * 4 + 0];
            rgb[i * 3 + 1] = rgba[i * 4 + 1];
            rgb[i * 3 + 2] = rgba[i * 4 + 2];
        }
        source = rgb.data();
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only works out the size needed; the second call does the writing.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, source, 0, nullptr) == 0) {
        error = std::string("PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    std::vector<std::uint8_t> encoded(size);
    if (png_image_write_to_memory(&image, encoded.data(), &size, 0, source, 0, nullptr) == 0) {
        error = std::string("PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    // size now holds the bytes actually written.
    encoded.resize(size);
    out = std::move(encoded);
    png_image_free(&image);
    return true;
}

}  // namespace loom::codecs
