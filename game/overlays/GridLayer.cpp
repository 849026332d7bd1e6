#include "overlays/GridLayer.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "loom/actions/Actions.h"
#include "loom/director/Director.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/ScrollView.h"
#include "loom/nodes/Sprite.h"
#include "scenes/AssertError.h"
#include "shell/GameManager.h"

using namespace loom;

namespace {

constexpr int kColumnZ = 1;
constexpr int kArrowsZ = 100;
constexpr int kShelfZ = -1;

// How the board shows each kind of item. The content height, in board heights, goes by the
// category of the first item. Clothes, threads and add-ons may be picked again and again without
// the board leaving.
struct CategoryLook {
    const char* category;
    double contentHeight;
    float thumbnailScale;
    bool keepsBoardOpen;
};

constexpr CategoryLook kCategories[] = {
    {.category = "Thread", .contentHeight = 2.1, .thumbnailScale = 1.0f, .keepsBoardOpen = true},
    {.category = "Clothe", .contentHeight = 2.0, .thumbnailScale = 1.0f, .keepsBoardOpen = true},
    {.category = "AdOns", .contentHeight = 4.5, .thumbnailScale = 0.85f, .keepsBoardOpen = true},
    {.category = "Stickers", .contentHeight = 4.8, .thumbnailScale = 0.4f, .keepsBoardOpen = false},
    {.category = "Pockets", .contentHeight = 3.0, .thumbnailScale = 0.9f, .keepsBoardOpen = false},
    {.category = "Patterns", .contentHeight = 4.5, .thumbnailScale = 0.1f, .keepsBoardOpen = false},
    {.category = "Buttons", .contentHeight = 4.5, .thumbnailScale = 0.9f, .keepsBoardOpen = false},
    {.category = "Laces", .contentHeight = 4.5, .thumbnailScale = 0.9f, .keepsBoardOpen = false},
    {.category = "Belts", .contentHeight = 4.5, .thumbnailScale = 0.35f, .keepsBoardOpen = false},
};
constexpr CategoryLook kOtherCategory{.category = "", .contentHeight = 4.5, .thumbnailScale = 1.0f, .keepsBoardOpen = false};

const CategoryLook& lookOf(const std::string& category) {
    const auto found = std::find_if(std::begin(kCategories), std::end(kCategories),
                                    [&category](const CategoryLook& look) { return category == look.category; });
    return found != std::end(kCategories) ? *found : kOtherCategory;
}

MenuItemSprite* arrow(const char* path, MenuCallback callback) {
    Sprite* sprite = Sprite::create(path);
    return sprite ? MenuItemSprite::create(sprite, sprite, std::move(callback)) : nullptr;
}

}  // namespace

GridLayer* GridLayer::create(Ref* target, Selector selector, ItemList* items) {
    GridLayer* layer = createAutoreleased<GridLayer>();
    if (layer != nullptr) {
        layer->m_target = target;
        layer->m_selector = std::move(selector);
        layer->m_items = items;
    }
    return layer;
}

bool GridLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    m_winSize = Director::getInstance()->getWinSize();
    setBackground();
    if (m_base == nullptr) {
        return false;
    }
    setScrollView();
    return true;
}

void GridLayer::setBackground() {
    m_base = Sprite::create("Images/GridLayer/base.png");
    if (m_base == nullptr) {
        return;
    }
    m_base->setPosition(m_winSize.width / 2, m_winSize.height / 2);
    addChild(m_base);
}

void GridLayer::setScrollView() {
    const Size board = m_base->getContentSize();
    m_scrollView = ScrollView::create(Size(0.9f * board.width, 0.72f * board.height));
    m_scrollView->setPosition(0.045f * board.width, 0.15f * board.height);
    m_scrollView->setDirection(ScrollViewDirection::Vertical);
    m_scrollView->setBounceable(true);
    m_scrollView->setContentSize(Size(board.width, 1.7f * board.height));
    m_base->addChild(m_scrollView);
}

void GridLayer::onEnter() {
    Layer::onEnter();
    populateScrollView();
    setPosition(-m_winSize.width, 0);
    // The board comes to rest at 0.1 of the window's width; in a window narrower than 16:9 that
    // would cut its left edge, so there it comes in just far enough to show whole.
    const float margin = static_cast<float>(GameManager::getHeightAdjustedPoint(8));
    const float left = 0.1f * m_winSize.width - 0.5f * m_base->getContentSize().width;
    const float extra = std::max(0.0f, margin - left);
    runAction(EaseBounceOut::create(MoveBy::create(1.5f, Point(0.6f * getContentSize().width + extra, 0))));
}

void GridLayer::populateScrollView() {
    if (m_scrollView == nullptr) {
        scenes::showAssertError("jni/Classes/GridLayer", "populateScrollView", 102);
        return;
    }
    const std::size_t count = m_items ? m_items->count() : 0;
    const std::string firstCategory = count > 0 ? m_items->objectAtIndex(0)->getCategory() : std::string();
    const Size board = m_base->getContentSize();
    m_scrollView->setContentSize(
        Size(board.width, static_cast<float>(lookOf(firstCategory).contentHeight * board.height)));
    const double contentHeight = m_scrollView->getContentSize().height;

    // Every kind is laid out in cells sized by the cloth thumbnail.
    Sprite* reference = Sprite::create("Images/ClotheSelection/ClotheGrid/cloth_1_grid.png");
    const Size thumb = reference ? reference->getContentSize() : Size(100, 90);
    const int cellWidth = static_cast<int>(1.18 * thumb.width);
    const int cellHeight = static_cast<int>(1.75 * thumb.height);
    const int firstRowY = static_cast<int>(contentHeight - GameManager::getHeightAdjustedPoint(140));

    std::vector<MenuItem*> buttons;
    for (std::size_t i = 0; i < count; ++i) {
        BaseItem* item = m_items->objectAtIndex(i);
        const std::string picture = item->getGridImageName();
        const MenuCallback callback = menuCallback<GridLayer>(this, &GridLayer::menuItemCallback);
        // A missing picture (logged by the sprite) leaves an empty item, so indices stay in
        // step with the item list.
        MenuItem* entry = MenuItemImage::create(picture, picture, callback);
        if (entry == nullptr) {
            entry = MenuItem::create(callback);
        }
        entry->setPosition(0, static_cast<float>(firstRowY - static_cast<int>(i) * cellHeight));
        m_itemButtons.emplace_back(entry);
        if (Sprite* shelf = Sprite::create("Images/GridLayer/shelf.png")) {
            shelf->setPosition(0.5f * entry->getContentSize().width, 0);
            entry->addChild(shelf, kShelfZ);
        }
        entry->setScale(lookOf(item->getCategory()).thumbnailScale);
        buttons.push_back(entry);
    }
    Menu* column = Menu::createWithArray(buttons);
    column->setPosition(cellWidth / 2, cellHeight / 2);
    m_scrollView->getContainer()->addChild(column, kColumnZ);

    m_scrollOffset = m_scrollView->minContainerOffset();
    m_scrollOffset.x = 0;
    m_scrollView->setContentOffset(m_scrollOffset, false);
    m_firstRowOffsetY = m_scrollOffset.y;

    const Point home = column->getPosition();
    if (!buttons.empty()) {
        // The last item's lower edge, or its shelf's where the shelf hangs lower.
        const MenuItem* last = buttons.back();
        float below = 0.5f * last->getContentSize().height;
        for (const Node* child : last->getChildren()) {
            below = std::max(below, 0.5f * last->getContentSize().height - child->boundingBox().getMinY());
        }
        m_lastItemBottom = home.y + last->getPositionY() - last->getScaleY() * below;
    }
    column->setPosition(home.x, home.y + GameManager::getWidthAdjustedPoint(1500));
    column->runAction(MoveTo::create(1.5f, home));

    if (!m_arrowsAdded) {
        m_arrowsAdded = true;
        addArrows();
    }
}

void GridLayer::addArrows() {
    const Size board = m_base->getContentSize();
    m_upButton = arrow("Images/GridLayer/up.png", menuCallback<GridLayer>(this, &GridLayer::onUpButtonClicked));
    m_bottomButton =
        arrow("Images/GridLayer/bottom.png", menuCallback<GridLayer>(this, &GridLayer::onBottomButtonClicked));
    if (m_upButton == nullptr || m_bottomButton == nullptr) {
        return;
    }
    m_upButton->setPosition(0.5f * board.width, 0.945f * board.height);
    m_bottomButton->setPosition(0.5f * board.width, 0.06f * board.height);
    Menu* arrows = Menu::create({m_bottomButton, m_upButton});
    arrows->setPosition(0, 0);
    // Ahead of the scroll view, so a press on an arrow never starts a drag of the column.
    arrows->setHandlerPriority(kScrollViewHandlerPriority - 1);
    m_base->addChild(arrows, kArrowsZ);
}

// Each arrow stops once the end of the list it scrolls towards is in view, so no press leaves
// only empty shelves showing: up once the last item has come in above the view's bottom edge,
// bottom once the first is back in its top row.
bool GridLayer::lastItemInView() const { return m_scrollOffset.y + m_lastItemBottom >= 0.0f; }

void GridLayer::onUpButtonClicked(Ref*) {
    const double height = m_scrollView->getContentSize().height;
    if (static_cast<double>(m_scrollOffset.y) < 0.1 * height && !lastItemInView()) {
        m_scrollOffset.y += GameManager::getHeightAdjustedPoint(100);
        m_scrollView->setContentOffset(m_scrollOffset, false);
    }
}

void GridLayer::onBottomButtonClicked(Ref*) {
    const double height = m_scrollView->getContentSize().height;
    if (static_cast<double>(m_scrollOffset.y) > -1.8 * height && m_scrollOffset.y > m_firstRowOffsetY) {
        m_scrollOffset.y =
            std::max(m_scrollOffset.y - static_cast<float>(GameManager::getHeightAdjustedPoint(100)), m_firstRowOffsetY);
        m_scrollView->setContentOffset(m_scrollOffset, false);
    }
}

void GridLayer::menuItemCallback(Ref* sender) {
    auto* button = dynamic_cast<MenuItem*>(sender);
    if (button == nullptr || !m_scrollView->isNodeVisible(button)) {
        return;
    }
    const auto found = std::find_if(m_itemButtons.begin(), m_itemButtons.end(),
                                    [button](const RefPtr<MenuItem>& entry) { return entry.get() == button; });
    if (found == m_itemButtons.end() || !m_items) {
        return;
    }
    BaseItem* item = m_items->objectAtIndex(static_cast<std::size_t>(found - m_itemButtons.begin()));
    if (item == nullptr) {
        return;
    }
    // The selector may replace the scene; keep the board alive until this call is over.
    RefPtr<GridLayer> keepAlive(this);
    if (m_target != nullptr && m_selector) {
        m_selector(item);
    }
    if (!lookOf(item->getCategory()).keepsBoardOpen) {
        removeFromParentWithAnimation(this);
    }
}

void GridLayer::removeFromParentWithAnimation(Ref*) {
    runAction(Sequence::create(EaseElasticOut::create(MoveBy::create(1.5f, Point(-getContentSize().width, 0)), 1.5f),
                               RemoveSelf::create(true)));
}
