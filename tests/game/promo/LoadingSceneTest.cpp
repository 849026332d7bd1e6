#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PromoFixture.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "promo/LoadingScene.h"
#include "promo/PlayGameScene.h"

namespace {

using loom::Point;
using promo::test::PromoFixture;

// The scene the loading scene was handed; counts how often it was entered and how often a
// transition into it ended.
class NextScene : public loom::Scene {
public:
    static NextScene* create() { return loom::createAutoreleased<NextScene>(); }
    void onEnter() override {
        Scene::onEnter();
        ++entered;
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        ++arrived;
    }
    int entered = 0;
    int arrived = 0;
};

class LoadingSceneTest : public PromoFixture {
protected:
    // Runs the loading scene the coordinator makes towards a new next scene.
    LoadingScene* openLoading() {
        m_next = NextScene::create();
        run(promo()->CPX_showLoadingScene(m_next.get()));
        return layer<LoadingScene>();
    }
    // Lets the fade the loading scene asked for run to its end.
    void settle() {
        stepSeconds(0.6);
        finishTransition();
    }

    loom::RefPtr<NextScene> m_next;
};

TEST_F(LoadingSceneTest, AfterThreeSecondsItStartsTheServiceOnceAndFadesToTheSceneItWasHanded) {
    LoadingScene* loading = openLoading();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(runningName(), "LoadingScene");
    EXPECT_EQ(promo()->getLoadingScene(), loading);
    EXPECT_FALSE(game()->m_inGameScene);
    EXPECT_TRUE(drawsFile(loading->getBackground(), loom::FileUtils::getInstance().fullPathForFilename(
                                                         "CrossPromoX/splash-pindleapps-landscape.png")));
    loom::Sprite* spinner = loading->getSpinner();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getParent(), loading->getBackground());
    EXPECT_EQ(spinner->getPosition(), Point(0.5f * 1366.0f, 0.225f * 768.0f));
    EXPECT_FLOAT_EQ(spinner->getScale(), 0.45f);

    key(loom::KeyCode::Back);  // does nothing here
    EXPECT_FALSE(director()->isEnded());
    stepSeconds(2.5);
    EXPECT_NEAR(spinner->getRotation(), 360.0f * 2.5f, 360.0f / 60.0f * 2.0f);  // a turn a second
    EXPECT_EQ(countLogged("SDK::TEST::initiatePindleGRPSDK()"), 0u);
    EXPECT_EQ(incoming(), nullptr);

    stepSeconds(0.5);
    EXPECT_EQ(countLogged("SDK::TEST::initiatePindleGRPSDK()"), 1u);
    EXPECT_EQ(countLogged("GPS>> moveWithoutLoadComplete"), 1u);
    EXPECT_FALSE(game()->m_serviceNotStarted);
    ASSERT_NE(dynamic_cast<loom::TransitionFade*>(running()), nullptr);
    EXPECT_EQ(incoming(), m_next.get());
    settle();
    EXPECT_EQ(running(), m_next.get());
    // The answer read from the shipped sample moved the scene on too: it was entered once.
    EXPECT_EQ(m_next->entered, 1);
    EXPECT_EQ(m_next->arrived, 1);
    EXPECT_EQ(promo()->getLoadingScene(), nullptr);
    // Its icons were asked for and refused here: nothing left the process.
    EXPECT_EQ(countLogged("response failed"), 5u);
    EXPECT_TRUE(m_transfers->empty());
}

TEST_F(LoadingSceneTest, ASignedInReportTakesItsOwnPath) {
    promo()->CPX_onSignedInResponse();
    openLoading();
    stepSeconds(3.0);
    EXPECT_EQ(countLogged("SDK::TEST::initiatePindleGRPSDK()"), 1u);
    EXPECT_EQ(countLogged("GPS>> onSignedInResponse"), 1u);
    EXPECT_EQ(countLogged("GPS>> moveWithoutLoadComplete"), 0u);
    settle();
    EXPECT_EQ(running(), m_next.get());
}

// The service is started once per process; a loading scene after that must still move on,
// since nothing else ever would (and the back key does nothing there).
TEST_F(LoadingSceneTest, WhenTheServiceStartedBeforeItMovesOnWithoutStartingItAgain) {
    game()->initiatePindleGRPSDK();
    ASSERT_EQ(countLogged("SDK::TEST::initiatePindleGRPSDK()"), 1u);
    openLoading();
    stepSeconds(3.0);
    EXPECT_EQ(countLogged("SDK::TEST::initiatePindleGRPSDK()"), 1u);
    EXPECT_EQ(countLogged("GPS>> moveWithoutLoadComplete"), 0u);
    settle();
    EXPECT_EQ(running(), m_next.get());
    EXPECT_EQ(m_next->entered, 1);
}

TEST_F(LoadingSceneTest, GamesArrivingDuringTheWaitMoveItOnAtOnceAndOnlyOnce) {
    openLoading();
    stepSeconds(2.8);
    promo()->CPX_setGamesItemsOnResponse(CrossPromoList::create());
    step();
    ASSERT_EQ(incoming(), m_next.get());
    stepSeconds(0.3);  // the wait ends inside the fade: the service starts, the scene is not asked again
    EXPECT_EQ(countLogged("SDK::TEST::initiatePindleGRPSDK()"), 1u);
    settle();
    EXPECT_EQ(running(), m_next.get());
    EXPECT_EQ(m_next->entered, 1);
    EXPECT_EQ(m_next->arrived, 1);
}

// The page is made from the loading scene, which is gone by the time play is pressed: the page
// keeps the next scene alive itself.
TEST_F(LoadingSceneTest, WithThePlayGamePromoOnItGoesOnThroughThePlayGamePage) {
    game()->m_showPlayGamePromo = true;
    openLoading();
    NextScene* next = m_next.get();
    m_next = nullptr;  // only the scenes hold it now
    stepSeconds(3.0);
    settle();
    auto* page = layer<PlayGameScene>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getNextScene(), next);
    EXPECT_EQ(promo()->getLoadingScene(), nullptr);
    step(2);
    tap(page->getPlayButton());
    finishTransition();
    EXPECT_EQ(running(), next);
    EXPECT_EQ(next->entered, 1);
}

TEST_F(LoadingSceneTest, TheSplashFollowsTheBrandAndTheOrientation) {
    struct Case {
        int brand;
        int orientation;
        const char* picture;
    };
    for (const Case& c :
         std::vector<Case>{{.brand = 1, .orientation = 2, .picture = "CrossPromoX/splash-pindleapps-landscape.png"},
                           {.brand = 1, .orientation = 1, .picture = "CrossPromoX/splash-pindleapps-portrait.png"},
                           {.brand = 2, .orientation = 2, .picture = "CrossPromoX/splash-quibbet-landscape.png"},
                           {.brand = 3, .orientation = 3, .picture = "CrossPromoX/splash-quibbet-portrait.png"}}) {
        SCOPED_TRACE(c.picture);
        game()->m_publisherBrand = c.brand;
        game()->m_orientation = c.orientation;
        LoadingScene* loading = LoadingScene::create(nullptr);
        ASSERT_NE(loading, nullptr);
        EXPECT_TRUE(drawsFile(loading->getBackground(), loom::FileUtils::getInstance().fullPathForFilename(c.picture)));
    }
}

}  // namespace
