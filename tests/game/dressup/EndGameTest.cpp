/*
 * Drives the finished dress-up scene from the game state and checks what it puts on the body, what
 * it asks of the host, and where its buttons lead. A test writes choices through dress() and the
 * player's fields, opens the finale, moves time forward by steps and taps, then reads the scene's
 * nodes and the recorded host, audio and analytics calls. The choices have to be in place before
 * openFinale(), and the recorded calls are often cleared after it, so that the counts cover only
 * the action under test. Tests that open several finales reset the director between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "FinaleFixture.h"
#include "ads/PindleAdServiceX.h"
#include "loom/base/Log.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/ParticleSystem.h"
#include "loom/platform/Texture2D.h"
#include "scenes/CharacterSelection.h"

namespace {

using loom::Point;
using namespace game::test;
using Events = std::vector<std::vector<std::string>>;

// Its helpers measure garments against the body, not the window, so the expected numbers hold for
// any window size or body picture.
class EndGameTest : public FinaleFixture {
protected:
    // The sprite worn on the body that draws `picture`; null when none does.
    static loom::Sprite* worn(const EndGame* scene, const std::string& picture) {
        // Two sprites with the same picture also give null, so a non-null result proves that the
        // garment was put on exactly once. Stickers that share a picture have to be looked up with
        // allPictures instead.
        const auto found = allPictures(scene->getCharacterSprite(), picture);
        return found.size() == 1 ? found.front() : nullptr;
    }
    // Its place as fractions of the body.
    static Point fractionOnBody(const EndGame* scene, const loom::Node* sprite) {
        // A node's position is relative to its parent, so the fraction is meaningful only for a
        // direct child of the body. On a body 400 wide, a sprite at x = 202 gives 0.505.
        const loom::Size body = scene->getCharacterSprite()->getContentSize();
        return Point(sprite->getPositionX() / body.width, sprite->getPositionY() / body.height);
    }
    // Looks only at the scene's direct children, which is where the share test expects the gate to
    // hang. An empty result therefore means that a gate has been removed from the scene, not
    // merely hidden.
    std::vector<PindleParentalGateX*> gates(EndGame* scene) const {
        std::vector<PindleParentalGateX*> out;
        for (loom::Node* child : scene->getChildren()) {
            if (auto* gate = dynamic_cast<PindleParentalGateX*>(child)) {
                out.push_back(gate);
            }
        }
        return out;
    }
    // Lets the gate's drop run its full time before handing it over, so callers can go straight on
    // to its keys. The pointer is the scene's own and is not checked here.
    PindleParentalGateX* shareAndWaitForTheGate(EndGame* scene) {
        tap(scene->getShareButton());
        stepSeconds(PindleParentalGateX::kDropSeconds);
        return scene->getParentalGate();
    }
};

// Indexed directly by m_character, whose valid values are 1 to 3; the empty entry only fills place
// 0. A value of 4 would read past the end, so the test for unknown children names entry 2 itself.
constexpr const char* kBodies[] = {"", "Images/15_DressupScene/Characters/boy_black.png",
                                   "Images/15_DressupScene/Characters/girl.png",
                                   "Images/15_DressupScene/Characters/boy.png"};
// The home-made garments are white pictures tinted with the chosen colour, so the tests identify
// them by file and check the cloth through getColor().
constexpr const char* kHomeMadeShirt = "Images/ShirtCutting/shirt/white.png";
constexpr const char* kHomeMadeTrousers = "Images/Pants/2-Cutting/Pants/white.png";

TEST_F(EndGameTest, OpensWithTheScreenNamePhotoModeAndNoKeys) {
    dress(2);
    EndGame* scene = openFinale();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(screens(), std::vector<std::string>{"Final Screen"});
    EXPECT_EQ(game()->m_photoMode, 1);
    EXPECT_FALSE(scene->isKeypadEnabled());
    EXPECT_EQ(scene->getNextButton(), nullptr);  // no next or back button
    EXPECT_EQ(scene->getPrevButton(), nullptr);
    // Both keys are sent for real as well as checking the keypad flag: neither may change the
    // running scene or end the director.
    for (loom::KeyCode code : {loom::KeyCode::Back, loom::KeyCode::Menu}) {
        key(code);
        EXPECT_EQ(runningName(), "EndGame");
        EXPECT_FALSE(director()->isEnded());
    }
}

TEST_F(EndGameTest, TheHomeMadeGarmentsComeBackInTheirClothsWithEachChildsShirtOffset) {
    // The two grid garments come from the game's own lists and serve every case that wears one, so
    // their picture names are read from the objects and not written out here.
    Shirt* gridShirt = static_cast<Shirt*>(game()->m_shirts->objectAtIndex(4));
    Pents* gridTrousers = static_cast<Pents*>(game()->m_pents->objectAtIndex(6));
    struct Case {
        int character;
        bool shirtFromGrid;
        bool trousersFromGrid;
        float shirtX;  // of the body's width
    };
    // Child 1 keeps 0.505 and child 2 keeps 0.5 in each of their rows. For child 3 the trousers
    // decide, not the shirt: 0.508 over home-made trousers and 0.5 over grid ones, whichever shirt
    // is worn.
    const Case cases[] = {
        {1, false, false, 0.505f}, {1, true, false, 0.505f}, {1, true, true, 0.505f},
        {2, false, false, 0.5f},   {2, true, false, 0.5f},   {2, false, true, 0.5f},
        {3, false, false, 0.508f}, {3, true, false, 0.508f}, {3, true, true, 0.5f}, {3, false, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.character << " shirt " << c.shirtFromGrid
                                        << " trousers " << c.trousersFromGrid);
        director()->reset();
        dress(c.character);
        // dress() leaves these two fields alone, so null has to be written too. Otherwise the grid
        // garments of {1, true, true} would still be worn in {2, false, false}, the case that
        // follows it.
        player()->m_shirt = c.shirtFromGrid ? gridShirt : nullptr;
        player()->m_pents = c.trousersFromGrid ? gridTrousers : nullptr;
        EndGame* scene = openFinale();
        ASSERT_NE(scene, nullptr);
        loom::Sprite* body = scene->getCharacterSprite();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(drawsFile(body, loom::FileUtils::getInstance().fullPathForFilename(kBodies[c.character])));
        const loom::Size bg = scene->getBackgroundSize();
        EXPECT_EQ(body->getPosition(), Point(0.58f * bg.width, 0.5f * bg.height));
        EXPECT_EQ(body->getZOrder(), 1);

        loom::Sprite* shirt = worn(scene, c.shirtFromGrid ? gridShirt->getInGameImageName() : kHomeMadeShirt);
        ASSERT_NE(shirt, nullptr);
        // Layers inside the body run trousers 2, shirt 3, costume top 4, shoes 5, so the shirt's
        // hem covers the waistband.
        EXPECT_EQ(shirt->getZOrder(), 3);
        // The fraction comes from a division of floats, hence the tolerance. At 1e-4 it still
        // tells 0.505 from 0.508.
        EXPECT_NEAR(fractionOnBody(scene, shirt).x, c.shirtX, 1e-4);
        EXPECT_NEAR(fractionOnBody(scene, shirt).y, 0.37f, 1e-4);
        if (!c.shirtFromGrid) {
            EXPECT_EQ(shirt->getColor(), player()->m_shirtCloth->getColor());
            EXPECT_EQ(shirt->getScale(), 0.38f);
        } else {
            // Asks for an empty list because worn() would also return null if the home-made shirt
            // were there twice.
            EXPECT_TRUE(allPictures(body, kHomeMadeShirt).empty());
        }

        loom::Sprite* trousers = worn(scene, c.trousersFromGrid ? gridTrousers->getInGameImageName() : kHomeMadeTrousers);
        ASSERT_NE(trousers, nullptr);
        EXPECT_EQ(trousers->getZOrder(), 2);
        // Unlike the shirt, the trousers have one place for all three children: 0.505 when
        // home-made, 0.5 from the grid.
        EXPECT_NEAR(fractionOnBody(scene, trousers).x, c.trousersFromGrid ? 0.5f : 0.505f, 1e-4);
        EXPECT_NEAR(fractionOnBody(scene, trousers).y, 0.17f, 1e-4);
        if (!c.trousersFromGrid) {
            // The trousers are remembered as a bare colour, while the shirt keeps the whole cloth
            // object, so the two tints are read from different places.
            EXPECT_EQ(trousers->getColor(), player()->m_trouserColor);
            EXPECT_EQ(trousers->getScale(), 0.35f);
        }
    }
}

TEST_F(EndGameTest, WithNoChildChosenTheGirlIsDressedAndTheLogSaysSo) {
    std::vector<std::string> log;
    const loom::LogSink previous = loom::setLogSink([&log](std::string_view line) { log.emplace_back(line); });
    // The values just below and just above the valid range of 1 to 3.
    for (const int character : {0, 4}) {
        SCOPED_TRACE(character);
        director()->reset();
        // Emptied for each value, so the count of one below belongs to this opening alone.
        log.clear();
        dress(character);
        EndGame* scene = openFinale();
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(drawsFile(scene->getCharacterSprite(), loom::FileUtils::getInstance().fullPathForFilename(kBodies[2])));
        // The girl's shirt offset must come with her body: 0.5, as for character 2, and not the
        // 0.505 or 0.508 of the others.
        EXPECT_NEAR(fractionOnBody(scene, worn(scene, kHomeMadeShirt)).x, 0.5f, 1e-4);
        const std::string line = "EndGame: no child chosen (" + std::to_string(character) + "), dressing the girl";
        EXPECT_EQ(std::count(log.begin(), log.end(), line), 1);
    }
    loom::setLogSink(previous);
}

TEST_F(EndGameTest, ShoesStickersAndCostumeTakeTheirPlacesAndLayers) {
    dress(2);
    player()->m_shoes = static_cast<Shoes*>(game()->m_shoes->objectAtIndex(0));
    auto* sticker = static_cast<AdOns*>(game()->m_adOns->objectAtIndex(4));
    // The two stickers share one picture and differ in place and in the last argument, which the
    // checks below read back as visibility.
    loom::RefPtr<AdOns> left = AdOns::create(sticker->m_name, sticker->m_category, sticker->m_imageName,
                                             sticker->getColor(), Point(40, 500), true);
    loom::RefPtr<AdOns> hidden = AdOns::create(sticker->m_name, sticker->m_category, sticker->m_imageName,
                                               sticker->getColor(), Point(200, 100), false);
    player()->m_placedAdOns->addObject(left.get());
    player()->m_placedAdOns->addObject(hidden.get());

    struct Case {
        int costume;  // index in the list
        float topX;
    };
    // The top's x depends on the costume: 1 and 2 have their own values, while 0 and 9 share 0.42.
    // The bottom stays at 0.45 for all four.
    for (const Case c : {Case{0, 0.42f}, Case{1, 0.424f}, Case{2, 0.41f}, Case{9, 0.42f}}) {
        SCOPED_TRACE(c.costume);
        director()->reset();
        Costumes* costume = static_cast<Costumes*>(game()->m_costumes->objectAtIndex(c.costume));
        // Only the costume changes from case to case. Shoes, stickers and cloths were set once
        // before the loop and have to outlast each director reset.
        player()->m_costume = costume;
        EndGame* scene = openFinale();
        ASSERT_NE(scene, nullptr);
        loom::Sprite* top = worn(scene, costume->getTopImageName());
        loom::Sprite* bottom = worn(scene, costume->getBottonImageName());
        ASSERT_NE(top, nullptr);
        ASSERT_NE(bottom, nullptr);
        EXPECT_NEAR(fractionOnBody(scene, top).x, c.topX, 1e-4);
        EXPECT_NEAR(fractionOnBody(scene, top).y, 0.565f, 1e-4);
        EXPECT_EQ(top->getZOrder(), 4);
        EXPECT_NEAR(fractionOnBody(scene, bottom).x, 0.45f, 1e-4);
        EXPECT_NEAR(fractionOnBody(scene, bottom).y, 0.55f, 1e-4);
        EXPECT_LT(bottom->getZOrder(), 0);  // behind the body
        // A costume leaves what else was worn in place.
        EXPECT_NE(worn(scene, kHomeMadeShirt), nullptr);

        loom::Sprite* shoes = worn(scene, player()->m_shoes->getInGameImageName());
        ASSERT_NE(shoes, nullptr);
        EXPECT_NEAR(fractionOnBody(scene, shoes).x, 0.5f, 1e-4);
        EXPECT_NEAR(fractionOnBody(scene, shoes).y, 0.03f, 1e-4);
        EXPECT_EQ(shoes->getZOrder(), 5);

        // Both stickers are expected, the hidden one included, in the order in which they were
        // added to m_placedAdOns; the indexes below rely on that order.
        const auto stickers = allPictures(scene->getCharacterSprite(), sticker->getInGameImageName());
        ASSERT_EQ(stickers.size(), 2u);
        EXPECT_EQ(stickers[0]->getPosition(), Point(40, 500));  // where the child left it
        EXPECT_TRUE(stickers[0]->isVisible());
        EXPECT_EQ(stickers[1]->getPosition(), Point(200, 100));
        EXPECT_FALSE(stickers[1]->isVisible());
        for (loom::Sprite* s : stickers) {
            EXPECT_GT(s->getZOrder(), top->getZOrder());  // above the costume top, shoes and shirt
            EXPECT_GT(s->getZOrder(), shoes->getZOrder());
        }
    }
    // The finale reads the choices and never writes them.
    EXPECT_EQ(player()->m_placedAdOns->count(), 2u);
    EXPECT_NE(player()->m_shoes, nullptr);
}

TEST_F(EndGameTest, StarsRiseFromTheBottomEdgeForFiveSeconds) {
    dress(3);
    EndGame* scene = openFinale();
    ASSERT_NE(scene, nullptr);
    std::vector<loom::ParticleSystem*> stars;
    // The stars hang on the background and not on the scene, so their place is measured in
    // background units: half its width, at height 0.
    for (loom::Node* child : scene->getBackground()->getChildren()) {
        if (auto* particles = dynamic_cast<loom::ParticleSystem*>(child)) {
            stars.push_back(particles);
        }
    }
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->getPosition(), Point(0.5f * scene->getBackgroundSize().width, 0));
    EXPECT_EQ(stars[0]->getZOrder(), 50);
    EXPECT_EQ(stars[0]->getDuration(), 5.0f);
}

TEST_F(EndGameTest, AsksForTheEndOfGameInterstitialOnceAfterOneAndAHalfSeconds) {
    PindleAdServiceX* ads = PindleAdServiceX::sharedPindleAdServiceX();
    // The service is started and told that an ad is ready before the finale opens, so a count of
    // zero later means that the finale has not asked, not that there was nothing to show.
    ads->PAS_Initialize();
    ads->PAS_InterstitialReady(8, "game_end");  // AdMob
    ads->PAS_InterstitialReady(8, "game_end");
    dress(2);
    ASSERT_NE(openFinale(), nullptr);
    m_host->clearCalls();
    // A step is a sixtieth of a second: 88 steps make about 1.47 s, just short of the ad, and two
    // more make 90, or 1.5 s.
    step(88);
    EXPECT_EQ(hostCalls("adMobPresentInterstaial"), 0u);
    step(2);  // 1.5 s
    EXPECT_EQ(hostCalls("adMobPresentInterstaial"), 1u);
    stepSeconds(5.0);
    EXPECT_EQ(hostCalls("adMobPresentInterstaial"), 1u);
}

TEST_F(EndGameTest, LeavingBeforeTheAdTimeAsksForNoInterstitial) {
    PindleAdServiceX* ads = PindleAdServiceX::sharedPindleAdServiceX();
    ads->PAS_Initialize();
    ads->PAS_InterstitialReady(8, "game_end");
    dress(2);
    EndGame* scene = openFinale();
    ASSERT_NE(scene, nullptr);
    // Leaves at 1.2 s and then runs on to 1.7 s, past the 1.5 s mark, so a timer that outlived the
    // scene's exit would show up as a call.
    stepSeconds(1.2);
    tap(scene->getNextCharacterButton());
    stepSeconds(0.5);
    EXPECT_EQ(hostCalls("adMobPresentInterstaial"), 0u);
}

TEST_F(EndGameTest, TwoCameraPressesInARowLeaveOneFrameAndOnePictureTakenOnceTheFrameShows) {
    dress(1);
    EndGame* scene = openFinale();
    ASSERT_NE(scene, nullptr);
    stepSeconds(2.0);
    m_host->clearCalls();
    m_audio->clearCalls();
    tap(scene->getCameraButton());
    stepSeconds(0.3);
    tap(scene->getCameraButton());
    EXPECT_EQ(allPictures(scene, "Images/16_LastScreen/frame.png").size(), 1u);
    // Both presses clap, though only the second leads to a picture.
    EXPECT_EQ(timesPlayed("Sounds/clapping.wav"), 2u);
    stepSeconds(1.5);  // the second flash is over, its frame not yet whole
    // Now 1.8 s after the first press and 1.5 s after the second. The picture comes between 1.5 s
    // and 1.8 s after a press, so the first press would have taken its own by now had the second
    // not called it off.
    EXPECT_EQ(hostCalls("saveScreenshotToGallery"), 0u);
    stepSeconds(0.3);
    ASSERT_EQ(hostCalls("saveScreenshotToGallery"), 1u);
    EXPECT_EQ(scene->getPhotoFrame()->getOpacity(), 255);
    EXPECT_EQ(scene->getPhotoFrame()->getScale(), 1.0f);
    stepSeconds(3.0);
    EXPECT_EQ(hostCalls("saveScreenshotToGallery"), 1u);
    // One event for the one picture saved, not one for each press.
    EXPECT_EQ(analyticsEvents(), (Events{{"Engagement", "Share", "Picture"}}));
}

TEST_F(EndGameTest, TheShareIsPostedOnlyAfterARightAnswerAtTheGate) {
    dress(2);
    EndGame* scene = openFinale();
    ASSERT_NE(scene, nullptr);
    stepSeconds(2.0);
    m_host->clearCalls();

    PindleParentalGateX* gate = shareAndWaitForTheGate(scene);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getParent(), scene);
    EXPECT_EQ(gate->getZOrder(), 60);
    EXPECT_EQ(gate->getScale(), 1.18f);
    answerGate(gate, wrongAnswerTo(gate));
    // A wrong answer shows its verdict first and then the gate leaves; the extra 0.1 s steps past
    // the end of both before the gate is expected gone.
    stepSeconds(PindleParentalGateX::kVerdictSeconds + PindleParentalGateX::kLeaveSeconds + 0.1);
    EXPECT_TRUE(gates(scene).empty());
    EXPECT_EQ(hostCalls("postFBStory"), 0u);

    gate = shareAndWaitForTheGate(scene);
    tap(gate->getCancelButton());
    stepSeconds(2.0);
    EXPECT_EQ(hostCalls("postFBStory"), 0u);
    // Covers both rounds so far: neither the wrong answer nor Cancel may be recorded as a share.
    EXPECT_TRUE(analyticsEvents().empty());

    m_audio->clearCalls();
    gate = shareAndWaitForTheGate(scene);
    answerGate(gate, answerTo(gate));
    // Checked right after the answer, without waiting for the verdict or the gate's exit: the post
    // goes out with the right answer itself.
    ASSERT_EQ(hostCalls("postFBStory"), 1u);
    EXPECT_EQ(m_host->callsTo("postFBStory")[0].args, std::vector<loom::HostArg>{std::string("Check Out Mendora!")});
    EXPECT_EQ(analyticsEvents(), (Events{{"Networking", "Share", "FConnect"}}));
    // The sounds were cleared before the share button was pressed, so this one click covers that
    // press and all the taps on the gate.
    EXPECT_EQ(timesPlayed("Sounds/click.wav"), 1u);
    stepSeconds(3.0);
    EXPECT_EQ(hostCalls("postFBStory"), 1u);
    EXPECT_TRUE(gates(scene).empty());
}

TEST_F(EndGameTest, TwoSharePressesLeaveOneGate) {
    dress(2);
    EndGame* scene = openFinale();
    ASSERT_NE(scene, nullptr);
    stepSeconds(2.0);
    // Pressed twice in a row: the second press falls on the gate, which holds it back.
    tap(scene->getShareButton());
    tap(scene->getShareButton());
    stepSeconds(0.5);
    tap(scene->getShareButton());
    EXPECT_EQ(gates(scene).size(), 1u);
    // Pressed again while a cancelled gate still leaves: the new one replaces it.
    stepSeconds(PindleParentalGateX::kDropSeconds);
    // Holds its own reference because the scene drops this gate when the next one replaces it, and
    // the check on its parent needs it alive.
    loom::RefPtr<PindleParentalGateX> first(scene->getParentalGate());
    tap(first->getCancelButton());
    // No time passes between Cancel and this press, so the first gate is still a child of the
    // scene when the second is made.
    tap(scene->getShareButton());
    ASSERT_EQ(gates(scene).size(), 1u);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_NE(gates(scene).front(), first.get());
    EXPECT_EQ(gates(scene).front(), scene->getParentalGate());
}

TEST_F(EndGameTest, FeedbackRatesTheGameStraightAway) {
    dress(2);
    EndGame* scene = openFinale();
    ASSERT_NE(scene, nullptr);
    stepSeconds(2.0);
    m_host->clearCalls();
    m_audio->clearCalls();
    tap(scene->getFeedbackButton());
    ASSERT_EQ(hostCalls("rateApp"), 1u);
    EXPECT_EQ(m_host->callsTo("rateApp")[0].args, std::vector<loom::HostArg>{std::string("")});
    EXPECT_EQ(analyticsEvents(), (Events{{"Networking", "Share", "Rate"}}));
    EXPECT_EQ(timesPlayed("Sounds/click.wav"), 1u);
    // The kid-safe tests expect a gate after this same button; without that build setting the
    // rating goes straight to the host.
    EXPECT_TRUE(gates(scene).empty());
}

TEST_F(EndGameTest, NextCharacterFadesToCharacterSelectionKeepingTheChoicesAndEndingPhotoMode) {
    dress(3);
    player()->m_shoes = static_cast<Shoes*>(game()->m_shoes->objectAtIndex(2));
    EndGame* scene = openFinale();
    ASSERT_NE(scene, nullptr);
    stepSeconds(2.0);
    m_audio->clearCalls();
    tap(scene->getNextCharacterButton());
    // During the fade the running scene is the transition itself, and the destination is only
    // reachable as the incoming one. It becomes the running scene once finishTransition() is done.
    ASSERT_NE(incoming(), nullptr);
    EXPECT_EQ(incoming()->getName(), "CharacterSelection");
    EXPECT_NE(dynamic_cast<loom::TransitionFade*>(running()), nullptr);
    EXPECT_EQ(timesPlayed("Sounds/click.wav"), 1u);
    finishTransition();
    EXPECT_EQ(runningName(), "CharacterSelection");
    EXPECT_EQ(player()->m_character, 3);
    EXPECT_NE(player()->m_shoes, nullptr);
    EXPECT_NE(player()->m_shirtCloth, nullptr);
    // The camera there takes a plain picture: no frame, no clapping.
    EXPECT_NE(game()->m_photoMode, 1);
    m_audio->clearCalls();
    // Calls the handler directly. With photo mode still at 1, this screen would be expected to
    // behave like the finale, with a frame and clapping.
    layer<CharacterSelection>()->onCameraButtonClicked(nullptr);
    EXPECT_EQ(layer<CharacterSelection>()->getPhotoFrame(), nullptr);
    EXPECT_EQ(timesPlayed("Sounds/clapping.wav"), 0u);
}

TEST_F(EndGameTest, EveryButtonShowsWholeInTheWindow) {
    for (const loom::Size frame : {loom::Size(1366, 768), loom::Size(1024, 768)}) {
        SCOPED_TRACE(frame.width);
        director()->reset();
        // The window size is set after the reset and before the scene opens, so the finale is
        // built for the window it is measured in.
        useFrame(frame.width, frame.height);
        dress(2);
        EndGame* scene = openFinale();
        ASSERT_NE(scene, nullptr);
        stepSeconds(2.0);
        // The element type is spelled out so that buttons of different classes can stand in one
        // list as plain nodes.
        for (loom::Node* button : std::vector<loom::Node*>{scene->getFeedbackButton(), scene->getShareButton(),
                                                           scene->getNextCharacterButton(), scene->getCameraButton(),
                                                           scene->getMenuButton()}) {
            ASSERT_NE(button, nullptr);
            const loom::Rect box = worldBox(button);
            // Half a unit of slack on each side absorbs rounding: in the 1024 window a right edge
            // of 1024.5 still passes.
            EXPECT_GE(box.getMinX(), -0.5f);
            EXPECT_LE(box.getMaxX(), frame.width + 0.5f);
            EXPECT_GE(box.getMinY(), -0.5f);
            EXPECT_LE(box.getMaxY(), frame.height + 0.5f);
        }
        // The child's body stands whole in the window too.
        const loom::Rect body = worldBox(scene->getCharacterSprite());
        EXPECT_GE(body.getMinX(), 0.0f);
        EXPECT_LE(body.getMaxX(), frame.width);
    }
}

}  // namespace
