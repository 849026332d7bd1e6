/*
 * Draws a bar-style ProgressTimer over a 40 by 20 texture into a recording context and compares
 * the resulting quads, texture coordinates and tint with rectangles worked out by hand. The
 * fixture builds the texture, sprite and timer anew for each test, and drawn() makes one visit and
 * hands back what was recorded. Midpoint, change rate and percentage stay on the timer between
 * draws, so each table case sets all three before it draws.
 */
#include <gtest/gtest.h>

#include "loom/nodes/ProgressTimer.h"
#include "nodes/NodeTestSupport.h"
#include "support/DirectorFixture.h"

namespace loom {
namespace {

using test::DirectorFixture;

class ProgressTimerTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        texture = test::solidTexture("test:progress-40x20", 40, 20);
        ASSERT_NE(texture, nullptr);
        sprite = Sprite::createWithTexture(texture);
        timer = ProgressTimer::create(sprite);
        ASSERT_NE(timer, nullptr);
    }
    void TearDown() override {
        TextureCache::getInstance().removeTextureForKey("test:progress-40x20");
        DirectorFixture::TearDown();
    }
    std::vector<test::DrawnQuad> drawn() {
        test::RecordingContext context;
        // The identity transform and full parent opacity keep the recorded corners and alpha down
        // to what the timer and its sprite contribute.
        timer->visit(context, AffineTransform::identity(), 1.0f);
        return context.quads;
    }

    Texture2D* texture = nullptr;
    Sprite* sprite = nullptr;
    ProgressTimer* timer = nullptr;
};

TEST_F(ProgressTimerTest, BarShowsTheMatchingPartOfThePicture) {
    EXPECT_EQ(timer->getContentSize(), Size(40, 20));
    // The midpoint is the place the bar grows from, as a fraction of the size, and the rate says
    // how strongly each axis follows the percentage. Midpoint (1, 0) with rate (1, 0) at 25
    // percent keeps the full height and a width of 10 against the right edge, so x runs from 30 to
    // 40 and u from 0.75 to 1.
    struct Case {
        Point midpoint;
        Point rate;
        float percentage;
        Rect corners;  // in the timer's space
        Rect uv;       // u0, v at the top, width, height (v downward)
    };
    const Case cases[] = {
        // bottom half, bottom of the picture
        {.midpoint = {0, 0}, .rate = {0, 1}, .percentage = 50, .corners = {0, 0, 40, 10}, .uv = {0, 0.5f, 1, 0.5f}},
        {.midpoint = {0, 0}, .rate = {0, 1}, .percentage = 100, .corners = {0, 0, 40, 20}, .uv = {0, 0, 1, 1}},
        // left quarter
        {.midpoint = {0, 0}, .rate = {1, 0}, .percentage = 25, .corners = {0, 0, 10, 20}, .uv = {0, 0, 0.25f, 1}},
        // right quarter
        {.midpoint = {1, 0}, .rate = {1, 0}, .percentage = 25, .corners = {30, 0, 10, 20}, .uv = {0.75f, 0, 0.25f, 1}},
        {.midpoint = {0.5f, 0.5f},
         .rate = {1, 1},
         .percentage = 50,
         .corners = {10, 5, 20, 10},
         .uv = {0.25f, 0.25f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        const auto quads = drawn();
        ASSERT_EQ(quads.size(), 1u) << c.percentage;
        const Quad& q = quads[0].quad;
        EXPECT_EQ(quads[0].texture, texture);
        EXPECT_EQ(q.corners[0], Point(c.corners.getMinX(), c.corners.getMinY()));
        EXPECT_EQ(q.corners[3], Point(c.corners.getMaxX(), c.corners.getMaxY()));
        // Corner 0 is the bottom left, and v grows downward, so it pairs the smallest u with the
        // largest v. In the first case that gives (0, 1) here and (1, 0.5) at corner 3.
        EXPECT_TRUE(q.uv[0].fuzzyEquals(Point(c.uv.getMinX(), c.uv.getMaxY()), 1e-5f)) << c.percentage;
        EXPECT_TRUE(q.uv[3].fuzzyEquals(Point(c.uv.getMaxX(), c.uv.getMinY()), 1e-5f)) << c.percentage;
    }
}

TEST_F(ProgressTimerTest, PercentageIsClampedAndZeroDrawsNothing) {
    timer->setMidpoint(Point(0, 0));
    timer->setBarChangeRate(Point(0, 1));
    timer->setPercentage(0);
    EXPECT_TRUE(drawn().empty());
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    // A value slightly over the top must land on exactly 100, or the visible rectangle would grow
    // past the 40 by 20 picture.
    timer->setPercentage(100.099f);
    EXPECT_EQ(timer->getPercentage(), 100.0f);
    EXPECT_EQ(timer->visibleRect(), Rect(0, 0, 40, 20));
}

TEST_F(ProgressTimerTest, FollowsTheSpritesRectTintAndOpacity) {
    sprite->setTextureRect(Rect(0, 10, 20, 10));  // the top-left quarter of the picture
    timer->setSprite(sprite);
    // Colour and opacity change after the sprite was handed over, so a copy taken by setSprite
    // would fail the tint checks below.
    sprite->setColor(Color3B{255, 0, 0});
    sprite->setOpacity(128);
    timer->setMidpoint(Point(0, 0));
    timer->setBarChangeRate(Point(0, 1));
    timer->setPercentage(50);
    const auto quads = drawn();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].quad.corners[3], Point(20, 5));
    // The lower half of that quarter: v from 0.5 (its bottom) up to 0.25.
    EXPECT_TRUE(quads[0].quad.uv[0].fuzzyEquals(Point(0, 0.5f), 1e-5f));
    EXPECT_TRUE(quads[0].quad.uv[3].fuzzyEquals(Point(0.5f, 0.25f), 1e-5f));
    EXPECT_FLOAT_EQ(quads[0].color.g, 0.0f);
    EXPECT_NEAR(quads[0].color.a, 128 / 255.0f, 1e-5f);
}

}  // namespace
}  // namespace loom
