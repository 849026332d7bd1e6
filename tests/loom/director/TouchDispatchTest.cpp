/*
 * Sends taps, drags and cancels through the director and checks which handler hears each touch and
 * in what order. Recording layers and buttons append to one shared event list, which the fixture
 * clears before each test, and the tests compare that list or a press count with what they expect.
 * One-by-one handlers are asked in order of priority and may claim a touch; a claimed touch can be
 * swallowed, and what isn't swallowed goes on to the set-based handlers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "loom/director/Touch.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/ScrollView.h"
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
    // The answer decides whether this layer also gets the touch's end.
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
    // presses is kept as a pointer, so the counter has to outlive the item; name is copied into
    // the callback.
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
        // With the menu at the origin, an item's position is also its place in the window.
        menu->setPosition(0, 0);
        scene->addChild(menu);
        return menu;
    }
    Scene* scene = nullptr;
};

TEST_F(TouchDispatchTest, LowerPriorityHearsFirstAndSwallowStopsTheRest) {
    // The gate comes before the menu, claims the touch and swallows it, so neither the button
    // under the finger nor the set layer hears anything.
    scene->addChild(RecordingLayer::create("gate", TouchMode::OneByOne, INT_MIN + 1, true));
    int presses = 0;
    addMenu(makeButton(&presses));
    scene->addChild(RecordingLayer::create("set", TouchMode::AllAtOnce, 0, false));
    tap(Point(100, 100));
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(g_events, (std::vector<std::string>{"gate:began", "gate:ended"}));
}

TEST_F(TouchDispatchTest, UnclaimedTouchFallsThroughToSetBasedHandlers) {
    // peek swallows but doesn't claim: swallowing counts only for a claimed touch, so claim is
    // asked next, and peek gets no end. claim claims without swallowing, so set hears the touch as
    // well.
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
    // Right on the hidden button's centre: an invisible item can't be pressed.
    tap(Point(600, 600));
    EXPECT_EQ(presses, 1);
}

TEST_F(TouchDispatchTest, ACancelledPressActivatesNothingButEndsALayersTouch) {
    int presses = 0;
    MenuItem* item = makeButton(&presses);
    addMenu(item);
    touchDown(Point(100, 100));
    EXPECT_TRUE(item->isSelected());
    // The press has already selected the item, so the cancel must undo that without activating it.
    director()->handleTouchesCancel({0}, {toPixels(Point(100, 100))});
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(item->isSelected());

    // A plain layer hears a cancel as the touch's end, one by one and as a set.
    scene->addChild(RecordingLayer::create("claim", TouchMode::OneByOne, 0, false));
    scene->addChild(RecordingLayer::create("set", TouchMode::AllAtOnce, 0, false));
    g_events.clear();
    // Away from the button, so the menu doesn't claim this touch and both layers hear it.
    touchDown(Point(400, 400));
    director()->handleTouchesCancel({0}, {toPixels(Point(400, 400))});
    EXPECT_EQ(g_events, (std::vector<std::string>{"claim:began", "set:set-began", "claim:ended", "set:set-ended"}));
}

TEST_F(TouchDispatchTest, DisablingOrRemovingAMenuInsideItsCallbackIsSafe) {
    int presses = 0;
    Menu* menu = nullptr;
    Node* image = Node::create();
    image->setContentSize(Size(100, 100));
    // menu is captured by reference because it is assigned only after the item exists; the
    // callback reads it when the tap arrives.
    MenuItem* item = MenuItemSprite::create(image, nullptr, [&](Ref*) {
        ++presses;
        menu->setEnabled(false);
        menu->removeFromParent();  // the menu and its item go while the item's callback runs
    });
    item->setPosition(100, 100);
    menu = addMenu(item);
    const auto live = Ref::liveCount();
    tap(Point(100, 100));
    // The second tap finds no menu left, so presses stays at 1.
    tap(Point(100, 100));
    EXPECT_EQ(presses, 1);
    EXPECT_LT(Ref::liveCount(), live);  // the menu and its item are gone
}

TEST_F(TouchDispatchTest, AtEqualPriorityTheMenuDrawnOnTopHearsFirst) {
    struct Case {
        const char* name;
        // Each arrangement registers the menus in the other order than they draw.
        void (*arrange)(Scene* scene, Menu* first, Menu* second);
        const char* answers;
    };
    const Case cases[] = {
        {.name = "a higher z, added earlier",
         .arrange = [](Scene* scene, Menu* first, Menu* second) {
             scene->addChild(second, 0);
             scene->addChild(first, 1);
         },
         .answers = "first"},
        {.name = "the same z, added later",
         .arrange = [](Scene* scene, Menu* first, Menu* second) {
             scene->addChild(first);
             scene->addChild(second);
         },
         .answers = "second"},
        {.name = "inside a layer drawn over the other",
         .arrange = [](Scene* scene, Menu* first, Menu* second) {
             scene->addChild(second, 1);
             Layer* over = Layer::create();
             over->addChild(first, -5);  // below its own layer, but the layer is on top
             scene->addChild(over, 2);
         },
         .answers = "first"},
        {.name = "under a node, behind its parent's own picture",
         .arrange = [](Scene* scene, Menu* first, Menu* second) {
             Node* holder = Node::create();
             scene->addChild(holder);
             // The negative z puts first behind holder, while second, at the default z, draws
             // after it.
             holder->addChild(first, -1);
             holder->addChild(second);
         },
         .answers = "second"},
        {.name = "a lower priority drawn below",
         .arrange = [](Scene* scene, Menu* first, Menu* second) {
             // One step lower in priority is enough to beat the draw order, which only settles
             // ties.
             first->setHandlerPriority(kMenuHandlerPriority - 1);
             scene->addChild(first, 0);
             scene->addChild(second, 1);
         },
         .answers = "first"},
        {.name = "on the notification node, over every scene",
         .arrange = [](Scene* scene, Menu* first, Menu* second) {
             scene->addChild(second, 100);
             Node* notification = Node::create();
             notification->addChild(first);
             // The notification node is not part of the scene, so second's z of 100 has no
             // bearing: the node draws over the whole scene.
             director()->setNotificationNode(notification);
         },
         .answers = "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the previous round's scene off, so its menus can't answer this round's tap.
        director()->reset();
        scene = Scene::create();
        director()->runWithScene(scene);
        step();
        g_events.clear();
        int presses = 0;
        // Both buttons have the same box, so the tap at its centre hits both and only the dispatch
        // order decides. One press in total shows that the other button was not activated as well.
        Menu* first = Menu::create({makeButton(&presses, "first")});
        Menu* second = Menu::create({makeButton(&presses, "second")});
        first->setPosition(0, 0);
        second->setPosition(0, 0);
        c.arrange(scene, first, second);
        tap(Point(100, 100));
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(g_events, std::vector<std::string>{std::string(c.answers) + ":activated"});
    }
    // The last arrangement left its menu on this node; without this call it would still be there
    // when the test body ends.
    director()->setNotificationNode(nullptr);
}

// A menu in a scroll view's content claims only where the content shows.
TEST_F(TouchDispatchTest, AMenuInAScrollViewTakesNoTouchOutsideTheViewsWindow) {
    struct Case {
        const char* name;
        Point at;
        bool clipping;
        const char* answers;
    };
    // The view shows window (50..150, 50..250); its item spans window (60..140, 10..90), so
    // its lower half is scrolled out of sight. A button under the view covers (0..200, 0..300).
    const Case cases[] = {
        {.name = "on the hidden part of the item", .at = Point(100, 30), .clipping = true, .answers = "under"},
        {.name = "on the part that shows", .at = Point(100, 70), .clipping = true, .answers = "item"},
        {.name = "above the view, where no item is", .at = Point(100, 270), .clipping = true, .answers = "under"},
        {.name = "on the hidden part, with clipping off", .at = Point(100, 30), .clipping = false, .answers = "item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        scene = Scene::create();
        director()->runWithScene(scene);
        g_events.clear();

        ScrollView* view = ScrollView::create(Size(100, 200));
        view->setPosition(50, 50);
        view->setDirection(ScrollViewDirection::Vertical);
        view->setContentSize(Size(100, 600));
        // The view's corner is at (50, 50) and the offset of 0 puts the container's origin there
        // too, so container (50, 0) is window (100, 50). The 80 x 80 item reaches 40 down to y 10
        // and 40 up to y 90, and the view's lower edge at y 50 cuts it in two.
        view->setContentOffset(Point(0, 0));
        view->setClippingToBounds(c.clipping);
        MenuItem* item = MenuItem::create([](Ref*) { g_events.push_back("item:activated"); });
        item->setContentSize(Size(80, 80));
        item->setPosition(50, 0);  // centred at container (50, 0)
        Menu* column = Menu::create({item});
        column->setPosition(0, 0);
        view->getContainer()->addChild(column);
        scene->addChild(view, 1);

        // Drawn under the view, but it hears the touch only after the view's menu.
        Node* picture = Node::create();
        picture->setContentSize(Size(200, 300));
        MenuItem* under = MenuItemSprite::create(picture, nullptr, [](Ref*) { g_events.push_back("under:activated"); });
        under->setPosition(100, 150);
        Menu* below = Menu::create({under});
        below->setPosition(0, 0);
        // z 0 against the view's 1: at equal priority the view's menu is asked first, and this
        // button answers when that one declines. It therefore shows that a touch was really passed
        // on and not just lost.
        scene->addChild(below, 0);
        step();

        // Point (100, 30) is inside the item but outside the view, so with clipping on the view's
        // menu declines; (100, 70) is inside both.
        tap(c.at);
        EXPECT_EQ(g_events, std::vector<std::string>{std::string(c.answers) + ":activated"});
    }
}

TEST_F(TouchDispatchTest, DisabledItemDoesNotClaim) {
    int presses = 0;
    MenuItem* item = makeButton(&presses);
    item->setEnabled(false);
    addMenu(item);
    scene->addChild(RecordingLayer::create("set", TouchMode::AllAtOnce, 0, false));
    tap(Point(100, 100));
    EXPECT_EQ(presses, 0);
    // The menu's only item is disabled, so the menu lets the touch go by and the first event is
    // the layer's.
    EXPECT_EQ(g_events.front(), "set:set-began");
}

TEST_F(TouchDispatchTest, TouchPositionsArriveInWindowPointsWhateverTheContentScale) {
    // A window point is a frame pixel: the content scale only sizes pictures.
    View::getInstance()->setFrameSize(Size(2048, 1536));
    director()->setContentScaleFactor(2.0f);
    Point seen;
    // A local struct can't use the test's own variables, so it writes through a pointer to seen.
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
    // y is flipped against the frame height: 1536 - 136 = 1400, while x stays 200. Dividing by the
    // content scale would give 100 and 700 instead.
    director()->handleTouchesBegin({7}, {Point(200, 136)});  // pixels, origin top left
    EXPECT_FLOAT_EQ(seen.x, 200);
    EXPECT_FLOAT_EQ(seen.y, 1400);
    // The window size ignores the content scale too: 1536, not 768.
    EXPECT_FLOAT_EQ(director()->getWinSize().height, 1536);
}

}  // namespace
}  // namespace loom
