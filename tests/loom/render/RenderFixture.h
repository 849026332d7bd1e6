#pragma once
// Draws real frames offscreen (64x64 unless a test needs room; one point a pixel) and reads
// pixels back.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "loom/base/Color.h"
#include "loom/nodes/Scene.h"
#include "loom/platform/Image.h"
#include "loom/platform/TextureCache.h"
#include "loom/render/Screen.h"
#include "common/PixelDifference.h"
#include "common/RequiredGpu.h"
#include "support/DirectorFixture.h"

namespace loom::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// Channels within `tolerance` of each other (rounding in blending differs by a step or two).
inline ::testing::AssertionResult near(const Rgb& actual, const Rgb& expected, int tolerance = 3) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel " << actual << " is not near " << expected;
}

template <int Side>
class SquareRenderFixture : public DirectorFixture {
protected:
    static constexpr int kSize = Side;

    void SetUp() override {
        DirectorFixture::SetUp();
        View::getInstance()->setFrameSize(Size(kSize, kSize));
        std::string why;
        m_screen = mendora::test::makeHeadlessScreen(kSize, kSize, why);
        if (!m_screen) {
            MENDORA_NO_GPU(why);
        }
        m_scene = Scene::create();
        director()->runWithScene(m_scene);
        // The scene goes on stage before a test makes its pictures: a scene change lets go of
        // every texture nobody holds, and the tests keep plain pointers to theirs.
        step();
        director()->setRenderer(m_screen->frameRenderer());
    }

    void TearDown() override {
        DirectorFixture::TearDown();
        TextureCache::getInstance().removeAllTextures();
        m_screen.reset();
    }

    // Draws one frame and keeps its pixels.
    void frame() {
        step();
        ASSERT_TRUE(m_screen->readPixels(m_image));
        ASSERT_EQ(m_image.getWidth(), kSize);
        ASSERT_EQ(m_image.getHeight(), kSize);
    }

    // Draws the frame again the plain way (every quad blended, filtered and tinted) and answers whether
    // it is the same as the last one to the byte.
    // The last frame against the same frame drawn without shortcuts: to the byte on llvmpipe,
    // within the rasteriser's rounding on another (common/PixelDifference.h).
    ::testing::AssertionResult samePixelsThePlainWay() {
        const RenderStats taken = m_screen->lastFrameStats();
        m_screen->setRenderShortcuts(false);
        step();
        Image plain;
        const bool read = m_screen->readPixels(plain);
        const RenderStats stats = m_screen->lastFrameStats();
        m_screen->setRenderShortcuts(true);
        if (!read || stats.unblendedQuads + stats.unfilteredQuads + stats.untintedQuads + stats.partedQuads +
                             stats.unseenQuads !=
                         0) {
            return ::testing::AssertionFailure() << "the plain frame took shortcuts or could not be read";
        }
        const auto difference = mendora::testing::PixelDifference::between(plain.getData(), m_image.getData());
        const int allowed = mendora::testing::allowedDifference(taken);
        if (!difference.within(allowed)) {
            return ::testing::AssertionFailure() << difference << " from the plain frame (allowed: " << allowed << ")";
        }
        return ::testing::AssertionSuccess();
    }

    // The pixel whose centre is at (x + 0.5, y + 0.5) points, y upward as nodes see it.
    Rgb at(int x, int y) const {
        const auto& data = m_image.getData();
        const std::size_t i = (static_cast<std::size_t>(kSize - 1 - y) * kSize + static_cast<std::size_t>(x)) * 4;
        return Rgb{data[i], data[i + 1], data[i + 2]};
    }

    // A square picture of one straight-alpha colour, cached under `key`.
    static Texture2D* solidTexture(const std::string& key, int side, Color4B color) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = color.r;
            rgba[i + 1] = color.g;
            rgba[i + 2] = color.b;
            rgba[i + 3] = color.a;
        }
        Image image;
        EXPECT_TRUE(image.initWithRawRGBA(side, side, rgba));
        return TextureCache::getInstance().addImage(key, image);
    }

    // Every texel different from its neighbours, all at one alpha, so that any sampling or
    // placement error shows.
    static Texture2D* patternTexture(const std::string& key, int width, int height, std::uint8_t alpha) {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 97 + y * 31), static_cast<std::uint8_t>(x * 13 + y * 151),
                                         static_cast<std::uint8_t>((x + y) % 2 ? 250 : 5), alpha});
            }
        }
        Image image;
        EXPECT_TRUE(image.initWithRawRGBA(width, height, rgba));
        return TextureCache::getInstance().addImage(key, image);
    }

    std::unique_ptr<Screen> m_screen;
    Scene* m_scene = nullptr;
    Image m_image;
};

using RenderFixture = SquareRenderFixture<64>;

}  // namespace loom::test
