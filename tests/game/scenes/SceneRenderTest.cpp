// Real frames of the first screens, drawn offscreen. Probe pixels check what the child sees;
// with MENDORA_SHOT_DIR set, every frame is also written there as a PNG to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "loom/platform/TextureCache.h"
#include "overlays/GridLayer.h"
#include "scenes/CharacterSelection.h"
#include "scenes/ClotheSelection.h"
#include "scenes/ClotheTrouser.h"
#include "scenes/MainScene.h"
#include "support/ScreenFixture.h"

namespace {

using namespace game::test;

class SceneRenderTest : public ScreenFixture<SceneFixture> {};

TEST_P(SceneRenderTest, ThePickedClothShowsOnTheTableInItsColour) {
    run(ClotheSelection::scene());
    ClotheScene* scene = layer<ClotheScene>();
    ASSERT_NE(scene, nullptr);
    stepSeconds(1.0);
    shot("clothe_selection_start");
    stepSeconds(6.0);
    shot("clothe_selection_board");
    scene->clotheSelected(game()->m_clothes->objectAtIndex(3));  // (0, 30, 255)
    stepSeconds(0.6);
    shot("clothe_selection_picked");
    // Left of the centre the cloth shows its shaded white through the tint: blue dominates.
    const loom::Rect box = worldBox(scene->getClothSprite());
    const Rgb blue = at(loom::Point(box.getMidX() - 0.3f * box.size.width, box.getMidY()));
    EXPECT_LT(blue.r, 60);
    EXPECT_GT(blue.b, 150);
    EXPECT_GT(blue.b, blue.g + 80);

    scene->clotheSelected(game()->m_clothes->objectAtIndex(0));
    stepSeconds(0.6);
    shot("clothe_selection_picked_again");
    const auto red = dynamic_cast<ColoredItem*>(game()->m_clothes->objectAtIndex(0))->getColor();
    const Rgb now = at(loom::Point(box.getMidX() - 0.3f * box.size.width, box.getMidY()));
    // Tinted by the new colour: each channel at most the colour's own.
    EXPECT_LE(now.r, red.r + 3);
    EXPECT_LE(now.g, red.g + 3);
    EXPECT_LE(now.b, red.b + 3);
    EXPECT_GT(now.r + now.g + now.b, 60);
}

TEST_P(SceneRenderTest, ShotsOfEveryScreen) {
    run(MainScene::scene());
    shot("main_menu_start");
    stepSeconds(2.5);
    shot("main_menu");
    MainScene* home = layer<MainScene>();
    ASSERT_NE(home, nullptr);
    home->keyBackClicked();
    stepSeconds(1.0);
    shot("exit_dialog");

    runFresh([] { return CharacterSelection::scene(); });
    stepSeconds(1.2);
    shot("character_selection");
    CharacterSelection* selection = layer<CharacterSelection>();
    ASSERT_NE(selection, nullptr);
    selection->onMenuButtonClicked(nullptr);
    stepSeconds(0.5);
    shot("character_selection_column");
    selection->onCameraButtonClicked(nullptr);
    step(10);
    shot("character_selection_flash");
    // A sixth of the way through its fade the flash still whitens the whole window.
    for (const loom::Point p : {loom::Point(5, 5), loom::Point(GetParam().width / 2, 384)}) {
        const Rgb c = at(p);
        EXPECT_GT(std::min({c.r, c.g, c.b}), 200) << p.x;
    }

    runFresh([] { return ClotheTrouser::scene(); });
    stepSeconds(2.0);
    layer<ClotheScene>()->clotheSelected(game()->m_clothes->objectAtIndex(4));
    layer<ClotheScene>()->onMenuButtonClicked(nullptr);
    stepSeconds(0.6);
    shot("clothe_trouser");
}

// Home, character selection, the cloth table and home again, as a child taps through them. A
// scene's own pictures are let go once it has left the stage and come back drawn the same; the
// scene leaving keeps showing while the next moves in; the buttons both game scenes show stay.
// Frames are drawn only where looked at, so no upload happens in between.
TEST_P(SceneRenderTest, PicturesOfAScreenLeftBehindAreLetGoAndComeBackTheSame) {
    director()->setRenderer(nullptr);
    const auto draw = [this] { ASSERT_TRUE(drawNow(m_image)); };
    const auto cached = [](const std::string& picture) {
        return loom::TextureCache::getInstance().textureForKey(picture) != nullptr;
    };
    constexpr int kFramesOnHome = 150;  // every entrance animation is over by then
    run(MainScene::scene());
    step(kFramesOnHome);
    draw();
    const std::vector<std::uint8_t> home = m_image.getData();

    tap(findPicture("Images/0_MainScene/button_play.png"));
    ASSERT_NE(incoming(), nullptr);
    draw();
    const loom::Image leaving = m_image;
    step(10);
    draw();
    // The left of the window, where the next scene has not come yet, still shows the home screen.
    const int strip = static_cast<int>(GetParam().width * 0.2f);
    std::size_t differing = 0;
    std::size_t lit = 0;
    for (int y = 0; y < m_image.getHeight(); ++y) {
        for (int x = 0; x < strip; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * m_image.getWidth() + x) * 4;
            differing += std::equal(&m_image.getData()[i], &m_image.getData()[i] + 3, &leaving.getData()[i]) ? 0 : 1;
            lit += m_image.getData()[i] + m_image.getData()[i + 1] + m_image.getData()[i + 2] > 60 ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(lit, static_cast<std::size_t>(strip * m_image.getHeight() / 2));
    EXPECT_TRUE(cached("Images/0_MainScene/button_play.png"));

    finishTransition();
    ASSERT_EQ(runningName(), "CharacterSelection");
    EXPECT_FALSE(cached("Images/0_MainScene/button_play.png"));
    stepSeconds(1.2);
    draw();
    const loom::Texture2D* menuButton = loom::TextureCache::getInstance().textureForKey("Images/BaseScene/button_menu.png");
    ASSERT_NE(menuButton, nullptr);
    const std::uint32_t uploadedAs = menuButton->getGpuName();
    ASSERT_NE(uploadedAs, 0u);

    tap(findPicture("Images/CharacterSelection/girl.png"));
    finishTransition();
    ASSERT_EQ(runningName(), "ClotheSelection");
    EXPECT_FALSE(cached("Images/CharacterSelection/girl.png"));
    // Not let go and made again (a new one would not be uploaded yet): the same upload.
    EXPECT_EQ(loom::TextureCache::getInstance().textureForKey("Images/BaseScene/button_menu.png"), menuButton);
    EXPECT_EQ(menuButton->getGpuName(), uploadedAs);

    tap(findPicture("Images/BaseScene/button_menu.png"));
    stepSeconds(0.6);
    tap(findPicture("Images/BaseScene/button_home.png"));  // the home screen enters in this frame
    ASSERT_NE(incoming(), nullptr);
    step(kFramesOnHome);
    ASSERT_EQ(runningName(), "MainScene");
    draw();
    EXPECT_TRUE(m_image.getData() == home) << "the home screen does not look as it did the first time";
}

INSTANTIATE_TEST_SUITE_P(Windows, SceneRenderTest, bothWindows(), windowName);

}  // namespace
