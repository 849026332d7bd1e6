/*
 * Runs the home screen frame by frame and checks what a child sees, hears and can tap, along with
 * the exit dialogs opened by the Back key. The tests open the scene, advance time in counted
 * frames, tap pictures or points, and then read the director, the player and the recorded sounds,
 * host calls and analytics events. Dialogs hang on the scene's background and disable the main
 * menu, so the dialog tests follow both the number of dialogs and the menu's enabled state.
 * Recorded calls add up until cleared, so clearing has to come just before the action under test.
 */
#include <gtest/gtest.h>

#include "ads/PindleAdServiceX.h"
#include "loom/nodes/Menu.h"
#include "overlays/ExitDialog.h"
#include "scenes/CharacterSelection.h"
#include "scenes/MainScene.h"
#include "shell/SoundManager.h"
#include "support/SceneFixture.h"

namespace {

using loom::Point;
using namespace game::test;
using Events = std::vector<std::vector<std::string>>;

class MainSceneTest : public SceneFixture {
protected:
    // The result can be nullptr, and a fatal gtest assertion can't be used in a function that
    // returns a value. Callers therefore assert on the pointer themselves before they use it.
    MainScene* openHome() {
        run(MainScene::scene());
        return layer<MainScene>();
    }
    // Looks only at the direct children of the background and keeps their order, so with two
    // dialogs open index 1 is the one drawn on top. The list is a snapshot: once a dialog has been
    // answered and removed, call this again rather than use the old entries.
    std::vector<ExitDialog*> dialogs(MainScene* scene) const {
        std::vector<ExitDialog*> out;
        for (loom::Node* child : scene->getBackground()->getChildren()) {
            if (auto* dialog = dynamic_cast<ExitDialog*>(child)) {
                out.push_back(dialog);
            }
        }
        return out;
    }
    // The no or yes button of a dialog, by its picture.
    static loom::Sprite* dialogButton(ExitDialog* dialog, const char* picture) {
        // Gives nullptr when the dialog doesn't show the picture, and the first match when it
        // shows several.
        const auto found = allPictures(dialog, picture);
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(MainSceneTest, GreetsWithMusicAndTheVoiceAtOneSecond) {
    MainScene* scene = openHome();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(screens(), std::vector<std::string>{"Home Screen"});
    EXPECT_EQ(m_audio->musicName(), "Sounds/tailor_bgm_loop.wav");
    EXPECT_TRUE(m_audio->musicLoops());
    EXPECT_EQ(m_audio->musicState(), loom::AudioRecorder::MusicState::Playing);
    EXPECT_FALSE(game()->m_inGameScene);
    EXPECT_TRUE(scene->isKeypadEnabled());
    EXPECT_EQ(scene->getCameraButton(), nullptr);  // no base or navigation buttons here
    EXPECT_EQ(scene->getPrevButton(), nullptr);

    // Actions start with the frame after the scene entered.
    step(59);
    // Sixty frames make one second. Stepping 59 and then 1 pins the voice to the exact frame: a
    // start one frame early fails here, one frame late fails below.
    EXPECT_EQ(timesPlayed("Sounds/welcom_tailor.wav"), 0u);
    step(1);
    EXPECT_EQ(timesPlayed("Sounds/welcom_tailor.wav"), 1u);
}

TEST_F(MainSceneTest, TheEntranceGrowsPlayAndSlidesMoreFunOutFromUnderIt) {
    MainScene* scene = openHome();
    ASSERT_NE(scene, nullptr);
    loom::Node* playPicture = scene->getPlayButton()->getNormalImage();
    loom::MenuItem* moreFun = game()->m_moreFunButton;
    ASSERT_NE(moreFun, nullptr);
    const loom::Size bg = scene->getBackgroundSize();
    // At the start play has no size and the more fun button shares its position; the entrance then
    // moves only the latter sideways.
    EXPECT_EQ(playPicture->getScale(), 0.0f);
    EXPECT_EQ(scene->getPlayButton()->getPosition(), Point(0.4f * bg.width, 0.35f * bg.height));
    EXPECT_EQ(moreFun->getPosition(), scene->getPlayButton()->getPosition());
    stepSeconds(2.0);  // 1 s wait, 1 s entrance
    // The pulse may already have begun by now and goes down to 0.95, hence a tolerance of 0.06
    // rather than an exact 1.
    EXPECT_NEAR(playPicture->getScale(), 1.0f, 0.06f);
    // The slide ends one and a half of the button's own widths left of play. On a background 1000
    // wide with a button 100 wide, that is 400 - 150 = 250.
    EXPECT_FLOAT_EQ(moreFun->getPositionX(), 0.4f * bg.width - 1.5f * moreFun->getContentSize().width);
    // Both keep pulsing between 0.95 and 1.
    float low = 2.0f, high = 0.0f;
    // Ninety frames are 1.5 seconds of pulsing. The starting values 2 and 0 lie outside the pulse,
    // so the first frame already replaces both.
    for (int i = 0; i < 90; ++i) {
        step();
        low = std::min(low, moreFun->getScale());
        high = std::max(high, moreFun->getScale());
    }
    EXPECT_NEAR(low, 0.95f, 0.01f);
    EXPECT_NEAR(high, 1.0f, 0.01f);
}

TEST_F(MainSceneTest, PlayInTheFirstSecondStillGoesToCharacterSelectionFromTheRight) {
    MainScene* scene = openHome();
    ASSERT_NE(scene, nullptr);
    // Opening the screen has itself reported a screen and played music. Clearing here leaves only
    // what the tap causes.
    m_host->clearCalls();
    m_audio->clearCalls();
    // Where the child sees the play button appear (and the script's target lies).
    tapAt(worldCentre(scene->getPlayButton()->getNormalImage()));
    // A scene still moving in isn't the running one yet, so the incoming scene is asked first and
    // the running one only if there is none.
    ASSERT_EQ(incoming() != nullptr ? incoming()->getName() : runningName(), "CharacterSelection");
    EXPECT_EQ(incomingDirection(), Point(1, 0));
    EXPECT_EQ(analyticsEvents(), (Events{{"Game_Play", "Button", "Play"}}));
    EXPECT_EQ(timesPlayed("Sounds/click.wav"), 1u);
    finishTransition();
    EXPECT_EQ(runningName(), "CharacterSelection");
}

TEST_F(MainSceneTest, TheOtherButtonsTellAnalyticsAndTheHost) {
    // One tap per row: the picture tapped, the analytics events it must send, the one host method
    // it must call and the number of click sounds.
    struct Case {
        const char* picture;
        Events events;
        const char* hostMethod;  // besides analytics
        std::size_t clicks;
    };
    const Case cases[] = {
        {.picture = "Images/0_MainScene/button_feedback.png",
         .events = {{"Networking", "Share", "Rate"}},
         .hostMethod = "rateApp",
         .clicks = 1},
        {.picture = "Images/0_MainScene/button_more_fun.png",
         .events = {{"Game_Play", "Button", "More Fun"}},
         .hostMethod = "showMoreApps",
         .clicks = 1},
        {.picture = "Images/0_MainScene/appofday.png",
         .events = {{"Game_Play", "Button", "AppOfTheDay"}},
         .hostMethod = "showAppOfTheDay",
         .clicks = 0},
    };
    PindleAdServiceX::sharedPindleAdServiceX()->PAS_Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // Every row gets a fresh home screen, so nothing the previous button did can carry over.
        director()->reset();
        run(MainScene::scene());
        stepSeconds(2.5);  // after the entrance more fun sits clear of play
        m_host->clearCalls();
        m_audio->clearCalls();
        tap(findPicture(c.picture));
        EXPECT_EQ(analyticsEvents(), c.events);
        // Fatal on purpose: the rateApp branch below reads element 0 of the same calls.
        ASSERT_EQ(hostCalls(c.hostMethod), 1u);
        if (std::string(c.hostMethod) == "rateApp") {
            EXPECT_EQ(m_host->callsTo("rateApp")[0].args, std::vector<loom::HostArg>{std::string("")});
        }
        // The app of the day button is the silent one, with an expected count of 0.
        EXPECT_EQ(timesPlayed("Sounds/click.wav"), c.clicks);
        EXPECT_EQ(runningName(), "MainScene");
    }
}

TEST_F(MainSceneTest, ComingHomeForgetsTheGarmentsButKeepsTheCharacterAndTrouserColour) {
    // The player is dressed before the home screen opens, because entering that screen is what
    // clears the garments.
    Player* p = player();
    p->m_character = 2;
    p->m_trouserColor = loom::Color3B(0, 30, 255);
    p->m_shirtCloth = dynamic_cast<Clothe*>(game()->m_clothes->objectAtIndex(3));
    p->m_shirt = dynamic_cast<Shirt*>(game()->m_shirts->objectAtIndex(0));
    p->m_pents = dynamic_cast<Pents*>(game()->m_pents->objectAtIndex(0));
    p->m_shoes = dynamic_cast<Shoes*>(game()->m_shoes->objectAtIndex(0));
    p->m_costume = dynamic_cast<Costumes*>(game()->m_costumes->objectAtIndex(0));
    p->m_placedAdOns->addObject(dynamic_cast<AdOns*>(game()->m_adOns->objectAtIndex(0)));
    // A dynamic_cast to the wrong kind gives nullptr, and the check after openHome() would then
    // pass without anything having been cleared.
    ASSERT_NE(p->m_shirt, nullptr);
    openHome();
    EXPECT_EQ(p->m_shirtCloth, nullptr);
    EXPECT_EQ(p->m_shirt, nullptr);
    EXPECT_EQ(p->m_pents, nullptr);
    EXPECT_EQ(p->m_shoes, nullptr);
    EXPECT_EQ(p->m_costume, nullptr);
    EXPECT_EQ(p->m_placedAdOns->count(), 0u);
    EXPECT_EQ(p->m_character, 2);
    EXPECT_EQ(p->m_trouserColor, loom::Color3B(0, 30, 255));
}

TEST_F(MainSceneTest, OnlyTheFirstVisitOfAnInstallationSendsTheFirstSessionEvent) {
    openHome();
    // The second visit happens in the same run and nothing is cleared in between, so the list
    // compared below covers both visits and may hold one event only.
    director()->replaceScene(MainScene::scene());
    step();
    const Events firstSession{{"Game_Play", "BootUp", "FirstSession"}};
    EXPECT_EQ(analyticsEvents(), firstSession);
}

TEST_F(MainSceneTest, BackOpensTheDialogAndNoBringsTheButtonsBack) {
    MainScene* scene = openHome();
    ASSERT_NE(scene, nullptr);
    key(loom::KeyCode::Back);
    EXPECT_FALSE(director()->isEnded());
    ASSERT_EQ(dialogs(scene).size(), 1u);
    ExitDialog* dialog = dialogs(scene)[0];
    EXPECT_FALSE(game()->m_mainMenu->isEnabled());
    EXPECT_EQ(dialog->getZOrder(), 200);
    // With the anchor point respected, the position below is that of the dialog's anchor and not
    // of its lower left corner.
    EXPECT_FALSE(dialog->isIgnoreAnchorPointForPosition());
    const loom::Size bg = scene->getBackgroundSize();
    EXPECT_EQ(dialog->getPosition(), Point(0.5f * bg.width, 0.5f * bg.height));
    // The dialog grows from almost nothing; after 0.75 seconds it must stand at exactly 1.
    EXPECT_LT(dialog->getScale(), 0.2f);
    stepSeconds(0.75);
    EXPECT_EQ(dialog->getScale(), 1.0f);

    // While the dialog shows, the play button under it does nothing.
    tapAt(worldCentre(scene->getPlayButton()));
    EXPECT_EQ(runningName(), "MainScene");
    EXPECT_EQ(incoming(), nullptr);

    tap(dialogButton(dialog, "Images/Popup/no.png"));
    stepSeconds(0.25);
    EXPECT_TRUE(dialogs(scene).empty());
    EXPECT_TRUE(game()->m_mainMenu->isEnabled());
    EXPECT_FALSE(director()->isEnded());
    // The same tap that did nothing under the dialog now starts a transition, which shows that the
    // disabled menu was what held it back.
    tapAt(worldCentre(scene->getPlayButton()));
    EXPECT_NE(incoming(), nullptr);
}

TEST_F(MainSceneTest, NoOnEachOfTwoDialogsStaysHomeWithTheMenuWorking) {
    MainScene* scene = openHome();
    ASSERT_NE(scene, nullptr);
    stepSeconds(2.0);
    key(loom::KeyCode::Back);
    // The second Back is still answered although the first dialog has disabled the menu, so two
    // dialogs lie on top of each other.
    key(loom::KeyCode::Back);
    stepSeconds(1.0);
    const std::vector<ExitDialog*> both = dialogs(scene);
    ASSERT_EQ(both.size(), 2u);
    m_host->clearCalls();
    // Where the child sees the no button, the play button lies under the dialogs.
    loom::Sprite* no = findPicture("Images/Popup/no.png");
    ASSERT_NE(no, nullptr);
    // The test means something only if the two buttons overlap: a tap on no must be one that could
    // also reach play.
    ASSERT_TRUE(worldBox(scene->getPlayButton()).containsPoint(worldCentre(no)));

    tap(no);  // the dialog drawn on top answers and goes; the menu is live again
    stepSeconds(0.3);
    EXPECT_EQ(dialogs(scene), std::vector<ExitDialog*>{both[0]});
    EXPECT_TRUE(game()->m_mainMenu->isEnabled());
    tap(findPicture("Images/Popup/no.png"));  // the other dialog's no, over the live play button
    stepSeconds(0.3);
    EXPECT_TRUE(dialogs(scene).empty());
    // The extra second gives a scene change started by a stray play tap time to show itself.
    stepSeconds(1.0);
    EXPECT_EQ(runningName(), "MainScene");
    EXPECT_EQ(incoming(), nullptr);
    EXPECT_TRUE(analyticsEvents().empty());

    tapAt(worldCentre(scene->getPlayButton()));
    ASSERT_NE(incoming(), nullptr);
    EXPECT_EQ(incoming()->getName(), "CharacterSelection");
}

TEST_F(MainSceneTest, YesEndsTheGameEvenWhenPlayLeavesTheHomeScreenAtOnce) {
    MainScene* scene = openHome();
    ASSERT_NE(scene, nullptr);
    key(loom::KeyCode::Back);
    key(loom::KeyCode::Back);
    stepSeconds(1.0);
    tap(findPicture("Images/Popup/no.png"));
    stepSeconds(0.3);  // one dialog left; the menu is live again
    // Starts the loop again just before the yes, so that there is playing music for the Paused
    // state checked at the end.
    SoundManager::sharedSoundManager()->playBGMLoop();
    tap(findPicture("Images/Popup/yes.png"));
    // Play is tapped without waiting after the yes. The end of the game must survive the scene
    // change that this starts.
    tapAt(worldCentre(scene->getPlayButton()));
    ASSERT_NE(incoming(), nullptr);  // the move to character selection is under way
    stepSeconds(0.3);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(m_audio->musicState(), loom::AudioRecorder::MusicState::Paused);
}

TEST_F(MainSceneTest, TwoDialogsAtOnceAndTheFirstNoEnablesTheButtons) {
    MainScene* scene = openHome();
    ASSERT_NE(scene, nullptr);
    key(loom::KeyCode::Back);
    key(loom::KeyCode::Back);
    ASSERT_EQ(dialogs(scene).size(), 2u);
    stepSeconds(1.0);
    ExitDialog* top = dialogs(scene)[1];
    tap(dialogButton(top, "Images/Popup/no.png"));
    stepSeconds(0.3);
    // Fatal, since the next step takes element 0 of a newly read list.
    ASSERT_EQ(dialogs(scene).size(), 1u);
    EXPECT_TRUE(game()->m_mainMenu->isEnabled());
    // The other dialog still asks; its yes ends the game.
    tap(dialogButton(dialogs(scene)[0], "Images/Popup/yes.png"));
    stepSeconds(0.3);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(m_audio->musicState(), loom::AudioRecorder::MusicState::Paused);
}

}  // namespace
