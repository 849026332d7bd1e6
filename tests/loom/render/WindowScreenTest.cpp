// The window screen, which only the desktop has: none without a display, and drawing into one.

#include <cstdlib>

#include "RenderFixture.h"
#include "loom/nodes/Layer.h"

namespace loom::test {
namespace {

TEST(WindowScreenTest, NoWindowWithoutADisplay) {
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
        std::getenv("SDL_VIDEODRIVER") != nullptr) {
        GTEST_SKIP() << "a display (or a chosen SDL video driver) is there";
    }
    EXPECT_EQ(Screen::createWindow(32, 32, "render test"), nullptr);
    // The refusal leaves no screen open behind it.
    EXPECT_NE(Screen::createHeadless(8, 8), nullptr);
}

TEST(WindowScreenTest, DrawsAndReadsBackWhenADisplayIsThere) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display to open a window on (run under xvfb-run to include this test)";
    }
    Director::getInstance()->reset();
    View::getInstance()->setFrameSize(Size(32, 32));
    auto screen = Screen::createWindow(32, 32, "render test");
    ASSERT_NE(screen, nullptr);
    Director::getInstance()->setRenderer(screen->frameRenderer());
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{0, 255, 0, 255}, 16, 32));
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(kFrame);
    screen->present();
    Image image;
    ASSERT_TRUE(screen->readPixels(image));
    EXPECT_EQ(image.getData()[1], 255);                  // left half green
    EXPECT_EQ(image.getData()[(31 * 4) + 1], 0);         // right half black
    EXPECT_TRUE(screen->recreateSurface());
    Director::getInstance()->mainLoop(kFrame);
    ASSERT_TRUE(screen->readPixels(image));
    EXPECT_EQ(image.getData()[1], 255);
    Director::getInstance()->reset();
}

}  // namespace
}  // namespace loom::test
