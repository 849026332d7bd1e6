/*
 * Turns a touch into a call on one menu item. Menu claims a touch in touchBegan when a visible,
 * enabled item lies under it, moves the selection as the finger slides, and activates the item
 * still selected when the finger lifts. m_tracking and m_selectedItem carry that state from one
 * touch call to the next, and a cancelled touch or leaving the tree clears it without activating.
 * The item classes differ in how they show selection: one swaps between up to three image
 * children, the other enlarges its label.
 */
#include "loom/nodes/Menu.h"

#include <algorithm>

#include "loom/director/Director.h"
#include "loom/director/Touch.h"
#include "loom/nodes/Sprite.h"

namespace loom {

// ---- MenuItem

MenuItem::MenuItem() { m_anchorPoint = Point(0.5f, 0.5f); }

MenuItem* MenuItem::create(MenuCallback callback) { return createAutoreleased<MenuItem>(std::move(callback)); }

bool MenuItem::init() { return init(nullptr); }

bool MenuItem::init(MenuCallback callback) {
    m_anchorPoint = Point(0.5f, 0.5f);
    m_callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (m_enabled && m_callback) {
        // The callback may drop the last reference to the item (a scene change, a removal).
        RefPtr<MenuItem> keep(this);
        // Running a local copy keeps the function object alive even if the callback replaces the
        // one stored in the item.
        MenuCallback callback = m_callback;
        callback(this);
    }
}

void MenuItem::selected() { m_selected = true; }

void MenuItem::unselected() { m_selected = false; }

void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }

Rect MenuItem::rect() const { return boundingBox(); }

// ---- MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    return createAutoreleased<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    // The normal image is required, since it gives the item its size; the selected and disabled
    // images may be null.
    if (!MenuItem::init(std::move(callback)) || normal == nullptr) {
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// `slot` is one of the three image members, taken by reference so that one routine serves them
// all. A null image empties the slot; an image that already has a parent is turned away and the
// old one stays.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) {
        return;
    }
    if (image) {
        if (image->getParent() != nullptr) {
            // One node cannot sit in two places; the same picture for two states must be two nodes.
            return;
        }
        addChild(image);
        // Anchor and position at zero make the image's lower-left corner meet the item's, so
        // picture and touch area coincide.
        image->setAnchorPoint(Point());
        image->setPosition(Point());
    }
    if (slot) {
        removeChild(slot, true);
    }
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normalImage, image);
    if (m_normalImage) {
        // The content size is the area Menu::itemForTouch tests, so the touch area follows the
        // normal image whichever image is showing.
        setContentSize(m_normalImage->getContentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(m_selectedImage, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(m_disabledImage, image); }

void MenuItemSprite::updateImagesVisibility() {
    // The normal image stands in for a missing one: a disabled item without a disabled image still
    // shows it. Being disabled outranks being selected.
    Node* shown = m_normalImage;
    if (!m_enabled && m_disabledImage) {
        shown = m_disabledImage;
    } else if (m_enabled && m_selected && m_selectedImage) {
        shown = m_selectedImage;
    }
    for (Node* image : {m_normalImage, m_selectedImage, m_disabledImage}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::setOpacity(std::uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    // Hidden images are changed too, so the next switch of state does not bring back the old
    // opacity.
    for (Node* image : {m_normalImage, m_selectedImage, m_disabledImage}) {
        if (image) {
            image->setOpacity(opacity);
        }
    }
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    for (Node* image : {m_normalImage, m_selectedImage, m_disabledImage}) {
        if (image) {
            image->setColor(color);
        }
    }
}

// ---- MenuItemImage

MenuItemImage* MenuItemImage::create(const std::string& normalPath, const std::string& selectedPath,
                                     MenuCallback callback) {
    return createAutoreleased<MenuItemImage>(normalPath, selectedPath, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalPath, const std::string& selectedPath, MenuCallback callback) {
    Sprite* normal = Sprite::create(normalPath);
    // An empty path leaves the slot null, and the normal image is then shown while the item is
    // selected.
    Sprite* selected = selectedPath.empty() ? nullptr : Sprite::create(selectedPath);
    return MenuItemSprite::init(normal, selected, nullptr, std::move(callback));
}

// ---- MenuItemLabel

MenuItemLabel* MenuItemLabel::create(Node* label, MenuCallback callback) {
    return createAutoreleased<MenuItemLabel>(label, std::move(callback));
}

bool MenuItemLabel::init(Node* label, MenuCallback callback) {
    // The label must have no parent, because addChild ignores a child that already has one.
    if (!MenuItem::init(std::move(callback)) || label == nullptr || label->getParent() != nullptr) {
        return false;
    }
    m_label = label;
    addChild(label);
    label->setAnchorPoint(Point());
    label->setPosition(Point());
    setContentSize(label->getContentSize());
    return true;
}

void MenuItemLabel::selected() {
    // The test keeps a repeated call from recording the enlarged scale as the original. From 1.0
    // the first call gives 1.2; a second one without the test would give 1.44, and unselected()
    // would then return to 1.2.
    if (!m_selected) {
        m_originalScale = getScaleX();
        setScale(m_originalScale * 1.2f);
    }
    MenuItem::selected();
}

void MenuItemLabel::unselected() {
    // Must be read before the base call clears m_selected. m_originalScale is meaningful only
    // after selected() has recorded it.
    if (m_selected) {
        setScale(m_originalScale);
    }
    MenuItem::unselected();
}

// ---- Menu

Menu* Menu::create() { return createAutoreleased<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) { return createAutoreleased<Menu>(items); }

bool Menu::init() { return init({}); }

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) {
        return false;
    }
    m_touchPriority = kMenuHandlerPriority;
    m_touchMode = TouchMode::OneByOne;
    m_touchEnabled = true;
    const Size win = Director::getInstance()->getWinSize();
    // The menu's origin goes to the middle of the window, so item positions are offsets from the
    // centre.
    setPosition(win.width / 2, win.height / 2);
    int z = 0;
    for (MenuItem* item : items) {
        if (item) {
            // A null entry uses up no z: {A, null, B} gives A 0 and B 1. Later items lie on top
            // and are hit first.
            addChild(item, z++);
        }
    }
    return true;
}

void Menu::registerWithTouchDispatcher() {
    // Swallowing is always requested here, whatever m_swallowsTouches holds, and the touch mode is
    // not consulted.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const Point location = touch->getLocation();
    // Where a scroll view above hides the items, none of them is there to touch.
    if (!isInsideAncestorClips(location)) {
        return nullptr;
    }
    // The topmost item wins where items overlap.
    const std::vector<Node*> children = getChildrenInDrawOrder();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        // Testing in the item's own space takes its rotation and scale, and those of its
        // ancestors, into account.
        const Point local = item->convertToNodeSpace(location);
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // While one touch is being followed, a second one is declined, so m_selectedItem belongs to a
    // single finger.
    if (m_tracking || !m_enabled || !m_visible) {
        return false;
    }
    // The item's own visibility is checked in itemForTouch; a hidden ancestor hides the whole menu
    // and has to be looked for here.
    for (Node* node = m_parent; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    m_selectedItem = itemForTouch(touch);
    if (!m_selectedItem) {
        return false;
    }
    m_tracking = true;
    m_selectedItem->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!m_tracking) {
        return;
    }
    MenuItem* current = itemForTouch(touch);
    // Sliding off every item gives null: the old item is unselected but tracking goes on, so
    // sliding back, or onto another item, selects again.
    if (current != m_selectedItem.get()) {
        if (m_selectedItem) {
            m_selectedItem->unselected();
        }
        m_selectedItem = current;
        if (m_selectedItem) {
            m_selectedItem->selected();
        }
    }
}

void Menu::touchEnded(Touch*) {
    if (!m_tracking) {
        return;
    }
    // All touch state is cleared before the callback runs. If the callback takes the menu out of
    // the tree, onExit finds nothing to cancel, and the local reference keeps the item alive
    // meanwhile.
    m_tracking = false;
    RefPtr<MenuItem> item = std::move(m_selectedItem);
    m_selectedItem = nullptr;
    if (item) {
        item->unselected();
        if (m_enabled) {
            item->activate();
        }
    }
}

void Menu::touchCancelled(Touch*) {
    m_tracking = false;
    if (m_selectedItem) {
        m_selectedItem->unselected();
    }
    m_selectedItem = nullptr;
}

void Menu::onExit() {
    // Leaving the tree in mid-touch must not leave an item looking selected. The null is fine, as
    // touchCancelled ignores its argument.
    if (m_tracking) {
        touchCancelled(nullptr);
    }
    Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
    // Starting at minus one padding cancels the extra one the loop adds. Three items 40 high with
    // padding 10 give -10 + 3 * 50 = 140, so y starts at 70 and the centres land at 50, 0 and -50.
    // This relies on the items' centre anchor.
    float height = -padding;
    for (Node* child : m_children) {
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float y = height / 2.0f;
    for (Node* child : m_children) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2.0f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    // The same sum from left to right: widths 100 and 60 with padding 20 give 180, so x starts at
    // -90 and the centres are -40 and 60.
    float width = -padding;
    for (Node* child : m_children) {
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    float x = -width / 2.0f;
    for (Node* child : m_children) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2.0f, 0);
        x += w + padding;
    }
}

}  // namespace loom
