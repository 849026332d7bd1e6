// Pictures across scene changes: what a scene no longer on stage used is let go, the scene
// leaving keeps its own while its transition runs, a picture both scenes use stays uploaded,
// and a picture let go comes back drawn the same (also after a surface loss).

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "loom/director/Transition.h"
#include "loom/nodes/Sprite.h"
#include "platform/PlatformTestSupport.h"
#include "common/SolidPicture.h"

namespace loom::test {
namespace {

class ScenePicturesTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_red = writePicture("red.png", 64, Color4B{220, 30, 30, 255});
        m_blue = writePicture("blue.png", 64, Color4B{30, 30, 220, 200});
        m_shared = writePicture("shared.png", 8, Color4B{30, 220, 30, 255});
    }

    std::string writePicture(const std::string& name, int side, Color4B colour) {
        const Image image = testcommon::solidPicture(side, side, colour);
        const std::string path = m_scratch.file(name);
        EXPECT_TRUE(image.saveToPNG(path, true));
        return path;
    }

    // A scene of one full-frame picture with the shared one over its corner, as every game
    // scene has its background under the same buttons.
    Scene* sceneWith(const std::string& own) {
        Scene* scene = Scene::create();
        Sprite* background = Sprite::create(own);
        Sprite* button = Sprite::create(m_shared);
        EXPECT_TRUE(background && button);
        background->setPosition(32, 32);
        button->setPosition(8, 8);
        scene->addChild(background);
        scene->addChild(button);
        return scene;
    }

    static bool cached(const std::string& path) { return TextureCache::getInstance().textureForKey(path) != nullptr; }

    loom::testing::ScratchDirectory m_scratch;
    std::string m_red;
    std::string m_blue;
    std::string m_shared;
};

TEST_F(ScenePicturesTest, TheSceneLeavingKeepsItsPicturesUntilItsTransitionEndsAndTheSharedOneStays) {
    director()->replaceScene(sceneWith(m_red));
    frame();
    Texture2D* shared = TextureCache::getInstance().textureForKey(m_shared);
    ASSERT_NE(shared, nullptr);
    const std::uint32_t sharedName = shared->getGpuName();
    EXPECT_NE(sharedName, 0u);
    EXPECT_EQ(m_screen->lastFrameStats().uploads, 2u);

    director()->replaceScene(TransitionMoveInR::create(0.5f, sceneWith(m_blue)));
    frame();  // the transition starts
    step(13);
    frame();  // a little over halfway
    EXPECT_TRUE(near(at(10, 40), {220, 30, 30}));  // the red scene still shows on the left
    EXPECT_FALSE(near(at(60, 40), {220, 30, 30}));  // the blue one comes in on the right
    EXPECT_TRUE(cached(m_red));

    step(30);
    frame();
    ASSERT_EQ(dynamic_cast<TransitionScene*>(director()->getRunningScene()), nullptr);
    EXPECT_FALSE(near(at(10, 40), {220, 30, 30}));
    EXPECT_FALSE(cached(m_red));
    EXPECT_EQ(m_screen->lastFrameStats().texturesOnGpu, 2u);  // blue and the shared one
    // The same texture, never let go: still uploaded under its name, and uploaded only once.
    EXPECT_EQ(TextureCache::getInstance().textureForKey(m_shared), shared);
    EXPECT_EQ(shared->getGpuName(), sharedName);
    EXPECT_EQ(m_screen->lastFrameStats().uploads, 3u);
    EXPECT_TRUE(near(at(8, 8), {30, 220, 30}));
}

TEST_F(ScenePicturesTest, APictureLetGoComesBackDrawnTheSameAlsoAfterASurfaceLoss) {
    director()->replaceScene(sceneWith(m_red));
    frame();
    const std::vector<std::uint8_t> red = m_image.getData();
    Texture2D* first = TextureCache::getInstance().textureForKey(m_red);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->hasPixels());  // uploaded: the GPU's copy is the only one

    director()->replaceScene(sceneWith(m_blue));
    frame();
    EXPECT_FALSE(cached(m_red));
    const std::vector<std::uint8_t> blue = m_image.getData();
    EXPECT_NE(blue, red);

    director()->replaceScene(sceneWith(m_red));
    frame();
    EXPECT_EQ(m_image.getData(), red);
    EXPECT_FALSE(cached(m_blue));

    // Every copy is on the GPU alone when the surface goes: the files give them back.
    ASSERT_TRUE(m_screen->recreateSurface());
    frame();
    EXPECT_EQ(m_image.getData(), red);
}

}  // namespace
}  // namespace loom::test
