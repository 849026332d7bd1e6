#include <gtest/gtest.h>

#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/ScrollView.h"
#include "loom/nodes/Sprite.h"
#include "nodes/NodeTestSupport.h"
#include "support/DirectorFixture.h"

namespace loom {
namespace {

using test::DirectorFixture;

// A 100 x 200 window at (50, 50) onto a 100 x 600 column, as the item picker builds it.
class ScrollViewTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
        view = ScrollView::create(Size(100, 200));
        view->setPosition(50, 50);
        view->setDirection(ScrollViewDirection::Vertical);
        view->setContentSize(Size(100, 600));
        scene->addChild(view);
        step();
    }

    // Presses at `from`, moves in 5-point steps by `by`, releases there.
    static void drag(const Point& from, const Point& by) {
        touchDown(from);
        step();
        const int steps = static_cast<int>(std::max(std::fabs(by.x), std::fabs(by.y)) / 5.0f);
        for (int i = 1; i <= steps; ++i) {
            touchMove(from + by * (static_cast<float>(i) / steps));
            step();
        }
        touchUp(from + by);
        step();
    }

    Scene* scene = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, OffsetsAndBounds) {
    EXPECT_EQ(view->getContentSize(), Size(100, 600));
    EXPECT_EQ(view->boundingBox(), Rect(50, 50, 100, 200));  // the node's own box is the window
    EXPECT_EQ(view->minContainerOffset(), Point(0, -400));
    EXPECT_EQ(view->maxContainerOffset(), Point(0, 0));
    view->getContainer()->setScale(0.5f);
    EXPECT_EQ(view->minContainerOffset(), Point(50, -100));
    view->getContainer()->setScale(1.0f);

    // Outside the bounds too, exactly: the picker's arrows rely on it.
    view->setContentOffset(Point(0, -900), false);
    EXPECT_EQ(view->getContentOffset(), Point(0, -900));
    EXPECT_EQ(view->getContainer()->getPosition(), Point(0, -900));
    view->setContentOffset(Point(0, 75));
    EXPECT_EQ(view->getContentOffset(), Point(0, 75));
}

TEST_F(ScrollViewTest, AnimatedOffsetEasesOutAndLandsExactly) {
    view->setContentOffset(Point(0, -400), true);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
    step();
    const float afterOne = view->getContentOffset().y;
    EXPECT_LT(afterOne, 0.0f);
    EXPECT_GT(afterOne, -400.0f);
    // Ease-out: the first frame covers more than its share of the 9-frame move.
    EXPECT_LT(afterOne, -400.0f / 9.0f);
    step(9);
    EXPECT_EQ(view->getContentOffset(), Point(0, -400));
    EXPECT_FALSE(view->isAnimating());
    step(5);
    EXPECT_EQ(view->getContentOffset(), Point(0, -400));
}

TEST_F(ScrollViewTest, DragMovesAlongItsDirectionOnlyAndBouncesBack) {
    view->setContentOffset(Point(0, -400));
    // Up and sideways: the vertical view follows only the vertical part, after the threshold.
    touchDown(Point(100, 100));
    step();
    touchMove(Point(100, 110));  // arms the drag
    step();
    EXPECT_TRUE(view->isDragging());
    touchMove(Point(140, 160));
    step();
    EXPECT_EQ(view->getContentOffset(), Point(0, -350));
    touchUp(Point(140, 160));
    step(20);
    EXPECT_EQ(view->getContentOffset(), Point(0, -350));  // inside: stays

    // Down past the bottom bound: follows the finger, then eases back to the bound.
    drag(Point(100, 200), Point(0, -100));
    EXPECT_LT(view->getContentOffset().y, -400.0f);
    EXPECT_TRUE(view->isAnimating());
    step(20);
    EXPECT_EQ(view->getContentOffset(), Point(0, -400));
}

TEST_F(ScrollViewTest, WithoutBounceADragStopsAtTheBounds) {
    view->setBounceable(false);
    view->setContentOffset(Point(0, -400));
    drag(Point(100, 200), Point(0, -100));
    EXPECT_EQ(view->getContentOffset(), Point(0, -400));
    drag(Point(100, 60), Point(0, 190));
    EXPECT_EQ(view->getContentOffset(), Point(0, -220));
}

TEST_F(ScrollViewTest, TouchesOutsideTheWindowAreLeftAlone) {
    view->setContentOffset(Point(0, -400));
    drag(Point(10, 100), Point(0, 100));
    drag(Point(100, 260), Point(0, 100));
    EXPECT_EQ(view->getContentOffset(), Point(0, -400));
    view->setVisible(false);
    drag(Point(100, 100), Point(0, 100));
    EXPECT_EQ(view->getContentOffset(), Point(0, -400));
}

TEST_F(ScrollViewTest, ChildrenDrawInsideTheClip) {
    Texture2D* texture = test::solidTexture("test:scroll-cell", 10, 10);
    Sprite* cell = Sprite::createWithTexture(texture);
    view->getContainer()->addChild(cell);
    test::RecordingContext context;
    scene->visit(context, AffineTransform::identity(), 1.0f);
    ASSERT_EQ(context.events, (std::vector<std::string>{"push", "quad", "pop"}));
    EXPECT_EQ(context.clips[0], Rect(0, 0, 100, 200));
    EXPECT_EQ(context.clipTransforms[0].apply(Point(0, 0)), Point(50, 50));
    TextureCache::getInstance().removeTextureForKey("test:scroll-cell");
}

TEST_F(ScrollViewTest, NodeVisibilityAtTheEdges) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    view->getContainer()->addChild(node);
    struct Case {
        Point offset;
        float nodeY;
        bool visible;
    };
    // The window shows container y from -offset.y to -offset.y + 200.
    const Case cases[] = {
        {.offset = {0, 0}, .nodeY = 199, .visible = true},     {.offset = {0, 0}, .nodeY = 200, .visible = false},
        {.offset = {0, 0}, .nodeY = -49, .visible = true},     {.offset = {0, 0}, .nodeY = -50, .visible = false},
        {.offset = {0, -400}, .nodeY = 400, .visible = true},  {.offset = {0, -400}, .nodeY = 351, .visible = true},
        {.offset = {0, -400}, .nodeY = 350, .visible = false}, {.offset = {0, -400}, .nodeY = 600, .visible = false},
    };
    for (const Case& c : cases) {
        view->setContentOffset(c.offset);
        node->setPosition(0, c.nodeY);
        EXPECT_EQ(view->isNodeVisible(node), c.visible) << "offset " << c.offset.y << " node y " << c.nodeY;
    }
    node->setPosition(100, 10);  // right of the window, touching its edge
    EXPECT_FALSE(view->isNodeVisible(node));
    EXPECT_FALSE(view->isNodeVisible(nullptr));
}

TEST_F(ScrollViewTest, MenuInsideTakesTapsButNotDrags) {
    int activations = 0;
    MenuItem* item = MenuItem::create([&activations](Ref*) { ++activations; });
    item->setContentSize(Size(80, 80));
    item->setAnchorPoint(Point(0, 0));
    item->setPosition(10, 10);
    Menu* menu = Menu::create({item});
    menu->setPosition(0, 0);
    view->getContainer()->addChild(menu, 1);
    step();

    // The item shows at window (60..140, 60..140).
    tap(Point(100, 100));
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));

    // A drag that starts and ends on the item scrolls and picks nothing.
    drag(Point(100, 80), Point(0, -20));
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(item->isSelected());
    step(20);

    // Taps still work afterwards, at the item's new place.
    view->setContentOffset(Point(0, 0));
    tap(Point(100, 100));
    EXPECT_EQ(activations, 2);
}

}  // namespace
}  // namespace loom
