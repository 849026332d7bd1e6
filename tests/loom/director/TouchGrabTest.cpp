/*
 * Drives a draggable tool with simulated fingers to check that one touch at a time owns it. The
 * director delivers each touch to the layer's handlers, singly or in a batch according to the
 * touch mode, and both routes end in the same press, drag and lift helpers. Those helpers consult
 * one shared grab, which decides whose movement counts and whose release is a drop. Positions, the
 * grab state and the drop count are then compared after each gesture. The last test exercises the
 * grab without a scene or a director.
 */
#include <gtest/gtest.h>

#include <vector>

#include "loom/director/Touch.h"
#include "loom/director/TouchGrab.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Scene.h"
#include "support/DirectorFixture.h"

namespace loom {
namespace {

using test::DirectorFixture;

// A stage with one tool the child drags about, as the iron, the chalk and the scissors are:
// a 100 x 100 box at (200..300, 200..300), taken by a touch that lands on it.
class ToolTable : public Layer {
public:
    static ToolTable* create(TouchMode mode) {
        auto* table = createAutoreleased<ToolTable>();
        table->tool = Node::create();
        table->tool->setContentSize(Size(100, 100));
        table->tool->setPosition(200, 200);
        table->addChild(table->tool);
        table->setTouchMode(mode);
        table->setTouchEnabled(true);
        return table;
    }

    bool touchBegan(Touch* touch) override { return press(touch); }
    void touchMoved(Touch* touch) override { drag(touch); }
    void touchEnded(Touch* touch) override { lift(touch); }
    // A batch discards the result of press(), so a finger that failed to take the tool still
    // arrives in the later moved and ended batches. The checks in drag() and lift() are what
    // filter it out.
    void touchesBegan(const std::vector<Touch*>& touches) override {
        for (Touch* touch : touches) {
            press(touch);
        }
    }
    void touchesMoved(const std::vector<Touch*>& touches) override {
        for (Touch* touch : touches) {
            drag(touch);
        }
    }
    void touchesEnded(const std::vector<Touch*>& touches) override {
        for (Touch* touch : touches) {
            lift(touch);
        }
    }

    Node* tool = nullptr;
    TouchGrab grab;
    // Grows only when release() succeeds, so a finger that did not hold the tool leaves it
    // unchanged.
    int drops = 0;  // releases of the tool

private:
    // The box test must come first: grab() claims the touch as a side effect, so the other order
    // would let a finger beside the tool take it. The result also becomes the answer of
    // touchBegan.
    bool press(Touch* touch) { return tool->boundingBox().containsPoint(touch->getLocation()) && grab.grab(touch); }
    // Movement is applied as a delta, so the tool keeps its offset from the finger. A finger going
    // from (250, 250) to (270, 240) takes the tool from (200, 200) to (220, 190).
    void drag(Touch* touch) {
        if (grab.follows(touch)) {
            tool->setPosition(tool->getPosition() + touch->getDelta());
        }
    }
    void lift(Touch* touch) {
        if (grab.release(touch)) {
            ++drops;
        }
    }
};

class TouchGrabTest : public DirectorFixture {
protected:
    // Resets the director first, so that the second mode in a loop starts with a new scene, an
    // unmoved tool and zero drops. The frame stepped at the end comes before any touch is sent.
    ToolTable* open(TouchMode mode) {
        director()->reset();
        View::getInstance()->setFrameSize(Size(1024, 768));
        Scene* scene = Scene::create();
        director()->runWithScene(scene);
        ToolTable* table = ToolTable::create(mode);
        scene->addChild(table);
        step();
        return table;
    }
    // Takes points like the other touch helpers and converts them to pixels, which is what the
    // director's handler is given here.
    static void cancel(const Point& p, int id) { director()->handleTouchesCancel({id}, {toPixels(p)}); }
};

struct ModeCase {
    const char* name;
    TouchMode mode;
};
// The same gestures must give the same result whether touches arrive singly or in batches; the
// name tells a failure's mode apart.
const ModeCase kModes[] = {{.name = "one by one", .mode = TouchMode::OneByOne},
                           {.name = "all at once", .mode = TouchMode::AllAtOnce}};

TEST_F(TouchGrabTest, OnlyTheFingerThatGrabbedTheToolMovesIt) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.name);
        ToolTable* table = open(c.mode);
        touchDown(Point(250, 250), 0);
        touchDown(Point(260, 260), 1);  // a second finger on the same tool
        EXPECT_TRUE(table->grab.isGrabbed());
        touchMove(Point(400, 500), 1);
        EXPECT_EQ(table->tool->getPosition(), Point(200, 200));
        touchMove(Point(270, 240), 0);
        EXPECT_EQ(table->tool->getPosition(), Point(220, 190));
        // Lifting the finger that never held the tool must neither free it nor count as a drop;
        // finger 0 goes on dragging below.
        touchUp(Point(400, 500), 1);
        EXPECT_TRUE(table->grab.isGrabbed());
        EXPECT_EQ(table->drops, 0);
        touchMove(Point(280, 240), 0);
        EXPECT_EQ(table->tool->getPosition(), Point(230, 190));
        touchUp(Point(280, 240), 0);
        EXPECT_FALSE(table->grab.isGrabbed());
        EXPECT_EQ(table->drops, 1);

        // Free again: the next finger on the tool takes it.
        touchDown(Point(240, 210), 3);
        // The tool's box now starts at (230, 190), so the touch at (240, 210) landed inside it,
        // and ten points to the right give (240, 190).
        touchMove(Point(250, 210), 3);
        EXPECT_EQ(table->tool->getPosition(), Point(240, 190));
        touchUp(Point(250, 210), 3);
    }
}

TEST_F(TouchGrabTest, ACancelledTouchReleasesTheTool) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.name);
        ToolTable* table = open(c.mode);
        touchDown(Point(250, 250), 0);
        touchMove(Point(260, 250), 0);
        // The table overrides no cancel handler, yet a drop is expected. The cancel therefore has
        // to reach the ended handlers through the base layer.
        cancel(Point(260, 250), 0);
        EXPECT_FALSE(table->grab.isGrabbed());
        EXPECT_EQ(table->drops, 1);
        // The first finger left the tool at (210, 200), so (280, 250) is still on it.
        touchDown(Point(280, 250), 1);
        EXPECT_TRUE(table->grab.isGrabbed());
        touchMove(Point(290, 250), 1);
        EXPECT_EQ(table->tool->getPosition(), Point(220, 200));
    }
}

TEST_F(TouchGrabTest, AFingerLiftedWhileTheStageTookNoTouchesLeavesTheToolFree) {
    // The stage switches touch off for an animation while the tool is held; the finger goes
    // up unseen. The old grab must not keep the tool from the next finger.
    ToolTable* table = open(TouchMode::OneByOne);
    touchDown(Point(250, 250), 0);
    table->setTouchEnabled(false);
    touchUp(Point(250, 250), 0);
    table->setTouchEnabled(true);
    // No drop is counted because lift() never ran. The grab must still read as free, which it has
    // to learn from the lifted touch itself, not from a release.
    EXPECT_EQ(table->drops, 0);
    EXPECT_FALSE(table->grab.isGrabbed());
    touchDown(Point(250, 250), 0);  // the host may use the same id again
    EXPECT_TRUE(table->grab.isGrabbed());
    touchMove(Point(255, 250), 0);
    EXPECT_EQ(table->tool->getPosition(), Point(205, 200));
    touchUp(Point(255, 250), 0);
    EXPECT_EQ(table->drops, 1);
}

TEST_F(TouchGrabTest, TheGrabItself) {
    // Two touches with equal ids show that the grab tells touches apart by object, not by id; a
    // host may reuse an id for a later finger.
    RefPtr<Touch> first = Touch::create(0, Point());
    RefPtr<Touch> second = Touch::create(0, Point());  // the same id, another finger
    TouchGrab grab;
    EXPECT_FALSE(grab.isGrabbed());
    EXPECT_FALSE(grab.grab(nullptr));
    EXPECT_TRUE(grab.grab(first));
    // Even the holder gets false on a second attempt, so true means that the tool was newly taken.
    EXPECT_FALSE(grab.grab(first));  // already held
    EXPECT_FALSE(grab.grab(second));
    EXPECT_TRUE(grab.follows(first));
    EXPECT_FALSE(grab.follows(second));
    EXPECT_FALSE(grab.release(second));
    EXPECT_TRUE(grab.isGrabbed());
    EXPECT_TRUE(grab.release(first));
    EXPECT_FALSE(grab.release(first));
    EXPECT_TRUE(grab.grab(second));
    // Unlike release(), a reset needs no touch and frees the grab whoever holds it.
    grab.reset();
    EXPECT_FALSE(grab.isGrabbed());
    first->lift();
    EXPECT_FALSE(grab.grab(first));  // a lifted finger holds nothing
}

}  // namespace
}  // namespace loom
