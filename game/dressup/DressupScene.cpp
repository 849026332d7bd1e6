/*
 * Lets the player dress a figure: a column of category buttons picks a list, a grid of boxes shows
 * its items, and a tap on a box puts the item on the body. A category tap goes through showTab to
 * populateScrollView, which gives the boxes that tab's handler. The handler finds the item by the
 * box's index, records the choice in the shared Player and swaps the sprite through replaceWorn.
 * Stickers are added instead of swapped; their sprites and the player's records stand in two lists
 * matched by index, which the touch methods rely on when dragging.
 */
#include "dressup/DressupScene.h"

#include <algorithm>

#include "bridge/AppBridges.h"
#include "dressup/EndGame.h"
#include "dressup/WornSlots.h"
#include "loom/actions/Actions.h"
#include "loom/base/Log.h"
#include "loom/director/Director.h"
#include "loom/director/Transition.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/ParticleSystem.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/ScrollView.h"
#include "loom/nodes/Sprite.h"
#include "loom/platform/Texture2D.h"  // ParticleSystem.h needs it complete
#include "scenes/AssertError.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "stages/SewingTrouser.h"

using namespace loom;
using dressup::Worn;
using dressup::slotOf;

namespace {

constexpr const char* kClassName = "DressupScene";
constexpr const char* kSource = "jni/Classes/DressupScene";
// Used twice, for the category column and for the items; both scroll views take their size from
// this picture.
constexpr const char* kFrame = "Images/15_DressupScene/grid_transparent.png";
constexpr const char* kBox = "Images/15_DressupScene/transparent_box.png";
constexpr const char* kSparkles = "Particles/sparkles.plist";
constexpr const char* kBlueParticles = "Particles/blue_particle.plist";

constexpr int kSparkleZ = 50;  // over the garment it sparkles on
// Depths on the background.
constexpr int kCategoryViewZ = 1;
constexpr int kItemsViewZ = 200;  // inside the grid frame

// Seconds a column takes to drop into place.
constexpr float kSlideIn = 1.3f;
constexpr float kSlideHeight = 1500.0f;  // design points, scaled by the window's width

GameManager* game() { return GameManager::sharedGameManager(); }
SoundManager* sounds() { return SoundManager::sharedSoundManager(); }
Player* player() { return game()->m_player.get(); }

// How each category lays out its grid column. Heights and the first item's y are in grid-frame
// heights, the step down in box heights.
struct TabLayout {
    const char* category;  // the items' category text that steps the column down
    // Measured up from the bottom of the content, so it lies just under contentHeight: for Shoes,
    // 2.9 against 3.0 puts the first box a tenth of a frame height below the top. A longer list
    // needs both raised together, or its last boxes fall below the content.
    double firstY;
    double step;
    double contentHeight;
    void (DressupScene::*handler)(Ref*);
};

const TabLayout& layoutOf(int tab) {
    // Picked by tab number less one, so the rows must stay in the order of the Tab values. A
    // number outside 1 to 5 is clamped to the nearest row: 0 gives the AdsOn row and 9 the Shoes
    // row.
    static const TabLayout kLayouts[] = {
        {"AdsOn", 6.75, 1.2, 6.85, &DressupScene::adsonsButtonClick},
        {"Costumes", 3.1, 1.65, 3.3, &DressupScene::costumesButtonClick},
        {"Pents", 3.9, 1.3, 4.0, &DressupScene::pentsButtonClick},
        {"Shirts", 3.9, 1.3, 4.0, &DressupScene::shirtsButtonClick},
        {"Shoes", 2.9, 1.2, 3.0, &DressupScene::shoesButtonClick},
    };
    return kLayouts[std::clamp(tab, 1, 5) - 1];
}

// Slides a column in from far above its place.
void slideIn(Node* node) {
    // The resting place is read from the node itself, so the caller must position it before
    // calling slideIn.
    const Point home = node->getPosition();
    node->setPosition(home.x, home.y + GameManager::getWidthAdjustedPoint(kSlideHeight));
    node->runAction(MoveTo::create(kSlideIn, home));
}

Point centreOf(const Node* node) {
    // In the node's own coordinates, where its children are placed, so it does not matter where
    // the node itself stands.
    const Size size = node->getContentSize();
    return Point(0.5f * size.width, 0.5f * size.height);
}

}  // namespace

DressupScene* DressupScene::create() { return createAutoreleased<DressupScene>(); }

Scene* DressupScene::scene() { return wrapInScene(create(), kClassName); }

DressupScene::~DressupScene() {
    // The game state keeps a plain pointer to the column's menu; it must not outlive the scene.
    GameManager* gm = game();
    // Only this scene's own menu is taken back; if another scene has stored its menu there since,
    // that pointer is left alone.
    if (m_categoryMenu != nullptr && gm->m_mainMenu == m_categoryMenu) {
        gm->m_mainMenu = nullptr;
    }
}

bool DressupScene::init() {
    if (!Layer::init()) {
        return false;
    }
    GoogleAnalyticsX::GA_sendScreenMeasurement("Dress up Screen");
    setKeypadEnabled(true);
    m_gridButtons.clear();
    m_placedAdOnSprites.clear();
    setTouchEnabled(true);
    m_currentTab = ShoesTab;
    // Every visit starts from the home-made garments only.
    player()->clearDressUp();
    // Has to follow clearDressUp, because addCharacter dresses the body from what the player holds
    // at that moment.
    setContents();
    // Only these two decide whether init succeeds. A missing frame picture shows the assert error
    // and leaves its part out, but the scene still opens.
    return m_background != nullptr && m_characterSprite != nullptr;
}

void DressupScene::setContents() {
    setBackground();
    if (m_background == nullptr) {
        // The steps below add their nodes to m_background and measure by its size, so none of them
        // can run without it.
        return;
    }
    setNavButtons(true);
    addCharacter();
    addButtons();
    setGridStructure();
}

void DressupScene::setBackground() {
    BaseScene::setBackground("Images/15_DressupScene/bg_dressup.png");
    if (m_background == nullptr) {
        return;
    }
    addBaseButtons();
    placeColumnUnderCamera();
}

// Turns a fraction of the body's size into a point in the body's coordinates: (0.5, 0.25) on a
// body of 400 by 800 gives (200, 200). The body must exist already.
Point DressupScene::onBody(const Point& fraction) const {
    const Size body = m_characterSprite->getContentSize();
    return Point(fraction.x * body.width, fraction.y * body.height);
}

void DressupScene::addCharacter() {
    const dressup::ChildLooks& looks = dressup::looksOf(player()->m_character, kClassName);
    // Kept for shirtsButtonClick, which looks up the same child's place for a shirt from the grid.
    m_child = looks.child;
    const dressup::DressedBody made = dressup::makeBody(looks);
    m_characterSprite = made.body;
    if (m_characterSprite == nullptr) {
        scenes::showAssertError(kSource, "addCharacter", __LINE__);
        return;
    }
    m_eyesSprite = made.eyes;
    m_characterSprite->setPosition(0.58f * m_backgroundSize.width, 0.5f * m_backgroundSize.height);
    m_background->addChild(m_characterSprite);
    // The dress-up's own rule for the shirt's place: it goes by the shirt (see shirtsButtonClick).
    m_shirtSprite = dressup::putOnHomeMadeShirt(m_characterSprite, *player(), looks.dressupHomeMadeShirtX);
    // Both home-made sprites are kept in the members that replaceWorn uses, so the first shirt or
    // trousers from the grid replace them instead of lying over them.
    m_pantsSprite = dressup::putOnHomeMadeTrousers(m_characterSprite, *player());
}

void DressupScene::addButtons() {
    const float W = m_backgroundSize.width;
    const float H = m_backgroundSize.height;
    Sprite* frame = Sprite::create(kFrame);
    if (frame == nullptr) {
        scenes::showAssertError(kSource, "addButtons", __LINE__);
        return;
    }
    frame->setPosition(0.2f * W, 0.49f * H);
    m_background->addChild(frame);
    const Size T = frame->getContentSize();

    m_categoryScrollView = ScrollView::create(Size(T.width, 0.9f * T.height));
    m_categoryScrollView->setPosition(0.85f * T.width, 0.245f * T.height);
    m_categoryScrollView->setDirection(ScrollViewDirection::Vertical);
    m_categoryScrollView->setBounceable(true);
    m_categoryScrollView->setContentSize(Size(T.width, 1.9f * T.height));
    // The view is 0.9 frame heights and the content 1.9, so 1.0 is hidden. An offset of minus one
    // frame height shows the top of the column, where Shoes stands; 0 would show the bottom.
    m_categoryScrollView->setContentOffset(Point(0, -T.height));
    m_background->addChild(m_categoryScrollView, kCategoryViewZ);

    // From the bottom up; each button stands on the one below with a little gap.
    struct Category {
        Tab tab;
        const char* picture;
        void (DressupScene::*handler)(Ref*);
    };
    // The order of the rows is only the order on the screen. The slot in m_categoryButtons comes
    // from the tab value, so moving a row does not change which button a slot holds.
    static const Category kColumn[] = {
        {AdOnsTab, "Images/15_DressupScene/Buttons/buttons_adson.png", &DressupScene::onAdsonsButtonClick},
        {CostumesTab, "Images/15_DressupScene/Buttons/buttons_costumes.png", &DressupScene::onCostumesButtonClick},
        {PentsTab, "Images/15_DressupScene/Buttons/buttons_pents.png", &DressupScene::onPentsButtonClick},
        {ShirtsTab, "Images/15_DressupScene/Buttons/buttons_shirts.png", &DressupScene::onShirtsButtonClick},
        {ShoesTab, "Images/15_DressupScene/Buttons/buttons_shoes.png", &DressupScene::onShoesButtonClick},
    };
    std::vector<MenuItem*> buttons;
    Point at(0.5f * T.width, 0.5f * T.height);
    for (const Category& category : kColumn) {
        MenuItemImage* button =
            MenuItemImage::create(category.picture, category.picture, menuCallback<DressupScene>(this, category.handler));
        if (button == nullptr) {
            scenes::showAssertError(kSource, "addButtons", __LINE__);
            return;
        }
        if (!buttons.empty()) {
            // Raised by this button's own height plus the gap: with pictures 100 tall and an
            // adjusted gap of 20, the centres are 120 apart. The first button stays at half the
            // frame's height.
            at.y += button->getContentSize().height + GameManager::getHeightAdjustedPoint(20);
        }
        button->setPosition(at);
        m_categoryButtons[category.tab - 1] = button;
        buttons.push_back(button);
    }
    m_categoryMenu = Menu::createWithArray(buttons);
    m_categoryMenu->setPosition(0, 0);
    m_categoryMenu->setEnabled(true);
    m_categoryScrollView->getContainer()->addChild(m_categoryMenu);
    game()->m_mainMenu = m_categoryMenu;
    slideIn(m_categoryMenu);
}

void DressupScene::setGridStructure() {
    const float W = m_backgroundSize.width;
    const float H = m_backgroundSize.height;
    if (Sprite* grid = Sprite::create("Images/15_DressupScene/grid.png")) {
        grid->setPosition(0.28f * W, 0.49f * H);
        m_background->addChild(grid);
    }
    m_gridFrame = Sprite::create(kFrame);
    if (m_gridFrame == nullptr) {
        scenes::showAssertError(kSource, "setGridStructure", __LINE__);
        return;
    }
    m_gridFrame->setPosition(0.37f * W, 0.49f * H);
    m_background->addChild(m_gridFrame);
    const Size F = m_gridFrame->getContentSize();
    m_itemsScrollView = ScrollView::create(Size(F.width, 0.74f * F.height));
    m_itemsScrollView->setPosition(0, GameManager::getHeightAdjustedPoint(87));
    m_itemsScrollView->setDirection(ScrollViewDirection::Vertical);
    m_itemsScrollView->setBounceable(true);
    m_gridFrame->addChild(m_itemsScrollView, kItemsViewZ);
    // Must be set before populateScrollView, which takes the layout and the boxes' handler from
    // the current tab.
    m_currentTab = ShoesTab;
    populateScrollView(game()->m_shoes.get());
}

// Builds a new menu with one box for each item, in list order from the top down. It neither
// removes an old menu nor clears m_gridButtons; showTab does both first, since leftover buttons
// would shift the indices itemFor works with.
void DressupScene::populateScrollView(ItemList* list) {
    if (m_itemsScrollView == nullptr) {
        scenes::showAssertError(kSource, "populateScrollView", 282);
        return;
    }
    m_currentItems = list;
    const TabLayout& layout = layoutOf(m_currentTab);
    const Size F = m_gridFrame->getContentSize();
    m_itemsScrollView->setContentSize(Size(F.width, static_cast<float>(layout.contentHeight * F.height)));
    // Cut to whole points: a frame 455 wide gives 172.9, kept as 172. The same cut is made to y
    // after each step, so the lost fractions add up down the column.
    const int x = static_cast<int>(0.38 * F.width);
    int y = static_cast<int>(layout.firstY * F.height);

    std::vector<MenuItem*> buttons;
    // A null list is treated as an empty one and gives a grid without boxes.
    const std::size_t count = list != nullptr ? list->count() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        BaseItem* item = list->objectAtIndex(i);
        // The boxes of a tab share one handler, which tells them apart by the sender.
        const MenuCallback callback = menuCallback<DressupScene>(this, layout.handler);
        // A missing box picture (logged by the sprite) leaves an empty button, so indices stay
        // in step with the list.
        MenuItem* button = MenuItemImage::create(kBox, kBox, callback);
        if (button == nullptr) {
            button = MenuItem::create(callback);
        }
        button->setPosition(static_cast<float>(x), static_cast<float>(y));
        m_gridButtons.emplace_back(button);
        buttons.push_back(button);
        if (Sprite* thumbnail = Sprite::create(item->getGridImageName())) {
            thumbnail->setPosition(centreOf(button));
            button->addChild(thumbnail);
        }
        // An item with a different category text leaves y as it is, so the next box lands on the
        // same spot. With a matching text on the Shoes tab and a box 200 high, y goes down by 1.2
        // times 200, that is 240.
        if (item->getCategory() == layout.category) {
            y = static_cast<int>(y - layout.step * button->getContentSize().height);
        }
    }
    m_itemsMenu = Menu::createWithArray(buttons);
    m_itemsMenu->setPosition(0, 0);
    m_itemsScrollView->getContainer()->addChild(m_itemsMenu);
    // Brings the top of the list, with its first box, into view. The offset depends on the content
    // size, so that has to be set beforehand.
    m_itemsScrollView->setContentOffset(m_itemsScrollView->minContainerOffset(), false);
    slideIn(m_itemsMenu);
}

// The sprite's box in its parent's coordinates, taking the position as its middle: a sprite of 40
// by 20 at (100, 50) covers 80 to 120 across and 40 to 60 up. Scale and rotation are not counted.
Rect DressupScene::getRectForSprite(const Sprite* sprite) {
    const Point p = sprite->getPosition();
    const Size size = sprite->getContentSize();
    return Rect(p.x - size.width / 2, p.y - size.height / 2, size.width, size.height);
}

void DressupScene::playRandomSound() { game()->playRandomPraiseSound(); }

void DressupScene::showTab(Tab tab, ItemList* list, const char* label) {
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", label);
    sounds()->playFXClick();
    m_gridButtons.clear();
    // The old menu goes with its buttons: an empty one left in the grid would still take touches.
    if (m_itemsMenu != nullptr) {
        m_itemsMenu->removeAllChildrenWithCleanup(true);
        m_itemsMenu->removeFromParentAndCleanup(true);
        // The removal may have freed the menu, and populateScrollView can return before making
        // another, so the old pointer must not stay.
        m_itemsMenu = nullptr;
    }
    m_currentTab = tab;
    populateScrollView(list);
}

void DressupScene::onShoesButtonClick(Ref*) { showTab(ShoesTab, game()->m_shoes.get(), "Shoes"); }
void DressupScene::onShirtsButtonClick(Ref*) { showTab(ShirtsTab, game()->m_shirts.get(), "Shirts"); }
// "Pants" is only the label sent to analytics; the layout table matches items by the text "Pents",
// so the two spellings cannot be exchanged.
void DressupScene::onPentsButtonClick(Ref*) { showTab(PentsTab, game()->m_pents.get(), "Pants"); }
void DressupScene::onCostumesButtonClick(Ref*) { showTab(CostumesTab, game()->m_costumes.get(), "Costumes"); }
void DressupScene::onAdsonsButtonClick(Ref*) { showTab(AdOnsTab, game()->m_adOns.get(), "AdOns"); }

// The sender's place among the boxes is the item's place in the current list. Answers null when
// the sender is not a box of the tab now shown.
BaseItem* DressupScene::itemFor(Ref* sender) const {
    const auto found = std::find_if(m_gridButtons.begin(), m_gridButtons.end(),
                                    [sender](const RefPtr<MenuItem>& button) { return button.get() == sender; });
    if (found == m_gridButtons.end() || !m_currentItems) {
        return nullptr;
    }
    return m_currentItems->objectAtIndex(static_cast<std::size_t>(found - m_gridButtons.begin()));
}

// Changes nothing on the body: it plays the praise, reports the tap and finds the item, and the
// caller puts it on. The sound comes even when no item is found.
BaseItem* DressupScene::wear(Ref* sender) {
    playRandomSound();
    BaseItem* item = itemFor(sender);
    if (item != nullptr) {
        GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", item->getImageName());
    }
    return item;
}

// The member pointer decides the garment type, so &Player::m_shoes accepts only Shoes. An item of
// another type, or none, gives null and leaves the earlier choice standing. The player gets a
// plain pointer, so the item must stay alive elsewhere for as long as it is chosen.
template <class Garment>
Garment* DressupScene::choose(Ref* sender, Garment* Player::*choice) {
    auto* garment = dynamic_cast<Garment*>(wear(sender));
    if (garment != nullptr) {
        player()->*choice = garment;
    }
    return garment;
}

Sprite* DressupScene::replaceWorn(Worn worn, const std::string& picture, const Point& place) {
    // The dress-up's own part of each kind: the sprite it keeps and the sparkle over a new one.
    struct Kept {
        Worn worn;
        Sprite* DressupScene::*sprite;
        float sparkleSeconds;
    };
    static const Kept kKept[] = {
        {Worn::Shoes, &DressupScene::m_shoesSprite, 0.4f},
        {Worn::Shirt, &DressupScene::m_shirtSprite, 0.4f},
        {Worn::Trousers, &DressupScene::m_pantsSprite, 0.1f},
        {Worn::CostumeTop, &DressupScene::m_costumeTopSprite, 0.1f},
        {Worn::CostumeBottom, &DressupScene::m_costumeBottomSprite, 0.1f},
    };
    const auto kept = std::find_if(std::begin(kKept), std::end(kKept), [worn](const Kept& k) { return k.worn == worn; });
    if (kept == std::end(kKept)) {
        // A kind without a row here, such as Worn::AdOn, is left alone: stickers pile up and have
        // no single sprite to replace.
        return nullptr;
    }
    // A reference to the scene's own member, so the assignments below change that field and not a
    // copy.
    Sprite*& sprite = this->*(kept->sprite);
    if (sprite != nullptr) {
        // The old garment goes before the new picture is loaded. If the loading fails, the body is
        // left without that garment and the member stays null.
        sprite->removeFromParentAndCleanup(true);
        sprite = nullptr;
    }
    sprite = dressup::putOn(m_characterSprite, picture, place, dressup::slotOf(worn).z);
    if (sprite != nullptr) {
        // The sparkle goes on the garment's middle, the shoes' too.
        addSparkle(sprite, kSparkles, centreOf(sprite), kept->sparkleSeconds);
    }
    return sprite;
}

void DressupScene::addSparkle(Sprite* sprite, const char* particles, const Point& at, float seconds) {
    if (ParticleSystem* sparkle = ParticleSystem::create(particles)) {
        sparkle->setPosition(at);
        sparkle->setDuration(seconds);
        sparkle->setAutoRemoveOnFinish(true);
        // As a child of the garment, the sparkle moves with it and goes with it if the garment is
        // swapped before the sparkle has finished.
        sprite->addChild(sparkle, kSparkleZ);
    }
}

void DressupScene::shoesButtonClick(Ref* sender) {
    if (const Shoes* shoes = choose(sender, &Player::m_shoes)) {
        replaceWorn(Worn::Shoes, shoes->getInGameImageName(), slotOf(Worn::Shoes).place);
    }
}

void DressupScene::shirtsButtonClick(Ref* sender) {
    if (const Shirt* shirt = choose(sender, &Player::m_shirt)) {
        // The dress-up's own rule: a shirt from the grid sits by the child's grid-shirt place.
        const float x = dressup::looksOf(m_child, kClassName).dressupGridShirtX;
        // Only x depends on the child; the height is the shirt slot's own.
        replaceWorn(Worn::Shirt, shirt->getInGameImageName(), Point(x, slotOf(Worn::Shirt).place.y));
    }
}

void DressupScene::pentsButtonClick(Ref* sender) {
    if (const Pents* pents = choose(sender, &Player::m_pents)) {
        replaceWorn(Worn::Trousers, pents->getInGameImageName(), slotOf(Worn::Trousers).place);
    }
}

void DressupScene::costumesButtonClick(Ref* sender) {
    if (const Costumes* costume = choose(sender, &Player::m_costume)) {
        // Shirt, trousers and shoes stay on under the costume.
        replaceWorn(Worn::CostumeTop, costume->getTopImageName(),
                    slotOf(Worn::CostumeTop, costume->getImageName()).place);
        // The top's place is looked up with the costume's image name, while the bottom has one
        // place for all costumes. Each half is replaced separately, so a missing picture for one
        // does not stop the other.
        replaceWorn(Worn::CostumeBottom, costume->getBottonImageName(), slotOf(Worn::CostumeBottom).place);
    }
}

void DressupScene::adsonsButtonClick(Ref* sender) {
    // Uses wear and not choose, because stickers go into a list and not into a single field: a
    // second tap on the same box adds a second copy.
    auto* adOn = dynamic_cast<AdOns*>(wear(sender));
    if (adOn == nullptr) {
        return;
    }
    // Loaded before the record is made, so a missing picture leaves both sticker lists untouched.
    Sprite* sticker = Sprite::create(adOn->getInGameImageName());
    if (sticker == nullptr) {
        return;
    }
    const dressup::WornSlot& slot = slotOf(Worn::AdOn);
    const Point place = onBody(slot.place);
    // A record of its own: each copy keeps where the child leaves it.
    AdOns* placed = AdOns::create(adOn->getName(), adOn->getCategory(), adOn->getImageName(), adOn->getColor(), place,
                                  adOn->m_visible);
    if (placed == nullptr) {
        return;
    }
    // The record and the sprite are added in the same call, so one index means the same sticker in
    // both lists. Code that removes or reorders one list must do the same to the other, or a drag
    // would move one sticker and record the place of another.
    player()->m_placedAdOns->addObject(placed);
    sticker->setPosition(place);
    m_characterSprite->addChild(sticker, slot.z);
    m_placedAdOnSprites.emplace_back(sticker);
    addSparkle(sticker, kBlueParticles, centreOf(sticker), 0.3f);
}

void DressupScene::touchesBegan(const std::vector<Touch*>& touches) {
    if (m_characterSprite == nullptr) {
        return;
    }
    for (Touch* touch : touches) {
        // Stickers are children of the body, so the touch has to be in the body's coordinates
        // before it is compared with their boxes.
        const Point at = m_characterSprite->convertToNodeSpace(touch->getLocation());
        // The most recently placed sticker lies on top and takes the touch first.
        for (std::size_t i = m_placedAdOnSprites.size(); i-- > 0;) {
            // The loop tests i before lowering it: with three stickers it visits 2, 1 and 0, and
            // with none it does not run.
            if (!getRectForSprite(m_placedAdOnSprites[i].get()).containsPoint(at)) {
                continue;
            }
            if (m_adOnGrab.grab(touch)) {
                m_isDraggingAdOn = true;
                m_draggedAdOnIndex = static_cast<int>(i);
            }
            // Ends the search at the topmost sticker hit even if the grab was refused, so a touch
            // never reaches through to one underneath.
            break;
        }
    }
}

void DressupScene::touchesMoved(const std::vector<Touch*>& touches) {
    for (Touch* touch : touches) {
        // Movement counts only for the touch that holds the sticker; other fingers on the screen
        // are passed over.
        if (!m_isDraggingAdOn || m_draggedAdOnIndex == -1 || !m_adOnGrab.follows(touch)) {
            continue;
        }
        const auto index = static_cast<std::size_t>(m_draggedAdOnIndex);
        AdOns* record = player()->m_placedAdOns->objectAtIndex(index);
        if (index >= m_placedAdOnSprites.size() || record == nullptr) {
            continue;
        }
        const Point at = m_characterSprite->convertToNodeSpace(touch->getLocation());
        // The sticker's position jumps to the finger; the distance between them at the first touch
        // is not kept. The record gets the same point, in the body's coordinates, so the two stay
        // in step.
        m_placedAdOnSprites[index]->setPosition(at);
        record->setPosition(at);
    }
}

void DressupScene::touchesEnded(const std::vector<Touch*>& touches) {
    for (Touch* touch : touches) {
        // A touch that the grab does not release leaves the drag going, so lifting another finger
        // does not drop the sticker.
        if (m_adOnGrab.release(touch)) {
            m_isDraggingAdOn = false;
            m_draggedAdOnIndex = -1;
        }
    }
}

void DressupScene::nextBtnPressed(Ref*) {
    // Checked before the next scene is built, so further taps during a hand-over do not make
    // another one.
    if (isLeaving()) {
        return;
    }
    // The click sounds only once the scene exists and navigateTo has accepted the transition.
    if (Scene* next = EndGame::scene(); next != nullptr && navigateTo(TransitionMoveInR::create(0.5f, next))) {
        sounds()->playFXClick();
    }
}

void DressupScene::prevBtnPressed(Ref*) {
    if (isLeaving()) {
        return;
    }
    // Mirrors nextBtnPressed, with the earlier stage coming in from the left. The garments chosen
    // here do not last: init clears them when this scene is made again.
    if (Scene* back = SewingTrouser::scene(); back != nullptr && navigateTo(TransitionMoveInL::create(0.5f, back))) {
        sounds()->playFXClick();
    }
}
