/*
 * Draws a text label and a fading colour layer through real frames and checks the pixels read
 * back: each test sets up the scene, lets frames pass, calls frame() and samples the result with
 * at().
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "loom/actions/Actions.h"
#include "loom/nodes/Label.h"
#include "loom/nodes/Layer.h"

namespace loom {
namespace {

using test::RenderFixture;

class RenderedWidgetsTest : public RenderFixture {};

TEST_F(RenderedWidgetsTest, ALabelsTextShowsInsideItsBoxAndNowhereElse) {
    // White text in a 48x24 box centred in the window, on black.
    Label* label = Label::create("HH", "Arial", 20, Size(48, 24), TextHAlignment::Center, TextVAlignment::Center);
    ASSERT_NE(label, nullptr);
    label->setPosition(32, 32);
    m_scene->addChild(label);
    frame();
    int lit = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Green alone tells white text from the black ground; faint edge pixels of 128 or less
            // are not counted.
            if (at(x, y).g > 128) {
                ++lit;
                EXPECT_TRUE(x >= 8 && x < 56 && y >= 20 && y < 44) << "text outside its box at " << x << "," << y;
            }
        }
    }
    // Without this count a blank frame would pass, as the loop checks lit pixels only.
    EXPECT_GT(lit, 40) << "no text was drawn";
}

TEST_F(RenderedWidgetsTest, AColourLayerFadesOutOverItsDuration) {
    LayerColor* layer = LayerColor::create(Color4B{255, 255, 255, 255});
    m_scene->addChild(layer);
    frame();
    EXPECT_TRUE(test::near(at(32, 32), {255, 255, 255}, 0));
    layer->runAction(FadeOut::create(1.0f));
    // frame() takes a step of its own, so 29 here and that one make 30.
    for (int i = 0; i < 29; ++i) {
        step();
    }
    frame();  // half way: 30 frames of 60
    EXPECT_TRUE(test::near(at(32, 32), {128, 128, 128}, 4));
    for (int i = 0; i < 29; ++i) {
        step();
    }
    frame();
    EXPECT_TRUE(test::near(at(32, 32), {0, 0, 0}, 0));
}

}  // namespace
}  // namespace loom
