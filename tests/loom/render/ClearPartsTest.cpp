// A see-through picture is drawn only where it shows anything, with the pixels of drawing it all.

#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Sprite.h"

namespace loom::test {
namespace {

class ClearPartsTest : public SquareRenderFixture<384> {
protected:
    // A frame of chalk around a clear middle (each side ending or starting where a cell of the
    // picture's grid does, so filtering reaches across), a dot inside it, clear margins: most of the
    // picture shows nothing, as with the game's chalk lines and cut pieces.
    static Texture2D* framePicture(const std::string& key) {
        const int w = 280;
        const int h = 200;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool frame = x >= 6 && x < w - 6 && y >= 8 && y < h - 8 &&
                                   (x < 16 || x >= 256 || y < 16 || y >= 176);
                const bool dot = x >= 120 && x < 126 && y >= 95 && y < 100;
                if (frame || dot) {
                    std::uint8_t* t = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                    t[0] = static_cast<std::uint8_t>(40 + x);
                    t[1] = static_cast<std::uint8_t>(200 - y);
                    t[2] = static_cast<std::uint8_t>((x * y) % 251);
                    t[3] = static_cast<std::uint8_t>(frame ? 255 : 90 + (x + y) % 100);
                }
            }
        }
        Image image;
        EXPECT_TRUE(image.initWithRawRGBA(w, h, rgba));
        return TextureCache::getInstance().addImage(key, image);
    }
};

TEST_F(ClearPartsTest, DrawnInPartsWhereverItLiesAlongTheAxesAndAlwaysWithTheSamePixels) {
    struct Case {
        const char* what;
        std::function<void(Sprite*)> place;
        bool parted;
    };
    const Case cases[] = {
        {"at whole pixels", [](Sprite*) {}, true},
        {"at a fraction of a pixel", [](Sprite* s) { s->setPosition(s->getPosition() + Point(0.37f, 0.61f)); }, true},
        {"shrunk", [](Sprite* s) { s->setScale(0.87f); }, true},
        {"stretched", [](Sprite* s) { s->setScaleX(1.6f); s->setScaleY(1.3f); }, true},
        {"mirrored", [](Sprite* s) { s->setFlipX(true); }, true},
        {"upside down", [](Sprite* s) { s->setRotation(180.0f); }, true},
        {"tinted and faded", [](Sprite* s) { s->setColor(Color3B{255, 120, 0}); s->setOpacity(150); }, true},
        {"added", [](Sprite* s) { s->setBlendMode(BlendMode::Additive); }, true},
        {"part of the picture", [](Sprite* s) { s->setTextureRect(Rect(3, 5, 200, 140)); }, true},
        {"half off the screen", [](Sprite* s) { s->setPosition(370.5f, 20.25f); }, true},
        {"turned", [](Sprite* s) { s->setRotation(30.0f); }, false},
    };
    // A backdrop with detail, so that any pixel drawn wrongly or twice shows.
    m_scene->addChild(Sprite::createWithTexture(patternTexture("backdrop", kSize, kSize, 255)));
    Texture2D* picture = framePicture("frame");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* sprite = Sprite::createWithTexture(picture);
        sprite->setPosition(192, 180);
        c.place(sprite);
        m_scene->addChild(sprite);
        frame();
        EXPECT_EQ(m_screen->lastFrameStats().partedQuads, c.parted ? 1u : 0u);
        EXPECT_TRUE(samePixelsThePlainWay());
        sprite->removeFromParent();
    }
}

TEST_F(ClearPartsTest, APictureShowingNothingWhereItLiesIsLeftOutAndOneShowingAllIsDrawnWhole) {
    Texture2D* picture = framePicture("frame");
    m_scene->addChild(LayerColor::create(Color4B{30, 60, 90, 255}, kSize, kSize));
    // Only the clear middle of the picture, stretched over the screen.
    Sprite* middle = Sprite::createWithTexture(picture);
    middle->setTextureRect(Rect(40, 90, 40, 20));
    middle->setScale(6.0f);
    middle->setPosition(192, 192);
    m_scene->addChild(middle);
    // Only the chalk of the frame's left side.
    Sprite* chalk = Sprite::createWithTexture(picture);
    chalk->setTextureRect(Rect(6, 30, 8, 40));
    chalk->setPosition(40, 40);
    m_scene->addChild(chalk);
    frame();
    EXPECT_EQ(m_screen->lastFrameStats().unseenQuads, 1u);
    EXPECT_EQ(m_screen->lastFrameStats().quads, 2u);  // the backdrop and the chalk
    EXPECT_EQ(m_screen->lastFrameStats().partedQuads, 0u);
    EXPECT_TRUE(samePixelsThePlainWay());
}

TEST_F(ClearPartsTest, ScatteredMarksAreDrawnInCoarserPartsWhenFineOnesWouldBeTooMany) {
    // Rows of small marks 32 texels apart: one box a mark would be 40, rows of blocks 4.
    const int w = 320;
    const int h = 256;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 10; ++i) {
            for (int y = 8 + 64 * j; y < 12 + 64 * j; ++y) {
                for (int x = 8 + 32 * i; x < 12 + 32 * i; ++x) {
                    std::uint8_t* t = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                    t[0] = static_cast<std::uint8_t>(25 * i);
                    t[1] = static_cast<std::uint8_t>(60 * j);
                    t[2] = 200;
                    t[3] = 255;
                }
            }
        }
    }
    Image image;
    ASSERT_TRUE(image.initWithRawRGBA(w, h, rgba));
    m_scene->addChild(Sprite::createWithTexture(patternTexture("backdrop", kSize, kSize, 255)));
    Sprite* marks = Sprite::createWithTexture(TextureCache::getInstance().addImage("marks", image));
    marks->setScale(0.75f);
    marks->setPosition(192.3f, 191.6f);
    m_scene->addChild(marks);
    frame();
    EXPECT_EQ(m_screen->lastFrameStats().partedQuads, 1u);
    EXPECT_TRUE(samePixelsThePlainWay());
}

}  // namespace
}  // namespace loom::test
