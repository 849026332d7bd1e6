/*
 * Runs scripts against a live scene with a recording host in place of the real window. A script is
 * parsed, the runner turns its commands into touches, keys, frames and host calls, and a layer and
 * the host note what arrived and at which frame. The later tests look at how a picture or a
 * button's words become a point to touch: which of several nodes is chosen, where its centre lies,
 * and when it is refused for being clipped or outside the window. Frames are simulated and
 * counted, so exact counts can be expected.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "DesktopTestSupport.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "ScriptTestSupport.h"
#include "TargetFinder.h"
#include "loom/nodes/Label.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/ScrollView.h"
#include "loom/nodes/Sprite.h"

namespace desktop {
namespace {

using test::DirectorScriptHost;
using test::RecordingLayer;

// Naming the file does not create it: a test that needs it on disk calls writePicture first, and
// the size given there decides the sprite's size.
constexpr const char* kNext = "Images/BaseScene/button_next.png";

// Puts a named scene with one recording layer in front of each test. The host's frame counter, the
// layer's log and the host's lists of events and shots are what the tests compare.
class ScriptRunnerTest : public test::DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        m_scene = loom::Scene::create();
        m_scene->setName("FixtureScene");
        // The layer is given the address of the host's counter, so each entry in its log carries
        // the number of frames drawn when it arrived.
        m_layer = RecordingLayer::create(&m_host.frames);
        m_scene->addChild(m_layer);
        loom::Director::getInstance()->runWithScene(m_scene);
        // One frame is stepped so that the scene is running before a script starts. It bypasses
        // the host, so the host's counter still stands at 0 while the director's time has moved on
        // by one frame.
        step();
    }

    ScriptOutcome run(const std::string& text) {
        const ScriptParseResult parsed = parseScript(text, "s.txt");
        // EXPECT is used since ASSERT can only stand in functions that return nothing. The text
        // must parse; tests of bad lines met during a run use a ScriptReader themselves.
        EXPECT_TRUE(parsed.ok) << parsed.message;
        // Every call makes a new runner on the same host, so the frame counter and the logs go on
        // growing from one call to the next within a test.
        return ScriptRunner(m_host).run(parsed.script);
    }

    loom::Sprite* addPicture(loom::Node* parent, const char* picture, loom::Point at, int z = 0) {
        loom::Sprite* sprite = loom::Sprite::create(picture);
        // A sprite can only be made from a picture that is already on disk; a missing writePicture
        // shows up here.
        EXPECT_NE(sprite, nullptr);
        sprite->setPosition(at);
        parent->addChild(sprite, z);
        return sprite;
    }

    DirectorScriptHost m_host;
    loom::Scene* m_scene = nullptr;
    RecordingLayer* m_layer = nullptr;
};

TEST_F(ScriptRunnerTest, WaitsCountWholeFramesOfSimulatedTime) {
    // At 60 frames a second, 0.5 seconds are 30 frames, 0.01 seconds (0.6 of a frame) count as one
    // and 0 as none, which gives 31.
    const ScriptOutcome outcome = run("wait 0.5\nwait 0.01\nwait 0\n");
    EXPECT_EQ(outcome.kind, ScriptOutcome::Kind::Done);
    EXPECT_EQ(m_host.frames, 31);
    // The director has seen one frame more than the host, the one stepped in SetUp, hence 32.
    EXPECT_NEAR(loom::Director::getInstance()->getTotalTime(), 32.0 / 60.0, 1e-6);
}

TEST_F(ScriptRunnerTest, TapIsDownFrameUpFrameAtTheFraction) {
    ASSERT_EQ(run("tap 0.25,0.75\n").kind, ScriptOutcome::Kind::Done);
    ASSERT_EQ(m_layer->log.size(), 2u);
    EXPECT_EQ(m_layer->log[0].what, "down");
    // The press comes before any frame, the release after one, and a second frame follows it. The
    // game thus gets a frame to react to each of the two.
    EXPECT_EQ(m_layer->log[0].frame, 0);
    EXPECT_EQ(m_layer->log[1].what, "up");
    EXPECT_EQ(m_layer->log[1].frame, 1);
    // Fractions are of the window with origin bottom left; the window is 1024x768.
    EXPECT_TRUE(m_layer->log[0].at.fuzzyEquals(loom::Point(256, 576), 0.01f));
    EXPECT_TRUE(m_layer->log[1].at.fuzzyEquals(loom::Point(256, 576), 0.01f));
    EXPECT_EQ(m_host.frames, 2);
}

TEST_F(ScriptRunnerTest, DragMovesOnceAFrameInAStraightLine) {
    // 0.1 seconds at 60 frames a second makes six moves, so the log holds one press, six moves and
    // one release.
    ASSERT_EQ(run("drag 0,0 1,0.5 0.1\n").kind, ScriptOutcome::Kind::Done);
    // press, frame, six moves each followed by a frame, release, frame.
    ASSERT_EQ(m_layer->log.size(), 8u);
    EXPECT_EQ(m_layer->log.front().what, "down");
    EXPECT_TRUE(m_layer->log.front().at.fuzzyEquals(loom::Point(0, 0), 0.01f));
    // Move i lies i sixths along the way: the third is at (512, 192). The press took frame 0, so
    // move i is noted at frame i, and the sixth already stands on the end point.
    for (int i = 1; i <= 6; ++i) {
        const auto& e = m_layer->log[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.what, "move");
        EXPECT_EQ(e.frame, i);
        EXPECT_TRUE(e.at.fuzzyEquals(loom::Point(1024.0f * i / 6, 384.0f * i / 6), 0.05f)) << i;
    }
    EXPECT_EQ(m_layer->log.back().what, "up");
    EXPECT_TRUE(m_layer->log.back().at.fuzzyEquals(loom::Point(1024, 384), 0.05f));
    // One frame after the press, six after the moves and one after the release.
    EXPECT_EQ(m_host.frames, 8);
}

TEST_F(ScriptRunnerTest, PressMoveReleaseAndKeys) {
    ASSERT_EQ(run("press 0.5,0.5\nmove 0.6,0.5\nrelease\nkey back\nkey menu\n").kind, ScriptOutcome::Kind::Done);
    ASSERT_EQ(m_layer->log.size(), 5u);
    EXPECT_EQ(m_layer->log[2].what, "up");
    // A bare release lifts the finger where it last was.
    EXPECT_TRUE(m_layer->log[2].at.fuzzyEquals(loom::Point(614.4f, 384), 0.05f));
    EXPECT_EQ(m_layer->log[3].what, "back");
    EXPECT_EQ(m_layer->log[4].what, "menu");
    // Each of the five commands is followed by a single frame.
    EXPECT_EQ(m_host.frames, 5);
}

TEST_F(ScriptRunnerTest, HostCallsReachTheHooksAndTakeNoTime) {
    std::vector<std::string> calls;
    // The hooks write into one list, so the comparison below checks the order of the calls as well
    // as their arguments.
    m_host.hooks.interstitialReady = [&](int id, const std::string& p) { calls.push_back("ready " + std::to_string(id) + " " + p); };
    m_host.hooks.interstitialFailedToLoad = [&](int id, const std::string& p) { calls.push_back("failed " + std::to_string(id) + " " + p); };
    m_host.hooks.bannerLoaded = [&](int id) { calls.push_back("banner " + std::to_string(id)); };
    m_host.hooks.bannerFailedToLoad = [&](int id) { calls.push_back("banner-failed " + std::to_string(id)); };
    m_host.hooks.signInStatus = [&](int s) { calls.push_back("signin " + std::to_string(s)); };
    m_host.hooks.startService = [&] { calls.push_back("service"); };
    m_host.hooks.showLoading = [&] { calls.push_back("loading"); };
    const ScriptOutcome outcome = run(
        "ad-ready 8 game_start\nad-failed 6 game_end\nbanner-loaded 8\nbanner-failed 17\nsignin 1\n"
        "start-service\nshow-loading\nbackground\nwait 0.05\nforeground\nshot a.png\nsurface-lost\n"
        "expect-scene FixtureScene\n");
    ASSERT_EQ(outcome.kind, ScriptOutcome::Kind::Done) << outcome.message;
    EXPECT_EQ(calls, (std::vector<std::string>{"ready 8 game_start", "failed 6 game_end", "banner 8",
                                               "banner-failed 17", "signin 1", "service", "loading"}));
    // The number after the @ is the frame count at the time. The seven callbacks before background
    // drew nothing, so it is at 0; the wait of 0.05 seconds adds three frames, and frames are
    // counted in the background too.
    EXPECT_EQ(m_host.events, (std::vector<std::string>{"background@0", "foreground@3", "surface-lost@3"}));
    // The shot adds no frame of its own, because the wait before it has already drawn.
    EXPECT_EQ(m_host.shots, (std::vector<std::string>{"a.png@3"}));
    EXPECT_EQ(m_host.frames, 3);
}

TEST_F(ScriptRunnerTest, AShotWithNoFrameOnTheSurfaceShootsTheNextDrawnOne) {
    // At the start nothing has been drawn on the host's surface, and a re-created surface is
    // empty too; a shot then draws one frame first, and only then.
    const ScriptOutcome outcome =
        run("shot start.png\nwait 0.05\nshot a.png\nsurface-lost\nshot b.png\nshot c.png\nwait 0.05\nshot d.png\n");
    ASSERT_EQ(outcome.kind, ScriptOutcome::Kind::Done) << outcome.message;
    // The first shot draws frame 1. The wait adds three, so a.png is taken at 4 without another.
    // After the surface is lost b.png has to draw frame 5, which c.png then reuses, and three more
    // frames lead to 8.
    EXPECT_EQ(m_host.shots, (std::vector<std::string>{"start.png@1", "a.png@4", "b.png@5", "c.png@5", "d.png@8"}));
}

TEST_F(ScriptRunnerTest, ABadLineMetWhileRunningEndsTheRunWithStatusTwo) {
    // The host checks the whole script first; this is the file changing under the run.
    std::istringstream in("wait 0.05\ntap 0.5,0.5\ntap nan,0.5\nwait 1\n");
    ScriptReader reader(in, "s.txt");
    // Given a reader, the runner takes one command at a time and carries it out before the next
    // line is read, so the bad line is met only after the two in front of it have run.
    const ScriptOutcome outcome = ScriptRunner(m_host).run(reader);
    EXPECT_EQ(outcome.kind, ScriptOutcome::Kind::BadLine);
    // Status 2 marks a script that cannot be read, against 1 for a script whose command failed.
    EXPECT_EQ(outcome.exitCode(), 2);
    EXPECT_EQ(outcome.message, "s.txt:3: bad point 'nan,0.5' (expected x,y: two numbers from 0 to 1)");
    // Three frames for the wait and two for the tap; the last wait is never reached.
    EXPECT_EQ(m_host.frames, 5);
    EXPECT_EQ(m_layer->log.size(), 2u);
}

TEST_F(ScriptRunnerTest, UnhandledCallbacksAreLoggedAndIgnored) {
    std::vector<std::string> lines;
    loom::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    // No hook is set in this test. A callback that nothing takes must not fail the script, so the
    // run still ends as done.
    EXPECT_EQ(run("ad-ready 8 game_start\nsignin 0\nwait 0.02\n").kind, ScriptOutcome::Kind::Done);
    EXPECT_EQ(lines, (std::vector<std::string>{"mendora: nothing handles 'ad-ready' yet; ignored",
                                               "mendora: nothing handles 'signin' yet; ignored"}));
    // 0.02 seconds are 1.2 frames and count as one, so a wait is not simply rounded up.
    EXPECT_EQ(m_host.frames, 1);
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndStopTheScript) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The file is there but no node shows it. This separates the message about a node that cannot
    // be found from the one about a missing picture file.
    writePicture(kNext, 10, 10);
    const std::vector<Case> cases = {
        {.text = "wait 0.02\nexpect-scene MainScene\nwait 1\n",
         .message = "s.txt:2: expected scene 'MainScene', running 'FixtureScene'"},
        {.text = "\ntap Images/none.png\n", .message = "s.txt:2: no picture file 'Images/none.png' in the resources"},
        {.text = "tap " + std::string(kNext) + "\n",
         .message = std::string("s.txt:1: no visible node shows '") + kNext + "'"},
        {.text = "press 0.5,0.5\nmove " + std::string(kNext) + "\n",
         .message = std::string("s.txt:2: no visible node shows '") + kNext + "'"},
        {.text = "wait 0.02\nshot x.png\n", .message = "s.txt:2: cannot save shot 'x.png': disk full"},
    };
    // With this text set the host refuses every shot, and the reason is carried to the end of the
    // runner's message.
    m_host.shotError = "disk full";
    for (const Case& c : cases) {
        // The host's counter runs on over all the cases, so only the difference belongs to this
        // one.
        const int before = m_host.frames;
        const ScriptOutcome outcome = run(c.text);
        EXPECT_EQ(outcome.kind, ScriptOutcome::Kind::Failed) << c.text;
        EXPECT_EQ(outcome.exitCode(), 1);
        EXPECT_EQ(outcome.message, c.message);
        // The first case ends in a wait of 60 frames. Fewer than 60 drawn means that it was not
        // run after the failed scene check.
        EXPECT_LT(m_host.frames - before, 60) << "the script went on after its failure";
    }
    m_host.surfaceOk = false;
    EXPECT_EQ(run("surface-lost\n").message, "s.txt:1: cannot re-create the surface: no surface");
}

TEST_F(ScriptRunnerTest, TheRunStopsWhenTheHostSaysSo) {
    // The wait asks for 300 frames. The stop takes effect in the middle of it, and the tap behind
    // it must not be sent.
    m_host.stopAfterFrames = 10;
    const ScriptOutcome outcome = run("wait 5\ntap 0.5,0.5\n");
    EXPECT_EQ(outcome.kind, ScriptOutcome::Kind::Stopped);
    // Being stopped by the host is not a failure of the script, so the status is the same as for
    // one that finished.
    EXPECT_EQ(outcome.exitCode(), 0);
    EXPECT_EQ(m_host.frames, 10);
    EXPECT_TRUE(m_layer->log.empty());
}

// ---- targets by picture

TEST_F(ScriptRunnerTest, TheTopmostVisibleSpriteOfThePictureIsTheTarget) {
    writePicture(kNext, 100, 50);
    writePicture("Images/other.png", 100, 50);
    // These two are the real candidates. The sprites added after them all have a higher z-order,
    // and each must be passed over for a different reason: another picture, hidden, transparent,
    // or made so by its parent.
    loom::Sprite* low = addPicture(m_scene, kNext, loom::Point(200, 300), 0);
    loom::Sprite* high = addPicture(m_scene, kNext, loom::Point(600, 300), 2);
    addPicture(m_scene, "Images/other.png", loom::Point(100, 100), 50);  // another picture on top
    addPicture(m_scene, kNext, loom::Point(900, 700), 9)->setVisible(false);
    addPicture(m_scene, kNext, loom::Point(900, 600), 9)->setOpacity(0);
    loom::Node* hiddenParent = loom::Node::create();
    // The child is itself visible, so the search has to take its ancestors into account.
    hiddenParent->setVisible(false);
    m_scene->addChild(hiddenParent, 20);
    addPicture(hiddenParent, kNext, loom::Point(10, 10));
    loom::Node* fadedParent = loom::Node::create();
    fadedParent->setOpacity(0);
    // Opacity passes to children only when cascading is on; without this line the child would be
    // drawn at full strength and be the right answer.
    fadedParent->setCascadeOpacityEnabled(true);
    m_scene->addChild(fadedParent, 21);
    addPicture(fadedParent, kNext, loom::Point(20, 20));
    const std::vector<loom::Node*> roots = {m_scene};

    EXPECT_EQ(findTopmostPicture(roots, kNext), high);
    // Resource names resolve like the game's: the same file by another spelling matches.
    EXPECT_EQ(findTopmostPicture(roots, "BaseScene/button_next.png"), high);
    // The braces fill kind, picture and fraction in that order; the fraction plays no part for a
    // picture.
    ResolvedTarget target = resolveTarget({ScriptTarget::Kind::Picture, kNext, {}});
    ASSERT_TRUE(target.found) << target.why;
    // Targets are given in window pixels measured from the top, while nodes are placed from the
    // bottom, so y = 300 becomes 468.
    EXPECT_TRUE(target.pixels.fuzzyEquals(loom::Point(600, 768 - 300), 0.01f));

    // The choice is made anew at each search: with the upper one hidden, the lower one takes its
    // place.
    high->setVisible(false);
    EXPECT_EQ(findTopmostPicture(roots, kNext), low);
    // A later arrival at the same z-order draws over an earlier one.
    loom::Sprite* sameZ = addPicture(m_scene, kNext, loom::Point(400, 300), 0);
    EXPECT_EQ(findTopmostPicture(roots, kNext), sameZ);
    // A child below zero draws before its parent, so the parent is on top.
    loom::Sprite* under = addPicture(low, kNext, loom::Point(0, 0), -1);
    low->reorderChild(under, -1);
    // Its z-order of 1 puts it over low and sameZ, so only its own child competes with it.
    loom::Sprite* parent = addPicture(m_scene, kNext, loom::Point(500, 500), 1);
    addPicture(parent, kNext, loom::Point(0, 0), -1);
    EXPECT_EQ(findTopmostPicture(roots, kNext), parent);
    // The notification node draws over the scene.
    loom::Node* notification = loom::Node::create();
    loom::Sprite* overlay = addPicture(notification, kNext, loom::Point(50, 60));
    // The roots are given in drawing order. The notification node is not part of the scene, and
    // anything found under a later root wins over the scene whatever its z-order.
    EXPECT_EQ(findTopmostPicture({m_scene, notification}, kNext), overlay);
    EXPECT_EQ(findTopmostPicture(roots, "Images/missing.png"), nullptr);
}

TEST_F(ScriptRunnerTest, ATextTargetIsTheTopmostButtonThatReadsIt) {
    // Builds a menu with one item around a label and returns the label, which is what the search
    // gives back. The z-order is set on the menu, so that menus are stacked against each other.
    auto button = [this](const char* words, const loom::Point& at, int z) {
        loom::Label* label = loom::Label::create(words, "fonts/Roboto-Bold.ttf", 20);
        loom::MenuItemLabel* item = loom::MenuItemLabel::create(label, nullptr);
        item->setPosition(at);
        loom::Menu* menu = loom::Menu::create({item});
        menu->setPosition(0, 0);
        m_scene->addChild(menu, z);
        return label;
    };
    loom::Label* low = button("7", loom::Point(100, 100), 1);
    loom::Label* high = button("7", loom::Point(300, 200), 2);
    button("Done", loom::Point(500, 200), 3);
    // A label that is no button, drawn over both, reads the same.
    loom::Label* plain = loom::Label::create("7", "fonts/Roboto-Bold.ttf", 20);
    plain->setPosition(700, 700);
    m_scene->addChild(plain, 9);
    const std::vector<loom::Node*> roots = {m_scene};
    // The plain label has z-order 9 and would win if only the words counted; the search wants a
    // label that belongs to a menu item.
    EXPECT_EQ(findTopmostButtonLabel(roots, "7"), high);
    // The label's parent is its menu item. Hiding that is enough to take the label out of the
    // search.
    high->getParent()->setVisible(false);
    EXPECT_EQ(findTopmostButtonLabel(roots, "7"), low);
    EXPECT_EQ(findTopmostButtonLabel(roots, "8"), nullptr);

    const ResolvedTarget done = resolveTarget({ScriptTarget::Kind::Text, "Done", {}});
    ASSERT_TRUE(done.found) << done.why;
    // The y coordinate is turned round as for pictures: 768 - 200 is 568.
    EXPECT_TRUE(done.pixels.fuzzyEquals(loom::Point(500, 768 - 200), 0.01f));
    // A target that is not found comes back with a reason instead of a point, and the runner puts
    // file and line in front of such a reason.
    const ResolvedTarget none = resolveTarget({ScriptTarget::Kind::Text, "Cancel", {}});
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.why, "no visible button reads 'Cancel'");
}

TEST_F(ScriptRunnerTest, TargetCentreFollowsTransformsAndContentScale) {
    loom::Director::getInstance()->setContentScaleFactor(2.0f);  // pictures at half size
    writePicture(kNext, 100, 50);                                 // 50x25 points
    loom::Node* holder = loom::Node::create();
    holder->setPosition(100, 50);
    holder->setScale(2.0f);
    m_scene->addChild(holder);
    loom::Sprite* sprite = addPicture(holder, kNext, loom::Point(10, 10));
    // With the anchor at the corner the sprite's position is its lower left corner. A search that
    // returned the position as the centre would pass with a central anchor but not here.
    sprite->setAnchorPoint(loom::Point(0, 0));
    // Centre in the holder: (10 + 25, 10 + 12.5); in the world: (100 + 70, 50 + 45) points.
    const loom::Point pixels = nodeCentreInPixels(*sprite);
    EXPECT_TRUE(pixels.fuzzyEquals(loom::Point(170, 768 - 95), 0.01f)) << pixels.x << "," << pixels.y;
}

TEST_F(ScriptRunnerTest, TappingAPictureActivatesTheButtonThatShowsIt) {
    writePicture(kNext, 80, 40);
    int pressed = 0;
    loom::MenuItemSprite* item =
        loom::MenuItemSprite::create(loom::Sprite::create(kNext), nullptr, [&](loom::Ref*) { ++pressed; });
    item->setPosition(700, 200);
    loom::Menu* menu = loom::Menu::create({item});
    menu->setPosition(0, 0);
    m_scene->addChild(menu, 5);
    step();
    const ScriptOutcome outcome = run(std::string("tap ") + kNext + "\n");
    ASSERT_EQ(outcome.kind, ScriptOutcome::Kind::Done) << outcome.message;
    EXPECT_EQ(pressed, 1);
    // The menu swallowed the touch: the layer underneath saw nothing.
    EXPECT_TRUE(m_layer->log.empty());
}

// ---- targets in a clipped list

// A picker as the game builds one: a 200x100 view at (100, 300) onto a 200x300 column of
// thumbnails, each a button. At the start the column's foot shows: the first thumbnail (y 50
// in the column) is in view, the second (y 150) is scrolled out above it.
class ClippedListTest : public ScriptRunnerTest {
protected:
    static constexpr const char* kShown = "Images/Picker/shown.png";
    static constexpr const char* kHidden = "Images/Picker/hidden.png";

    void SetUp() override {
        ScriptRunnerTest::SetUp();
        writePicture(kShown, 80, 40);
        writePicture(kHidden, 80, 40);
        m_list = loom::ScrollView::create(loom::Size(200, 100));
        m_list->setDirection(loom::ScrollViewDirection::Vertical);
        // The view is 100 high and the column 300, so only a third of it shows at a time. With the
        // view at y 300, a thumbnail at y in the column stands at 300 + y in the window until the
        // list is scrolled.
        m_list->setContentSize(loom::Size(200, 300));
        m_list->setPosition(100, 300);
        m_scene->addChild(m_list, 1);
        // One menu, empty at first, holds all the thumbnails, so a thumbnail added later is drawn
        // over those added before it.
        m_menu = loom::Menu::create({});
        m_menu->setPosition(0, 0);
        m_list->getContainer()->addChild(m_menu);
        // At 50 its centre is at window y 350, inside the view's 300 to 400; the next one, at 150,
        // is at 450 and clipped away.
        m_shown = thumbnail(kShown, 50);
        m_hidden = thumbnail(kHidden, 150);
        step();
    }

    // Returns the picture's sprite and not the button around it, because the search for pictures
    // finds sprites. A test that wants to hide the button goes through getParent().
    loom::Sprite* thumbnail(const char* picture, float y) {
        loom::Sprite* face = loom::Sprite::create(picture);
        loom::MenuItemSprite* item =
            loom::MenuItemSprite::create(face, nullptr, [this, picture](loom::Ref*) { picked.emplace_back(picture); });
        item->setPosition(100, y);
        m_menu->addChild(item);
        return face;
    }

    loom::ScrollView* m_list = nullptr;
    loom::Menu* m_menu = nullptr;
    loom::Sprite* m_shown = nullptr;
    loom::Sprite* m_hidden = nullptr;
    std::vector<std::string> picked;
};

TEST_F(ClippedListTest, AThumbnailScrolledOutOfViewIsNoTargetUntilTheListIsScrolled) {
    // The node exists and is visible in itself, and the message must say that it is scrolled away,
    // not that it is missing.
    const ScriptOutcome refused = run(std::string("tap ") + kHidden + "\n");
    EXPECT_EQ(refused.kind, ScriptOutcome::Kind::Failed);
    EXPECT_EQ(refused.message, std::string("s.txt:1: the node showing '") + kHidden +
                                   "' is scrolled out of view; scroll it into view first");
    // A touch at the hidden thumbnail's place would have picked it or reached the layer below;
    // neither may happen.
    EXPECT_TRUE(picked.empty());
    EXPECT_TRUE(m_layer->log.empty()) << "the refused tap touched what lies under the thumbnail";

    // The one in view picks; then a drag up the list (from 390 to 250 in the window, well
    // past the drag threshold) brings the other in and takes the first out.
    const std::string script = std::string("tap ") + kShown + "\ndrag 0.1953125,0.5078125 0.1953125,0.3255208 0.25\n" +
                               "wait 0.2\ntap " + kHidden + "\n";
    // The drag covers 140 points downwards in the window. If the column follows all the way, the
    // hidden thumbnail goes from 450 to 310, into the view, and the shown one from 350 to 210,
    // below it.
    const ScriptOutcome outcome = run(script);
    ASSERT_EQ(outcome.kind, ScriptOutcome::Kind::Done) << outcome.message;
    // The drag itself started on a button, yet it must add no third pick: past the threshold it is
    // scrolling and not a press.
    EXPECT_EQ(picked, (std::vector<std::string>{kShown, kHidden}));
    EXPECT_EQ(reachOf(*m_shown), Reach::ScrolledOut);
    EXPECT_EQ(run(std::string("tap ") + kShown + "\n").kind, ScriptOutcome::Kind::Failed);
}

TEST_F(ClippedListTest, TheTopmostTouchableOneWinsOverOneDrawnAboveItButClippedAway) {
    // The same picture again, drawn after both but scrolled out of view, and once more under
    // the list on the scene itself.
    loom::Sprite* clippedCopy = thumbnail(kShown, 250);
    loom::Sprite* onScene = addPicture(m_scene, kShown, loom::Point(700, 100), 0);
    step();
    const std::vector<loom::Node*> roots = {m_scene};
    // The false leaves out the test of whether the sprite can be touched, so drawing order alone
    // decides. Without the argument the clipped copy is passed over.
    EXPECT_EQ(findTopmostPicture(roots, kShown, false), clippedCopy);
    EXPECT_EQ(findTopmostPicture(roots, kShown), m_shown);
    m_shown->getParent()->setVisible(false);
    // With the button in view hidden, the sprite on the scene is the only one left that can be
    // touched, although it lies lowest and the clipped copy is still there.
    EXPECT_EQ(findTopmostPicture(roots, kShown), onScene);
    const ResolvedTarget target = resolveTarget({ScriptTarget::Kind::Picture, kShown, {}});
    ASSERT_TRUE(target.found) << target.why;
    EXPECT_TRUE(target.pixels.fuzzyEquals(loom::Point(700, 768 - 100), 0.01f));
}

TEST_F(ClippedListTest, ReachFollowsEveryClippingAncestorAndTheWindow) {
    // A list inside the first one's column, and one that does not clip.
    loom::ScrollView* inner = loom::ScrollView::create(loom::Size(200, 60));
    inner->setContentSize(loom::Size(200, 200));
    inner->setPosition(0, 20);  // in the outer view's lower part: window y 320 to 380
    m_list->getContainer()->addChild(inner);
    loom::ScrollView* open = loom::ScrollView::create(loom::Size(100, 100));
    // Children of this view stay visible beyond its bounds, so it must not limit what can be
    // touched.
    open->setClippingToBounds(false);
    open->setPosition(600, 300);
    m_scene->addChild(open);
    struct Case {
        const char* what;
        loom::Node* parent;
        loom::Point at;  // the sprite's centre in its parent
        Reach reach;
    };
    // The centre decides, and a centre on the very edge counts as inside: (200, 100) in the outer
    // column is its view's top right corner. The second row stands at window y 390, within the
    // outer view but above the inner one's top at 380. The last row is at y 800, both clipped and
    // off the window, and scrolled out is the answer that comes first.
    const std::vector<Case> cases = {
        {"in both views", inner->getContainer(), {100, 30}, Reach::Touchable},
        {"in the inner view's column above its view", inner->getContainer(), {100, 70}, Reach::ScrolledOut},
        {"left of both views", inner->getContainer(), {-5, 30}, Reach::ScrolledOut},
        {"on the outer view's edge", m_list->getContainer(), {200, 100}, Reach::Touchable},
        {"past a view that does not clip", open->getContainer(), {300, 50}, Reach::Touchable},
        {"right of the window", m_scene, {1030, 400}, Reach::OutsideWindow},
        {"below the window", m_scene, {500, -1}, Reach::OutsideWindow},
        {"half off the window, its centre on it", m_scene, {1020, 760}, Reach::Touchable},
        {"scrolled out and off the window", m_list->getContainer(), {100, 500}, Reach::ScrolledOut},
    };
    for (const Case& c : cases) {
        loom::Sprite* sprite = addPicture(c.parent, kShown, c.at);
        // reachOf judges one given sprite by its ancestors and place; it does not search, so other
        // sprites with the same picture do not matter.
        EXPECT_EQ(reachOf(*sprite), c.reach) << c.what;
        sprite->removeFromParent();
    }
    inner->setPosition(0, 60);  // now window y 360 to 420, past the outer view's top
    // At 50 in the inner column it stands at window y 410, which the inner view shows but the
    // outer one, ending at 400, does not. Every clipping ancestor has to agree.
    loom::Sprite* sprite = addPicture(inner->getContainer(), kShown, {100, 50});
    EXPECT_EQ(reachOf(*sprite), Reach::ScrolledOut) << "inside the inner view, above the outer one";
}

TEST_F(ClippedListTest, ButtonsAndWindowEdgesSayWhyTheyCannotBeTouched) {
    loom::Label* label = loom::Label::create("7", "fonts/Roboto-Bold.ttf", 20);
    loom::MenuItemLabel* item = loom::MenuItemLabel::create(label, nullptr);
    // Window y 550, so the button exists and reads 7 but lies above the view.
    item->setPosition(100, 250);
    m_menu->addChild(item);
    writePicture(kNext, 10, 10);
    // The window is 1024 wide, and nothing clips this sprite, so the reason is the window's edge
    // and not scrolling.
    addPicture(m_scene, kNext, loom::Point(1100, 300));
    step();
    struct Case {
        std::string line;
        std::string message;
    };
    // In the drag the first target is in view and only the second is clipped, so the end point is
    // held to the same rule as the start, with the same words.
    const std::vector<Case> cases = {
        {"tap text:7", "s.txt:1: the button reading '7' is scrolled out of view; scroll it into view first"},
        {std::string("tap ") + kNext, std::string("s.txt:1: the node showing '") + kNext + "' lies outside the window"},
        {std::string("drag ") + kShown + " " + kHidden + " 0.1",
         std::string("s.txt:1: the node showing '") + kHidden + "' is scrolled out of view; scroll it into view first"},
    };
    for (const Case& c : cases) {
        const ScriptOutcome outcome = run(c.line + "\n");
        EXPECT_EQ(outcome.kind, ScriptOutcome::Kind::Failed) << c.line;
        EXPECT_EQ(outcome.message, c.message);
    }
    // Neither the layer nor a button may have noticed anything from the three refused commands.
    EXPECT_TRUE(m_layer->log.empty());
    EXPECT_TRUE(picked.empty());
}

}  // namespace
}  // namespace desktop
