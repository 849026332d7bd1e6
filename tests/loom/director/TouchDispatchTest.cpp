#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "loom/director/Touch.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "support/DirectorFixture.h"

namespace loom {
namespace {

using test::DirectorFixture;

std::vector<std::string> g_events;

class RecordingLayer : public Layer {
public:
    static RecordingLayer* create(const std::string& name, TouchMode mode, int priority, bool swallows,
                                  bool claims = true) {
        auto* layer = createAutoreleased<RecordingLayer>();
        layer->m_label = name;
        layer->m_claims = claims;
        layer->setTouchMode(mode);
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(swallows);
        layer->setTouchEnabled(true);
        return layer;
    }
    bool touchBegan(Touch*) override {
        g_events.push_back(m_label + ":began");
        return m_claims;
    }
    void touchEnded(Touch*) override { g_events.push_back(m_label + ":ended"); }
    void touchesBegan(const std::vector<Touch*>&) override { g_events.push_back(m_label + ":set-began"); }
    void touchesEnded(const std::vector<Touch*>&) override { g_events.push_back(m_label + ":set-ended"); }

private:
    std::string m_label;
    bool m_claims = true;
};

// A 100x100 button whose box spans (50..150, 50..150) in window points.
MenuItem* makeButton(int* presses, const std::string& name = "button") {
    Node* image = Node::create();
    image->setContentSize(Size(100, 100));
    MenuItem* item = MenuItemSprite::create(image, nullptr, [presses, name](Ref*) {
        ++*presses;
        g_events.push_back(name + ":activated");
    });
    item->setPosition(100, 100);
    return item;
}

class TouchDispatchTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        g_events.clear();
        scene = Scene::create();
        director()->runWithScene(scene);
        step();
    }
    Menu* addMenu(MenuItem* item) {
        Menu* menu = Menu::create({item});
        menu->setPosition(0, 0);
        scene->addChild(menu);
        return menu;
    }
    Scene* scene = nullptr;
};

TEST_F(TouchDispatchTest, LowerPriorityHearsFirstAndSwallowStopsTheRest) {
    scene->addChild(RecordingLayer::create("gate", TouchMode::OneByOne, INT_MIN + 1, true));
    int presses = 0;
    addMenu(makeButton(&presses));
    scene->addChild(RecordingLayer::create("set", TouchMode::AllAtOnce, 0, false));
    tap(Point(100, 100));
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(g_events, (std::vector<std::string>{"gate:began", "gate:ended"}));
}

TEST_F(TouchDispatchTest, UnclaimedTouchFallsThroughToSetBasedHandlers) {
    scene->addChild(RecordingLayer::create("peek", TouchMode::OneByOne, -200, true, /*claims=*/false));
    scene->addChild(RecordingLayer::create("claim", TouchMode::OneByOne, -100, false));
    scene->addChild(RecordingLayer::create("set", TouchMode::AllAtOnce, 0, false));
    tap(Point(10, 10));
    EXPECT_EQ(g_events, (std::vector<std::string>{"peek:began", "claim:began", "set:set-began",
                                                  "claim:ended", "set:set-ended"}));
}

TEST_F(TouchDispatchTest, MenuActivatesOnlyOnAReleaseInside) {
    int presses = 0;
    addMenu(makeButton(&presses));
    tap(Point(100, 100));
    EXPECT_EQ(presses, 1);

    touchDown(Point(100, 100));
    touchMove(Point(400, 400));
    touchUp(Point(400, 400));
    EXPECT_EQ(presses, 1);  // dragged off before release

    touchDown(Point(400, 400));
    touchMove(Point(100, 100));
    touchUp(Point(100, 100));
    EXPECT_EQ(presses, 1);  // the press began outside: the menu never claimed it

    MenuItem* hidden = makeButton(&presses);
    hidden->setPosition(600, 600);
    hidden->setVisible(false);
    addMenu(hidden);
    tap(Point(600, 600));
    EXPECT_EQ(presses, 1);
}

TEST_F(TouchDispatchTest, ACancelledPressActivatesNothingButEndsALayersTouch) {
    int presses = 0;
    MenuItem* item = makeButton(&presses);
    addMenu(item);
    touchDown(Point(100, 100));
    EXPECT_TRUE(item->isSelected());
    director()->handleTouchesCancel({0}, {toPixels(Point(100, 100))});
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(item->isSelected());

    // A plain layer hears a cancel as the touch's end, one by one and as a set.
    scene->addChild(RecordingLayer::create("claim", TouchMode::OneByOne, 0, false));
    scene->addChild(RecordingLayer::create("set", TouchMode::AllAtOnce, 0, false));
    g_events.clear();
    touchDown(Point(400, 400));
    director()->handleTouchesCancel({0}, {toPixels(Point(400, 400))});
    EXPECT_EQ(g_events, (std::vector<std::string>{"claim:began", "set:set-began", "claim:ended", "set:set-ended"}));
}

TEST_F(TouchDispatchTest, DisablingOrRemovingAMenuInsideItsCallbackIsSafe) {
    int presses = 0;
    Menu* menu = nullptr;
    Node* image = Node::create();
    image->setContentSize(Size(100, 100));
    MenuItem* item = MenuItemSprite::create(image, nullptr, [&](Ref*) {
        ++presses;
        menu->setEnabled(false);
        menu->removeFromParent();  // the menu and its item go while the item's callback runs
    });
    item->setPosition(100, 100);
    menu = addMenu(item);
    const auto live = Ref::liveCount();
    tap(Point(100, 100));
    tap(Point(100, 100));
    EXPECT_EQ(presses, 1);
    EXPECT_LT(Ref::liveCount(), live);  // the menu and its item are gone
}

TEST_F(TouchDispatchTest, DisabledItemDoesNotClaim) {
    int presses = 0;
    MenuItem* item = makeButton(&presses);
    item->setEnabled(false);
    addMenu(item);
    scene->addChild(RecordingLayer::create("set", TouchMode::AllAtOnce, 0, false));
    tap(Point(100, 100));
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(g_events.front(), "set:set-began");
}

TEST_F(TouchDispatchTest, TouchPositionsArriveInWindowPointsWhateverTheContentScale) {
    // A window point is a frame pixel: the content scale only sizes pictures.
    View::getInstance()->setFrameSize(Size(2048, 1536));
    director()->setContentScaleFactor(2.0f);
    Point seen;
    struct Catcher : Layer {
        Point* seen;
        bool touchBegan(Touch* touch) override {
            *seen = touch->getLocation();
            return true;
        }
    };
    auto* catcher = createAutoreleased<Catcher>();
    catcher->seen = &seen;
    catcher->setTouchMode(TouchMode::OneByOne);
    catcher->setTouchEnabled(true);
    scene->addChild(catcher);
    director()->handleTouchesBegin({7}, {Point(200, 136)});  // pixels, origin top left
    EXPECT_FLOAT_EQ(seen.x, 200);
    EXPECT_FLOAT_EQ(seen.y, 1400);
    EXPECT_FLOAT_EQ(director()->getWinSize().height, 1536);
}

}  // namespace
}  // namespace loom
