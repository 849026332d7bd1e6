// The screens themselves: read-back, one screen at a time, surface loss and its memory.

#include <cstdlib>
#include <fstream>
#include <vector>

#include "RenderFixture.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Sprite.h"
#include "loom/platform/FileUtils.h"
#include "platform/PlatformTestSupport.h"
#include "common/SolidPicture.h"

namespace loom::test {
namespace {

using ScreenTest = RenderFixture;

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long total = 0;
    long resident = 0;
    statm >> total >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

Image solidImage(int side, Color4B color) {
    Image image = testcommon::solidPicture(side, side, color);
    return image;
}

// Three kinds of texture: decoded from a file, made in memory and cached, and one the cache
// never saw (held only by its sprite).
class SurfaceLossTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_FALSE(m_scratch.path().empty());
        m_pngPath = m_scratch.file("picture.png");
        ASSERT_TRUE(solidImage(16, Color4B{255, 128, 0, 255}).saveToPNG(m_pngPath, true));
        m_fromFile = Sprite::create(m_pngPath);
        ASSERT_NE(m_fromFile, nullptr);
        m_fromFile->setPosition(12, 12);
        m_inMemory = Sprite::createWithTexture(
            TextureCache::getInstance().addImage("memory", solidImage(16, Color4B{0, 255, 0, 128})));
        m_inMemory->setPosition(40, 40);
        m_inMemory->setRotation(30);
        m_uncached = Sprite::createWithTexture(Texture2D::create(solidImage(8, Color4B{0, 0, 255, 255}), "loose"));
        m_uncached->setPosition(50, 12);
        m_scene->addChild(LayerColor::create(Color4B{40, 40, 40, 255}));
        for (Sprite* s : {m_fromFile, m_inMemory, m_uncached}) {
            m_scene->addChild(s);
        }
    }

    loom::testing::ScratchDirectory m_scratch;
    std::string m_pngPath;
    Sprite* m_fromFile = nullptr;
    Sprite* m_inMemory = nullptr;
    Sprite* m_uncached = nullptr;
};

TEST_F(ScreenTest, ReadsBackOnlyAfterAFrameIsDrawn) {
    Image image;
    EXPECT_FALSE(m_screen->readPixels(image));
    EXPECT_FALSE(image.isValid());
    frame();
    EXPECT_EQ(m_screen->frameSize(), Size(64, 64));
    // Rows come top first: a strip at the top of the window is the first row read.
    m_scene->addChild(LayerColor::create(Color4B{255, 0, 0, 255}, 64, 1));
    m_scene->getChildren().back()->setPosition(0, 63);
    frame();
    EXPECT_EQ(m_image.getData()[0], 255);
    EXPECT_EQ(m_image.getData()[(63 * 64) * 4], 0);
}

TEST_F(ScreenTest, RefusesASecondScreenAndBadSizes) {
    EXPECT_EQ(Screen::createHeadless(16, 16), nullptr);
    // The refused one must not have disturbed the open one.
    m_scene->addChild(LayerColor::create(Color4B{0, 0, 255, 255}));
    frame();
    EXPECT_TRUE(near(at(5, 5), {0, 0, 255}, 0));
    m_screen.reset();
    EXPECT_EQ(Screen::createHeadless(0, 16), nullptr);
    EXPECT_EQ(Screen::createHeadless(16, -1), nullptr);
    auto again = Screen::createHeadless(16, 16);
    EXPECT_NE(again, nullptr);
}

TEST_F(SurfaceLossTest, NextFrameAfterRecreationDrawsTheSamePicture) {
    frame();
    const std::vector<std::uint8_t> before = m_image.getData();
    // Once uploaded, the picture from a file keeps no copy of its own; the others must.
    EXPECT_FALSE(m_fromFile->getTexture()->hasPixels());
    EXPECT_TRUE(m_inMemory->getTexture()->hasPixels());
    EXPECT_TRUE(m_uncached->getTexture()->hasPixels());
    EXPECT_TRUE(near(at(12, 12), {255, 128, 0}, 1));
    EXPECT_TRUE(near(at(50, 12), {0, 0, 255}, 1));

    ASSERT_TRUE(m_screen->recreateSurface());
    Image stale;
    EXPECT_FALSE(m_screen->readPixels(stale));  // the new surface holds no frame yet
    EXPECT_EQ(m_fromFile->getTexture()->getGpuName(), 0u);
    EXPECT_EQ(m_uncached->getTexture()->getGpuName(), 0u);
    frame();
    EXPECT_EQ(m_image.getData(), before);
    EXPECT_EQ(m_screen->lastFrameStats().texturesOnGpu, 3u);
}

TEST_F(SurfaceLossTest, RecreationDecodesFileTexturesAgain) {
    frame();
    ASSERT_TRUE(solidImage(16, Color4B{255, 0, 255, 255}).saveToPNG(m_pngPath, true));
    frame();
    EXPECT_TRUE(near(at(12, 12), {255, 128, 0}, 1));  // the uploaded copy stands until the loss
    ASSERT_TRUE(m_screen->recreateSurface());
    frame();
    EXPECT_TRUE(near(at(12, 12), {255, 0, 255}, 1));
}

TEST_F(SurfaceLossTest, AFileGoneBadAfterItsUploadLeavesOnlyItsPictureUndrawnAndSaysSoOnce) {
    frame();
    std::ofstream(m_pngPath, std::ios::trunc) << "not a picture any more";
    ASSERT_TRUE(m_screen->recreateSurface());
    loom::testing::LogCapture log;
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    EXPECT_TRUE(near(at(12, 12), {40, 40, 40}, 1));  // the layer below shows through
    EXPECT_TRUE(near(at(50, 12), {0, 0, 255}, 1));
    EXPECT_EQ(log.countContaining("cannot reload"), 1u);
    EXPECT_EQ(log.countContaining("no pixels to upload"), 1u);
}

TEST_F(SurfaceLossTest, MemoryStaysFlatOverFiftyRecreations) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "resident memory says nothing under AddressSanitizer, which holds freed memory back; "
                    "LeakSanitizer checks this build for leaks instead";
#endif
    // Warm-up: the driver's caches (compiled shaders, thread pools) fill in the first rounds.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(m_screen->recreateSurface());
        frame();
    }
    const long warm = residentKiB();
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(m_screen->recreateSurface());
        frame();
    }
    const long after = residentKiB();
    RecordProperty("residentGrowthKiB", static_cast<int>(after - warm));
    EXPECT_LT(after - warm, 6 * 1024) << "resident memory grew from " << warm << " KiB to " << after << " KiB";
}

TEST_F(ScreenTest, MemoryStaysFlatOverFramesThatAreNeverPresented) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "resident memory says nothing under AddressSanitizer, which holds freed memory back";
#endif
    // Tests and tools step many frames offscreen without presenting or reading any of them.
    Texture2D* white = solidTexture("white", 16, Color4B{255, 255, 255, 255});
    for (int i = 0; i < 200; ++i) {
        Sprite* sprite = Sprite::createWithTexture(white);
        sprite->setPosition(static_cast<float>(i % 64), static_cast<float>(i / 4));
        sprite->setOpacity(100);
        m_scene->addChild(sprite);
    }
    // A still scene would redraw nothing; every frame must do all its work here, as in play.
    m_screen->setPartialRedraw(false);
    step(100);
    const long warm = residentKiB();
    step(600);
    const long after = residentKiB();
    // Piled-up frames grow by about 90 MiB here; a flushed run stays under 1 MiB, but on a
    // loaded machine the rasteriser's own queue was seen at 6 MiB, so the bound leaves room.
    EXPECT_LT(after - warm, 24 * 1024) << "resident memory grew from " << warm << " KiB to " << after << " KiB";
}

}  // namespace
}  // namespace loom::test
