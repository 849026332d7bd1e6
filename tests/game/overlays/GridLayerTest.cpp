/*
 * Opens the item board over a recording scene and checks its layout, its entrance, its picks and
 * its scrolling. The item list decides how the board behaves: with cloths it stays after a pick,
 * with pockets it slides out and removes itself. The board keeps a scroll offset of its own beside
 * the one in its scroll view; the arrows work from the board's, while a drag moves the view's
 * alone. Most tests let the entrance finish before they tap, and the two that check the starting
 * layout and the entrance itself begin without that wait.
 */
#include <gtest/gtest.h>

#include "loom/nodes/Menu.h"
#include "loom/nodes/ScrollView.h"
#include "overlays/GridLayer.h"
#include "support/SceneFixture.h"

namespace {

using loom::Point;
using namespace game::test;

// The scene that opens the board; it records every pick.
class Shop : public loom::Layer {
public:
    bool init() override { return Layer::init(); }
    // Appends without dropping duplicates, so both the number and the order of picks can be
    // checked. The pointers are compared with the entries of the list that was shown.
    void picked(BaseItem* item) { picks.push_back(item); }
    std::vector<BaseItem*> picks;
};

class GridLayerTest : public SceneFixture {
protected:
    // Hands the board back as soon as its scene runs, without stepping any time, so a test can
    // still see where the entrance starts.
    GridLayer* open(ItemList* items) {
        m_shop = loom::createAutoreleased<Shop>();
        loom::Scene* scene = loom::Scene::create();
        scene->setName("Shop");
        scene->addChild(m_shop);
        GridLayer* board = GridLayer::create(m_shop, &Shop::picked, items);
        EXPECT_NE(board, nullptr);
        m_shop->addChild(board, 25);
        run(scene);
        return board;
    }
    // Settled: bounced in and the column slid down.
    GridLayer* openSettled(ItemList* items) {
        GridLayer* board = open(items);
        // A little more than the 1.5 seconds after which the entrance test finds everything at
        // rest.
        stepSeconds(1.6);
        return board;
    }
    static bool onWindow(const Point& p) {
        const loom::Size win = director()->getWinSize();
        return p.x > 0 && p.y > 0 && p.x < win.width && p.y < win.height;
    }
    Shop* m_shop = nullptr;
};

TEST_F(GridLayerTest, EightClothsMakeTwoBoardHeightsWithOneCellPerCloth) {
    GridLayer* board = open(game()->m_clothes.get());
    const loom::Size bw = board->getBase()->getContentSize();
    loom::ScrollView* view = board->getScrollView();
    EXPECT_EQ(view->getViewSize(), loom::Size(0.9f * bw.width, 0.72f * bw.height));
    EXPECT_EQ(view->getPosition(), Point(0.045f * bw.width, 0.15f * bw.height));
    EXPECT_EQ(view->getDirection(), loom::ScrollViewDirection::Vertical);
    // Cloths get a column two board heights tall; the pockets test below finds three.
    EXPECT_EQ(view->getContentSize(), loom::Size(bw.width, 2.0f * bw.height));

    const auto& buttons = board->getItemButtons();
    ASSERT_EQ(buttons.size(), 8u);
    // 1.75 * 90 is 157.5 and the cast drops the fraction, so a cell is 157 high and the eighth
    // item lies 7 * 157 = 1099 below the first.
    const int cell = static_cast<int>(1.75 * 90);  // the cloth thumbnail is 90 high
    // The first row is cut to a whole number too, which is why the positions can be compared
    // exactly.
    const int firstRow = static_cast<int>(2.0f * bw.height - GameManager::getHeightAdjustedPoint(140));
    EXPECT_EQ(buttons[0]->getPositionY(), static_cast<float>(firstRow));
    EXPECT_EQ(buttons[7]->getPositionY(), buttons[0]->getPositionY() - 7.0f * cell);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->getPositionX(), 0.0f);
        EXPECT_EQ(allPictures(buttons[i].get(), "Images/GridLayer/shelf.png").size(), 1u) << i;
        EXPECT_EQ(buttons[i]->getScale(), 1.0f);
    }
    // The file names count from 1, so index 3 shows cloth_4. The picture is found twice, for the
    // normal and the selected state.
    EXPECT_EQ(allPictures(buttons[3].get(), "Images/ClotheSelection/ClotheGrid/cloth_4_grid.png").size(), 2u);
    // The top of the column shows.
    EXPECT_EQ(board->getScrollOffset(), Point(0, view->minContainerOffset().y));
    // The two offsets agree at the start; after a drag they may differ.
    EXPECT_EQ(view->getContentOffset(), board->getScrollOffset());
}

TEST_F(GridLayerTest, TheBoardBouncesInFromTheLeftAndTheColumnSlidesDown) {
    GridLayer* board = open(game()->m_clothes.get());
    const float winWidth = director()->getWinSize().width;
    // The board begins one full window width to the left and comes to rest at -0.4 of that width.
    EXPECT_EQ(board->getPositionX(), -winWidth);
    // The items share one parent, and that parent is what slides down, separately from the board.
    loom::Node* column = board->getItemButtons()[0]->getParent();
    EXPECT_GT(column->getPositionY(), 1000.0f);
    stepSeconds(1.5);
    EXPECT_FLOAT_EQ(board->getPositionX(), -0.4f * winWidth);
    // These are integer divisions, so the column rests at (59, 78) and not at 78.5.
    EXPECT_EQ(column->getPosition(), Point(118 / 2, 157 / 2));
    ASSERT_NE(board->getUpButton(), nullptr);
    const loom::Size bw = board->getBase()->getContentSize();
    EXPECT_EQ(board->getUpButton()->getPosition(), Point(0.5f * bw.width, 0.945f * bw.height));
    EXPECT_EQ(board->getBottomButton()->getPosition(), Point(0.5f * bw.width, 0.06f * bw.height));
}

TEST_F(GridLayerTest, PickingTwiceTellsTheSceneTwiceAndTheBoardStays) {
    GridLayer* board = openSettled(game()->m_clothes.get());
    tap(board->getItemButtons()[1].get());
    // A repeated tap on the same item is a pick of its own and is reported again.
    tap(board->getItemButtons()[1].get());
    tap(board->getItemButtons()[0].get());
    ASSERT_EQ(m_shop->picks.size(), 3u);
    EXPECT_EQ(m_shop->picks[0], game()->m_clothes->objectAtIndex(1));
    EXPECT_EQ(m_shop->picks[1], game()->m_clothes->objectAtIndex(1));
    EXPECT_EQ(m_shop->picks[2], game()->m_clothes->objectAtIndex(0));
    // Longer than the 1.5 seconds in which the pockets board slides out, so a cloth board that
    // meant to leave would be gone by now.
    stepSeconds(2.0);
    EXPECT_EQ(board->getParent(), m_shop);
    EXPECT_FLOAT_EQ(board->getPositionX(), -0.4f * director()->getWinSize().width);
}

TEST_F(GridLayerTest, OtherKindsSlideTheBoardOutAfterAPick) {
    loom::RefPtr<ItemList> pockets = ItemList::create();
    // The category is what sets this item apart; a single one is enough, since the column's height
    // does not shrink to fit it.
    pockets->addObject(Clothe::create("pocket_1", "Pockets", "cloth_1", loom::Color3B(1, 2, 3)));
    GridLayer* board = openSettled(pockets.get());
    // The board takes itself off the scene, and this reference keeps it valid for the last check.
    loom::RefPtr<GridLayer> keep(board);
    EXPECT_EQ(board->getScrollView()->getContentSize().height, 3.0f * board->getBase()->getContentSize().height);
    EXPECT_EQ(board->getItemButtons()[0]->getScale(), 0.9f);
    tap(board->getItemButtons()[0].get());
    EXPECT_EQ(m_shop->picks.size(), 1u);
    stepSeconds(1.5);
    EXPECT_EQ(board->getParent(), nullptr);
}

TEST_F(GridLayerTest, AThumbnailScrolledOutOfTheViewportLeavesTheTouchToWhatLiesUnderIt) {
    GridLayer* board = openSettled(game()->m_clothes.get());
    // Three steps up push some thumbnails out of the viewport while they still lie on the window,
    // where a tap can reach them.
    for (int i = 0; i < 3; ++i) {
        tap(board->getUpButton());
    }
    loom::ScrollView* view = board->getScrollView();
    const loom::MenuItem* hidden = nullptr;
    for (const auto& button : board->getItemButtons()) {
        // The thumbnail must be clipped by the view, lie within the window and not be under the up
        // arrow, which would take the tap itself.
        if (!view->isNodeVisible(button.get()) && onWindow(worldCentre(button.get())) &&
            !worldBox(board->getUpButton()).containsPoint(worldCentre(button.get()))) {
            hidden = button.get();
            break;
        }
    }
    ASSERT_NE(hidden, nullptr) << "no hidden thumbnail lies on the window";
    // A button of the scene lies under the board there: it gets the touch, not the thumbnail.
    int presses = 0;
    loom::Node* picture = loom::Node::create();
    picture->setContentSize(loom::Size(20, 20));
    loom::MenuItem* under = loom::MenuItemSprite::create(picture, nullptr, [&presses](loom::Ref*) { ++presses; });
    under->setPosition(worldCentre(hidden));
    loom::Menu* below = loom::Menu::create({under});
    below->setPosition(0, 0);
    // Depth 0 puts this menu under the board at depth 25, so it gets the tap only if the board
    // lets it through.
    m_shop->addChild(below, 0);
    step();
    tap(hidden);
    EXPECT_TRUE(m_shop->picks.empty());
    EXPECT_EQ(presses, 1);
    // A thumbnail inside the viewport still picks.
    for (const auto& button : board->getItemButtons()) {
        if (view->isNodeVisible(button.get())) {
            tap(button.get());
            break;
        }
    }
    EXPECT_EQ(m_shop->picks.size(), 1u);
}

// Which items of the board show whole in the scroll view's window.
std::vector<std::size_t> itemsInView(GridLayer* board) {
    const loom::ScrollView* view = board->getScrollView();
    // The view's position and size are given in its parent's space, so the parent's transform
    // takes them to world space. The items' boxes below are converted in the same way, which makes
    // the two comparable.
    const loom::Rect window = view->getParent()->nodeToWorldTransform().apply(
        loom::Rect(view->getPosition(), view->getViewSize()));
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < board->getItemButtons().size(); ++i) {
        const loom::MenuItem* item = board->getItemButtons()[i].get();
        const loom::Rect box = item->getParent()->nodeToWorldTransform().apply(item->boundingBox());
        // Only the vertical extent counts, and a partly cut item is left out. The half unit of
        // slack absorbs rounding at the edges.
        if (box.getMinY() >= window.getMinY() - 0.5f && box.getMaxY() <= window.getMaxY() + 0.5f) {
            shown.push_back(i);
        }
    }
    return shown;
}

// Presses `arrow` with `tap` until the column stops; answers the presses that moved it, and
// what showed after each.
template <class Tap>
int pressUntilStill(GridLayer* board, loom::MenuItem* arrow, std::vector<std::vector<std::size_t>>& seen, Tap tap) {
    int moved = 0;
    // The limit turns an arrow that keeps moving the column into a failure instead of an endless
    // loop.
    for (int presses = 0; presses < 50; ++presses) {
        const float before = board->getScrollOffset().y;
        tap(arrow);
        EXPECT_EQ(board->getScrollView()->getContentOffset(), board->getScrollOffset());
        // The press that changes nothing ends the loop and is neither counted nor recorded, so
        // `seen` gains one entry for each counted press.
        if (board->getScrollOffset().y == before) {
            return moved;
        }
        ++moved;
        seen.push_back(itemsInView(board));
    }
    ADD_FAILURE() << "the arrow never stops";
    return moved;
}

// In the cloth and the thread picker alike, the up arrow brings the later items in one step at
// a time and stops once the last shows; the bottom arrow brings the column back and stops with
// the first item in its top row. No press leaves the window without an item in it.
TEST_F(GridLayerTest, EachArrowStopsOnceTheEndOfTheListItScrollsTowardsIsInView) {
    for (ItemList* items : {game()->m_clothes.get(), game()->m_threads.get()}) {
        SCOPED_TRACE(items->objectAtIndex(0)->getCategory());
        // Clears the stage, so the second list opens on a new scene without the first board.
        director()->reset();
        GridLayer* board = openSettled(items);
        const std::size_t last = items->count() - 1;
        const float top = board->getScrollOffset().y;
        const std::vector<std::size_t> atFirst = itemsInView(board);
        ASSERT_FALSE(atFirst.empty());
        EXPECT_EQ(atFirst.front(), 0u);

        std::vector<std::vector<std::size_t>> seen;
        // The fixture's tap is a member, so the free function gets it wrapped in this lambda.
        const auto press = [this](loom::MenuItem* arrow) { tap(arrow); };
        const int up = pressUntilStill(board, board->getUpButton(), seen, press);
        const bool lastHidden = atFirst.back() != last;
        // If the whole list shows from the start, the very first up press must leave the column
        // where it is.
        EXPECT_EQ(up > 0, lastHidden);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            ASSERT_FALSE(seen[i].empty()) << "after up press " << i + 1;
            // The last item comes into view only with the last press that moves the column.
            EXPECT_EQ(seen[i].back() == last, i + 1 == seen.size()) << "after up press " << i + 1;
        }
        EXPECT_EQ(itemsInView(board).back(), last);

        seen.clear();
        const int down = pressUntilStill(board, board->getBottomButton(), seen, press);
        // Going back takes as many presses as going up, so the steps are the same size both ways
        // and none is lost at either end.
        EXPECT_EQ(down, up);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            ASSERT_FALSE(seen[i].empty()) << "after bottom press " << i + 1;
        }
        EXPECT_FLOAT_EQ(board->getScrollOffset().y, top);
        EXPECT_EQ(itemsInView(board), atFirst);
        // Pressed at the top of the list, the bottom arrow does nothing.
        tap(board->getBottomButton());
        EXPECT_FLOAT_EQ(board->getScrollOffset().y, top);
    }
}

TEST_F(GridLayerTest, ADragMovesTheColumnButTheArrowsStartFromTheirOwnOffset) {
    GridLayer* board = openSettled(game()->m_clothes.get());
    loom::ScrollView* view = board->getScrollView();
    const Point kept = board->getScrollOffset();
    const Point centre = worldCentre(view);
    // The drag shifts the view but not the offset the board keeps for its arrows.
    drag(centre, Point(centre.x, centre.y + 150));
    EXPECT_TRUE(m_shop->picks.empty());  // a drag never picks
    EXPECT_EQ(board->getScrollOffset(), kept);
    stepSeconds(0.5);
    tap(board->getUpButton());
    // The arrow counts from the kept offset: one step of 100, adjusted for height, above it. The
    // 150 of the drag are discarded, not added.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, kept.y + GameManager::getHeightAdjustedPoint(100));
}

}  // namespace
