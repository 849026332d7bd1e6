#pragma once
// Buttons. A menu is a layer of items; a press inside an enabled item selects it, a release
// inside activates it, and a release outside does nothing. Menus take touches at a high
// priority (kMenuHandlerPriority) and swallow what they claim.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "loom/base/RefPtr.h"
#include "loom/nodes/Layer.h"

namespace loom {

constexpr int kMenuHandlerPriority = -128;

using MenuCallback = std::function<void(Ref* sender)>;

// Binds a member function of `target` as an item's callback. The target is not retained:
// it is the scene or layer that owns the menu.
template <class T>
MenuCallback menuCallback(T* target, void (T::*handler)(Ref*)) {
    return [target, handler](Ref* sender) { (target->*handler)(sender); };
}

class MenuItem : public Node {
public:
    static MenuItem* create(MenuCallback callback = nullptr);
    bool init() override;
    bool init(MenuCallback callback);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    void setCallback(MenuCallback callback) { m_callback = std::move(callback); }
    // The item's box in its parent's space.
    Rect rect() const;

    MenuItem();

protected:
    MenuCallback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

// An item drawn by nodes: normal, selected (optional) and disabled (optional) images.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, MenuCallback callback);
    template <class T>
    static MenuItemSprite* create(Node* normal, Node* selected, T* target, void (T::*handler)(Ref*)) {
        return create(normal, selected, menuCallback(target, handler));
    }
    bool init(Node* normal, Node* selected, Node* disabled, MenuCallback callback);

    Node* getNormalImage() const { return m_normalImage; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabledImage; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // Opacity and colour go to the images.
    void setOpacity(std::uint8_t opacity) override;
    void setColor(const Color3B& color) override;

    MenuItemSprite() = default;

protected:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* m_normalImage = nullptr;  // children of the item
    Node* m_selectedImage = nullptr;
    Node* m_disabledImage = nullptr;

private:
    // The base's init stays out of reach: this class is set up only through its own.
    using MenuItem::init;
};

// An item drawn by two pictures named by path (the same path may serve both states).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalPath, const std::string& selectedPath,
                                 MenuCallback callback);
    template <class T>
    static MenuItemImage* create(const std::string& normalPath, const std::string& selectedPath, T* target,
                                 void (T::*handler)(Ref*)) {
        return create(normalPath, selectedPath, menuCallback(target, handler));
    }
    bool init(const std::string& normalPath, const std::string& selectedPath, MenuCallback callback);

    MenuItemImage() = default;
};

// An item drawn by a label (or any node); it grows a little while pressed.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, MenuCallback callback);
    template <class T>
    static MenuItemLabel* create(Node* label, T* target, void (T::*handler)(Ref*)) {
        return create(label, menuCallback(target, handler));
    }
    bool init(Node* label, MenuCallback callback);
    Node* getLabel() const { return m_label; }

    void selected() override;
    void unselected() override;

    MenuItemLabel() = default;

private:
    // The base's init stays out of reach: this class is set up only through its own.
    using MenuItem::init;
    Node* m_label = nullptr;  // child of the item
    float m_originalScale = 1.0f;
};

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool init(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // The touch priority the menu registers with (kMenuHandlerPriority unless set).
    void setHandlerPriority(int priority) { setTouchPriority(priority); }

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

    void alignItemsVertically(float padding = 5.0f);
    void alignItemsHorizontally(float padding = 5.0f);

    Menu() = default;

private:
    MenuItem* itemForTouch(Touch* touch) const;

    bool m_enabled = true;
    bool m_tracking = false;
    RefPtr<MenuItem> m_selectedItem;
};

}  // namespace loom
