// The screens and the stations' busiest moments drawn with the renderer's shortcuts (opaque
// pictures unblended, pictures drawn pixel for pixel unfiltered, untinted ones without the
// colour multiply) and without them: the child
// must see the same frame to the byte. With MENDORA_SHOT_DIR set, each frame is also written
// there as a PNG to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "dressup/EndGame.h"
#include "loom/platform/Image.h"
#include "loom/render/Screen.h"
#include "scenes/ClotheSelection.h"
#include "scenes/MainScene.h"
#include "stages/IroningScene.h"
#include "stages/IroningStage.h"
#include "stages/ShirtCuttingScene.h"
#include "stages/ShirtSewingScene.h"
#include "MakingFixture.h"

namespace {

using loom::Point;
using namespace game::test;

class DrawnBothWaysTest : public MakingFixture, public ::testing::WithParamInterface<loom::Size> {
protected:
    void SetUp() override {
        MakingFixture::SetUp();
        useFrame(GetParam().width, GetParam().height);
        m_screen = loom::Screen::createHeadless(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height));
        if (!m_screen) {
            GTEST_SKIP() << "EGL could not make an offscreen OpenGL ES 2.0 context on this machine";
        }
        player()->m_character = 2;
        player()->m_shirtCloth = dynamic_cast<Clothe*>(game()->m_clothes->objectAtIndex(2));
        player()->m_trouserColor = loom::Color3B(0, 30, 255);
        // Frames between the shots are not drawn: only the moments compared cost a frame.
    }
    void TearDown() override {
        MakingFixture::TearDown();
        m_screen.reset();
    }

    void open(loom::Scene* (*make)()) {
        director()->reset();
        run(make());
    }

    // The frame as it stands now, drawn one way; its pixels and what the renderer did.
    loom::Image draw(bool shortcuts, loom::RenderStats& stats) {
        m_screen->setRenderShortcuts(shortcuts);
        m_screen->frameRenderer()->renderFrame(running(), director()->getNotificationNode());
        loom::Image image;
        EXPECT_TRUE(m_screen->readPixels(image));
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
        if (const char* dir = std::getenv("MENDORA_SHOT_DIR")) {
            const std::string file = std::string(dir) + "/" + name + "_" +
                                     std::to_string(static_cast<int>(GetParam().width)) + "x" +
                                     std::to_string(static_cast<int>(GetParam().height)) + ".png";
            EXPECT_TRUE(shortcut.saveToPNG(file)) << file;
        }
        // The opaque background at least takes every shortcut; the plain frame takes none.
        EXPECT_GT(fast.unblendedQuads, 0u);
        EXPECT_GT(fast.unfilteredQuads, 0u);
        EXPECT_GT(fast.untintedQuads, 0u);
        EXPECT_EQ(plain.unblendedQuads + plain.unfilteredQuads + plain.untintedQuads, 0u);
        EXPECT_EQ(fast.quads, plain.quads);
        ASSERT_EQ(shortcut.getData().size(), reference.getData().size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < shortcut.getData().size(); ++i) {
            differing += shortcut.getData()[i] != reference.getData()[i];
        }
        EXPECT_EQ(differing, 0u) << "bytes differ between the two ways of drawing";
    }

    std::unique_ptr<loom::Screen> m_screen;
};

TEST_P(DrawnBothWaysTest, TheScreensAndTheStationsBusiestMomentsLookTheSame) {
    open(&MainScene::scene);
    stepSeconds(2.5);
    expectSameBothWays("home");

    open(&ClotheSelection::scene);
    stepSeconds(2.0);
    expectSameBothWays("cloth_selection");

    // The spray's drops in the air, then the iron held and moved over the cloth.
    open(&IroningScene::scene);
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
    open(&ShirtCuttingScene::scene);
    auto* cutting = layer<CuttingStage>();
    ASSERT_NE(cutting, nullptr);
    bringScissors(cutting);
    touchPiece(cutting, Quarter::BottomRight);
    stepSeconds(1.2);
    ASSERT_TRUE(cutting->isPieceCut(Quarter::BottomRight));
    expectSameBothWays("cutting");

    // The machine sewing its first seam.
    open(&ShirtSewingScene::scene);
    auto* sewing = layer<SewingStage>();
    ASSERT_NE(sewing, nullptr);
    stepSeconds(1.6);
    pressMachine(sewing);
    stepSeconds(1.5);
    expectSameBothWays("sewing");

    // The finale's stars rising.
    open(&EndGame::scene);
    stepSeconds(3.0);
    expectSameBothWays("finale");
}

INSTANTIATE_TEST_SUITE_P(Frames, DrawnBothWaysTest, ::testing::Values(loom::Size(1366, 768), loom::Size(1024, 768)),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
