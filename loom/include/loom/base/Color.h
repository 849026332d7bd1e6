/*
 * Holds colours as plain values that start out white, opaque where they have an alpha, and turns
 * an 8-bit tint with a separate opacity into floats.
 */
#pragma once
// Colours: 8-bit RGB for tints, 8-bit RGBA for layers, float RGBA for the renderer.

#include <cstdint>

namespace loom {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};

struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

// Maps 0 to 255 onto 0 to 1, so opacity 51 gives alpha 0.2. The colour channels are not multiplied
// by the opacity.
constexpr Color4F toColor4F(const Color3B& c, std::uint8_t opacity) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, opacity / 255.0f};
}

}  // namespace loom
