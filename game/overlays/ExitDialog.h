#pragma once
// "Do you want to quit ?" over the main menu. Yes shrinks the dialog and ends the game; no
// shrinks it, tells the opener (which switches its buttons back on) and removes it. The
// dialog does not swallow touches: the opener disables its own menu while it shows. Its
// buttons, drawn over the opener's menu (and over an earlier dialog), hear a touch first.

#include <functional>
#include <string>

#include "loom/base/Geometry.h"
#include "loom/nodes/Layer.h"
#include "scenes/FinishesWhileLeaving.h"

class ExitDialog : public loom::LayerColor, public FinishesWhileLeaving {
public:
    using Selector = std::function<void(loom::Ref*)>;

    // `target` is not retained: it is the opener, whose tree holds the dialog. Either may be
    // null; the dialog then just removes itself on no.
    static ExitDialog* create(loom::Ref* target, const std::string& title, Selector selector);
    template <class T>
    static ExitDialog* create(T* target, const std::string& title, void (T::*selector)(loom::Ref*)) {
        Selector call;
        if (target != nullptr && selector != nullptr) {
            call = [target, selector](loom::Ref* object) { (target->*selector)(object); };
        }
        return create(target, title, std::move(call));
    }
    bool init(loom::Ref* target, const std::string& title, Selector selector);

    void closeDialog(loom::Ref* sender);
    void destroySelf(loom::Ref* sender);
    void removeExitDialog();
    void quitGame();

    // Once yes is pressed the game ends, even if the scene under the dialog leaves meanwhile.
    bool mustFinish() const override { return m_quitting; }

    const std::string& getTitle() const { return m_title; }
    loom::LayerColor* getPanel() const { return m_panel; }

    ExitDialog() = default;

private:
    // The base's init stays out of reach: this class is set up only through its own.
    using loom::LayerColor::init;
    void setContent();

    loom::Size m_winSize;
    loom::Ref* m_target = nullptr;
    Selector m_selector;
    std::string m_title;
    loom::LayerColor* m_panel = nullptr;  // in this dialog's tree
    bool m_quitting = false;              // yes was pressed: nothing may stop the ending
};
