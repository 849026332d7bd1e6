// The screens and the stations' busiest moments drawn with the renderer's shortcuts (opaque
// pictures unblended, pictures drawn pixel for pixel unfiltered, untinted ones without the
// colour multiply) and without them: the child
// must see the same frame to the byte. With MENDORA_SHOT_DIR set, each frame is also written
// there as a PNG to look at.

#include <gtest/gtest.h>

#include <string>

#include "dressup/EndGame.h"
#include "loom/director/Transition.h"
#include "loom/platform/Image.h"
#include "loom/render/Screen.h"
#include "scenes/CharacterSelection.h"
#include "scenes/ClotheSelection.h"
#include "scenes/MainScene.h"
#include "stages/IroningScene.h"
#include "stages/IroningStage.h"
#include "stages/ShirtCuttingScene.h"
#include "stages/ShirtSewingScene.h"
#include "MakingFixture.h"
#include "common/PixelDifference.h"
#include "support/ScreenFixture.h"

namespace {

using loom::Point;
using namespace game::test;

// Frames between the shots are not drawn: only the moments compared cost a frame.
class DrawnBothWaysTest : public ScreenFixture<MakingFixture> {
protected:
    DrawnBothWaysTest() : ScreenFixture(Drawn::ShotsOnly) {}

    void SetUp() override {
        ScreenFixture::SetUp();
        player()->m_character = 2;
        player()->m_shirtCloth = dynamic_cast<Clothe*>(game()->m_clothes->objectAtIndex(2));
        player()->m_trouserColor = loom::Color3B(0, 30, 255);
    }

    // The frame as it stands now, drawn one way; its pixels and what the renderer did.
    loom::Image draw(bool shortcuts, loom::RenderStats& stats) {
        m_screen->setRenderShortcuts(shortcuts);
        loom::Image image;
        EXPECT_TRUE(drawNow(image));
        stats = m_screen->lastFrameStats();
        m_screen->setRenderShortcuts(true);
        return image;
    }

    void expectSameBothWays(const std::string& name) {
        SCOPED_TRACE(name);
        loom::RenderStats fast;
        loom::RenderStats plain;
        const loom::Image shortcut = draw(true, fast);
        const loom::Image reference = draw(false, plain);
        saveShot(shortcut, name);
        // The opaque background at least takes every shortcut; the plain frame takes none.
        EXPECT_GT(fast.unblendedQuads, 0u);
        EXPECT_GT(fast.unfilteredQuads, 0u);
        EXPECT_GT(fast.untintedQuads, 0u);
        EXPECT_EQ(plain.unblendedQuads + plain.unfilteredQuads + plain.untintedQuads, 0u);
        // Quads whose picture shows nothing where they lie are left out; the rest are all drawn.
        EXPECT_EQ(fast.quads + fast.unseenQuads, plain.quads);
        EXPECT_EQ(plain.unseenQuads + plain.partedQuads, 0u);
        ASSERT_EQ(shortcut.getData().size(), reference.getData().size());
        const auto difference = mendora::testing::PixelDifference::between(shortcut.getData(), reference.getData());
        EXPECT_TRUE(difference.within(mendora::testing::allowedDifference(fast))) << difference;
    }
};

TEST_P(DrawnBothWaysTest, TheScreensAndTheStationsBusiestMomentsLookTheSame) {
    runFresh(&MainScene::scene);
    stepSeconds(2.5);
    expectSameBothWays("home");

    runFresh(&ClotheSelection::scene);
    stepSeconds(2.0);
    expectSameBothWays("cloth_selection");

    // The spray's drops in the air, then the iron held and moved over the cloth.
    runFresh(&IroningScene::scene);
    auto* ironing = layer<IroningStage>();
    ASSERT_NE(ironing, nullptr);
    stepSeconds(1.0);
    tap(ironing->getSprayBottle());
    stepSeconds(1.8);
    expectSameBothWays("ironing_spray");
    stepSeconds(1.8);
    for (int i = 0; i < 2; ++i) {
        tap(ironing->getSprayBottle());
        stepSeconds(3.6);
    }
    stepSeconds(2.6);
    ASSERT_NE(ironing->getIron(), nullptr);
    const Point grip = worldCentre(ironing->getIron());
    press(0, grip);
    for (int i = 1; i <= 20; ++i) {
        moveTo(0, grip + Point(4.0f * static_cast<float>(i), 1.5f * static_cast<float>(i)));
    }
    expectSameBothWays("ironing_iron");
    lift(0, grip);

    // The scissors on their route through a piece.
    runFresh(&ShirtCuttingScene::scene);
    auto* cutting = layer<CuttingStage>();
    ASSERT_NE(cutting, nullptr);
    bringScissors(cutting);
    touchPiece(cutting, Quarter::BottomRight);
    stepSeconds(1.2);
    ASSERT_TRUE(cutting->isPieceCut(Quarter::BottomRight));
    expectSameBothWays("cutting");

    // The machine sewing its first seam.
    runFresh(&ShirtSewingScene::scene);
    auto* sewing = layer<SewingStage>();
    ASSERT_NE(sewing, nullptr);
    stepSeconds(1.6);
    pressMachine(sewing);
    stepSeconds(1.5);
    expectSameBothWays("sewing");

    // The finale's stars rising.
    runFresh(&EndGame::scene);
    stepSeconds(3.0);
    expectSameBothWays("finale");

    // A hand-over: the cloth selection moving in over the character selection, drawn as it
    // goes (each frame only where it changed since the one drawn before).
    runFresh(&CharacterSelection::scene);
    auto* selection = layer<CharacterSelection>();
    ASSERT_NE(selection, nullptr);
    stepSeconds(1.0);
    tap(selection->getGirlButton());
    for (int i = 1; i <= 4; ++i) {
        step(6);
        ASSERT_NE(dynamic_cast<loom::TransitionScene*>(director()->getRunningScene()), nullptr) << "frame " << i;
        expectSameBothWays("hand_over_" + std::to_string(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, DrawnBothWaysTest, bothWindows(), windowName);

}  // namespace
