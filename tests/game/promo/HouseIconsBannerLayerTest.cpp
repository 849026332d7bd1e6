/*
 * Tests the strip of game icons as the player meets it: which games it shows, where the icons sit,
 * what a tap opens and which touches it keeps from the scene below. Most cases go through
 * showStrip, which hands a list to the promotion singleton, asks it for the strip and lets the
 * slide finish. Each icon's tag is the index of its record in that list, which ties a button back
 * to its game. Taps are judged by the recorded analytics events and opened links. Loops reset the
 * director after each case, so every case starts with a new scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PromoFixture.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/ParticleSystem.h"
#include "loom/nodes/Scene.h"
#include "loom/platform/Image.h"
#include "promo/HouseIconsBannerLayer.h"
#include "scenes/CharacterSelection.h"

namespace {

using loom::Point;
using promo::test::PromoFixture;

class HouseIconsBannerLayerTest : public PromoFixture {
protected:
    // The strip for `games` on an empty running scene, slid in and settled.
    HouseIconsBannerLayer* showStrip(CrossPromoList* games) {
        const loom::RefPtr<CrossPromoList> kept = games;  // through the first frame
        // The order matters: the list has to be delivered before the strip is asked for, since the
        // strip is built from whatever list the singleton holds at that moment.
        run(loom::Scene::create());
        promo()->CPX_setGamesItemsOnResponse(games);
        auto* strip = dynamic_cast<HouseIconsBannerLayer*>(promo()->CPX_showHouseIconsBannerFromServer());
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // function that returns a value. The null check after it does the guarding, and callers
        // assert on the result again.
        EXPECT_NE(strip, nullptr);
        if (strip != nullptr) {
            running()->addChild(strip, 100);
            // Longer than the slide, so positions and tap targets no longer change when the strip
            // is returned.
            stepSeconds(0.4);
        }
        return strip;
    }
    // Reads the tags from left to right. A gap in the numbers shows which records were passed
    // over.
    static std::vector<int> tagsOf(const HouseIconsBannerLayer* strip) {
        std::vector<int> tags;
        for (loom::MenuItem* item : strip->getItemButtons()) {
            tags.push_back(item->getTag());
        }
        return tags;
    }
};

TEST_F(HouseIconsBannerLayerTest, ItShowsUpToFourGamesNotInstalledInListOrderEachTaggedWithItsRecord) {
    struct Case {
        const char* name;
        int games;
        std::vector<std::string> installed;
        std::vector<int> tags;
    };
    // Tags count from 0 and the package names from 1. With game2 and game4 installed, records 1
    // and 3 drop out, and the four places go to 0, 2, 4 and 5. With three games the fourth place
    // stays empty.
    const std::vector<Case> cases = {
        {.name = "six, none installed", .games = 6, .installed = {}, .tags = {0, 1, 2, 3}},
        {.name = "records 1 and 3 installed",
         .games = 6,
         .installed = {"com.example.game2", "com.example.game4"},
         .tags = {0, 2, 4, 5}},
        {.name = "three", .games = 3, .installed = {}, .tags = {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole set, so packages installed for the previous case do not carry over.
        m_installedHost->installed = {c.installed.begin(), c.installed.end()};
        CrossPromoList* games = deliveredGames(c.games);
        HouseIconsBannerLayer* strip = showStrip(games);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getGameItems(), games);
        EXPECT_FALSE(strip->showsPublisher());
        EXPECT_EQ(tagsOf(strip), c.tags);
        // A black strip across the top tenth of the window.
        EXPECT_EQ(strip->getColor(), loom::Color3B(0, 0, 0));
        EXPECT_EQ(strip->getOpacity(), 255);
        const loom::Rect box = worldBox(strip);
        EXPECT_FLOAT_EQ(box.size.width, 1366.0f);
        EXPECT_FLOAT_EQ(box.size.height, 76.8f);
        EXPECT_FLOAT_EQ(box.getMaxY(), 768.0f);
        for (std::size_t k = 0; k < strip->getItemButtons().count(); ++k) {
            loom::MenuItem* item = strip->getItemButtons().objectAtIndex(k);
            // Goes through the tag, not the place: in the second case, place 1 shows record 2, and
            // its picture is compared with that record's file.
            const CrossPromo* game = games->objectAtIndex(static_cast<std::size_t>(c.tags[k]));
            EXPECT_EQ(item->getAnchorPoint(), Point(0, 0));
            // Places are 0.22 window widths apart, starting at 0.1. The fourth one, k = 3, is at
            // (0.1 + 0.66) * 1366 = 1038.16. The bottom margin is a tenth of the strip, 7.68 of
            // 76.8.
            EXPECT_NEAR(item->getPositionX(), (0.1f + 0.22f * static_cast<float>(k)) * 1366.0f, 1e-3);
            EXPECT_NEAR(item->getPositionY(), 7.68f, 1e-4);
            EXPECT_FLOAT_EQ(item->getScale(), 1.0f);  // the 60-point icons fit as they are
            const auto* image = dynamic_cast<loom::MenuItemSprite*>(item);
            ASSERT_NE(image, nullptr);
            EXPECT_TRUE(drawsFile(dynamic_cast<loom::Sprite*>(image->getNormalImage()), game->getLocalImagePath()));
        }
        director()->reset();
    }
}

TEST_F(HouseIconsBannerLayerTest, TwinklingStarsStartAtItsLeftEnd) {
    HouseIconsBannerLayer* strip = showStrip(deliveredGames(2));
    ASSERT_NE(strip, nullptr);
    loom::ParticleSystem* stars = nullptr;
    for (loom::Node* child : strip->getChildren()) {
        // Keeps the first particle system found and ignores later ones; the other children fail
        // the cast and leave the pointer null.
        stars = stars ? stars : dynamic_cast<loom::ParticleSystem*>(child);
    }
    ASSERT_NE(stars, nullptr);
    // That is (68.3, 38.4): half way up the strip and left of the first icon, which begins at
    // 136.6.
    EXPECT_EQ(stars->getPosition(), Point(0.05f * 1366.0f, 0.5f * 76.8f));
    EXPECT_TRUE(stars->isAutoRemoveOnFinish());
    ASSERT_NE(stars->getTexture(), nullptr);
    EXPECT_EQ(stars->getTexture()->getSourcePath(), loom::FileUtils::getInstance().fullPathForFilename("CrossPromoX/star.png"));
    EXPECT_GT(stars->getParticleCount(), 0u);
}

TEST_F(HouseIconsBannerLayerTest, WithNoGameLeftThePublishersPictureOpensItsStorePage) {
    struct Case {
        int brand;
        int orientation;
        const char* picture;
        const char* publisher;
    };
    // Orientation 2 selects the landscape picture and 1 the portrait one. The last case uses 3 for
    // both settings and expects the same result as brand 1 in landscape, so values outside the
    // known ones still get a picture.
    const std::vector<Case> cases = {
        {.brand = 1,
         .orientation = 2,
         .picture = "CrossPromoX/cpx_banner_pindleapps_landscape.png",
         .publisher = "Pindle Apps"},
        {.brand = 1,
         .orientation = 1,
         .picture = "CrossPromoX/cpx_banner_pindleapps_portrait.png",
         .publisher = "Pindle Apps"},
        {.brand = 2,
         .orientation = 2,
         .picture = "CrossPromoX/cpx_banner_quibbet_landscape.png",
         .publisher = "Quibbet Games"},
        {.brand = 2,
         .orientation = 1,
         .picture = "CrossPromoX/cpx_banner_quibbet_portrait.png",
         .publisher = "Quibbet Games"},
        {.brand = 3,
         .orientation = 3,
         .picture = "CrossPromoX/cpx_banner_pindleapps_landscape.png",
         .publisher = "Pindle Apps"},
    };
    // Covers all three games delivered below, so no icon is left and the strip has to fall back to
    // the publisher.
    install({"com.example.game1", "com.example.game2", "com.example.game3"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        game()->m_publisherBrand = c.brand;
        game()->m_orientation = c.orientation;
        // The host keeps its calls from one case to the next; without this the expected single
        // event and single link would pile up.
        m_host->clearCalls();
        HouseIconsBannerLayer* strip = showStrip(deliveredGames(3));
        ASSERT_NE(strip, nullptr);
        ASSERT_TRUE(strip->showsPublisher());
        ASSERT_EQ(strip->getItemButtons().count(), 1u);
        loom::MenuItem* picture = strip->getItemButtons().objectAtIndex(0);
        EXPECT_EQ(picture->getAnchorPoint(), Point(0, 0));
        EXPECT_EQ(picture->getPosition(), Point(0, 0));
        // Ties the picture found in the scene to the only button, so the tap below is certain to
        // land on that button's image.
        ASSERT_EQ(findPicture(c.picture), dynamic_cast<loom::MenuItemSprite*>(picture)->getNormalImage());
        tap(findPicture(c.picture));
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ(analyticsEvents(), (std::vector<std::vector<std::string>>{
                                         {"CrossPromoX", "Banner>MarketPubURL", c.publisher}}));
        EXPECT_EQ(openedUrls(), std::vector<std::string>{std::string("market://search?q=pub:") + c.publisher});
        director()->reset();
    }
    // An empty list from the service leaves nothing to show but the publisher.
    game()->m_publisherBrand = 1;
    game()->m_orientation = 2;
    HouseIconsBannerLayer* empty = showStrip(CrossPromoList::create());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->showsPublisher());
}

// A link opens only when it is the store's details address followed by a plain package name. The
// refused cases vary one thing each: an empty link, another scheme, an extra parameter, a missing
// name and a name with path characters.
TEST_F(HouseIconsBannerLayerTest, ATapOnAnIconOpensThatGamesStorePageOnlyWhenItsLinkIsOne) {
    struct Case {
        const char* link;
        bool opens;
    };
    const std::vector<Case> cases = {
        {.link = "market://details?id=com.example.game3", .opens = true},
        {.link = "", .opens = false},
        {.link = "https://example.invalid/game", .opens = false},
        {.link = "market://details?id=com.example.game3&referrer=x", .opens = false},
        {.link = "market://details?id=", .opens = false},
        {.link = "market://details?id=../x", .opens = false},
        {.link = "intent://details?id=com.example.game3", .opens = false},
    };
    // Leaves records 0 and 2, so button and record numbers differ. Using the button's place as the
    // index would open the valid link of record 1 and fail the refused cases.
    install({"com.example.game2"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        CrossPromoList* games = deliveredGames(3);
        // Changed before the strip is made, so the strip is built from the record with this link.
        games->objectAtIndex(2)->setMarketUrl(c.link);
        HouseIconsBannerLayer* strip = showStrip(games);
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(tagsOf(strip), (std::vector<int>{0, 2}));
        m_host->clearCalls();
        tap(strip->getItemButtons().objectAtIndex(1));  // the second icon shows the third game
        if (c.opens) {
            EXPECT_EQ(analyticsEvents(), (std::vector<std::vector<std::string>>{
                                             {"CrossPromoX", "Banner>MarketAppURL", "com.example.game3"}}));
            EXPECT_EQ(openedUrls(), std::vector<std::string>{c.link});
        } else {
            // A refused link leaves no trace in the analytics either: the event is sent only for a
            // tap that opens the store.
            EXPECT_TRUE(analyticsEvents().empty());
            EXPECT_TRUE(openedUrls().empty());
        }
        director()->reset();
    }
}

TEST_F(HouseIconsBannerLayerTest, IconsTallerThanTheStripAreShownSmaller) {
    CrossPromoList* games = deliveredGames(2);
    // The service's second icon is a 512-pixel store picture.
    const std::string big = loom::FileUtils::getInstance().getWritablePath() + "Big.png";
    // Four bytes for each pixel, 512 * 512 * 4 = 1048576 in all. The content does not matter here,
    // only the size of the picture.
    std::vector<std::uint8_t> rgba(512 * 512 * 4, 200);
    loom::Image image;
    ASSERT_TRUE(image.initWithRawRGBA(512, 512, rgba));
    ASSERT_TRUE(image.saveToPNG(big, false));
    games->objectAtIndex(1)->setLocalImagePath(big);
    HouseIconsBannerLayer* strip = showStrip(games);
    ASSERT_NE(strip, nullptr);
    const loom::Rect stripBox = worldBox(strip);
    for (loom::MenuItem* item : strip->getItemButtons()) {
        const loom::Rect box = worldBox(item);
        EXPECT_GE(box.getMinY(), stripBox.getMinY());
        EXPECT_LE(box.getMaxY(), stripBox.getMaxY());
    }
    // The first icon, 60 points high, stays under the limit of 0.8 * 76.8 = 61.44 and keeps its
    // size. The large one is reduced to 61.44 and reaches from 7.68 to 69.12, inside the strip.
    EXPECT_FLOAT_EQ(strip->getItemButtons().objectAtIndex(0)->getScale(), 1.0f);
    EXPECT_NEAR(worldBox(strip->getItemButtons().objectAtIndex(1)).size.height, 0.8f * 76.8f, 1e-3);
}

// A button of the scene under the strip: the strip is opaque to touches while it shows.
TEST_F(HouseIconsBannerLayerTest, TouchesOnTheStripDoNotReachTheSceneBeneathWhileItShows) {
    int pressed = 0;
    HouseIconsBannerLayer* strip = showStrip(deliveredGames(1));
    ASSERT_NE(strip, nullptr);
    loom::MenuItem* button = loom::MenuItem::create([&pressed](loom::Ref*) { ++pressed; });
    button->setContentSize(loom::Size(300, 300));
    // The button spans 550 to 850 in height, while the strip covers 691.2 to 768. A tap at 740 is
    // over both, and one at 650 is over the button alone.
    button->setPosition(683, 700);  // reaches up under the strip
    loom::Menu* menu = loom::Menu::create({button});
    menu->setPosition(0, 0);
    // Added after the strip but with the default order, so it still lies below the strip's 100.
    // Being added later must not let it take the touches first.
    running()->addChild(menu);

    tapAt(Point(683, 740));  // on the black strip, between icons
    EXPECT_EQ(pressed, 0);
    tapAt(Point(683, 650));  // below it
    EXPECT_EQ(pressed, 1);
    promo()->CPX_hideHouseIconsBanner();  // not a game scene: the strip stays
    game()->m_inGameScene = true;
    promo()->CPX_hideHouseIconsBanner();
    ASSERT_FALSE(strip->isVisible());
    // The same point as the first tap. Once the strip is hidden it no longer holds back touches,
    // so the count goes from 1 to 2.
    tapAt(Point(683, 740));
    EXPECT_EQ(pressed, 2);
    tap(strip->getItemButtons().objectAtIndex(0));  // hidden icons open nothing
    EXPECT_TRUE(openedUrls().empty());
}

// The scene base puts the game's own strip over every game scene while the house banner is on.
TEST_F(HouseIconsBannerLayerTest, GameScenesGetTheGamesOwnStripWhileTheHouseBannerIsOn) {
    PindleAdServiceX* ads = PindleAdServiceX::sharedPindleAdServiceX();
    // With this entry as the only network, PAS_InitBanner turns on the house banner. The assertion
    // below makes sure of that before the scene is made, because the scene adds the strip only
    // while the banner is on.
    ads->m_bannerNetworks = {-1};
    ads->PAS_InitBanner();
    ASSERT_TRUE(game()->m_houseAdBannerShown);
    run(CharacterSelection::scene());
    // The test does not ask for this strip itself; the scene made it while starting, and the
    // singleton remembers it.
    auto* strip = dynamic_cast<HouseIconsBannerLayer*>(promo()->getHouseIconsBanner());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getParent(), layer<loom::Node>());
    // Before any answer the built-in games show.
    EXPECT_EQ(tagsOf(strip), (std::vector<int>{0, 1, 2, 3}));
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(worldBox(strip).getMaxY(), 768.0f);
    // Third button, record 2: none of the built-in games counts as installed here, so button and
    // record numbers agree.
    tap(strip->getItemButtons().objectAtIndex(2));
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"market://details?id=com.quibbet.puddlepets"});
}

}  // namespace
