// Real frames of the finale, drawn offscreen: the garments in their cloths, the gate over the
// scene, the photo frame. With MENDORA_SHOT_DIR set, every frame taken is also written there
// as a PNG to look at.

#include <gtest/gtest.h>

#include <string>

#include "FinaleFixture.h"
#include "loom/nodes/ParticleSystem.h"
#include "loom/platform/Texture2D.h"  // ParticleSystem.h needs it complete
#include "support/ScreenFixture.h"

namespace {

using loom::Point;
using namespace game::test;

class EndGameRenderTest : public ScreenFixture<FinaleFixture> {
protected:
    EndGameRenderTest() : ScreenFixture(Drawn::ShotsOnly) {}

    // A point of the body given as fractions of its size, in the window.
    static Point onBody(const EndGame* scene, float x, float y) {
        const loom::Size body = scene->getCharacterSprite()->getContentSize();
        return scene->getCharacterSprite()->convertToWorldSpace(Point(x * body.width, y * body.height));
    }
};

TEST_P(EndGameRenderTest, TheHomeMadeShirtAndTrousersShowInTheChosenCloths) {
    for (int character : {1, 2, 3}) {
        SCOPED_TRACE(character);
        restart();
        dress(character);  // a pink-purple shirt (223, 17, 167), blue trousers (0, 30, 255)
        EndGame* scene = openFinale();
        ASSERT_NE(scene, nullptr);
        stepSeconds(2.0);
        shot("finale_" + std::to_string(character));
        // The rising stars, seeded from the shared source, may cross a probe: probe without them.
        for (loom::Node* child : scene->getBackground()->getChildren()) {
            if (dynamic_cast<loom::ParticleSystem*>(child) != nullptr) {
                child->setVisible(false);
            }
        }
        shot("finale_" + std::to_string(character) + "_without_stars");
        const Rgb shirt = at(onBody(scene, 0.4f, 0.36f));
        EXPECT_GT(shirt.r, shirt.g + 60);
        EXPECT_GT(shirt.b, shirt.g + 40);
        const Rgb trousers = at(onBody(scene, 0.42f, 0.12f));
        EXPECT_GT(trousers.b, trousers.r + 80);
        EXPECT_GT(trousers.b, trousers.g + 60);
    }
}

TEST_P(EndGameRenderTest, TheGateStandsOverTheFinaleAndThePhotoFrameAroundIt) {
    dress(2);
    player()->m_shoes = static_cast<Shoes*>(game()->m_shoes->objectAtIndex(3));
    player()->m_costume = static_cast<Costumes*>(game()->m_costumes->objectAtIndex(1));
    EndGame* scene = openFinale();
    ASSERT_NE(scene, nullptr);
    stepSeconds(2.0);
    scene->onCameraButtonClicked(nullptr);
    stepSeconds(2.0);
    shot("finale_photo");
    tap(scene->getShareButton());
    stepSeconds(PindleParentalGateX::kDropSeconds + 0.2);
    shot("finale_gate");
    PindleParentalGateX* gate = scene->getParentalGate();
    ASSERT_NE(gate, nullptr);
    // The panel is light; the question is red on it.
    const loom::Rect panel = worldBox(gate->getPanel());
    const Rgb light = at(Point(panel.getMinX() + 0.08f * panel.size.width, panel.getMidY()));
    EXPECT_GT(light.r, 200);
    EXPECT_GT(light.g, 200);
    EXPECT_GT(light.b, 200);
    answerGate(gate, wrongAnswerTo(gate));
    stepSeconds(0.25);  // the verdict blinks in from hidden
    shot("finale_gate_failed");
    EXPECT_TRUE(gate->getVerdictLabel()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Frames, EndGameRenderTest, bothWindows(), windowName);

}  // namespace
