/*
 * Checks the node tree's core promises: draw order, conversion between node, parent and world
 * space, enter and exit callbacks, and the freeing of removed subtrees. Small Node subclasses
 * defined here record what the tree does to them, while Ref::liveCount() shows what is still
 * alive. Nodes start out in the autorelease pool, so a test keeps its root in a RefPtr or hangs it
 * under the running scene. Draining the pool then leaves the tree as the owner of its nodes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "loom/base/RefPtr.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Node.h"
#include "loom/nodes/Scene.h"
#include "loom/render/DrawContext.h"
#include "support/DirectorFixture.h"

namespace loom {
namespace {

using test::DirectorFixture;

class NodeTest : public DirectorFixture {};

TEST_F(NodeTest, ChildrenSortByZOrderThenArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    std::vector<Node*> order;
    // Draws nothing; it only carries the list to which the probes add themselves, so the list ends
    // up in visiting order.
    struct Recorder : DrawContext {
        std::vector<Node*>* order;
        void drawTexturedQuad(Texture2D*, const Quad&, const AffineTransform&, const Color4F&, BlendMode) override {}
        void drawSolidRect(const Rect&, const AffineTransform&, const Color4F&) override {}
        void pushClip(const Rect&, const AffineTransform&) override {}
        void popClip() override {}
    } recorder;
    recorder.order = &order;
    struct Probe : Node {
        void draw(DrawContext& ctx, const AffineTransform&, float) override {
            // The cast holds only because the visit below passes this very recorder. Visiting a
            // Probe with another context would be undefined behaviour.
            static_cast<Recorder&>(ctx).order->push_back(this);
        }
    };
    // Draw order is what the z-order means; check it through visit with probe nodes.
    RefPtr<Node> root = Node::create();
    std::vector<Probe*> probes;
    const int zs[] = {1, -1, 1, 0};
    for (int z : zs) {
        auto* probe = new Probe();
        // Hands the reference from new to the pool, so that after the next drain only the parent
        // keeps the probe.
        probe->autorelease();
        probes.push_back(probe);
        root->addChild(probe, z);
    }
    root->visit(recorder, AffineTransform::identity(), 1.0f);
    ASSERT_EQ(order.size(), 4u);
    // The z values 1, -1, 1, 0 sort to -1, 0, 1, 1. The two probes at 1 keep the order in which
    // they were added, which gives indices 1, 3, 0, 2.
    EXPECT_EQ(order[0], probes[1]);
    EXPECT_EQ(order[1], probes[3]);
    EXPECT_EQ(order[2], probes[0]);
    EXPECT_EQ(order[3], probes[2]);
    EXPECT_EQ(parent->getChildrenCount(), 4u);
}

TEST_F(NodeTest, WorldConversionThroughRotatedScaledParents) {
    RefPtr<Node> parent = Node::create();
    parent->setContentSize(Size(100, 50));
    parent->setAnchorPoint(Point(0.5f, 0.5f));
    parent->setPosition(200, 100);
    parent->setRotation(90);  // clockwise
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    // (10, 0) is (-40, -25) from the anchor, (-80, -50) scaled, and a clockwise quarter turn
    // maps (x, y) to (y, -x): (-50, 80) from (200, 100).
    const Point world = child->convertToWorldSpace(Point());
    EXPECT_NEAR(world.x, 150, 1e-3);
    EXPECT_NEAR(world.y, 180, 1e-3);
    // The way back must undo rotation, scale and anchor together: (150, 180) returns to the
    // child's own origin.
    const Point back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(NodeTest, BoundingBoxIsInParentSpaceWithAnchorAndScale) {
    RefPtr<Node> node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setPosition(100, 100);
    node->setScaleX(2);
    const Rect box = node->boundingBox();
    // Half of the scaled width lies left of the position: 100 - 0.5 * 40 * 2 = 60. The height is
    // not scaled, so y is 100 - 0.5 * 20 = 90.
    EXPECT_FLOAT_EQ(box.origin.x, 60);
    EXPECT_FLOAT_EQ(box.origin.y, 90);
    EXPECT_FLOAT_EQ(box.size.width, 80);
    EXPECT_FLOAT_EQ(box.size.height, 20);
    node->ignoreAnchorPointForPosition(true);
    // With the anchor ignored, the position is the box's left edge itself, so x goes from 60 to
    // 100.
    EXPECT_FLOAT_EQ(node->boundingBox().origin.x, 100);
}

// Counts the lifecycle callbacks. Each override calls Node's version first, so the node's own
// handling still takes place.
struct LifecycleProbe : Node {
    int enters = 0, exits = 0, finished = 0;
    void onEnter() override { Node::onEnter(); ++enters; }
    void onExit() override { Node::onExit(); ++exits; }
    void onEnterTransitionDidFinish() override { Node::onEnterTransitionDidFinish(); ++finished; }
};

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    Scene* scene = Scene::create();
    auto* probe = new LifecycleProbe();
    probe->autorelease();
    scene->addChild(probe);
    // Being added to a scene that is not running yet must not enter the node.
    EXPECT_EQ(probe->enters, 0);
    director()->runWithScene(scene);
    step();
    EXPECT_TRUE(probe->isRunning());
    EXPECT_EQ(probe->enters, 1);
    EXPECT_EQ(probe->finished, 1);
    auto* late = new LifecycleProbe();
    late->autorelease();
    probe->addChild(late);
    // A child added to a running parent enters at once, without waiting for a frame.
    EXPECT_EQ(late->enters, 1);
    // The step above drained the pool, so the parent held the last reference. Without this one the
    // counters below would be read from a freed object.
    RefPtr<LifecycleProbe> held = probe;
    probe->removeFromParent();
    EXPECT_EQ(probe->exits, 1);
    EXPECT_EQ(late->exits, 1);
    EXPECT_FALSE(late->isRunning());
}

TEST_F(NodeTest, RemovingANodeFreesItAndItsChildren) {
    const auto before = Ref::liveCount();
    {
        RefPtr<Node> root = Node::create();
        Node* child = Node::create();
        root->addChild(child);
        child->addChild(Node::create());
        // Until the pool drains it holds references as well, and the removal below would free
        // nothing at once.
        director()->mainLoop(0);  // drain
        EXPECT_EQ(Ref::liveCount(), before + 3);
        child->removeFromParent();
        // Only the root is left: removing the child freed it, and with it the grandchild that it
        // alone owned.
        EXPECT_EQ(Ref::liveCount(), before + 1);
    }
    EXPECT_EQ(Ref::liveCount(), before);
}

}  // namespace
}  // namespace loom
