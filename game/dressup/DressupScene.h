#pragma once
// The dress-up: the chosen child stands right of the centre in the shirt and trousers made in the
// stations, tinted in their cloths. A scrolling column of five category buttons on the left picks
// what the scrolling grid beside it shows; a tap on a grid item puts it on the child. Shoes,
// shirts, trousers and costumes replace what the child wore of that kind; add-ons are stickers,
// one more per tap, that the child then drags about. Every choice goes into the player's record,
// from which the finale dresses the child again.

#include <array>
#include <vector>

#include "loom/base/Geometry.h"
#include "loom/base/RefPtr.h"
#include "loom/director/TouchGrab.h"
#include "scenes/BaseScene.h"
#include "dressup/WornSlots.h"
#include "shell/DataProvider.h"

namespace loom {
class Menu;
class MenuItem;
class MenuItemImage;
class ScrollView;
class Sprite;
}  // namespace loom

class Player;

class DressupScene : public BaseScene {
public:
    // The categories, by the number the scene keeps in m_currentTab.
    enum Tab { AdOnsTab = 1, CostumesTab = 2, PentsTab = 3, ShirtsTab = 4, ShoesTab = 5 };

    static DressupScene* create();
    static loom::Scene* scene();
    bool init() override;
    ~DressupScene() override;

    void nextBtnPressed(loom::Ref* sender) override;
    void prevBtnPressed(loom::Ref* sender) override;

    void touchesBegan(const std::vector<loom::Touch*>& touches) override;
    void touchesMoved(const std::vector<loom::Touch*>& touches) override;
    void touchesEnded(const std::vector<loom::Touch*>& touches) override;

    // The category buttons.
    void onShoesButtonClick(loom::Ref* sender);
    void onShirtsButtonClick(loom::Ref* sender);
    void onPentsButtonClick(loom::Ref* sender);
    void onCostumesButtonClick(loom::Ref* sender);
    void onAdsonsButtonClick(loom::Ref* sender);
    // The grid items of each category; the sender is one of m_gridButtons.
    void shoesButtonClick(loom::Ref* sender);
    void shirtsButtonClick(loom::Ref* sender);
    void pentsButtonClick(loom::Ref* sender);
    void costumesButtonClick(loom::Ref* sender);
    void adsonsButtonClick(loom::Ref* sender);

    // Fills the grid with `list` in the layout of m_currentTab.
    void populateScrollView(ItemList* list);
    // The sprite's unscaled box around its position, in its parent's space.
    static loom::Rect getRectForSprite(const loom::Sprite* sprite);
    void playRandomSound();

    int getCurrentTab() const { return m_currentTab; }
    ItemList* getCurrentItems() const { return m_currentItems.get(); }
    const std::vector<loom::RefPtr<loom::MenuItem>>& getGridButtons() const { return m_gridButtons; }
    loom::Menu* getItemsMenu() const { return m_itemsMenu; }
    loom::ScrollView* getItemsScrollView() const { return m_itemsScrollView; }
    loom::Sprite* getGridFrame() const { return m_gridFrame; }
    loom::ScrollView* getCategoryScrollView() const { return m_categoryScrollView; }
    loom::MenuItemImage* getCategoryButton(Tab tab) const { return m_categoryButtons[tab - 1]; }
    loom::Sprite* getCharacterSprite() const { return m_characterSprite; }
    loom::Sprite* getEyesSprite() const { return m_eyesSprite; }
    loom::Sprite* getShirtSprite() const { return m_shirtSprite; }
    loom::Sprite* getPantsSprite() const { return m_pantsSprite; }
    loom::Sprite* getShoesSprite() const { return m_shoesSprite; }
    loom::Sprite* getCostumeTopSprite() const { return m_costumeTopSprite; }
    loom::Sprite* getCostumeBottomSprite() const { return m_costumeBottomSprite; }
    const std::vector<loom::RefPtr<loom::Sprite>>& getPlacedAdOnSprites() const { return m_placedAdOnSprites; }
    bool isDraggingAdOn() const { return m_isDraggingAdOn; }
    int getDraggedAdOnIndex() const { return m_draggedAdOnIndex; }

    DressupScene() = default;

private:
    void setContents();
    void setBackground();
    void addCharacter();
    void addButtons();
    void setGridStructure();
    void showTab(Tab tab, ItemList* list, const char* label);
    // The catalogue item behind a grid button, or null.
    BaseItem* itemFor(loom::Ref* sender) const;
    // The first steps of every item handler: the praise sound, the item, the analytics event.
    BaseItem* wear(loom::Ref* sender);
    // The tapped garment of the grid, now the player's choice of its kind; null for none.
    template <class Garment>
    Garment* choose(loom::Ref* sender, Garment* Player::*choice);
    // Puts `picture` on the child at `place` in place of what it wore of that kind (removed
    // first), with a sparkle.
    loom::Sprite* replaceWorn(dressup::Worn worn, const std::string& picture, const loom::Point& place);
    void addSparkle(loom::Sprite* sprite, const char* particles, const loom::Point& at, float seconds);
    loom::Point onBody(const loom::Point& fraction) const;

    // Plain references into this layer's tree.
    loom::ScrollView* m_itemsScrollView = nullptr;
    loom::Menu* m_itemsMenu = nullptr;
    loom::Sprite* m_gridFrame = nullptr;
    loom::ScrollView* m_categoryScrollView = nullptr;
    loom::Menu* m_categoryMenu = nullptr;
    std::array<loom::MenuItemImage*, 5> m_categoryButtons{};  // by tab, from 1
    loom::Sprite* m_characterSprite = nullptr;
    loom::Sprite* m_eyesSprite = nullptr;
    loom::Sprite* m_costumeTopSprite = nullptr;
    loom::Sprite* m_costumeBottomSprite = nullptr;
    loom::Sprite* m_pantsSprite = nullptr;
    loom::Sprite* m_shirtSprite = nullptr;
    loom::Sprite* m_shoesSprite = nullptr;

    loom::RefPtr<ItemList> m_currentItems;
    std::vector<loom::RefPtr<loom::MenuItem>> m_gridButtons;
    // Index for index with the player's m_placedAdOns.
    std::vector<loom::RefPtr<loom::Sprite>> m_placedAdOnSprites;
    int m_currentTab = ShoesTab;
    dressup::Child m_child = dressup::Girl;  // the player's, or the girl when none was chosen
    int m_draggedAdOnIndex = -1;
    bool m_isDraggingAdOn = false;
    // The finger dragging a sticker: other fingers never move it.
    loom::TouchGrab m_adOnGrab;
};
