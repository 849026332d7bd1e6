/*
 * Checks how a Sprite turns a 40 by 20 texture into a content size, texture coordinates and a
 * tint, and what it does when a picture can't be found. The fixture puts an opaque white image
 * into the shared texture cache under a fixed key and removes it again after each test. Drawing is
 * observed through a DrawContext that stores quads and colours and ignores the other calls.
 */
#include <gtest/gtest.h>

#include "loom/nodes/Menu.h"
#include "loom/nodes/Sprite.h"
#include "loom/platform/Image.h"
#include "loom/platform/TextureCache.h"
#include "support/DirectorFixture.h"

namespace loom {
namespace {

using test::DirectorFixture;

// The two vectors grow together, so one index names the same draw in both. They are not cleared
// between visits, which lets a test compare several visits in order.
struct QuadRecorder : DrawContext {
    std::vector<Quad> quads;
    std::vector<Color4F> colors;
    void drawTexturedQuad(Texture2D*, const Quad& quad, const AffineTransform&, const Color4F& color,
                          BlendMode) override {
        quads.push_back(quad);
        colors.push_back(color);
    }
    void drawSolidRect(const Rect&, const AffineTransform&, const Color4F&) override {}
    void pushClip(const Rect&, const AffineTransform&) override {}
    void popClip() override {}
};

class SpriteTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        Image image;
        std::vector<std::uint8_t> pixels(40 * 20 * 4, 255);
        ASSERT_TRUE(image.initWithRawRGBA(40, 20, pixels));
        texture = TextureCache::getInstance().addImage("test:sprite-40x20", image);
        ASSERT_NE(texture, nullptr);
    }
    void TearDown() override {
        TextureCache::getInstance().removeTextureForKey("test:sprite-40x20");
        DirectorFixture::TearDown();
    }
    Texture2D* texture = nullptr;
};

TEST_F(SpriteTest, ContentSizeIsPixelsOverTheContentScale) {
    // At scale 2 the 40 by 20 pixels become 20 by 10 points.
    director()->setContentScaleFactor(2.0f);
    Sprite* sprite = Sprite::createWithTexture(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.5f));
}

TEST_F(SpriteTest, FlipMirrorsTheTextureAndTintAndOpacityReachTheQuad) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setColor(Color3B{255, 0, 0});
    // 51 / 255 is 0.2, the alpha expected below.
    sprite->setOpacity(51);
    QuadRecorder recorder;
    sprite->visit(recorder, AffineTransform::identity(), 1.0f);
    sprite->setFlipX(true);
    sprite->visit(recorder, AffineTransform::identity(), 1.0f);
    sprite->setOpacity(0);
    sprite->visit(recorder, AffineTransform::identity(), 1.0f);
    // Three visits leave two entries: index 0 is the unflipped draw and index 1 the flipped one.
    ASSERT_EQ(recorder.quads.size(), 2u);  // nothing drawn at opacity 0
    // Bottom-left corner samples u = 0 unflipped and u = 1 flipped.
    EXPECT_FLOAT_EQ(recorder.quads[0].uv[0].x, 0.0f);
    EXPECT_FLOAT_EQ(recorder.quads[1].uv[0].x, 1.0f);
    EXPECT_FLOAT_EQ(recorder.quads[0].uv[0].y, 1.0f);  // image rows run top to bottom
    EXPECT_FLOAT_EQ(recorder.colors[0].r, 1.0f);
    EXPECT_FLOAT_EQ(recorder.colors[0].g, 0.0f);
    EXPECT_NEAR(recorder.colors[0].a, 0.2f, 1e-6);
}

TEST_F(SpriteTest, MissingPictureAnswersNullOrLeavesTheSpriteUnchanged) {
    EXPECT_EQ(Sprite::create("Images/no/such/picture.png"), nullptr);
    Sprite* sprite = Sprite::createWithTexture(texture);
    // A failed change must report false and keep both the old texture and the old size, so a
    // caller can carry on with the sprite.
    EXPECT_FALSE(sprite->setTexture(std::string("Images/no/such/picture.png")));
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    EXPECT_EQ(MenuItemImage::create("Images/no/such/picture.png", "", nullptr), nullptr);
}

}  // namespace
}  // namespace loom
