#pragma once
// A picture of one straight-alpha colour, the fixture of many picture and drawing tests.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "loom/base/Color.h"
#include "loom/platform/Image.h"

namespace testcommon {

// Empty when the size is one an image cannot have.
inline loom::Image solidPicture(int width, int height, loom::Color4B colour) {
    std::vector<std::uint8_t> rgba;
    if (width > 0 && height > 0) {
        rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        for (long i = 0; i < static_cast<long>(width) * height; ++i) {
            rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
        }
    }
    loom::Image image;
    image.initWithRawRGBA(width, height, rgba);
    return image;
}

}  // namespace testcommon
