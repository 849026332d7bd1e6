#pragma once
// How far two frames of the same size are apart: the bytes that differ, and by how much the
// furthest one does.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "loom/render/Screen.h"

namespace mendora::testing {

// GLES 2.0 promises the same pixels for the same vertices and state, under any scissor, and a
// blend whose source is opaque at full opacity replaces what is below. Sampling the nearest
// texel against filtering between texels at their centres, and the program that takes texels
// as they are against multiplying them by an interpolated 1.0, are equal only where the
// rasteriser interpolates exactly at pixel centres: llvmpipe does, softpipe is off by rounding,
// 1 in a byte at most (measured on every frame the render tests compare). So are the bottom
// layers copied from their picture (one texel a pixel, by the texels' own program) and the
// same layers drawn.
constexpr int kRasteriserRounding = 1;

// How far a frame drawn with the shortcuts `taken` may be from the plain frame.
inline int allowedDifference(const loom::RenderStats& taken) {
    return taken.unfilteredQuads + taken.untintedQuads + taken.stillQuads == 0 ? 0 : kRasteriserRounding;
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
