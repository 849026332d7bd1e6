#pragma once
// The item picker: a board that bounces in from the left with a vertical column of item
// thumbnails on shelves and two arrows that scroll it. A touched thumbnail goes to the
// opener's selector; with cloths, threads and add-ons the board stays open for another pick.

#include <functional>
#include <vector>

#include "loom/base/Geometry.h"
#include "loom/base/RefPtr.h"
#include "loom/nodes/Layer.h"
#include "shell/DataProvider.h"

namespace loom {
class MenuItem;
class Menu;
class ScrollView;
class Sprite;
}  // namespace loom

class GridLayer : public loom::Layer {
public:
    using Selector = std::function<void(BaseItem*)>;

    // `target` is not retained: it is the scene that holds the board. The items are.
    static GridLayer* create(loom::Ref* target, Selector selector, ItemList* items);
    template <class T>
    static GridLayer* create(T* target, void (T::*selector)(BaseItem*), ItemList* items) {
        Selector call;
        if (target != nullptr && selector != nullptr) {
            call = [target, selector](BaseItem* item) { (target->*selector)(item); };
        }
        return create(target, std::move(call), items);
    }
    bool init() override;

    void onEnter() override;
    void populateScrollView();
    void onUpButtonClicked(loom::Ref* sender);
    void onBottomButtonClicked(loom::Ref* sender);
    void menuItemCallback(loom::Ref* sender);
    void removeFromParentWithAnimation(loom::Ref* sender);

    loom::Sprite* getBase() const { return m_base; }
    loom::ScrollView* getScrollView() const { return m_scrollView; }
    const loom::Point& getScrollOffset() const { return m_scrollOffset; }
    const std::vector<loom::RefPtr<loom::MenuItem>>& getItemButtons() const { return m_itemButtons; }
    // The arrow items (null until the first filling).
    loom::MenuItem* getUpButton() const { return m_upButton; }
    loom::MenuItem* getBottomButton() const { return m_bottomButton; }

    GridLayer() = default;

private:
    void setBackground();
    void setScrollView();
    void addArrows();
    bool lastItemInView() const;

    loom::Size m_winSize;
    loom::Point m_scrollOffset;
    bool m_arrowsAdded = false;
    float m_firstRowOffsetY = 0.0f;  // the offset that shows the first item in its top row
    float m_lastItemBottom = 0.0f;   // the last item's lower edge in the scroll content
    std::vector<loom::RefPtr<loom::MenuItem>> m_itemButtons;
    loom::Sprite* m_base = nullptr;            // in this layer's tree
    loom::ScrollView* m_scrollView = nullptr;  // in this layer's tree
    loom::Ref* m_target = nullptr;
    Selector m_selector;
    loom::RefPtr<ItemList> m_items;
    loom::MenuItem* m_upButton = nullptr;  // in this layer's tree
    loom::MenuItem* m_bottomButton = nullptr;
};
