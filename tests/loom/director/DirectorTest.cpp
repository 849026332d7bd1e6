/*
 * Drives the director frame by frame and checks how scenes, input, timers and the notification
 * node behave around scene changes, pauses and the end of the game. The tests put a counting layer
 * in a scene, hand the scene to the director and look at the outcome after some steps. A scene
 * change is only requested by replaceScene and is carried out by a later step, so a test must step
 * before it reads the result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "loom/base/RefPtr.h"
#include "loom/director/Director.h"
#include "loom/director/Transition.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "loom/platform/Image.h"
#include "loom/platform/TextureCache.h"
#include "platform/PlatformTestSupport.h"
#include "support/DirectorFixture.h"

namespace loom {
namespace {

using test::DirectorFixture;

// Counts the callbacks a layer gets. Layer's own versions of the life-cycle callbacks still run,
// and run first, so whenExiting fires when the base has handled the exit and it is already
// counted. That lets a test act on the director from the middle of a scene change.
struct CountingLayer : Layer {
    int enters = 0, exits = 0, finishes = 0, touches = 0, backs = 0, menus = 0;
    std::function<void()> whenExiting;
    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    void onEnter() override { Layer::onEnter(); ++enters; }
    void onEnterTransitionDidFinish() override { Layer::onEnterTransitionDidFinish(); ++finishes; }
    void onExit() override {
        Layer::onExit();
        ++exits;
        if (whenExiting) {
            whenExiting();
        }
    }
    void touchesBegan(const std::vector<Touch*>&) override { ++touches; }
    void keyBackClicked() override { ++backs; }
    void keyMenuClicked() override { ++menus; }
};

// Plain pointers that keep nothing alive: a test that reads the layer after its scene may be gone
// takes a RefPtr to it first.
struct SceneWithLayer {
    Scene* scene;
    CountingLayer* layer;
};

SceneWithLayer makeScene(const char* name) {
    Scene* scene = Scene::create();
    scene->setName(name);
    auto* layer = createAutoreleased<CountingLayer>();
    scene->addChild(layer);
    return {scene, layer};
}

class DirectorTest : public DirectorFixture {};

TEST_F(DirectorTest, TransitionsEnterAndExitOnceAndBlockTouchesMeanwhile) {
    std::vector<std::string> started;
    director()->setSceneObserver([&](Scene* scene) { started.push_back(scene->getName()); });
    SceneWithLayer first = makeScene("First");
    director()->runWithScene(first.scene);
    step();
    RefPtr<CountingLayer> oldLayer = first.layer;

    using Factory = TransitionScene* (*)(float, Scene*);
    const Factory factories[] = {
        [](float d, Scene* s) -> TransitionScene* { return TransitionFade::create(d, s, Color3B::white()); },
        TransitionMoveInL::create, TransitionMoveInR::create, TransitionMoveInB::create};
    for (Factory make : factories) {
        SceneWithLayer next = makeScene("Next");
        RefPtr<CountingLayer> newLayer = next.layer;
        // From the second round on, the old layer has already had one touch, so the count is
        // compared with its starting value and not with zero.
        const int oldTouches = oldLayer->touches;
        director()->replaceScene(make(0.5f, next.scene));
        // This step starts the transition: the new scene enters while the old one has not exited
        // yet, so both are on stage until the hand-over.
        step();
        EXPECT_TRUE(director()->isInTransition());
        EXPECT_EQ(newLayer->enters, 1);
        EXPECT_EQ(oldLayer->exits, 0);
        // With the step above that makes 1 + 14 * 2 = 29 frames, of the 30 that 0.5 s lasts at
        // this step size.
        for (int taps = 0; taps < 14; ++taps) {  // two frames each: still inside the 0.5 s
            tap(Point(10, 10));
        }
        EXPECT_EQ(newLayer->touches, 0);
        EXPECT_EQ(oldLayer->touches, oldTouches);
        EXPECT_FALSE(director()->handleKey(KeyCode::Back));
        stepSeconds(0.1);
        EXPECT_FALSE(director()->isInTransition());
        // The director ends up on the new scene itself, not on the transition object that was
        // passed to replaceScene.
        EXPECT_EQ(director()->getRunningScene(), next.scene);
        EXPECT_EQ(oldLayer->exits, 1);
        EXPECT_EQ(newLayer->enters, 1);
        EXPECT_EQ(newLayer->finishes, 1);
        EXPECT_FLOAT_EQ(next.scene->getPositionX(), 0);
        tap(Point(10, 10));
        EXPECT_EQ(newLayer->touches, 1);
        EXPECT_EQ(oldLayer->backs, 0);
        oldLayer = newLayer;
    }
    // The observer hears each scene once, by its own name; the transitions themselves are not
    // reported.
    EXPECT_EQ(started, (std::vector<std::string>{"First", "Next", "Next", "Next", "Next"}));
}

// The layers of every scene a test made, to check that each one left the stage as often as it
// came on.
class SceneLifecycleTest : public DirectorFixture {
protected:
    // Keeps a reference to the layer, so its counters can still be read once the director has
    // dropped the scene.
    SceneWithLayer make(const char* name) {
        SceneWithLayer made = makeScene(name);
        m_layers.emplace_back(made.layer);
        return made;
    }
    void expectEveryEnterMatchedByOneExit() const {
        for (const RefPtr<CountingLayer>& layer : m_layers) {
            // A scene that was never shown passes with 0 enters and 0 exits; one that was shown
            // needs exactly 1 and 1.
            EXPECT_LE(layer->enters, 1) << layer->getParent()->getName();
            EXPECT_EQ(layer->exits, layer->enters) << layer->getParent()->getName();
            EXPECT_FALSE(layer->isRunning()) << layer->getParent()->getName();
        }
    }
    std::vector<RefPtr<CountingLayer>> m_layers;
};

// Each moment starts from a reset director with Old on stage, plays its part of the change to New
// and has the game end somewhere along the way. Whatever the moment, the end handler must be told
// once, and no scene may be left running or exit twice.
TEST_F(SceneLifecycleTest, EndingAtAnyMomentOfATransitionExitsEverySceneOnce) {
    constexpr int kTransitionFrames = 30;  // 0.5 s
    struct Moment {
        const char* name;
        // Runs the transition from "Old" to "New" and ends the game at some point of it.
        std::function<void(SceneWithLayer& old, Scene* next)> play;
    };
    auto replace = [](Scene* next) { director()->replaceScene(TransitionMoveInR::create(0.5f, next)); };
    const Moment moments[] = {
        {.name = "in the frame the transition starts",
         .play = [&](SceneWithLayer&, Scene* next) {
             replace(next);
             // No step lies between the two calls, so the next frame finds both the scene change
             // and the end waiting.
             director()->end();
             step();
         }},
        {.name = "after its first frame",
         .play = [&](SceneWithLayer&, Scene* next) {
             replace(next);
             step();
             director()->end();
             step();
         }},
        {.name = "half-way",
         .play = [&](SceneWithLayer&, Scene* next) {
             replace(next);
             step(kTransitionFrames / 2);
             director()->end();
             step();
         }},
        {.name = "in its last frame",
         .play = [&](SceneWithLayer&, Scene* next) {
             replace(next);
             // The first step starts the transition and it still runs after 30 steps; the 31st
             // completes it, as the last moment below relies on.
             step(kTransitionFrames);
             ASSERT_TRUE(director()->isInTransition());
             director()->end();
             step();
         }},
        {.name = "from the outgoing scene's onExit",
         .play = [&](SceneWithLayer& old, Scene* next) {
             // end is called from inside the hand-over itself, while Old is being taken off stage;
             // the 32 steps reach past the 31st, in which the hand-over falls.
             old.layer->whenExiting = [] { director()->end(); };
             replace(next);
             step(kTransitionFrames + 2);
         }},
        {.name = "after a second, plain replace during the transition",
         .play = [&](SceneWithLayer&, Scene* next) {
             replace(next);
             step(kTransitionFrames / 2);
             // Other is requested but no step follows before end, so it may never come on; the
             // check accepts that as 0 and 0.
             director()->replaceScene(make("Other").scene);
             director()->end();
             step();
         }},
        {.name = "during a second transition started during the first",
         .play = [&](SceneWithLayer&, Scene* next) {
             replace(next);
             step(kTransitionFrames / 2);
             // The second transition is requested while New is only half-way in, so three scenes
             // are involved when end comes.
             replace(make("Other").scene);
             step(kTransitionFrames / 2);
             director()->end();
             step();
         }},
        {.name = "just after the transition",
         .play = [&](SceneWithLayer&, Scene* next) {
             replace(next);
             step(kTransitionFrames + 1);
             ASSERT_FALSE(director()->isInTransition());
             director()->end();
             step();
         }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        director()->reset();
        m_layers.clear();
        int told = 0;
        director()->setEndHandler([&] { ++told; });
        SceneWithLayer old = make("Old");
        director()->runWithScene(old.scene);
        step();
        moment.play(old, make("New").scene);
        // Extra frames after the end show that the handler isn't called again.
        step(3);
        EXPECT_TRUE(director()->isEnded());
        EXPECT_EQ(told, 1);
        expectEveryEnterMatchedByOneExit();
        // What the host does at exit: nothing may leave the stage twice.
        director()->reset();
        expectEveryEnterMatchedByOneExit();
    }
}

TEST_F(SceneLifecycleTest, AResetDuringATransitionTakesBothScenesOffStage) {
    // Before the change starts, in its first frame, half-way and in its last frame. With 0 the new
    // scene has not entered yet and must not exit either.
    for (int frames : {0, 1, 15, 30}) {
        SCOPED_TRACE(frames);
        director()->reset();
        m_layers.clear();
        SceneWithLayer old = make("Old");
        director()->runWithScene(old.scene);
        step();
        director()->replaceScene(TransitionFade::create(0.5f, make("New").scene));
        step(frames);
        director()->reset();
        expectEveryEnterMatchedByOneExit();
        EXPECT_EQ(director()->getRunningScene(), nullptr);
        // The director runs again as after any reset.
        SceneWithLayer again = make("Again");
        director()->runWithScene(again.scene);
        step();
        // A touch that gets through shows that the transition's block on input did not survive the
        // reset.
        tap(Point(10, 10));
        EXPECT_EQ(again.layer->touches, 1);
    }
}

TEST_F(SceneLifecycleTest, AReplaceDuringATransitionRunsTheLatestScene) {
    const char* kinds[] = {"plain", "transition"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        director()->reset();
        m_layers.clear();
        std::vector<std::string> started;
        director()->setSceneObserver([&](Scene* scene) { started.push_back(scene->getName()); });
        SceneWithLayer old = make("Old");
        director()->runWithScene(old.scene);
        step();
        director()->replaceScene(TransitionFade::create(0.5f, make("New").scene));
        // Half-way through the 0.5 s, so New is on stage but has not taken over.
        stepSeconds(0.25);
        SceneWithLayer latest = make("Latest");
        director()->replaceScene(std::string(kind) == "plain"
                                     ? latest.scene
                                     : static_cast<Scene*>(TransitionMoveInL::create(0.5f, latest.scene)));
        stepSeconds(1.0);
        EXPECT_EQ(director()->getRunningScene(), latest.scene);
        EXPECT_FALSE(director()->isInTransition());
        // New is missing: it entered, but its transition never completed, so the observer wasn't
        // told of it.
        EXPECT_EQ(started, (std::vector<std::string>{"Old", "Latest"}));
        EXPECT_EQ(latest.layer->enters, 1);
        EXPECT_EQ(latest.layer->finishes, 1);
        EXPECT_TRUE(latest.layer->isRunning());
        tap(Point(10, 10));
        EXPECT_EQ(latest.layer->touches, 1);
        // Old and New have left the stage, once each.
        for (std::size_t i = 0; i < 2; ++i) {
            // m_layers is in order of creation, so 0 is Old, 1 is New and 2 is Latest.
            EXPECT_EQ(m_layers[i]->enters, 1) << i;
            EXPECT_EQ(m_layers[i]->exits, 1) << i;
        }
        director()->reset();
        expectEveryEnterMatchedByOneExit();
    }
}

TEST_F(DirectorTest, KeysReachOnlyTheRunningScenesLayers) {
    SceneWithLayer first = makeScene("First");
    director()->runWithScene(first.scene);
    step();
    // handleKey answers whether a layer took the key; once the only keypad layer is switched off
    // it answers false.
    EXPECT_TRUE(director()->handleKey(KeyCode::Back));
    EXPECT_TRUE(director()->handleKey(KeyCode::Menu));
    EXPECT_EQ(first.layer->backs, 1);
    EXPECT_EQ(first.layer->menus, 1);
    first.layer->setKeypadEnabled(false);
    EXPECT_FALSE(director()->handleKey(KeyCode::Back));
    EXPECT_EQ(first.layer->backs, 1);
}

// A notice that holds the keys: the layer under it hears none until it lets go.
TEST_F(DirectorTest, AHandlerThatHoldsTheKeysIsTheOnlyOneToGetThem) {
    // Counts keys like its base, but keeps them from the other layers while holding is set;
    // clearing it takes effect on the next key.
    struct HoldingLayer : CountingLayer {
        bool holding = true;
        bool holdsKeys() override { return holding; }
    };
    SceneWithLayer first = makeScene("First");
    auto* notice = createAutoreleased<HoldingLayer>();
    first.scene->addChild(notice);
    director()->runWithScene(first.scene);
    step();
    EXPECT_TRUE(director()->handleKey(KeyCode::Back));
    EXPECT_TRUE(director()->handleKey(KeyCode::Menu));
    EXPECT_EQ(first.layer->backs + first.layer->menus, 0);
    EXPECT_EQ(notice->backs, 1);
    EXPECT_EQ(notice->menus, 1);
    notice->holding = false;
    director()->handleKey(KeyCode::Back);
    EXPECT_EQ(first.layer->backs, 1);
    EXPECT_EQ(notice->backs, 2);
}

TEST_F(DirectorTest, EndStopsTheLoopAndTellsTheHostOnce) {
    int told = 0;
    director()->setEndHandler([&] { ++told; });
    SceneWithLayer first = makeScene("First");
    RefPtr<CountingLayer> layer = first.layer;
    director()->runWithScene(first.scene);
    step();
    director()->end();
    step(3);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(layer->exits, 1);
    const auto frames = director()->getFrameCount();
    step();
    EXPECT_EQ(director()->getFrameCount(), frames);
}

TEST_F(DirectorTest, PauseFreezesTimersButNotInput) {
    SceneWithLayer first = makeScene("First");
    director()->runWithScene(first.scene);
    step();
    int ticks = 0;
    first.layer->schedule([&](float) { ++ticks; }, "tick", 0.5f);
    stepSeconds(1.0);
    EXPECT_EQ(ticks, 2);
    director()->pause();
    stepSeconds(2.0);
    EXPECT_EQ(ticks, 2);
    tap(Point(5, 5));
    EXPECT_EQ(first.layer->touches, 1);
    director()->resume();
    // The paused 2 s are not made up: one more second at 0.5 s gives 2 ticks, from 2 to 4, where
    // catching up would give 8.
    stepSeconds(1.0);
    EXPECT_EQ(ticks, 4);
}

TEST_F(DirectorTest, TimersDoNotDriftAndStopWithTheirNode) {
    SceneWithLayer first = makeScene("First");
    director()->runWithScene(first.scene);
    step();
    int ticks = 0;
    int once = 0;
    first.layer->schedule([&](float) { ++ticks; }, "tick", 0.1f);
    first.layer->scheduleOnce([&](float) { ++once; }, "once", 0.25f);
    // At 60 frames a second a 0.1 s timer is due every 6 frames. If rounding made it fire a frame
    // late and it then started again from zero, the lost time would add up and it would fall short
    // of 60 ticks in 6 s.
    stepSeconds(6.0);
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(once, 1);
    first.layer->removeFromParent();
    stepSeconds(1.0);
    EXPECT_EQ(ticks, 60);
}

TEST_F(DirectorTest, NotificationNodeRunsAcrossSceneChanges) {
    SceneWithLayer first = makeScene("First");
    director()->runWithScene(first.scene);
    step();
    Node* overlay = Node::create();
    director()->setNotificationNode(overlay);
    // Set while a scene is running, the node enters at once, without waiting for a step.
    EXPECT_TRUE(overlay->isRunning());
    director()->replaceScene(makeScene("Second").scene);
    step();
    EXPECT_TRUE(overlay->isRunning());
    EXPECT_EQ(director()->getNotificationNode(), overlay);
}

// A scene change waits for the pictures its scene is still decoding, so that the hand-over's
// frames only draw. By default the frame that changes waits for them; a host whose frames follow
// the clock keeps the scene on screen meanwhile, for a bounded number of frames.
TEST_F(DirectorTest, ASceneChangeWaitsForThePicturesItsSceneIsDecoding) {
    loom::testing::ScratchDirectory scratch;
    const std::string picture = scratch.file("backdrop.png");
    Image image;
    ASSERT_TRUE(image.initWithRawRGBA(64, 48, std::vector<std::uint8_t>(64 * 48 * 4, 200)));
    ASSERT_TRUE(image.saveToPNG(picture, true));

    struct Case {
        const char* name;
        bool wait;
        int framesUntilDecoded;  // -1: the decode never comes of itself
        int framesOnTheOldScene;
    };
    const Case cases[] = {
        {"the changing frame waits", true, -1, 0},
        {"the clock's host, pictures after 3 frames", false, 3, 3},
        {"the clock's host, pictures that never come", false, -1, Director::kMostFramesHeldForPictures},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        TextureCache::getInstance().removeAllTextures();
        std::vector<std::string> started;
        director()->setSceneObserver([&](Scene* scene) { started.push_back(scene->getName()); });
        director()->setWaitForPictures(c.wait);
        // Holds decoding back, so that pictures become ready only when finishLoading is called or
        // the director itself sees to them, and the frame counts don't depend on the machine's
        // speed.
        TextureCache::holdDecodingForTests(true);
        // The first scene has nothing to keep on screen meanwhile: it starts at once, its
        // pictures decoded.
        const SceneWithLayer firstWithLayer = makeScene("First");
        Scene* first = firstWithLayer.scene;
        const RefPtr<CountingLayer> firstLayer = firstWithLayer.layer;  // read after its scene has gone
        Sprite* title = Sprite::create(picture);
        ASSERT_NE(title, nullptr);
        first->addChild(title);
        director()->runWithScene(first);
        step();
        ASSERT_EQ(director()->getRunningScene(), first);
        EXPECT_TRUE(title->getTexture()->hasPixels());
        // Forget the decoded picture; otherwise the second sprite could get it from the cache and
        // have nothing to load.
        TextureCache::getInstance().removeAllTextures();
        Scene* second = makeScene("Second").scene;
        Sprite* backdrop = Sprite::create(picture);
        ASSERT_NE(backdrop, nullptr);
        second->addChild(backdrop);
        ASSERT_TRUE(backdrop->getTexture()->isLoading());
        director()->replaceScene(second);

        int frames = 0;
        // frames counts steps, the changing one included. With pictures after 3 frames: one step,
        // a tap worth two, then finishLoading at 3 and the step that changes the scene, which
        // leaves frames at 4 and makes 3 frames on the old scene. The bound ends the loop if the
        // change never comes.
        while (director()->getRunningScene() != second && frames <= 2 * Director::kMostFramesHeldForPictures) {
            if (frames == c.framesUntilDecoded) {
                TextureCache::getInstance().finishLoading();
            }
            if (frames == 1) {
                tap(Point(100, 100));  // the scene on screen is leaving: it takes no touch
                // tap runs two frames of its own, so a framesUntilDecoded of 2 would be jumped
                // over here.
                frames += 2;
                continue;
            }
            step();
            ++frames;
        }
        EXPECT_EQ(frames - 1, c.framesOnTheOldScene);
        EXPECT_EQ(firstLayer->touches, 0);
        EXPECT_EQ(started, (std::vector<std::string>{"First", "Second"}));
        EXPECT_FALSE(backdrop->getTexture()->isLoading());
        // This holds even for pictures that never came of themselves: when the limit is reached,
        // the change goes ahead with them decoded.
        EXPECT_TRUE(backdrop->getTexture()->hasPixels());
        // The hold is a static switch and would stay on for other tests.
        TextureCache::holdDecodingForTests(false);
    }
    TextureCache::getInstance().removeAllTextures();
}

}  // namespace
}  // namespace loom
