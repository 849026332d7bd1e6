#include <gtest/gtest.h>

#include <vector>

#include "ActionTestSupport.h"
#include "loom/actions/ActionManager.h"
#include "loom/actions/Actions.h"
#include "loom/base/RefPtr.h"

namespace loom {
namespace {

using test::ActionTest;

// A callback target in the (object, member function) style.
class Counter : public Ref {
public:
    static Counter* create() { return createAutoreleased<Counter>(); }
    bool init() { return true; }
    void hit() { ++hits; }
    void hitNode(Node* node) {
        ++hits;
        lastNode = node;
    }
    int hits = 0;
    Node* lastNode = nullptr;
};

TEST_F(ActionTest, CallFuncKeepsItsTargetAliveForTheLifeOfTheAction) {
    Node* node = addNode();
    Counter* counter = Counter::create();
    RefPtr<Counter> watch = counter;
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create(counter, &Counter::hit),
                                     CallFuncN::create(counter, &Counter::hitNode),
                                     CallFunc::create(counter, static_cast<SEL_CallFunc>(&Counter::hit))));
    step();  // the pool lets go of the counter; the action still holds it
    EXPECT_EQ(watch->getReferenceCount(), 1u + 3u);
    step(30);
    EXPECT_EQ(watch->hits, 3);
    EXPECT_EQ(watch->lastNode, node);
    step();  // the finished sequence is gone, and with it its hold on the counter
    EXPECT_EQ(watch->getReferenceCount(), 1u);
    watch = nullptr;
    node->removeFromParent();
    expectNothingLeaked();
}

TEST_F(ActionTest, ActionsAddedDuringAFrameStartOnTheNextFrame) {
    Node* node = addNode();
    Node* other = addNode();
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([node, other] {
                                         node->runAction(MoveBy::create(1, {60, 0}));
                                         other->runAction(MoveBy::create(1, {60, 0}));
                                     })));
    step(6);  // the call runs in this frame
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(other->getPositionX(), 0.0f);
    step();
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4);
    EXPECT_NEAR(other->getPositionX(), 1.0f, 1e-4);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOffStage) {
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(1, {60, 0}));
    step(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);  // never on stage yet
    m_scene->addChild(node);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    node->removeFromParentAndCleanup(false);
    step(100);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    m_scene->addChild(node);
    step(30);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfInASequenceTakesTheNodeAwayWithoutLeaks) {
    int after = 0;
    Node* node = addNode();
    node->addChild(Node::create());
    node->runAction(Sequence::create(MoveBy::create(0.1f, {5, 0}), RemoveSelf::create(),
                                     CallFunc::create([&after] { ++after; })));
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    step(3);
    EXPECT_EQ(m_scene->getChildrenCount(), 1u);
    step(5);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
    expectNothingLeaked();
}

TEST_F(ActionTest, CallbackRemovingItsOwnNodeIsSafe) {
    Node* node = addNode();
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                     MoveBy::create(1, {10, 0})));
    node->runAction(FadeOut::create(2));
    step(10);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
    expectNothingLeaked();
}

TEST_F(ActionTest, StopAllActionsInsideACallbackOfTheSameNode) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* n) {
                                         n->stopAllActions();
                                         n->runAction(MoveBy::create(0.5f, {30, 0}));
                                     }),
                                     MoveBy::create(1, {1000, 0})));
    node->runAction(ScaleTo::create(1, 2));
    step(6);
    const float rotation = node->getRotation();
    const float scale = node->getScale();
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // only the move started by the callback
    step(30);
    EXPECT_EQ(node->getRotation(), rotation);
    EXPECT_EQ(node->getScale(), scale);
    EXPECT_EQ(node->getPositionX(), 30.0f);
    node->removeFromParent();
    expectNothingLeaked();
}

TEST_F(ActionTest, RemovedNodeWithRunningActionsLeavesNothingBehind) {
    // A chain: the node's callback holds a second node, whose callback holds a third; all
    // have actions waiting. Removing the first lets all of them go.
    Node* first = addNode();
    Node* second = Node::create();
    Node* third = Node::create();
    third->runAction(RepeatForever::create(MoveBy::create(1, {1, 0})));
    second->runAction(Sequence::create(DelayTime::create(10), CallFunc::create(third, &Node::cleanup)));
    first->runAction(Sequence::create(DelayTime::create(10), CallFunc::create(second, &Node::cleanup)));
    first->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    step(5);
    first->removeFromParent();
    expectNothingLeaked();
}

TEST_F(ActionTest, NodeRemovedFromACallbackWhileItsNewActionsWaitLeavesNothingBehind) {
    // Calls kept from an earlier frame, each the only owner of a node. During a frame a
    // callback starts them on a node, gives the held nodes new actions (all waiting for the
    // next frame) and removes that node: dropping the calls destroys the held nodes, whose
    // waiting actions go at the same time.
    std::vector<RefPtr<CallFunc>> kept;
    std::vector<Node*> held;
    for (int i = 0; i < 3; ++i) {
        Node* node = Node::create();
        held.push_back(node);
        kept.emplace_back(CallFunc::create(node, &Node::cleanup));
    }
    step();
    Node* host = addNode();
    Node* doomed = addNode();
    host->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                         for (std::size_t i = 0; i < held.size(); ++i) {
                                             held[i]->runAction(MoveBy::create(1, {1, 0}));
                                             doomed->runAction(kept[i]);
                                         }
                                         kept.clear();
                                         doomed->removeFromParent();
                                     })));
    step(5);
    EXPECT_EQ(m_scene->getChildrenCount(), 1u);
    step(5);
    host->removeFromParent();
    expectNothingLeaked();
}

TEST_F(ActionTest, ResetDropsEveryActionAndWhatTheyHold) {
    Node* node = addNode();
    Node* held = Node::create();
    held->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    node->runAction(Sequence::create(DelayTime::create(10), CallFunc::create(held, &Node::cleanup)));
    step();
    director()->reset();
    EXPECT_EQ(Ref::liveCount(), m_liveAtStart - 1);  // the scene went too
}

}  // namespace
}  // namespace loom
