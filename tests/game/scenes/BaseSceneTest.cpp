/*
 * Drives the buttons, navigation and keys that scenes inherit from BaseScene, by simulated touches
 * or direct handler calls, and steps frames by hand. The outcome is read from the scene graph and
 * from recorders of sound, host calls and message boxes, which tests clear just before the action
 * they measure. Two small scenes stand in for real ones: one without navigation handlers, and one
 * that leaves by itself at a chosen time. A last test plays through several scenes twice and
 * compares the number of live objects.
 */
#include <gtest/gtest.h>

#include "loom/actions/Actions.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/ParticleSystem.h"
#include "scenes/CharacterSelection.h"
#include "scenes/ClotheSelection.h"
#include "scenes/ClotheTrouser.h"
#include "scenes/MainScene.h"
#include "loom/director/Transition.h"
#include "loom/nodes/Sprite.h"
#include "shell/SoundManager.h"
#include "support/SceneFixture.h"

namespace {

using loom::Point;
using namespace game::test;

class BaseSceneTest : public SceneFixture {
protected:
    // Puts the scene on the director and hands back its layer, which the running scene owns. The
    // callers check the result for null before using it.
    CharacterSelection* openCharacterSelection() {
        run(CharacterSelection::scene());
        return layer<CharacterSelection>();
    }
};

// A scene that forgets to override the navigation operations.
class BareScene : public BaseScene {
public:
    bool init() override {
        if (!loom::Layer::init()) {
            return false;
        }
        setBackground("Images/Backgrounds/bg_character_selection.png");
        addBaseButtons();
        // Makes the next button visible, so that a test can reach the inherited handler by a real
        // tap.
        setNavButtons(true);
        return true;
    }
};

// A stage as the making stations are built: a tool moves across the table, the last animation
// hands touch back with a praise sound, and the finished stage moves on by itself through its
// next handler. Back leads to character selection, next to the shirt cloth.
class SelfMovingStage : public BaseScene {
public:
    // The time is stored before init because init builds its delayed actions from it. When init
    // fails the new object is released here and the caller gets null; otherwise the autorelease
    // pool holds it until a parent retains it.
    static SelfMovingStage* create(float moveOnAt) {
        auto* stage = new SelfMovingStage();
        stage->m_moveOnAt = moveOnAt;
        if (!stage->init()) {
            stage->release();
            return nullptr;
        }
        stage->autorelease();
        return stage;
    }
    static loom::Scene* scene(float moveOnAt) { return wrapInScene(create(moveOnAt), "SelfMovingStage"); }

    bool init() override {
        if (!loom::Layer::init()) {
            return false;
        }
        setKeypadEnabled(true);
        setBackground("Images/Backgrounds/bg_clothe_selection.png");
        if (m_background == nullptr) {
            return false;
        }
        addBaseButtons();
        setNavButtons(false);
        m_tool = loom::Sprite::create("Images/ClotheSelection/white.png");
        m_background->addChild(m_tool);
        // 1000 points in 10 seconds is 100 points a second, steady enough that a few frames show
        // whether the stage is still running.
        m_tool->runAction(loom::MoveBy::create(10.0f, Point(1000, 0)));
        // This action runs on the layer and the next one on the background, so leaving the stage
        // has to stop the actions of child nodes as well as its own. With a move on at 1.0 s the
        // praise is due at 1.2 s, inside a transition that lasts until about 1.5 s.
        runAction(loom::Sequence::create(loom::DelayTime::create(m_moveOnAt + kPraiseAfterMoveOn),
                                         loom::CallFunc::create(this, &SelfMovingStage::enableTouch)));
        m_background->runAction(loom::Sequence::create(loom::DelayTime::create(m_moveOnAt),
                                                       loom::CallFunc::create(this, &SelfMovingStage::endScene)));
        return true;
    }
    void enableTouch() {
        setTouchEnabled(true);
        SoundManager::sharedSoundManager()->playRandomeAmazingSounds("Sounds/sound_3.wav");
    }
    // Goes through the same handler as a press on the button, so the timed move and a finger meet
    // the same guard.
    void endScene() { nextBtnPressed(nullptr); }
    void nextBtnPressed(loom::Ref*) override {
        // Checked before the next scene is built: building a scene already reports its screen, and
        // a refused press must neither do that nor click.
        if (isLeaving()) {
            return;
        }
        if (loom::Scene* next = ClotheSelection::scene()) {
            navigateTo(loom::TransitionMoveInR::create(0.5f, next));
        }
        SoundManager::sharedSoundManager()->playFXClick();
    }
    void prevBtnPressed(loom::Ref*) override {
        // The same guard as in the next handler; whichever of the two runs first wins and the
        // other does nothing.
        if (isLeaving()) {
            return;
        }
        if (loom::Scene* back = CharacterSelection::scene()) {
            navigateTo(loom::TransitionMoveInL::create(0.5f, back));
        }
        SoundManager::sharedSoundManager()->playFXClick();
    }
    loom::Sprite* getTool() const { return m_tool; }

    // Late enough to fall inside the transition that the move on starts.
    static constexpr float kPraiseAfterMoveOn = 0.2f;

private:
    // The default is replaced by create before init reads it.
    float m_moveOnAt = 1.0f;
    // Not retained here: the background holds the sprite as its child.
    loom::Sprite* m_tool = nullptr;
};

// Tests that a scene is left once, however many presses and timers ask for it. The evidence is the
// list of scenes that started running, not just the one shown at the end.
class NavigateOnceTest : public SceneFixture {
protected:
    // Starts each case from a director without scenes; the frame has to be set again after the
    // reset. The recorders are cleared after the stage is running, so its own start and sounds do
    // not count.
    SelfMovingStage* openStage(float moveOnAt) {
        director()->reset();
        useFrame(1366, 768);
        m_started.clear();
        // What the event log hears: one line per scene that starts running.
        director()->setSceneObserver([this](loom::Scene* scene) { m_started.push_back(scene->getName()); });
        run(SelfMovingStage::scene(moveOnAt));
        m_started.clear();
        m_host->clearCalls();
        m_audio->clearCalls();
        return layer<SelfMovingStage>();
    }
    // Lets everything that follows play out, transitions included.
    void settle() {
        // The extra two seconds after the transition give a delayed second scene change or a late
        // sound time to show up.
        finishTransition();
        stepSeconds(2.0);
    }
    // Names of the scenes that started, in order. A second replacement would add an entry even if
    // the final scene were the expected one.
    std::vector<std::string> m_started;
};

TEST_F(NavigateOnceTest, BackJustBeforeTheStageMovesOnByItselfIsTheOnlySceneChange) {
    // Unpressed, the stage moves on once, in frame `due`, and praises during the transition.
    openStage(1.0f);
    int due = 0;
    // The limit of 200 frames, a little over 3 seconds, turns a stage that does not move on into a
    // failed check instead of an endless loop.
    while (incoming() == nullptr && due < 200) {
        step();
        ++due;
    }
    ASSERT_NE(incoming(), nullptr);
    EXPECT_EQ(incoming()->getName(), "ClotheSelection");
    settle();
    EXPECT_EQ(m_started, std::vector<std::string>{"ClotheSelection"});

    struct Case {
        const char* when;
        // With `due` at 60, a value of 1 puts the release into frame 59 and 0 into frame 60, the
        // frame in which the stage would leave by itself.
        int releaseBefore;  // frames before `due` whose input carries the release
    };
    const Case cases[] = {{.when = "in the frame before", .releaseBefore = 1},
                          {.when = "in the frame it is due", .releaseBefore = 0},
                          {.when = "well before", .releaseBefore = 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        SelfMovingStage* stage = openStage(1.0f);
        ASSERT_NE(stage, nullptr);
        // The director takes touches in frame pixels, while node positions are in world points.
        const loom::Point back = toPixels(worldCentre(stage->getPrevButton()));
        const int release = due - c.releaseBefore;  // the release comes before this frame's update
        // Leaves two frames for the touch. For release = 59, frames 1 to 57 run here, the press is
        // handled before frame 58 and the release before frame 59.
        step(release - 2);
        director()->handleTouchesBegin({0}, {back});
        step();
        director()->handleTouchesEnd({0}, {back});
        // The handler runs inside handleTouchesEnd, so the stage is already leaving before the
        // frame's actions are updated. That order lets the press win even in the frame the timer
        // is due.
        EXPECT_TRUE(stage->isLeaving());
        step();
        ASSERT_NE(incoming(), nullptr);
        EXPECT_EQ(incoming()->getName(), "CharacterSelection");
        // Back slides in from the left, unlike the stage's own move on, so the direction also
        // tells which handler won.
        EXPECT_EQ(incomingDirection(), Point(-1, 0));

        // The stage stays as it was while character selection moves in over it.
        const loom::Point toolAt = stage->getTool()->getPosition();
        // Ten frames are a sixth of a second, well inside the 0.5 s transition; a tool still
        // moving would have gone about 17 points.
        step(10);
        EXPECT_EQ(stage->getTool()->getPosition(), toolAt);

        settle();
        // One entry means that the timed move on did not follow the back press with a second
        // replacement.
        EXPECT_EQ(m_started, std::vector<std::string>{"CharacterSelection"});
        EXPECT_EQ(runningName(), "CharacterSelection");
        // The shirt cloth was never built, and the stage's late praise never came.
        EXPECT_EQ(screens(), std::vector<std::string>{"Character Selection"});
        EXPECT_EQ(timesPlayed("Sounds/sound_3.wav"), 0u);
        EXPECT_EQ(timesPlayed("Sounds/click.wav"), 1u);
    }
}

TEST_F(NavigateOnceTest, TwoFingersOnBackAndHomeInOneFrameLeaveOnce) {
    // Thirty seconds keep the timed move on out of this test.
    SelfMovingStage* stage = openStage(30.0f);
    ASSERT_NE(stage, nullptr);
    tap(stage->getMenuButton());
    // The last button of the column arrives after 0.3 s, so home is at its final place when its
    // position is read.
    stepSeconds(0.4);  // the column is out
    // The menu press clicked too; without this the single click expected at the end would be two.
    m_audio->clearCalls();
    const loom::Point back = toPixels(worldCentre(stage->getPrevButton()));
    const loom::Point home = toPixels(worldCentre(stage->getHomeButton()));
    // Back carries the first touch and home the second, and both are released in one call with no
    // frame between them. Back's handler has to mark the stage as leaving at once, since home's
    // follows before the next update.
    director()->handleTouchesBegin({0, 1}, {back, home});
    step();
    director()->handleTouchesEnd({0, 1}, {back, home});
    step();
    ASSERT_NE(incoming(), nullptr);
    EXPECT_EQ(incoming()->getName(), "CharacterSelection");
    settle();
    EXPECT_EQ(m_started, std::vector<std::string>{"CharacterSelection"});
    // Home neither faded to the main menu nor told analytics.
    EXPECT_TRUE(analyticsEvents().empty());
    EXPECT_EQ(screens(), std::vector<std::string>{"Character Selection"});
    EXPECT_EQ(timesPlayed("Sounds/click.wav"), 1u);
}

// The handlers are called directly, one after the other without a frame between them, so the
// second meets a scene that is leaving but still running. Calls through a BaseScene member pointer
// still reach the stage's own overrides of next and back.
TEST_F(NavigateOnceTest, EachBaseNavigationStartsOneReplacementAndIgnoresTheNext) {
    using Handler = void (BaseScene::*)(loom::Ref*);
    struct Case {
        const char* name;
        Handler first;
        Handler second;
        const char* target;
    };
    const Case cases[] = {
        {.name = "home then replay",
         .first = &BaseScene::onHomeButtonClicked,
         .second = &BaseScene::onRefreshButtonClicked,
         .target = "MainScene"},
        {.name = "replay then back",
         .first = &BaseScene::onRefreshButtonClicked,
         .second = &BaseScene::prevBtnPressed,
         .target = "CharacterSelection"},
        {.name = "next then home",
         .first = &BaseScene::nextBtnPressed,
         .second = &BaseScene::onHomeButtonClicked,
         .target = "ClotheSelection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelfMovingStage* stage = openStage(30.0f);
        ASSERT_NE(stage, nullptr);
        (stage->*c.first)(nullptr);
        // Taken between the two calls because building a scene reports its screen: an unchanged
        // list shows that the second handler stopped before creating its target.
        const std::vector<std::string> told = screens();
        (stage->*c.second)(nullptr);
        EXPECT_EQ(screens(), told);  // the second target was not even built
        settle();
        EXPECT_EQ(m_started, std::vector<std::string>{c.target});
        // The second press is silent too, so the guard stands before the click in these handlers.
        EXPECT_EQ(timesPlayed("Sounds/click.wav"), 1u);
    }
}

TEST_F(BaseSceneTest, TheColumnFoldsOutOneButtonAfterAnotherAndFoldsInInReverse) {
    CharacterSelection* scene = openCharacterSelection();
    ASSERT_NE(scene, nullptr);
    loom::MenuItem* home = scene->getHomeButton();
    loom::MenuItem* sound = scene->getSoundButton();
    loom::MenuItem* replay = scene->getRefreshButton();
    const Point m = scene->getMenuButton()->getPosition();
    // Folded in, the three buttons are hidden and stacked on the menu button, where each fold-out
    // starts and each fold-in ends.
    for (loom::MenuItem* item : {home, sound, replay}) {
        EXPECT_FALSE(item->isVisible());
        EXPECT_EQ(item->getPosition(), m);
    }
    const float hH = home->getContentSize().height;
    const float sH = sound->getContentSize().height;
    const float rH = replay->getContentSize().height;
    // Each button's offset adds the heights of those above it to a factor of its own height. With
    // the menu button at y = 700 and buttons 100 high, home lands at 585, sound at 480 and replay
    // at 375.
    const Point homeOut(m.x, static_cast<float>(m.y - 1.15 * hH));
    const Point soundOut(m.x, static_cast<float>(m.y - hH - 1.2 * sH));
    const Point replayOut(m.x, static_cast<float>(m.y - hH - sH - 1.25 * rH));

    tap(scene->getMenuButton());  // the press lands one frame before the release
    EXPECT_TRUE(scene->isMenuOpen());
    EXPECT_EQ(m_audio->calls().back().path, "Sounds/click.wav");
    for (loom::MenuItem* item : {home, sound, replay}) {
        EXPECT_TRUE(item->isVisible());
    }
    // The release frame ran the first 1/60 s of the moves.
    step(5);  // 0.1 s
    // One frame from the tap plus these five make 6 frames, or 0.1 s; the later steps bring the
    // total to 12 and 18. The unequal checks in between show that the next button has not arrived
    // yet, so the buttons cannot all land together.
    EXPECT_EQ(home->getPosition(), homeOut);
    EXPECT_NE(sound->getPosition(), soundOut);
    step(6);  // 0.2 s
    EXPECT_EQ(sound->getPosition(), soundOut);
    EXPECT_NE(replay->getPosition(), replayOut);
    step(6);  // 0.3 s
    EXPECT_EQ(replay->getPosition(), replayOut);

    // The same 6, 12 and 18 frames now count the hiding: replay goes first and home last, each
    // disappearing when it is back at the menu button.
    tap(scene->getMenuButton());
    EXPECT_FALSE(scene->isMenuOpen());
    step(5);
    EXPECT_FALSE(replay->isVisible());
    EXPECT_TRUE(sound->isVisible());
    EXPECT_TRUE(home->isVisible());
    step(6);
    EXPECT_FALSE(sound->isVisible());
    EXPECT_TRUE(home->isVisible());
    step(6);
    EXPECT_FALSE(home->isVisible());
    for (loom::MenuItem* item : {home, sound, replay}) {
        EXPECT_EQ(item->getPosition(), m);
    }
}

TEST_F(BaseSceneTest, SoundOffPausesOnlyTheMusicAndSurvivesASceneChangeWithTheOnPicture) {
    // Starting at the main menu gives the music a chance to play before the scene under test
    // appears; the sound button then has something to pause.
    run(MainScene::scene());
    director()->replaceScene(CharacterSelection::scene());
    step();
    CharacterSelection* scene = layer<CharacterSelection>();
    ASSERT_NE(scene, nullptr);
    scene->onSoundButtonClicked(nullptr);
    EXPECT_TRUE(game()->m_soundOff);
    EXPECT_EQ(m_audio->musicState(), loom::AudioRecorder::MusicState::Paused);
    EXPECT_TRUE(SceneFixture::drawsFile(scene->getSoundSprite(),
                                        loom::FileUtils::getInstance().fullPathForFilename(
                                            "Images/BaseScene/button_sound_off.png")));
    // The click is heard although sound is now off: the flag holds back the music, not the
    // effects.
    EXPECT_EQ(m_audio->soundingEffectNames().back(), "Sounds/click.wav");

    director()->replaceScene(ClotheSelection::scene());
    step();
    ClotheSelection* next = layer<ClotheSelection>();
    ASSERT_NE(next, nullptr);
    const std::string on = loom::FileUtils::getInstance().fullPathForFilename("Images/BaseScene/button_sound.png");
    // The new scene draws the plain sound picture while the flag still says off. The picture
    // therefore does not show the state after a scene change.
    EXPECT_TRUE(SceneFixture::drawsFile(next->getSoundSprite(), on));
    EXPECT_EQ(m_audio->musicState(), loom::AudioRecorder::MusicState::Paused);
    // One press is enough to resume, because the button toggles the game's flag and not what its
    // picture shows.
    next->onSoundButtonClicked(nullptr);
    EXPECT_FALSE(game()->m_soundOff);
    EXPECT_EQ(m_audio->musicState(), loom::AudioRecorder::MusicState::Playing);
    EXPECT_TRUE(SceneFixture::drawsFile(next->getSoundSprite(), on));
}

TEST_F(BaseSceneTest, TheCameraOutsideTheFinaleFlashesClicksAndSavesAPictureOnly) {
    CharacterSelection* scene = openCharacterSelection();
    ASSERT_NE(scene, nullptr);
    m_host->clearCalls();
    m_audio->clearCalls();
    tap(scene->getCameraButton());
    loom::LayerColor* flash = nullptr;
    // The flash is found by its type and its z order of 99, so a change of that order has to be
    // made here as well.
    for (loom::Node* child : scene->getChildren()) {
        if (auto* layerColor = dynamic_cast<loom::LayerColor*>(child); layerColor && child->getZOrder() == 99) {
            flash = layerColor;
        }
    }
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getColor(), loom::Color3B(255, 255, 255));
    EXPECT_EQ(flash->getContentSize(), director()->getWinSize());
    EXPECT_GT(flash->getOpacity(), 200);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sounds/camera_shutter.wav"});
    // No picture yet: it would show the white flash. It is saved once the flash has faded, which
    // the check after one second confirms.
    EXPECT_EQ(hostCalls("saveScreenshotToGallery"), 0u);

    stepSeconds(1.0);
    EXPECT_EQ(flash->getOpacity(), 0);
    EXPECT_EQ(flash->getParent(), scene);  // stays, invisible
    ASSERT_EQ(hostCalls("saveScreenshotToGallery"), 1u);
    EXPECT_EQ(m_host->callsTo("saveScreenshotToGallery")[0].args, std::vector<loom::HostArg>{std::string("mendora")});
    EXPECT_EQ(analyticsEvents(), (std::vector<std::vector<std::string>>{{"Engagement", "Share", "Picture"}}));
    // Frame and clapping belong to photo mode, which is off here.
    EXPECT_EQ(scene->getPhotoFrame(), nullptr);
    EXPECT_TRUE(allPictures(scene, "Images/16_LastScreen/frame.png").empty());
    EXPECT_EQ(timesPlayed("Sounds/clapping.wav"), 0u);
    EXPECT_EQ(timesPlayed("Sounds/camera_shutter.wav"), 1u);
}

// The second press restarts the wait. It comes at 0.5 s, so at 1.1 s the first flash would be over
// but no picture may exist; at 1.6 s the second has faded and one is saved. The last two seconds
// catch a delayed extra picture.
TEST_F(BaseSceneTest, TwoCameraPressesInARowTakeOnePictureOfAClearScreen) {
    CharacterSelection* scene = openCharacterSelection();
    ASSERT_NE(scene, nullptr);
    m_host->clearCalls();
    tap(scene->getCameraButton());
    stepSeconds(0.5);
    tap(scene->getCameraButton());
    // The first flash would end now, over a screen still white from the second.
    stepSeconds(0.6);
    EXPECT_EQ(hostCalls("saveScreenshotToGallery"), 0u);
    stepSeconds(0.5);
    EXPECT_EQ(hostCalls("saveScreenshotToGallery"), 1u);
    stepSeconds(2.0);
    EXPECT_EQ(hostCalls("saveScreenshotToGallery"), 1u);
    // Both presses sound the shutter, though they share one picture.
    EXPECT_EQ(timesPlayed("Sounds/camera_shutter.wav"), 2u);
}

TEST_F(BaseSceneTest, TheCameraInPhotoModeKeepsOneFrameWithStarsAndClapping) {
    CharacterSelection* scene = openCharacterSelection();
    ASSERT_NE(scene, nullptr);
    game()->m_photoMode = 1;
    scene->onCameraButtonClicked(nullptr);
    // Half a second: the first press's frame is still growing in when the second press comes.
    step(30);
    scene->onCameraButtonClicked(nullptr);
    const auto frames = allPictures(scene, "Images/16_LastScreen/frame.png");
    // The second press replaces the first frame instead of adding another, and getPhotoFrame has
    // to point at the one that is left.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], scene->getPhotoFrame());
    // The frame starts at double size and fully transparent, then shrinks to its normal size while
    // it fades in.
    EXPECT_EQ(frames[0]->getScale(), 2.0f);
    EXPECT_EQ(frames[0]->getOpacity(), 0);
    stepSeconds(1.7);
    EXPECT_EQ(frames[0]->getScale(), 1.0f);
    EXPECT_EQ(frames[0]->getOpacity(), 255);
    const loom::Size bg = scene->getBackgroundSize();
    EXPECT_EQ(frames[0]->getPosition(), Point(0.5f * bg.width, 0.48f * bg.height));
    int stars = 0;
    // The stars hang on the background, not on the scene layer, so they are counted among the
    // background's children.
    for (loom::Node* child : scene->getBackground()->getChildren()) {
        if (auto* particles = dynamic_cast<loom::ParticleSystem*>(child)) {
            ++stars;
            EXPECT_EQ(child->getZOrder(), 50);
            EXPECT_EQ(particles->getDuration(), 5.0f);
        }
    }
    EXPECT_EQ(stars, 2);
    EXPECT_EQ(timesPlayed("Sounds/clapping.wav"), 2u);
    // Four shutters for two presses, where the camera outside photo mode plays one for each press.
    EXPECT_EQ(timesPlayed("Sounds/camera_shutter.wav"), 4u);
    // One picture, of the second press's frame: the first was replaced before it showed whole.
    EXPECT_EQ(hostCalls("saveScreenshotToGallery"), 1u);
}

TEST_F(BaseSceneTest, HomeFadesToTheMainMenuAndReplayToCharacterSelection) {
    CharacterSelection* scene = openCharacterSelection();
    ASSERT_NE(scene, nullptr);
    m_host->clearCalls();
    scene->onHomeButtonClicked(nullptr);
    step();
    EXPECT_NE(dynamic_cast<loom::TransitionFade*>(running()), nullptr);
    EXPECT_EQ(incoming()->getName(), "MainScene");
    // Guards the access to the first event. Only that one is compared, so events reported
    // afterwards do not matter here.
    ASSERT_FALSE(analyticsEvents().empty());
    EXPECT_EQ(analyticsEvents()[0], (std::vector<std::string>{"Engagement", "Button", "Home"}));
    EXPECT_EQ(m_audio->soundingEffectNames(), std::vector<std::string>{"Sounds/click.wav"});
    finishTransition();
    EXPECT_EQ(runningName(), "MainScene");

    // Replay leads to character selection, so the test starts from a different scene; otherwise
    // the target could not be told from the start.
    director()->replaceScene(ClotheSelection::scene());
    step();
    m_host->clearCalls();
    layer<ClotheSelection>()->onRefreshButtonClicked(nullptr);
    step();
    EXPECT_NE(dynamic_cast<loom::TransitionFade*>(running()), nullptr);
    EXPECT_EQ(incoming()->getName(), "CharacterSelection");
    // Home reports its press to analytics and replay does not.
    EXPECT_TRUE(analyticsEvents().empty());
    finishTransition();
    EXPECT_EQ(runningName(), "CharacterSelection");
}

// The inherited next and back handlers show a message box and leave the scene running. The texts
// are compared as a whole, so rewording them breaks this test.
TEST_F(BaseSceneTest, TheBaseNavigationOperationsOnlyReportTheBrokenAssumption) {
    auto* bare = loom::createAutoreleased<BareScene>();
    ASSERT_NE(bare, nullptr);
    run(wrapInScene(bare, "BareScene"));
    ASSERT_TRUE(bare->getNextButton()->isVisible());
    tap(bare->getNextButton());
    tap(bare->getPrevButton());
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].title, "Assert error");
    EXPECT_EQ(m_boxes[0].message, "jni/Classes/BaseScene function:nextBtnPressed line:214");
    EXPECT_EQ(m_boxes[1].message, "jni/Classes/BaseScene function:prevBtnPressed line:219");
    // Forty frames are two thirds of a second, long enough for a scene change to show if one had
    // been started.
    step(40);
    EXPECT_EQ(runningName(), "BareScene");
    EXPECT_FALSE(director()->isEnded());
}

// Holds a function that makes the scene rather than the scene itself, so each one is built after
// the director was reset for its case.
struct KeyCase {
    const char* scene;
    loom::Scene* (*make)();
    loom::KeyCode key;
};

TEST_F(BaseSceneTest, TheKeysEndTheGameAtOnceWithTheMusicPaused) {
    const KeyCase cases[] = {
        {.scene = "CharacterSelection back", .make = &CharacterSelection::scene, .key = loom::KeyCode::Back},
        {.scene = "CharacterSelection menu", .make = &CharacterSelection::scene, .key = loom::KeyCode::Menu},
        {.scene = "ClotheSelection back", .make = &ClotheSelection::scene, .key = loom::KeyCode::Back},
        {.scene = "ClotheTrouser menu", .make = &ClotheTrouser::scene, .key = loom::KeyCode::Menu},
        {.scene = "MainScene menu", .make = &MainScene::scene, .key = loom::KeyCode::Menu},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.scene);
        // The previous case ended the director, so it has to be reset before the next scene can
        // run.
        director()->reset();
        m_audio->clearCalls();
        run(c.make());
        m_audio->clearCalls();
        // Starts the music explicitly. The paused state found after the key press then comes from
        // the key and not from music that never played.
        SoundManager::sharedSoundManager()->playBGMLoop();
        key(c.key);
        EXPECT_TRUE(director()->isEnded());
        ASSERT_FALSE(m_audio->calls().empty());
        EXPECT_EQ(m_audio->musicState(), loom::AudioRecorder::MusicState::Paused);
    }
}

}  // namespace

namespace {

using namespace game::test;

class SceneLifetimeTest : public SceneFixture {
protected:
    // Plays through every first screen once and lets the director drop it all.
    void playThrough() {
        run(MainScene::scene());
        stepSeconds(1.5);
        // Back on the main menu opens the exit dialog, which brings the dialog's objects into the
        // count as well.
        layer<MainScene>()->keyBackClicked();
        stepSeconds(0.2);
        layer<MainScene>()->onPlayButtonClicked(nullptr);
        finishTransition();
        stepSeconds(1.2);
        layer<CharacterSelection>()->onMenuButtonClicked(nullptr);
        layer<CharacterSelection>()->onCameraButtonClicked(nullptr);
        layer<CharacterSelection>()->onGirlSelected(nullptr);
        finishTransition();
        stepSeconds(1.0);
        // ClotheScene is the common base of both cloth scenes, so the lookup finds the layer that
        // follows character selection.
        layer<ClotheScene>()->clotheSelected(game()->m_clothes->objectAtIndex(1));
        stepSeconds(0.3);
        director()->replaceScene(ClotheTrouser::scene());
        finishTransition();
        stepSeconds(2.0);
        director()->reset();
        // Objects waiting in the autorelease pool still count as alive, so the pool is emptied
        // after the director has let go of its scenes and before the caller counts.
        loom::AutoreleasePool::current().drain();
    }
};

TEST_F(SceneLifetimeTest, NothingOfTheScenesOutlivesThem) {
    playThrough();  // warms the caches and singletons
    // Taken after a complete first run, so what caches and singletons keep is part of the
    // baseline. The second run must end at exactly the same number.
    const std::int64_t alive = loom::Ref::liveCount();
    playThrough();
    EXPECT_EQ(loom::Ref::liveCount(), alive);
    // The game's pointer to the main menu has to be cleared when that scene goes, or it would
    // point at a destroyed object.
    EXPECT_EQ(game()->m_mainMenu, nullptr);
}

}  // namespace
