// The dress-up as a child plays it: the child in the home-made garments, the five categories and
// their grids, garments put on and replaced, stickers placed and dragged, every choice in the
// player's record, the ways on and back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "loom/nodes/ParticleSystem.h"
#include "loom/platform/Texture2D.h"
#include "stages/SewingTrouser.h"
#include "DressupFixture.h"

namespace {

using loom::Point;
using namespace game::test;
using Tab = DressupScene::Tab;

// Paths as the game asks for them. A texture's key is the resolved path, so a comparison with
// picture() needs full() around these first.
constexpr const char* kHomeShirt = "Images/ShirtCutting/shirt/white.png";
constexpr const char* kHomeTrousers = "Images/Pants/2-Cutting/Pants/white.png";

// The helpers read places as fractions of the body picture and pictures by their texture key, so
// one set of expected numbers can serve children whose body pictures differ in size.
class DressupSceneTest : public DressupFixture {
protected:
    // The node must be a direct child of the body, because its position is divided by the body's
    // content size as it stands. The tolerance is a fraction too: on a body 500 points wide, 1e-4
    // is 0.05 of a point. The null check leaves only this helper, and the calling test runs on.
    static void expectAt(const loom::Node* node, const DressupScene* scene, const Point& fraction) {
        ASSERT_NE(node, nullptr);
        const Point got = fractionOfBody(scene, node->getPosition());
        EXPECT_NEAR(got.x, fraction.x, 1e-4) << "x";
        EXPECT_NEAR(got.y, fraction.y, 1e-4) << "y";
    }
    // Looks at direct children only. The z-order tells the sparkles of a change (50 in these
    // tests) from any other particle system on the same node.
    static int emittersOn(const loom::Node* node, int z) {
        int n = 0;
        for (const loom::Node* child : node->getChildren()) {
            n += dynamic_cast<const loom::ParticleSystem*>(child) != nullptr && child->getZOrder() == z;
        }
        return n;
    }
    // A null sprite or one without a texture gives an empty string, so a missing garment fails the
    // comparison with its path instead of crashing the test.
    static std::string picture(const loom::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : std::string();
    }
    static std::string full(const std::string& path) { return loom::FileUtils::getInstance().fullPathForFilename(path); }
    // Counts the matches under the body and not in the whole scene, so a grid thumbnail outside
    // the body cannot be taken for a worn garment.
    std::size_t onBodyCount(const DressupScene* scene, const std::string& path) const {
        return allPictures(scene->getCharacterSprite(), path).size();
    }
};

// What differs from child to child. The two x values are fractions of the body's width: one for
// the home-made shirt, one for a shirt picked from the grid.
struct CharacterCase {
    int character;
    const char* body;
    const char* eyes;
    float homeShirtX;
    float gridShirtX;
};

// The two x values vary independently: child 3 has the home-made shirt at 0.508 but a grid shirt
// at 0.5, while child 1 has both off the middle.
const CharacterCase kCharacters[] = {
    {1, "Images/15_DressupScene/Characters/boy_black.png", "Images/15_DressupScene/Characters/boy_black_eyes.png",
     0.508f, 0.505f},
    {2, "Images/15_DressupScene/Characters/girl.png", "Images/15_DressupScene/Characters/girl_eyes.png", 0.5f, 0.5f},
    {3, "Images/15_DressupScene/Characters/boy.png", "Images/15_DressupScene/Characters/boy_eyes.png", 0.508f, 0.5f},
};

// The cloth and the trouser colour go into the player's record before the scene opens, since the
// scene dresses the child from that record while it is being set up.
TEST_F(DressupSceneTest, EachChildStandsInTheHomeMadeGarmentsInTheirCloths) {
    Clothe* cloth = item<Clothe>(game()->m_clothes, 2);
    for (const CharacterCase& c : kCharacters) {
        SCOPED_TRACE(c.character);
        // Each round starts without the scene of the round before, and with the recorded calls
        // cleared, so that the screen list checked below holds exactly one entry and not one for
        // each child so far.
        director()->reset();
        m_host->clearCalls();
        player()->m_shirtCloth = cloth;
        player()->m_trouserColor = loom::Color3B(0, 30, 255);
        DressupScene* scene = openFor(c.character);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(runningName(), "DressupScene");
        EXPECT_EQ(screens(), std::vector<std::string>{"Dress up Screen"});
        EXPECT_TRUE(scene->isKeypadEnabled());
        EXPECT_TRUE(scene->isTouchEnabled());
        EXPECT_TRUE(scene->getNextButton()->isVisible());
        EXPECT_TRUE(scene->getPrevButton()->isVisible());

        loom::Sprite* body = scene->getCharacterSprite();
        EXPECT_EQ(picture(body), full(c.body));
        const loom::Size bg = scene->getBackgroundSize();
        // The body is placed by fractions of the background, not of the window, so this holds
        // whatever part of the background the window shows.
        EXPECT_EQ(body->getPosition(), Point(0.58f * bg.width, 0.5f * bg.height));
        EXPECT_EQ(picture(scene->getEyesSprite()), full(c.eyes));
        expectAt(scene->getEyesSprite(), scene, Point(0.5f, 0.68f));

        loom::Sprite* shirt = scene->getShirtSprite();
        EXPECT_EQ(picture(shirt), full(kHomeShirt));
        expectAt(shirt, scene, Point(c.homeShirtX, 0.37f));
        // Together with the trousers at 2, this makes the shirt's hem lie over the waistband. The
        // whole order on the body is: costume back -1, trousers 2, shirt 3, costume front 4, shoes
        // 5, stickers 6.
        EXPECT_EQ(shirt->getZOrder(), 3);
        EXPECT_FLOAT_EQ(shirt->getScale(), 0.38f);
        EXPECT_EQ(shirt->getColor(), cloth->getColor());

        loom::Sprite* trousers = scene->getPantsSprite();
        EXPECT_EQ(picture(trousers), full(kHomeTrousers));
        expectAt(trousers, scene, Point(0.505f, 0.17f));
        EXPECT_EQ(trousers->getZOrder(), 2);
        EXPECT_FLOAT_EQ(trousers->getScale(), 0.35f);
        EXPECT_EQ(trousers->getColor(), loom::Color3B(0, 30, 255));
        // Shoes and costumes have no home-made version, so their sprites stay null until something
        // is picked.
        EXPECT_EQ(scene->getShoesSprite(), nullptr);
        EXPECT_EQ(scene->getCostumeTopSprite(), nullptr);
    }
}

// One cycle is 1.2 s of pause and 0.5 s of blink. The count starts 1.5 s in, which is 0.3 s into
// the first blink, and ends a full cycle later at 3.2 s, at the same place in the second.
TEST_F(DressupSceneTest, TheEyesBlinkOnceAfterEachPause) {
    DressupScene* scene = openFor(2);
    loom::Sprite* eyes = scene->getEyesSprite();
    // Built 1.5 s ago: the first pause (1.2 s) is over and the blink (0.5 s) is under way.
    int hidden = 0;
    // In whole numbers, from left to right: 60 * 17 is 1020, and a tenth of that is 102 frames, or
    // 1.7 s. Writing 17 / 10 first would give 1 and cut the count to 60.
    for (int i = 0; i < 60 * 17 / 10; ++i) {  // one whole cycle
        hidden += !eyes->isVisible();
        step();
    }
    // The blink takes 30 frames, and the eyes must be hidden for some of them but not for all.
    // Eyes that never blink fail the first check, eyes that stay hidden fail the second.
    EXPECT_GT(hidden, 0);
    EXPECT_LT(hidden, 30);
    // From 3.2 s to 3.5 s, while the second blink ends at 3.4 s.
    stepSeconds(0.3);  // past the end of the blink; the pause has begun
    EXPECT_TRUE(eyes->isVisible());
}

TEST_F(DressupSceneTest, WithoutAShirtClothTheHomeMadeShirtIsWhite) {
    DressupScene* scene = openFor(3);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getShirtSprite()->getColor(), loom::Color3B(255, 255, 255));
}

// Character 0 has no entry among the children, so the scene falls back to the girl and logs that
// exactly once. Nothing may be added to m_boxes on the way.
TEST_F(DressupSceneTest, WithNoChildChosenTheGirlIsDressedRatherThanNothing) {
    DressupScene* scene = openFor(0);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(picture(scene->getCharacterSprite()), full("Images/15_DressupScene/Characters/girl.png"));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "DressupScene: no child chosen (0), dressing the girl"), 1);
}

// The record is filled by hand as an earlier visit would leave it. Opening the scene must null the
// four garments and empty the sticker list, while the list object itself stays in use.
TEST_F(DressupSceneTest, EveryVisitStartsFromTheHomeMadeGarmentsOnly) {
    player()->m_shirt = item<Shirt>(game()->m_shirts, 0);
    player()->m_pents = item<Pents>(game()->m_pents, 0);
    player()->m_shoes = item<Shoes>(game()->m_shoes, 0);
    player()->m_costume = item<Costumes>(game()->m_costumes, 0);
    player()->m_placedAdOns->addObject(item<AdOns>(game()->m_adOns, 0));
    DressupScene* scene = openFor(1);
    EXPECT_EQ(player()->m_shirt, nullptr);
    EXPECT_EQ(player()->m_pents, nullptr);
    EXPECT_EQ(player()->m_shoes, nullptr);
    EXPECT_EQ(player()->m_costume, nullptr);
    EXPECT_EQ(player()->m_placedAdOns->count(), 0u);
    EXPECT_TRUE(scene->getPlacedAdOnSprites().empty());
}

// One category and the layout of its column. firstY and contentHeight are in heights of the grid
// frame, step is in heights of a box. The list comes from a function because the table is built
// before any test runs; the call fetches the game's list at the moment of the check.
struct TabCase {
    Tab tab;
    const char* label;
    const char* category;
    double firstY, step, contentHeight;
    ItemList* (*list)();
};

const TabCase kTabs[] = {
    {Tab::ShoesTab, "Shoes", "Shoes", 2.9, 1.2, 3.0, [] { return GameManager::sharedGameManager()->m_shoes.get(); }},
    {Tab::ShirtsTab, "Shirts", "Shirts", 3.9, 1.3, 4.0, [] { return GameManager::sharedGameManager()->m_shirts.get(); }},
    {Tab::PentsTab, "Pants", "Pents", 3.9, 1.3, 4.0, [] { return GameManager::sharedGameManager()->m_pents.get(); }},
    {Tab::CostumesTab, "Costumes", "Costumes", 3.1, 1.65, 3.3,
     [] { return GameManager::sharedGameManager()->m_costumes.get(); }},
    {Tab::AdOnsTab, "AdOns", "AdsOn", 6.75, 1.2, 6.85, [] { return GameManager::sharedGameManager()->m_adOns.get(); }},
};

// The column as laid out: one box per item, top down in list order, each thumbnail on its box.
void expectGridOf(const DressupScene* scene, const TabCase& tab) {
    // Must run once the slide is over or before any scrolling, as it expects the column at its
    // top. The size check comes before the loop because the loop indexes both the buttons and the
    // list with the same i.
    ItemList* list = tab.list();
    const auto& buttons = scene->getGridButtons();
    ASSERT_EQ(buttons.size(), list->count());
    EXPECT_EQ(scene->getCurrentItems(), list);
    const loom::Size F = scene->getGridFrame()->getContentSize();
    loom::ScrollView* view = scene->getItemsScrollView();
    // Multiplied in double and narrowed once at the end, hence the comparison as floats and not
    // exactly.
    EXPECT_FLOAT_EQ(view->getContentSize().height, static_cast<float>(tab.contentHeight * F.height));
    // The top of the column shows.
    EXPECT_EQ(view->getContentOffset(), view->minContainerOffset());
    // Places are cut to whole points at every step, not once at the end, and the positions below
    // are compared exactly. With a step of 1.3 and a box 115 high, a box at 1000 is followed by
    // 850 (from 850.5) and then 700 (from 700.5); cutting only at the end would give 701.
    int y = static_cast<int>(tab.firstY * F.height);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const loom::MenuItem* box = buttons[i].get();
        EXPECT_EQ(box->getParent(), scene->getItemsMenu());
        EXPECT_EQ(box->getPosition(), Point(static_cast<float>(static_cast<int>(0.38 * F.width)), static_cast<float>(y)))
            << i;
        // The box's pictures, then the thumbnail on them.
        const auto* thumbnail = dynamic_cast<const loom::Sprite*>(box->getChildren().back());
        // The thumbnail is taken as the last child of the box, so it has to be added after the
        // box's own pictures. If the order changes, the cast gives null or the key below is that
        // of another picture.
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_EQ(thumbnail->getTexture()->getKey(),
                  loom::FileUtils::getInstance().fullPathForFilename(list->objectAtIndex(i)->getGridImageName()));
        EXPECT_EQ(thumbnail->getPosition(), Point(60, 57.5f));
        // The step uses the height of the box just checked, so y always holds the place of the
        // next one.
        y = static_cast<int>(y - tab.step * box->getContentSize().height);
    }
}

TEST_F(DressupSceneTest, TheShoesShowFirstAndEachCategoryButtonShowsItsOwnGrid) {
    DressupScene* scene = openFor(2);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getCurrentTab(), Tab::ShoesTab);
    expectGridOf(scene, kTabs[0]);
    // The game state keeps a pointer to the menu that holds the category buttons, not to the menu
    // of the grid.
    EXPECT_EQ(game()->m_mainMenu, scene->getCategoryButton(Tab::ShoesTab)->getParent());
    // Only the first boxes show; the grid needs a scroll for the rest.
    EXPECT_TRUE(scene->getItemsScrollView()->isNodeVisible(scene->getGridButtons().front().get()));
    EXPECT_FALSE(scene->getItemsScrollView()->isNodeVisible(scene->getGridButtons().back().get()));

    // The shoes come first here although they already show, so the round also covers a tap on the
    // current category.
    for (const TabCase& tab : kTabs) {
        SCOPED_TRACE(tab.label);
        // Cleared before the tap, so the lists checked below hold this tap alone: one event with
        // the label of the category and one click.
        m_host->clearCalls();
        m_audio->clearCalls();
        showCategory(scene, tab.tab);
        EXPECT_EQ(scene->getCurrentTab(), tab.tab);
        EXPECT_EQ(analyticsEvents(), (std::vector<std::vector<std::string>>{{"Engagement", "Button", tab.label}}));
        EXPECT_EQ(timesPlayed("Sounds/click.wav"), 1u);
        expectGridOf(scene, tab);
        for (const auto& box : scene->getGridButtons()) {
            EXPECT_EQ(box->getChildren().back()->getParent(), box.get());
        }
        // One menu in the grid: the old one went with its buttons.
        EXPECT_EQ(scene->getItemsScrollView()->getContainer()->getChildrenCount(), 1u);
    }
}

TEST_F(DressupSceneTest, TappingTheCategoryShownRebuildsItsGridAndSlidesItInAgain) {
    DressupScene* scene = openFor(2);
    // The reference keeps the old menu alive after the scene has dropped it. With a plain pointer
    // the checks on its parent and children would read a node that may be gone.
    const loom::RefPtr<loom::Menu> before(scene->getItemsMenu());
    const Point home = before->getPosition();
    // Tapped directly and not through showCategory, which waits 1.4 s: by then the slide would be
    // over and the raised position could not be seen.
    tapIn(scene->getCategoryScrollView(), scene->getCategoryButton(Tab::ShoesTab));
    loom::Menu* after = scene->getItemsMenu();
    // The old menu must leave the container and give up its buttons. Otherwise two sets of boxes
    // would lie over each other and both could take taps.
    EXPECT_EQ(before->getParent(), nullptr);
    EXPECT_EQ(before->getChildrenCount(), 0u);
    EXPECT_EQ(scene->getItemsScrollView()->getContainer()->getChildrenCount(), 1u);
    EXPECT_GT(after->getPositionY(), home.y + 1000);  // raised, on its way down
    stepSeconds(1.3);
    EXPECT_EQ(after->getPosition(), home);
    expectGridOf(scene, kTabs[0]);
}

TEST_F(DressupSceneTest, TheCategoryColumnSlidesInAndOnlyItsTopShowsUntilScrolled) {
    // Opened by hand because openFor lets 1.5 s pass, and the column would already be in place.
    player()->m_character = 2;
    run(DressupScene::scene());
    DressupScene* scene = layer<DressupScene>();
    loom::ScrollView* column = scene->getCategoryScrollView();
    loom::Node* menu = scene->getCategoryButton(Tab::ShoesTab)->getParent();
    EXPECT_GT(menu->getPositionY(), 1000.0f);
    stepSeconds(1.3);
    EXPECT_EQ(menu->getPosition(), Point(0, 0));
    const loom::Size T = column->getViewSize();
    // The resting offset depends on the height of the view: a view 900 points high would rest at
    // -1000. It is compared exactly, so the scene has to divide in the same way.
    EXPECT_EQ(column->getContentOffset(), Point(0, -T.height / 0.9f));
    for (Tab tab : {Tab::ShoesTab, Tab::ShirtsTab, Tab::PentsTab}) {
        EXPECT_TRUE(column->isNodeVisible(scene->getCategoryButton(tab))) << tab;
    }
    for (Tab tab : {Tab::CostumesTab, Tab::AdOnsTab}) {
        EXPECT_FALSE(column->isNodeVisible(scene->getCategoryButton(tab))) << tab;
    }
    // A button out of sight takes no tap: the back button under the hidden costumes answers.
    tap(scene->getPrevButton());
    // Both halves matter: the hidden button must not switch the category, and the tap must still
    // get through to the back button and start a transition.
    EXPECT_EQ(scene->getCurrentTab(), Tab::ShoesTab);
    EXPECT_NE(incoming(), nullptr);
}

// One pick from the grid and where it must end up. The place is a fraction of the body, and z is
// the order among the body's children.
struct GarmentCase {
    Tab tab;
    std::size_t index;
    const char* name;
    Point at;  // for the girl
    int z;
    float sparkleSeconds;
};

TEST_F(DressupSceneTest, AGridGarmentReplacesWhatTheChildWoreOfItsKind) {
    const GarmentCase kGarments[] = {
        {Tab::ShirtsTab, 4, "shirt_5", {0.5f, 0.37f}, 3, 0.4f},
        {Tab::PentsTab, 7, "pents_8", {0.5f, 0.17f}, 2, 0.1f},
        {Tab::ShoesTab, 2, "shoes_3", {0.5f, 0.03f}, 5, 0.4f},
    };
    // The girl, because the places in the table are hers; child 1 would have the shirt at 0.505.
    DressupScene* scene = openFor(2);
    for (const GarmentCase& g : kGarments) {
        SCOPED_TRACE(g.name);
        if (scene->getCurrentTab() != g.tab) {
            showCategory(scene, g.tab);
        }
        // Cleared after the change of category, so that only the event of the pick itself remains.
        // The sounds are not cleared, so the praise is measured as a difference from the count
        // taken here.
        m_host->clearCalls();
        const std::size_t praise = praiseSounds();
        pick(scene, g.index);
        EXPECT_EQ(praiseSounds(), praise + 1);
        EXPECT_EQ(analyticsEvents(), (std::vector<std::vector<std::string>>{{"Engagement", "Button", g.name}}));
        // Read after the pick and anew for each garment, since the scene may put a new sprite in
        // the place of the old one.
        loom::Sprite* worn = g.tab == Tab::ShirtsTab  ? scene->getShirtSprite()
                             : g.tab == Tab::PentsTab ? scene->getPantsSprite()
                                                      : scene->getShoesSprite();
        const std::string path = scene->getCurrentItems()->objectAtIndex(g.index)->getInGameImageName();
        EXPECT_EQ(picture(worn), full(path));
        EXPECT_EQ(worn->getParent(), scene->getCharacterSprite());
        expectAt(worn, scene, g.at);
        EXPECT_EQ(worn->getZOrder(), g.z);
        // Grid pictures are drawn to the size of the body and go on unscaled, unlike the home-made
        // garments, which are shrunk to 0.38 and 0.35.
        EXPECT_FLOAT_EQ(worn->getScale(), 1.0f);
        EXPECT_EQ(emittersOn(worn, 50), 1);
        // The picture shows on the child, on top of what lies under it.
        EXPECT_EQ(findPicture(path), worn);
    }
    // Only now have both a shirt and trousers been picked. A home-made garment goes when one of
    // its own kind replaces it, and not before.
    EXPECT_EQ(onBodyCount(scene, kHomeShirt), 0u);
    EXPECT_EQ(onBodyCount(scene, kHomeTrousers), 0u);
    // Compared as pointers: the record refers to the game's own garments and not to copies, unlike
    // the stickers.
    EXPECT_EQ(player()->m_shirt, item<Shirt>(game()->m_shirts, 4));
    EXPECT_EQ(player()->m_pents, item<Pents>(game()->m_pents, 7));
    EXPECT_EQ(player()->m_shoes, item<Shoes>(game()->m_shoes, 2));

    // Another shirt takes the place of the first: one shirt on the child.
    wearItem(scene, Tab::ShirtsTab, 0);
    // The pictures are numbered from 1 and the list from 0, so index 4 is shirt_5 and index 0 is
    // shirt_1.
    EXPECT_EQ(onBodyCount(scene, "Images/15_DressupScene/Shirts/shirt_5.png"), 0u);
    EXPECT_EQ(onBodyCount(scene, "Images/15_DressupScene/Shirts/shirt_1.png"), 1u);
    EXPECT_EQ(player()->m_shirt, item<Shirt>(game()->m_shirts, 0));
    // The sparkles are short and leave nothing behind.
    stepSeconds(3.0);
    EXPECT_EQ(emittersOn(scene->getShirtSprite(), 50), 0);
}

TEST_F(DressupSceneTest, TheBlackBoysGridShirtSitsALittleRight) {
    for (const CharacterCase& c : kCharacters) {
        SCOPED_TRACE(c.character);
        // A fresh scene for each child, so the shirt's place is worked out for the body now shown
        // and not carried over.
        director()->reset();
        DressupScene* scene = openFor(c.character);
        wearItem(scene, Tab::ShirtsTab, 0);
        expectAt(scene->getShirtSprite(), scene, Point(c.gridShirtX, 0.37f));
    }
}

TEST_F(DressupSceneTest, ACostumeGoesOnInFrontAndBehindAndLeavesTheRestOn) {
    // Only the front part's x differs between costumes; the back part is expected at the same
    // place for each one tried here.
    struct CostumeCase {
        std::size_t index;
        float topX;
    };
    // Indexes 1 and 2 have places of their own, 0.424 and 0.41. Indexes 0 and 9, the two outer
    // samples, share 0.42.
    const CostumeCase kCostumes[] = {{0, 0.42f}, {1, 0.424f}, {2, 0.41f}, {9, 0.42f}};
    DressupScene* scene = openFor(1);
    // The shirt and shoes go on first, so the checks after the loop can show that four changes of
    // costume left them alone.
    wearItem(scene, Tab::ShirtsTab, 2);
    wearItem(scene, Tab::ShoesTab, 1);
    for (const CostumeCase& c : kCostumes) {
        SCOPED_TRACE(c.index);
        wearItem(scene, Tab::CostumesTab, c.index);
        auto* costume = item<Costumes>(game()->m_costumes, c.index);
        EXPECT_EQ(player()->m_costume, costume);
        loom::Sprite* top = scene->getCostumeTopSprite();
        loom::Sprite* bottom = scene->getCostumeBottomSprite();
        EXPECT_EQ(picture(top), full(costume->getTopImageName()));
        EXPECT_EQ(picture(bottom), full(costume->getBottonImageName()));
        expectAt(top, scene, Point(c.topX, 0.565f));
        expectAt(bottom, scene, Point(0.45f, 0.55f));
        EXPECT_EQ(top->getZOrder(), 4);
        // A negative order puts a child node behind its parent's own picture, which is how the
        // back part can belong to the body and still be hidden by it.
        EXPECT_EQ(bottom->getZOrder(), -1);  // drawn behind the body
        EXPECT_EQ(emittersOn(top, 50), 1);
        EXPECT_EQ(emittersOn(bottom, 50), 1);
        // Exactly one of each part: putting a costume on must not add a second copy of its front
        // or back.
        EXPECT_EQ(onBodyCount(scene, costume->getTopImageName()), 1u);
        EXPECT_EQ(onBodyCount(scene, costume->getBottonImageName()), 1u);
    }
    // Shirt, trousers and shoes stay; the home-made trousers too, as none were picked.
    EXPECT_EQ(onBodyCount(scene, "Images/15_DressupScene/Shirts/shirt_3.png"), 1u);
    EXPECT_EQ(onBodyCount(scene, "Images/15_DressupScene/Shoes/shoes_2.png"), 1u);
    EXPECT_EQ(onBodyCount(scene, kHomeTrousers), 1u);
    EXPECT_EQ(player()->m_shirt, item<Shirt>(game()->m_shirts, 2));
    EXPECT_EQ(player()->m_shoes, item<Shoes>(game()->m_shoes, 1));
}

TEST_F(DressupSceneTest, ThreeTapsOnAStickerPlaceThreeCopiesAndADragMovesTheLatest) {
    DressupScene* scene = openFor(2);
    showCategory(scene, Tab::AdOnsTab);
    AdOns* catalogue = item<AdOns>(game()->m_adOns, 3);
    // The grid stays on the stickers between picks, so three picks are three taps on the same box,
    // and each must add a sticker instead of replacing the last.
    for (int i = 0; i < 3; ++i) {
        pick(scene, 3);
    }
    const auto& stickers = scene->getPlacedAdOnSprites();
    ASSERT_EQ(stickers.size(), 3u);
    ASSERT_EQ(player()->m_placedAdOns->count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        AdOns* placed = player()->m_placedAdOns->objectAtIndex(i);
        // Each copy needs a record because each has its own position. With the shared entry,
        // dragging one sticker would change the recorded place of all three.
        EXPECT_NE(placed, catalogue);  // a record of its own
        EXPECT_EQ(placed->getName(), "adson_4");
        EXPECT_EQ(placed->getImageName(), "adson_4");
        EXPECT_EQ(placed->getCategory(), "AdsOn");
        EXPECT_TRUE(placed->m_visible);
        EXPECT_EQ(picture(stickers[i].get()), full(catalogue->getInGameImageName()));
        EXPECT_EQ(stickers[i]->getZOrder(), 6);
        expectAt(stickers[i].get(), scene, Point(0.5f, 0.4f));
        // The record holds the position in the body's own points, not in window points. It is
        // therefore set when the sticker is placed and is right even if the child never drags it.
        EXPECT_EQ(placed->getPosition(), stickers[i]->getPosition());
        EXPECT_EQ(emittersOn(stickers[i].get(), 50), 1);
    }
    // Placing copies must leave the game's own entry untouched, or the next copy could start from
    // a moved position.
    EXPECT_EQ(catalogue->getPosition(), Point(0, 0));
    EXPECT_EQ(timesPlayed("Sounds/click.wav"), 1u);  // the category button only

    // The finger on the pile takes the last one placed; the others stay.
    const Point pile = onBody(scene, Point(0.5f, 0.4f));
    const Point to = onBody(scene, Point(0.3f, 0.6f));
    // The press lands on the centre of the pile, so the sticker's centre ends exactly where the
    // finger lifts.
    drag(pile, to);
    EXPECT_FALSE(scene->isDraggingAdOn());
    EXPECT_EQ(scene->getDraggedAdOnIndex(), -1);
    expectAt(stickers[2].get(), scene, Point(0.3f, 0.6f));
    // A drag has to update the record as well as the sprite, because the finale reads only the
    // record.
    EXPECT_EQ(player()->m_placedAdOns->objectAtIndex(2)->getPosition(), stickers[2]->getPosition());
    for (std::size_t i = 0; i < 2; ++i) {
        expectAt(stickers[i].get(), scene, Point(0.5f, 0.4f));
        EXPECT_EQ(player()->m_placedAdOns->objectAtIndex(i)->getPosition(), stickers[i]->getPosition());
    }
    // Next on the pile is the second.
    drag(pile, onBody(scene, Point(0.7f, 0.2f)));
    // The third sticker has left the pile, so the search from the latest to the earliest now meets
    // index 1 first.
    expectAt(stickers[1].get(), scene, Point(0.7f, 0.2f));
    expectAt(stickers[0].get(), scene, Point(0.5f, 0.4f));
    EXPECT_EQ(player()->m_placedAdOns->objectAtIndex(1)->getPosition(), stickers[1]->getPosition());
}

TEST_F(DressupSceneTest, OneFingerDragsASticker) {
    DressupScene* scene = openFor(3);
    wearItem(scene, Tab::AdOnsTab, 0);
    wearItem(scene, Tab::AdOnsTab, 1);
    const auto& stickers = scene->getPlacedAdOnSprites();
    const Point pile = onBody(scene, Point(0.5f, 0.4f));

    // A touch on no sticker drags nothing.
    press(0, onBody(scene, Point(0.5f, 0.9f)));
    EXPECT_FALSE(scene->isDraggingAdOn());
    // The finger slides over the pile after starting beside it. A sticker is taken only at the
    // press, so this must not pick one up on the way.
    moveTo(0, pile);
    lift(0, pile);
    expectAt(stickers[1].get(), scene, Point(0.5f, 0.4f));

    press(0, pile);
    EXPECT_TRUE(scene->isDraggingAdOn());
    EXPECT_EQ(scene->getDraggedAdOnIndex(), 1);
    // A second finger on the pile neither takes over nor moves anything.
    press(1, pile);
    // The second finger moves before the first, so a sticker that followed whichever finger moved
    // last would show up in the next two checks.
    moveTo(1, onBody(scene, Point(0.9f, 0.9f)));
    expectAt(stickers[1].get(), scene, Point(0.5f, 0.4f));
    expectAt(stickers[0].get(), scene, Point(0.5f, 0.4f));
    moveTo(0, onBody(scene, Point(0.2f, 0.3f)));
    expectAt(stickers[1].get(), scene, Point(0.2f, 0.3f));
    lift(1, onBody(scene, Point(0.9f, 0.9f)));
    EXPECT_TRUE(scene->isDraggingAdOn());  // the second finger's lift frees nothing
    // A cancelled touch lets go like a lifted one.
    cancel(0, onBody(scene, Point(0.2f, 0.3f)));
    EXPECT_FALSE(scene->isDraggingAdOn());
    EXPECT_EQ(scene->getDraggedAdOnIndex(), -1);
    // This time the other finger takes the sticker, at the place where the first one left it: the
    // hold belongs to the touch that began the drag, not to a fixed finger.
    press(1, onBody(scene, Point(0.2f, 0.3f)));
    EXPECT_EQ(scene->getDraggedAdOnIndex(), 1);
    lift(1, onBody(scene, Point(0.2f, 0.3f)));
}

TEST_F(DressupSceneTest, BackGoesToTheTrouserSewingAndComingAgainStartsAfresh) {
    // A colour of its own, so the check after the return shows that the home-made trousers keep
    // their colour while the picked garments are forgotten.
    player()->m_trouserColor = loom::Color3B(255, 66, 0);
    DressupScene* scene = openFor(2);
    wearItem(scene, Tab::ShirtsTab, 1);
    wearItem(scene, Tab::AdOnsTab, 5);
    m_audio->clearCalls();
    tap(scene->getPrevButton());
    EXPECT_EQ(incomingDirection(), Point(-1, 0));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sounds/click.wav"});
    finishTransition();
    EXPECT_EQ(runningName(), "SewingTrouser");

    // The sewing's next button leads here again, from below, with only the home-made garments.
    auto* sewing = layer<SewingStage>();
    ASSERT_NE(sewing, nullptr);
    // Calls the button's handler directly. The step that follows lets the director take up the new
    // scene before its direction is read.
    sewing->nextBtnPressed(nullptr);
    step();
    EXPECT_EQ(incomingDirection(), Point(0, -1));
    finishTransition();
    ASSERT_EQ(runningName(), "DressupScene");
    // Fetched again, since the earlier pointer belongs to the scene that was left.
    scene = layer<DressupScene>();
    EXPECT_EQ(onBodyCount(scene, kHomeShirt), 1u);
    EXPECT_EQ(onBodyCount(scene, kHomeTrousers), 1u);
    EXPECT_EQ(scene->getPantsSprite()->getColor(), loom::Color3B(255, 66, 0));
    EXPECT_TRUE(scene->getPlacedAdOnSprites().empty());
    EXPECT_EQ(player()->m_shirt, nullptr);
    EXPECT_EQ(player()->m_placedAdOns->count(), 0u);
}

TEST_F(DressupSceneTest, NextShowsTheFinaleInWhatTheChildChose) {
    DressupScene* scene = openFor(3);
    wearItem(scene, Tab::ShoesTab, 4);
    wearItem(scene, Tab::AdOnsTab, 7);
    drag(onBody(scene, Point(0.5f, 0.4f)), onBody(scene, Point(0.25f, 0.7f)));
    // Taken while the dress-up still runs; after the transition its sprites can no longer be
    // asked. It turns the recorded position back into fractions below.
    const loom::Size body = scene->getCharacterSprite()->getContentSize();
    m_audio->clearCalls();
    tap(scene->getNextButton());
    EXPECT_EQ(incomingDirection(), Point(1, 0));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sounds/click.wav"});
    finishTransition();
    ASSERT_EQ(runningName(), "EndGame");
    // The finale dresses the child from the record the dress-up left.
    EXPECT_EQ(player()->m_shoes, item<Shoes>(game()->m_shoes, 4));
    ASSERT_EQ(player()->m_placedAdOns->count(), 1u);
    // The sticker was placed at (0.5, 0.4) and dragged to (0.25, 0.7). Finding the second pair
    // shows that the record followed the drag and survived the change of scene.
    const Point left = player()->m_placedAdOns->objectAtIndex(0)->getPosition();
    EXPECT_NEAR(left.x / body.width, 0.25f, 1e-4);
    EXPECT_NEAR(left.y / body.height, 0.7f, 1e-4);
    EXPECT_NE(findPicture("Images/15_DressupScene/Shoes/shoes_5.png"), nullptr);
    EXPECT_NE(findPicture("Images/15_DressupScene/Adsons/adson_8.png"), nullptr);
}

TEST_F(DressupSceneTest, TheGameStateForgetsTheColumnsMenuWhenTheSceneGoes) {
    DressupScene* scene = openFor(2);
    ASSERT_NE(game()->m_mainMenu, nullptr);
    // Any of the category buttons would do, as they share one menu; the last one is asked here,
    // the first one in the grid test.
    EXPECT_EQ(game()->m_mainMenu, scene->getCategoryButton(Tab::AdOnsTab)->getParent());
    director()->reset();
    // Nodes may still be held by the autorelease pool after the reset. Draining it lets the scene
    // really go, and only then can the pointer to its menu be cleared.
    loom::AutoreleasePool::current().drain();
    EXPECT_EQ(game()->m_mainMenu, nullptr);
}

TEST_F(DressupSceneTest, BothKeysEndTheGame) {
    for (loom::KeyCode code : {loom::KeyCode::Back, loom::KeyCode::Menu}) {
        // Needed in the second round above all: the first key has ended the director, and without
        // a reset the second key would prove nothing. The assertion before the key press makes
        // sure of that.
        director()->reset();
        openFor(2);
        ASSERT_FALSE(director()->isEnded());
        key(code);
        EXPECT_TRUE(director()->isEnded());
    }
}

}  // namespace
