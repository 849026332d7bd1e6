/*
 * Runs frame animations and the horizontal flip on a FrameSprite, whose shown list records the
 * frames it was given, and on a plain Node. A test builds an action, attaches it with runAction
 * and lets step() advance simulated time in frames of 1/60 s. The checks then read the sprite's
 * current frame, its history or its flip flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "loom/actions/Actions.h"
#include "loom/base/RefPtr.h"

namespace loom {
namespace {

using test::ActionTest;
using test::FrameSprite;

const std::vector<std::string> kSnips = {"Images/ShirtCutting/scisor_animation_1.png",
                                         "Images/ShirtCutting/scisor_animation_2.png",
                                         "Images/ShirtCutting/scisor_animation_3.png"};

// Three frames of 0.2 s in four loops make 12 units and 2.4 s, or 144 steps. The sprite starts on
// a path that is not in kSnips, so the first snip counts as a change and the restored frame can be
// told apart from it.
TEST_F(ActionTest, AnimateShowsEachFrameOnTimeAndRestoresTheOriginal) {
    FrameSprite* sprite = FrameSprite::create("Images/ShirtCutting/scisor_animation_1.png#rest");
    m_scene->addChild(sprite);
    Animation* animation = Animation::create();
    for (const auto& frame : kSnips) {
        animation->addFrame(frame);
    }
    animation->setDelayPerUnit(0.2f);
    animation->setLoops(4);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 2.4f);
    sprite->runAction(animate);
    // Frame k of loop l shows from (3 l + k) * 0.2 s, that is from frame 12 (3 l + k) on.
    for (int frame = 1; frame < 144; ++frame) {
        step();
        const int unit = frame / 12;
        ASSERT_EQ(sprite->currentFrame(), kSnips[unit % 3]) << "frame " << frame;
    }
    step();
    EXPECT_EQ(sprite->currentFrame(), "Images/ShirtCutting/scisor_animation_1.png#rest");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    // Every change once, then the restore: no frame is set again while it shows.
    EXPECT_EQ(sprite->shown.size(), 12u + 1u);
}

// The animation ends at 0.3 s but the delay runs to 1.3 s, so after 60 steps the sequence is still
// waiting and the last frame has to stay up by itself.
TEST_F(ActionTest, AnimateWithoutRestoreEndsOnTheLastFrame) {
    FrameSprite* sprite = FrameSprite::create("rest.png");
    m_scene->addChild(sprite);
    sprite->runAction(Sequence::create(Animate::create(Animation::create(kSnips, 0.1f)), DelayTime::create(1)));
    step(60);
    EXPECT_EQ(sprite->currentFrame(), kSnips.back());
}

TEST_F(ActionTest, AnimateReversedPlaysTheFramesBackwards) {
    FrameSprite* sprite = FrameSprite::create("rest.png");
    m_scene->addChild(sprite);
    sprite->runAction(Animate::create(Animation::create(kSnips, 0.1f))->reverse());
    step(20);
    ASSERT_EQ(sprite->shown.size(), 3u);
    EXPECT_EQ(sprite->shown[0], kSnips[2]);
    EXPECT_EQ(sprite->shown[2], kSnips[0]);
}

// A plain Node implements neither FrameDisplay nor FlipXTarget. The animation must still use up
// its 0.3 s, so the move ends at 0.4 s, or 24 steps.
TEST_F(ActionTest, FrameAndFlipActionsLeaveOtherNodesAlone) {
    Node* node = addNode({3, 4});
    node->runAction(Sequence::create(Animate::create(Animation::create(kSnips, 0.1f)), FlipX::create(true),
                                     MoveTo::create(0.1f, {5, 6})));
    step(30);
    EXPECT_EQ(node->getPosition(), Point(5, 6));
    EXPECT_EQ(Animate::create(Animation::create({}, 0.1f)), nullptr);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(ActionTest, FlipXIsInstantAndItsReverseUndoesIt) {
    FrameSprite* sprite = FrameSprite::create("a.png");
    m_scene->addChild(sprite);
    RefPtr<FlipX> flip = FlipX::create(true);  // held past the frame that drains the pool
    sprite->runAction(flip);
    step();
    EXPECT_TRUE(sprite->isFlipX());
    sprite->runAction(flip->reverse());
    step();
    EXPECT_FALSE(sprite->isFlipX());
}

}  // namespace
}  // namespace loom
