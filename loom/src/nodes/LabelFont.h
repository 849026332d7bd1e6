#pragma once
// FreeType behind the label: font lookup by name and text rasterised into a coverage bitmap.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "loom/base/Utf8.h"
#include "loom/nodes/Label.h"

namespace loom {

// One byte of coverage per pixel, rows top to bottom.
struct RasterisedText {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// The font file a name stands for: the resolved resource for a file name, a system face
// for a known system name, else the fallback face; "" when not even that exists.
std::string resolveFontPath(const std::string& fontName);

// Lines split at '\n' and wrapped at spaces to `wrapWidth` pixels (0: no wrapping), each
// aligned inside the widest one. Empty when there is nothing to draw or no font.
RasterisedText rasteriseText(const std::string& fontName, const std::u32string& text, int pixelSize,
                             int wrapWidth, TextHAlignment alignment);

}  // namespace loom
