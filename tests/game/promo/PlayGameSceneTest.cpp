/*
 * Opens the play-game page inside a running director and checks it from outside: where its nodes
 * sit, which games its row offers, and what taps, drags and the back key lead to. The tests hand
 * it lists from the fixture and name the installed packages before the page is made, since the row
 * leaves those games out. Results are read from the node tree, the director's running and incoming
 * scenes, and the record of host calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PromoFixture.h"
#include "loom/nodes/Label.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/ScrollView.h"
#include "promo/PlayGameScene.h"

namespace {

using loom::Point;
using loom::Size;
using promo::test::PromoFixture;

class PlayGameSceneTest : public PromoFixture {
protected:
    PlayGameScene* openPage(CrossPromoList* games) {
        // Held by the fixture as well as handed to the page, so the pointer can still be compared
        // after the transition; each further call replaces it.
        m_next = loom::Scene::create();
        run(PlayGameScene::scene(m_next.get(), games));
        return layer<PlayGameScene>();
    }
    // The tags in row order. A tag is the game's index in the list the page was given, not its
    // place in the row, so gaps show which games were left out.
    static std::vector<int> tagsOf(const PlayGameScene* page) {
        std::vector<int> tags;
        for (loom::MenuItem* item : page->getItemButtons()) {
            tags.push_back(item->getTag());
        }
        return tags;
    }
    loom::RefPtr<loom::Scene> m_next;
};

TEST_F(PlayGameSceneTest, ThePageShowsThisGameAndARowOfTheGamesNotInstalled) {
    install({"com.example.game2"});
    CrossPromoList* games = deliveredGames(4);
    PlayGameScene* page = openPage(games);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(runningName(), "PlayGameScene");
    EXPECT_FALSE(game()->m_inGameScene);
    EXPECT_EQ(screens(), std::vector<std::string>{"CrossPromoX Scene"});
    const float W = 1366.0f, H = 768.0f;

    loom::LayerColor* title = page->getTitlePanel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getParent(), page->getBackground());
    EXPECT_EQ(title->getOpacity(), 0);
    EXPECT_EQ(title->getPosition(), Point(0.2f * W, 0.535f * H));
    EXPECT_EQ(title->getContentSize(), Size(0.6f * W, 0.2f * H));
    // Children of the title panel are placed in fractions of the panel, not of the window: w is
    // 819.6 and h is 153.6, which puts the icon at (163.92, 76.8).
    const float w = 0.6f * W, h = 0.2f * H;
    loom::Sprite* icon = findPicture("Icon-144.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getParent(), title);
    EXPECT_EQ(icon->getPosition(), Point(0.2f * w, 0.5f * h));
    loom::Label* name = nullptr;
    // Keeps the first label among the direct children; the cast gives null for other kinds of
    // node, so the search goes on past them.
    for (loom::Node* child : title->getChildren()) {
        name = name ? name : dynamic_cast<loom::Label*>(child);
    }
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Mendora");
    EXPECT_EQ(name->getFontName(), "Images/CrossPromoX/Vani.ttf");
    EXPECT_FLOAT_EQ(name->getFontSize(), 28.0f);
    EXPECT_EQ(name->getColor(), loom::Color3B(0, 0, 0));
    EXPECT_EQ(name->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(name->getPosition(), Point(0.425f * w, 0.185f * h));
    EXPECT_EQ(name->getDimensions(), Size(0.5f * w, 0.7f * h));
    ASSERT_NE(page->getPlayButton(), nullptr);
    EXPECT_EQ(findPicture("CrossPromoX/cpx_scene_play_button.png"), page->getPlayButton()->getNormalImage());
    EXPECT_EQ(page->getPlayButton()->getPosition(), Point(0.68f * w, 0.25f * h));

    loom::LayerColor* row = page->getGamesPanel();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getParent(), page->getBackground());
    EXPECT_EQ(row->getPosition(), Point(0.2f * W, 0.225f * H));
    loom::ScrollView* scroll = page->getScrollView();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getViewSize(), Size(0.6f * W, 0.18f * H));
    EXPECT_EQ(scroll->getDirection(), loom::ScrollViewDirection::Horizontal);
    // Packages count from 1 and tags from 0: the installed game2 is index 1, the one missing here.
    EXPECT_EQ(tagsOf(page), (std::vector<int>{0, 2, 3}));
    // Three icons of 60: the content is as wide as five steps, as tall as the rule makes it.
    EXPECT_EQ(scroll->getContentSize(), Size(1.4f * 60.0f * 5.0f, 60.0f * 0.2f * H));
    for (std::size_t k = 0; k < page->getItemButtons().count(); ++k) {
        loom::MenuItem* item = page->getItemButtons().objectAtIndex(k);
        EXPECT_TRUE(item->isDescendantOf(scroll));
        EXPECT_EQ(item->getAnchorPoint(), Point(0, 0));
        // Places follow k, so a left-out game leaves no hole: steps of 84 from 68.3 give 68.3,
        // 152.3 and 236.3.
        EXPECT_NEAR(item->getPositionX(), 0.05f * W + 1.4f * 60.0f * static_cast<float>(k), 1e-3);
        EXPECT_NEAR(item->getPositionY(), 0.35f * 0.18f * H, 1e-3);
        loom::Label* label = nullptr;  // its name, beside its pictures
        for (loom::Node* child : item->getChildren()) {
            label = label ? label : dynamic_cast<loom::Label*>(child);
        }
        ASSERT_NE(label, nullptr);
        // Looked up by tag because k would name the wrong game: the second icon has tag 2 and must
        // read "Game3".
        EXPECT_EQ(label->getString(), games->objectAtIndex(static_cast<std::size_t>(item->getTag()))->getName());
        EXPECT_EQ(label->getFontName(), "Arial");
        EXPECT_FLOAT_EQ(label->getFontSize(), 15.0f);
        EXPECT_EQ(label->getDimensions(), Size(60.0f, 120.0f));
        EXPECT_EQ(label->getVerticalAlignment(), loom::TextVAlignment::Top);
        EXPECT_EQ(label->getPosition(), Point(0, -2.05f * 60.0f));
    }
}

TEST_F(PlayGameSceneTest, TheBackgroundFollowsTheBrandAndTheOrientation) {
    struct Case {
        int brand;
        int orientation;
        const char* picture;
    };
    // Brand and orientation are set before each create, as the picture is checked right after it
    // with no frame run. Orientations 0 and 1 both give the portrait picture, and the page can be
    // made with neither a next scene nor games.
    for (const Case& c :
         std::vector<Case>{{.brand = 1, .orientation = 2, .picture = "CrossPromoX/cpx_scene_pindle_landscape.png"},
                           {.brand = 2, .orientation = 1, .picture = "CrossPromoX/cpx_scene_quibbet_portrait.png"},
                           {.brand = 2, .orientation = 2, .picture = "CrossPromoX/cpx_scene_quibbet_landscape.png"},
                           {.brand = 1, .orientation = 0, .picture = "CrossPromoX/cpx_scene_pindle_portrait.png"}}) {
        SCOPED_TRACE(c.picture);
        game()->m_publisherBrand = c.brand;
        game()->m_orientation = c.orientation;
        PlayGameScene* page = PlayGameScene::create(nullptr, nullptr);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(drawsFile(page->getBackground(), loom::FileUtils::getInstance().fullPathForFilename(c.picture)));
    }
}

TEST_F(PlayGameSceneTest, AnyNumberOfGamesScrollsAndNoneLeftShowsNoRow) {
    install({"com.example.game1", "com.example.game2", "com.example.game3"});
    PlayGameScene* none = openPage(deliveredGames(3));
    ASSERT_NE(none, nullptr);
    // With every game installed the panel is not made at all, rather than left empty.
    EXPECT_EQ(none->getGamesPanel(), nullptr);
    EXPECT_EQ(none->getItemButtons().count(), 0u);
    director()->reset();

    PlayGameScene* many = openPage(deliveredGames(8));
    ASSERT_NE(many, nullptr);
    // The three packages are still installed, so 8 - 3 = 5 games remain, starting at index 3.
    EXPECT_EQ(tagsOf(many), (std::vector<int>{3, 4, 5, 6, 7}));
    director()->reset();
    // install() only adds to the set, so it is emptied directly to get all twelve games.
    m_installedHost->installed.clear();
    many = openPage(deliveredGames(12));
    ASSERT_EQ(many->getItemButtons().count(), 12u);
    loom::ScrollView* scroll = many->getScrollView();
    // Twelve steps of 84 make 1008, against a view 819.6 wide; the 188.4 left over is what the
    // drag below can scroll through.
    EXPECT_FLOAT_EQ(scroll->getContentSize().width, 1.4f * 60.0f * 12.0f);
    // A drag along the row moves it and opens no game.
    const loom::Point start = worldCentre(scroll);
    drag(start, start + loom::Point(-200, 0));
    EXPECT_LT(scroll->getContentOffset().x, -100.0f);
    EXPECT_TRUE(openedUrls().empty());
}

TEST_F(PlayGameSceneTest, ATapOnAGameOpensItsStorePageAndPlayGoesOnOnce) {
    PlayGameScene* page = openPage(deliveredGames(3));
    ASSERT_NE(page, nullptr);
    // Changed after the page was built, so the tap has to go by the link the item holds at that
    // moment.
    page->getGameItems()->objectAtIndex(0)->setMarketUrl("");  // no link: nothing happens
    m_host->clearCalls();
    tap(page->getItemButtons().objectAtIndex(0));
    EXPECT_TRUE(openedUrls().empty());
    tap(page->getItemButtons().objectAtIndex(1));
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"market://details?id=com.example.game2"});
    // The whole list is compared, so this also shows that the tap without a link reported nothing.
    EXPECT_EQ(analyticsEvents(),
              (std::vector<std::vector<std::string>>{{"CrossPromoX", "Scene>MarketAppURL", "com.example.game2"}}));

    key(loom::KeyCode::Back);
    EXPECT_FALSE(director()->isEnded());
    EXPECT_EQ(running(), page->getParent());
    m_host->clearCalls();
    // Called directly, twice with no frame between, so the second call meets a transition already
    // under way. It must add no second event, and a null sender has to be accepted.
    page->moveToNextScene(nullptr);
    page->moveToNextScene(nullptr);  // a second press during the fade
    EXPECT_EQ(analyticsEvents(), (std::vector<std::vector<std::string>>{{"CrossPromoX", "Scene>PlayNow", "Clicked"}}));
    finishTransition();
    EXPECT_EQ(running(), m_next.get());
}

TEST_F(PlayGameSceneTest, WithoutANextScenePlayDoesNothing) {
    run(PlayGameScene::scene(nullptr, deliveredGames(1)));
    auto* page = layer<PlayGameScene>();
    ASSERT_NE(page, nullptr);
    m_host->clearCalls();
    tap(page->getPlayButton());
    // No event either: without a next scene the press must stop before it is reported, not merely
    // before the transition.
    EXPECT_TRUE(analyticsEvents().empty());
    EXPECT_EQ(incoming(), nullptr);
}

}  // namespace
