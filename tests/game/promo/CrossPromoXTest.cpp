/*
 * Tests the promotion singleton: which list of games it uses, how it makes and hides the icon
 * strip, and when it moves the loading scene on. SetUp replaces the real scene makers with lambdas
 * that note what they were given and return plain nodes, so the choices can be read from the
 * fixture's members. A delivered list goes in through CPX_setGamesItemsOnResponse and is used only
 * if its icon files exist; otherwise the ten built-in games stand in. The same answer also moves
 * on a loading scene that has not been released.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "loom/nodes/Layer.h"
#include "promo/CrossPromoX.h"
#include "support/SceneFixture.h"

namespace {

using loom::Point;
namespace fs = std::filesystem;

// Stands in for the loading scene and counts how often it is told to go on, so a missing call and
// a repeated one can be told apart.
struct FakeLoading : LoadingSceneHandoff {
    int moves = 0;
    void moveToNextScene() override { ++moves; }
};

class CrossPromoXTest : public game::test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Three makers in a fixed order: the strip, the loading scene, the play-game scene. They
        // capture the fixture and write to its members, so they are valid only while it lives.
        promo()->setSceneMakers({[this](CrossPromoList* games) {
                                     m_stripGames = games;
                                     // A tenth of the window height: 0.1 * 768 = 76.8, the figure
                                     // behind the start and end positions in the slide test.
                                     const loom::Size win = director()->getWinSize();
                                     return loom::LayerColor::create(loom::Color4B(0, 0, 0, 255), win.width,
                                                                     0.1f * win.height);
                                 },
                                 [this](loom::Scene* next) {
                                     m_loadingNext = next;
                                     // Returns two things: the scene to show, and the handoff that
                                     // is told to move on. getLoadingScene later gives back the
                                     // handoff, not the scene.
                                     return LoadingSceneMade{m_loadingScene, &m_loading};
                                 },
                                 [this](loom::Scene* next, CrossPromoList* games) {
                                     m_playNext = next;
                                     m_playGames = games;
                                     return m_playScene;
                                 }});
    }
    static CrossPromoX* promo() { return CrossPromoX::sharedCrossPromoX(); }

    // A delivered game whose icon, when `withIcon`, is on the device as the service stores it.
    CrossPromo* delivered(const std::string& name, bool withIcon) {
        const std::string icon = loom::FileUtils::getInstance().getWritablePath() + name + ".png";
        // Without the copy the record still carries the path, but no file is there. That is the
        // state the service leaves when an icon has not arrived.
        if (withIcon) {
            fs::copy_file(loom::FileUtils::getInstance().fullPathForFilename("CrossPromoX/Icon-BB.png"), icon,
                          fs::copy_options::overwrite_existing);
        }
        return CrossPromo::create(1, name, "http://icons.invalid/" + name, icon, "market://details?id=com.x." + name,
                                  "key", "com.x." + name);
    }
    CrossPromoList* deliveredList(const std::vector<std::pair<std::string, bool>>& games) {
        CrossPromoList* list = CrossPromoList::create();
        for (const auto& [name, withIcon] : games) {
            list->addObject(delivered(name, withIcon));
        }
        return list;
    }
    // Tells the built-in list by its length and by the shipped picture of its first game. The
    // first test of the pointer gives false when no strip has been made yet.
    bool stripShowsBuiltInList() const {
        return m_stripGames && m_stripGames->count() == 10 &&
               m_stripGames->objectAtIndex(0)->getLocalImagePath() == "CrossPromoX/Icon-BB.png";
    }

    // These hold a reference, so a list can still be inspected after the singleton has dropped it
    // for another.
    loom::RefPtr<CrossPromoList> m_stripGames;
    loom::RefPtr<CrossPromoList> m_playGames;
    loom::Scene* m_loadingNext = nullptr;
    loom::Scene* m_playNext = nullptr;
    // Created with the fixture object, before SetUp runs, and handed out again each time a maker
    // is called.
    loom::RefPtr<loom::Scene> m_loadingScene = loom::Scene::create();
    loom::RefPtr<loom::Scene> m_playScene = loom::Scene::create();
    FakeLoading m_loading;
};

TEST_F(CrossPromoXTest, TheBuiltInListHasTheTenShippedGamesInPriorityOrder) {
    CrossPromoList* games = CrossPromoX::getGameItemsFromLocal();
    ASSERT_EQ(games->count(), 10u);
    // The first list is still in use below, so the two addresses can only be equal if the same
    // object was returned twice.
    EXPECT_NE(CrossPromoX::getGameItemsFromLocal(), games);  // made anew each time
    const CrossPromo* self = games->objectAtIndex(1);
    EXPECT_EQ(self->getName(), "Mendora");
    EXPECT_EQ(self->getImageUrl(), "CrossPromoX/Icon-MD.png");
    EXPECT_EQ(self->getLocalImagePath(), "CrossPromoX/Icon-MD.png");
    EXPECT_EQ(self->getMarketUrl(), "market://details?id=com.pindleapps.mendora");
    EXPECT_EQ(self->getPackageName(), "com.pindleapps.mendora");
    const std::regex package("com\\.(pindleapps|quibbet)\\.[a-z]+");
    for (std::size_t i = 0; i < games->count(); ++i) {
        const CrossPromo* game = games->objectAtIndex(i);
        SCOPED_TRACE(game->getName());
        // Priorities count from 1 without gaps: index 0 has priority 1 and index 9 has priority
        // 10.
        EXPECT_EQ(game->getPriority(), static_cast<int>(i) + 1);
        EXPECT_TRUE(game->getGameImplementationKey().empty());
        EXPECT_TRUE(std::regex_match(game->getPackageName(), package));
        EXPECT_TRUE(std::regex_match(game->getLocalImagePath(), std::regex("CrossPromoX/Icon-[A-Z]{2,3}\\.png")));
        EXPECT_NE(loom::Sprite::create(game->getLocalImagePath()), nullptr);  // shipped with the app
        // Indexes, not priorities: 0, 1, 4, 8 and 9 are the games with priorities 1, 2, 5, 9 and
        // 10. A game added or moved in the list means changing this line too.
        const bool makersBrand = i == 0 || i == 1 || i == 4 || i == 8 || i == 9;
        // rfind with start position 0 can match only at the very beginning, so a result of 0 means
        // that the name starts with the prefix.
        EXPECT_EQ(game->getPackageName().rfind(makersBrand ? "com.pindleapps." : "com.quibbet.", 0), 0u);
    }
}

TEST_F(CrossPromoXTest, TheDeliveredListIsUsedOnlyWhenEveryIconIsOnTheDevice) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, bool>> games;  // name, icon on the device
        bool delivered;
    };
    // Each case uses game names of its own. An icon copied for an earlier case stays in the
    // writable directory, and a reused name would make a missing icon look present.
    const std::vector<Case> cases = {
        {.name = "every icon there", .games = {{"alpha", true}, {"beta", true}}, .delivered = true},
        {.name = "the first icon missing",
         .games = {{"gamma", false}, {"delta", true}, {"epsilon", true}},
         .delivered = false},
        {.name = "a later icon missing", .games = {{"zeta", true}, {"eta", false}}, .delivered = false},
        {.name = "an empty list", .games = {}, .delivered = true},
    };
    EXPECT_EQ(promo()->getGameItemsFromServer(), nullptr);  // before any answer
    promo()->CPX_showHouseIconsBannerFromServer();
    EXPECT_TRUE(stripShowsBuiltInList());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrossPromoList* list = deliveredList(c.games);
        promo()->CPX_setGamesItemsOnResponse(list);
        // A refused list also clears the one accepted before: the first case is accepted, and
        // after the second the getter must return null, not the first list. An empty list has no
        // icon that could be missing, so it is accepted.
        EXPECT_EQ(promo()->getGameItemsFromServer(), c.delivered ? list : nullptr);
        promo()->CPX_showHouseIconsBannerFromServer();
        if (c.delivered) {
            EXPECT_EQ(m_stripGames.get(), list);
        } else {
            EXPECT_TRUE(stripShowsBuiltInList());
        }
        EXPECT_EQ(promo()->CPX_showPlayGameSceneFromServer(running()), m_playScene.get());
        EXPECT_EQ(m_playNext, running());
        // The play-game scene follows the same choice as the strip. The accepted empty list gives
        // 0 games here, not the ten built-in ones.
        EXPECT_EQ(m_playGames->count(), c.delivered ? c.games.size() : 10u);
    }
    EXPECT_TRUE(m_boxes.empty());  // a missing icon is expected, not an error to show
}

TEST_F(CrossPromoXTest, TheStripSlidesInToTheEdgeItsPositionNames) {
    struct Case {
        int position;
        float startY;
        float endY;  // the strip is 76.8 high in a 768-high window
    };
    // Position 1 starts just above the window and ends at 768 - 76.8 = 691.2. Position 2 starts
    // one strip height below the window and ends at 0, and position 0 behaves like 2.
    for (const Case& c : std::vector<Case>{{.position = 1, .startY = 768.0f, .endY = 691.2f},
                                           {.position = 2, .startY = -76.8f, .endY = 0.0f},
                                           {.position = 0, .startY = -76.8f, .endY = 0.0f}}) {
        SCOPED_TRACE(c.position);
        run(loom::Scene::create());
        game()->m_houseIconsBannerPosition = c.position;
        loom::Layer* strip = promo()->CPX_showHouseIconsBanner();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(promo()->getHouseIconsBanner(), strip);
        EXPECT_FLOAT_EQ(strip->getPositionY(), c.startY);
        running()->addChild(strip, 100);
        stepSeconds(0.25);
        // Still on its way at 0.25 seconds and in place by 0.35, which brackets the length of the
        // slide without fixing it exactly.
        EXPECT_NE(strip->getPositionY(), c.endY);
        stepSeconds(0.1);
        EXPECT_FLOAT_EQ(strip->getPositionY(), c.endY);
        EXPECT_FLOAT_EQ(strip->getPositionX(), 0.0f);
        const loom::Rect box = worldBox(strip);
        EXPECT_NEAR(c.position == 1 ? box.getMaxY() : box.getMinY(), c.position == 1 ? 768.0f : 0.0f, 1e-3);
    }
}

TEST_F(CrossPromoXTest, HidingSetsTheLastStripInvisibleOnlyInAGameScene) {
    promo()->CPX_hideHouseIconsBanner();  // no strip yet: nothing to do
    run(loom::Scene::create());
    // Two strips are made so that the test can show that only the most recent one is remembered
    // and hidden.
    loom::RefPtr<loom::Layer> earlier = promo()->CPX_showHouseIconsBanner();
    loom::RefPtr<loom::Layer> last = promo()->CPX_showHouseIconsBanner();
    running()->addChild(earlier.get());
    running()->addChild(last.get());

    game()->m_inGameScene = false;
    promo()->CPX_hideHouseIconsBanner();
    EXPECT_TRUE(last->isVisible());

    game()->m_inGameScene = true;
    promo()->CPX_hideHouseIconsBanner();
    EXPECT_FALSE(last->isVisible());
    EXPECT_TRUE(earlier->isVisible());
    EXPECT_EQ(last->getParent(), running());  // hidden, not removed

    // The strip's scene is gone: hiding again is still safe.
    director()->replaceScene(loom::Scene::create());
    step(2);
    promo()->CPX_hideHouseIconsBanner();
}

TEST_F(CrossPromoXTest, TheLoadingSceneMovesOnWhenTheGamesArriveWhileItExists) {
    loom::Scene* next = loom::Scene::create();
    EXPECT_EQ(promo()->CPX_showLoadingScene(next), m_loadingScene.get());
    EXPECT_EQ(m_loadingNext, next);
    EXPECT_EQ(promo()->getLoadingScene(), &m_loading);
    // Even an empty list counts as an answer, so the loading scene moves on.
    promo()->CPX_setGamesItemsOnResponse(CrossPromoList::create());
    EXPECT_EQ(m_loading.moves, 1);
    promo()->CPX_releaseLoading();
    // After the release an answer must no longer reach the handoff, so the count stays at 1.
    promo()->CPX_setGamesItemsOnResponse(CrossPromoList::create());
    EXPECT_EQ(m_loading.moves, 1);
}

TEST_F(CrossPromoXTest, TheSignInFlagStaysOnceSet) {
    EXPECT_FALSE(promo()->isSignedInResponded());
    promo()->CPX_onSignedInResponse();
    promo()->CPX_onSignedInResponse();
    EXPECT_TRUE(promo()->isSignedInResponded());
}

TEST_F(CrossPromoXTest, WithoutThePromotionScenesNothingIsMade) {
    // With no makers set, each call has to return null and leave nothing behind for the getters to
    // report.
    promo()->setSceneMakers({});
    EXPECT_EQ(promo()->CPX_showHouseIconsBanner(), nullptr);
    EXPECT_EQ(promo()->CPX_showLoadingScene(nullptr), nullptr);
    EXPECT_EQ(promo()->CPX_showPlayGameScene(nullptr), nullptr);
    EXPECT_EQ(promo()->getHouseIconsBanner(), nullptr);
    EXPECT_EQ(promo()->getLoadingScene(), nullptr);
}

}  // namespace
