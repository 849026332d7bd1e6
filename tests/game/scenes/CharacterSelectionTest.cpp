/*
 * Drives the character selection screen by stepping frames and tapping, then checks the scene
 * tree, the player's record and the recorded sound and host calls. SceneFixture supplies the
 * director, player, game and recorders; a test sets state on them, opens the scene, advances time
 * and reads the results. The timings count 60 steps to a second. What a test resets or clears
 * between scenes decides which calls a later count includes.
 */
#include <gtest/gtest.h>

#include "ads/PindleAdServiceX.h"
#include "loom/nodes/Menu.h"
#include "promo/CrossPromoX.h"
#include "scenes/CharacterSelection.h"
#include "scenes/ClotheSelection.h"
#include "scenes/MainScene.h"
#include "support/SceneFixture.h"

namespace {

using loom::Point;
using namespace game::test;

class CharacterSelectionTest : public SceneFixture {
protected:
    // The layer lookup can come back null, so tests that use the pointer assert it first.
    CharacterSelection* open() {
        run(CharacterSelection::scene());
        return layer<CharacterSelection>();
    }
    // Searches only below the given character's item and takes the first match. Null means the
    // eyes are not attached, which lets a test check for their absence as well.
    static loom::Sprite* eyesOf(loom::MenuItem* character, const char* picture) {
        const auto found = allPictures(character, picture);
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(CharacterSelectionTest, ReportsItsScreenAndPlaysTheVoiceAtOneSecond) {
    CharacterSelection* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(screens(), std::vector<std::string>{"Character Selection"});
    EXPECT_TRUE(game()->m_inGameScene);
    EXPECT_TRUE(scene->isKeypadEnabled());
    EXPECT_FALSE(scene->getNextButton()->isVisible());
    EXPECT_TRUE(scene->getPrevButton()->isVisible());
    // 59 steps are 0.983 s, so the voice must still be silent; the 60th step completes the second.
    // Checking both sides of the limit catches a voice that comes early as well as one that comes
    // late.
    step(59);
    EXPECT_EQ(timesPlayed("Sounds/select_kid.wav"), 0u);
    step(1);
    EXPECT_EQ(timesPlayed("Sounds/select_kid.wav"), 1u);
}

TEST_F(CharacterSelectionTest, TheChildrenStandInARowAndBlinkOnTheirOwnClocks) {
    CharacterSelection* scene = open();
    ASSERT_NE(scene, nullptr);
    const loom::Size bg = scene->getBackgroundSize();
    // Positions are fractions of the background: at 1000 by 800 the girl would stand at (250,
    // 280). The three share one height and differ only in x.
    EXPECT_EQ(scene->getGirlButton()->getPosition(), Point(0.25f * bg.width, 0.35f * bg.height));
    EXPECT_EQ(scene->getBoyBlackButton()->getPosition(), Point(0.47f * bg.width, 0.35f * bg.height));
    EXPECT_EQ(scene->getBoyWhiteButton()->getPosition(), Point(0.71f * bg.width, 0.35f * bg.height));
    EXPECT_EQ(scene->getGirlButton()->getParent()->getZOrder(), 5);

    loom::Sprite* black = eyesOf(scene->getBoyBlackButton(), "Images/CharacterSelection/boy_black_eyes.png");
    ASSERT_NE(black, nullptr);
    const loom::Size b = scene->getBoyBlackButton()->getContentSize();
    EXPECT_EQ(black->getPosition(), Point(0.5f * b.width, 0.68f * b.height));
    // Only the black boy has his eyes at opening. The other two get theirs later, so null is the
    // expected result here.
    EXPECT_EQ(eyesOf(scene->getGirlButton(), "Images/CharacterSelection/girl_eyes.png"), nullptr);
    EXPECT_EQ(eyesOf(scene->getBoyWhiteButton(), "Images/CharacterSelection/boy_white_eyes.png"), nullptr);

    // The black boy's eyes stay open 1.3 s, then close within the 0.7 s blink.
    step(77);
    EXPECT_TRUE(black->isVisible());
    // 77 steps make 1.283 s, just short of 1.3. The next 42 bring the total to 119 steps, or 1.983
    // s, the end of the first cycle. The frame on which the eyes close is not fixed here, so the
    // loop looks after each step and remembers any closed one.
    bool closed = false;
    for (int i = 0; i < 42; ++i) {
        step();
        closed = closed || !black->isVisible();
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(black->isVisible());  // open again at the end of the cycle

    // The lookup is repeated because the earlier one found nothing; after 119 steps both pairs
    // must exist.
    loom::Sprite* girl = eyesOf(scene->getGirlButton(), "Images/CharacterSelection/girl_eyes.png");
    loom::Sprite* white = eyesOf(scene->getBoyWhiteButton(), "Images/CharacterSelection/boy_white_eyes.png");
    ASSERT_NE(girl, nullptr);
    ASSERT_NE(white, nullptr);
    const loom::Size g = scene->getGirlButton()->getContentSize();
    EXPECT_EQ(girl->getPosition(), Point(0.5f * g.width, 0.69f * g.height));
}

// One row per child: the picture to tap and the number that m_character must hold afterwards. The
// name only labels failures.
struct Pick {
    const char* name;
    void (CharacterSelection::*handler)(loom::Ref*);
    const char* picture;
    int code;
};

TEST_F(CharacterSelectionTest, EachChildRecordsItsCodeAndTheClothScreenRisesFromTheBottom) {
    const Pick picks[] = {
        {.name = "girl",
         .handler = &CharacterSelection::onGirlSelected,
         .picture = "Images/CharacterSelection/girl.png",
         .code = 2},
        {.name = "black boy",
         .handler = &CharacterSelection::onBoyBlackSelected,
         .picture = "Images/CharacterSelection/boy_black.png",
         .code = 1},
        {.name = "white boy",
         .handler = &CharacterSelection::onBoyWhiteSelected,
         .picture = "Images/CharacterSelection/boy_white.png",
         .code = 3},
    };
    for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.name);
        director()->reset();
        // Zero is none of the expected codes, so a value left by the previous child cannot make
        // this round pass.
        player()->m_character = 0;
        run(CharacterSelection::scene());
        // Cleared after the scene is up, so the counts below cover the tap alone.
        m_audio->clearCalls();
        m_host->clearCalls();
        tap(findPicture(pick.picture));
        EXPECT_EQ(player()->m_character, pick.code);
        // The incoming scene and its direction are read before finishTransition(), while the
        // change is still under way.
        ASSERT_NE(incoming(), nullptr);
        EXPECT_EQ(incoming()->getName(), "ClotheSelection");
        EXPECT_EQ(incomingDirection(), Point(0, -1));
        // The handler's click and the transition's: the second restarts the first.
        EXPECT_EQ(timesPlayed("Sounds/click.wav"), 2u);
        EXPECT_EQ(m_audio->soundingEffectNames(), std::vector<std::string>{"Sounds/click.wav"});
        finishTransition();
        EXPECT_EQ(runningName(), "ClotheSelection");
        EXPECT_EQ(screens(), std::vector<std::string>{"Shirt Cloth Screen"});
    }
}

TEST_F(CharacterSelectionTest, BackReturnsHomeFromTheLeft) {
    CharacterSelection* scene = open();
    ASSERT_NE(scene, nullptr);
    // Without this, a click recorded during opening could satisfy the check below.
    m_audio->clearCalls();
    tap(scene->getPrevButton());
    ASSERT_NE(incoming(), nullptr);
    EXPECT_EQ(incoming()->getName(), "MainScene");
    EXPECT_EQ(incomingDirection(), Point(-1, 0));
    EXPECT_GE(timesPlayed("Sounds/click.wav"), 1u);
    finishTransition();
    EXPECT_EQ(runningName(), "MainScene");
}

TEST_F(CharacterSelectionTest, ReplayKeepsTheClothUntilANewOneIsChosenButAsksForTheCharacterAgain) {
    // The test later compares this pointer, so it is the same item that must survive the replay,
    // not merely an equal one.
    Clothe* cloth = dynamic_cast<Clothe*>(game()->m_clothes->objectAtIndex(5));
    player()->m_shirtCloth = cloth;
    player()->m_character = 3;
    run(ClotheSelection::scene());
    layer<ClotheSelection>()->onRefreshButtonClicked(nullptr);
    finishTransition();
    ASSERT_EQ(runningName(), "CharacterSelection");
    EXPECT_EQ(player()->m_shirtCloth, cloth);
    // A character is already recorded, yet the next button stays hidden: the old choice does not
    // let the child skip this screen.
    EXPECT_FALSE(layer<CharacterSelection>()->getNextButton()->isVisible());
    stepSeconds(3.0);
    EXPECT_EQ(runningName(), "CharacterSelection");  // nothing moves on by itself
}

TEST_F(CharacterSelectionTest, EveryVisitAsksForTheStartOfGameInterstitialAfterThreeQuarters) {
    PindleAdServiceX* ads = PindleAdServiceX::sharedPindleAdServiceX();
    ads->PAS_Initialize();  // the built-in priorities, ads on
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        // The interstitial is announced as ready before the scene opens, so that the timed request
        // has something to present.
        ads->PAS_InterstitialReady(8, "game_start");  // AdMob
        m_host->clearCalls();
        if (visit == 1) {
            open();
        } else {
            layer<CharacterSelection>()->onRefreshButtonClicked(nullptr);  // replay comes back here
            finishTransition();
            // The replay has already run an unknown number of frames by now. Clearing the calls,
            // announcing readiness again and replacing the scene gives the second visit a fresh
            // start for its count.
            m_host->clearCalls();
            ads->PAS_InterstitialReady(8, "game_start");
            director()->replaceScene(CharacterSelection::scene());
            step();
        }
        // 44 steps are 0.733 s and must present nothing; the 45th reaches 0.75 s.
        step(44);
        EXPECT_EQ(hostCalls("adMobPresentInterstaial"), 0u);
        step(1);  // 0.75 s
        EXPECT_EQ(hostCalls("adMobPresentInterstaial"), 1u);
    }
}

TEST_F(CharacterSelectionTest, TheHouseIconsStripGoesOverGameScenesOnlyWhileTheHouseBannerIsOn) {
    CrossPromoX* promo = CrossPromoX::sharedCrossPromoX();
    loom::RefPtr<loom::Layer> strip = loom::Layer::create();
    // The maker captures strip by reference, so it hands out whichever layer the variable holds
    // when it is called. The RefPtr keeps that layer alive, as the maker returns a bare pointer.
    promo->setSceneMakers({[&strip](CrossPromoList*) { return strip.get(); }, {}, {}});
    game()->m_houseAdBannerShown = true;
    CharacterSelection* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(strip->getParent(), scene);
    EXPECT_EQ(strip->getZOrder(), 100);

    director()->reset();
    // A new layer starts without a parent, so a null parent afterwards shows that the main scene
    // did not attach it.
    strip = loom::Layer::create();
    run(MainScene::scene());  // not a game scene
    EXPECT_EQ(strip->getParent(), nullptr);

    director()->reset();
    // The same unattached layer serves again: this time the scene is a game scene, and the flag
    // alone keeps the strip off.
    game()->m_houseAdBannerShown = false;
    open();
    EXPECT_EQ(strip->getParent(), nullptr);
}

}  // namespace
