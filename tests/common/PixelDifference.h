#pragma once
// How far two frames of the same size are apart: the bytes that differ, and by how much the
// furthest one does.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string_view>
#include <vector>

#include "loom/render/Screen.h"

namespace mendora::testing {

// GLES 2.0 promises the same pixels for the same vertices and state under any scissor: a frame
// redrawn in boxes is compared with the whole frame to the byte on any rasteriser. The
// drawing shortcuts hold to the byte only where the rasteriser interpolates exactly at pixel
// centres, as llvmpipe (Mesa's default here) does: nearest against filtered sampling at texel
// centres, texels taken as they are against multiplied by an interpolated 1.0, no blending
// against blending a source whose alpha is that 1.0, a picture drawn only in the boxes where
// its samples can reach anything, bottom layers copied from a picture of them. On softpipe
// they are off by rounding, 1 in a byte at most (measured on every frame the render tests
// compare); a phone's mediump promises less still.
constexpr int kRasteriserRounding = 1;

// The rounding allowed on the rasteriser the tests run on: none on llvmpipe, the bound above on
// any other (GALLIUM_DRIVER names Mesa's).
inline int rasteriserRounding() {
    const char* driver = std::getenv("GALLIUM_DRIVER");
    const bool llvmpipe = driver == nullptr || *driver == '\0' || std::string_view(driver) == "llvmpipe";
    return llvmpipe ? 0 : kRasteriserRounding;
}

// How far a frame drawn with the shortcuts `taken` may be from the plain frame.
inline int allowedDifference(const loom::RenderStats& taken) {
    const std::size_t shortcuts = taken.unblendedQuads + taken.unfilteredQuads + taken.untintedQuads +
                                  taken.partedQuads + taken.unseenQuads + taken.stillQuads;
    return shortcuts == 0 ? 0 : rasteriserRounding();
}

struct PixelDifference {
    std::size_t bytes = 0;  // bytes that differ at all (or every byte when the sizes differ)
    int largest = 0;        // the largest difference of one byte, 0 to 255

    bool none() const { return bytes == 0; }
    bool within(int bound) const { return largest <= bound; }

    static PixelDifference between(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        PixelDifference difference;
        if (a.size() != b.size()) {
            difference.bytes = a.size() > b.size() ? a.size() : b.size();
            difference.largest = 255;
            return difference;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            const int d = std::abs(int{a[i]} - int{b[i]});
            difference.bytes += d != 0;
            difference.largest = d > difference.largest ? d : difference.largest;
        }
        return difference;
    }
};

inline std::ostream& operator<<(std::ostream& out, const PixelDifference& d) {
    return out << d.bytes << " bytes differ, by up to " << d.largest;
}

}  // namespace mendora::testing
