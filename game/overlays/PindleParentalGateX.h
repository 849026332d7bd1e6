#pragma once
// The parental gate: a panel that drops in from the top with a small sum and a keypad, and
// lets a grown-up's action go ahead only on the right answer. The caller adds it to its own
// layer and hears two callbacks: done on a right answer, cancel whenever the gate leaves
// (after Cancel, after a wrong answer, and also 1 s after a right one, following done).
//
// The question is a sum or a difference, never one of two equal numbers: the answer box starts
// at "0", and a difference of 0 would pass on Done alone.
//
// One verdict per gate: the first Done or Cancel switches the keypad off, so a wrong answer
// cannot be mended in the verdict's blink and no callback comes twice. While the gate stands
// (from its drop-in until it starts to leave) it takes every touch that misses its keys, so
// nothing under it reacts.
//
// The gate scales about its middle; the placements below name where its bottom-left corner
// would be unscaled, so a caller that enlarges it keeps the panel centred.

#include <functional>

#include "loom/base/Geometry.h"
#include "loom/base/RefArray.h"
#include "loom/base/RefPtr.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Menu.h"

namespace loom {
class Label;
class Sprite;
}  // namespace loom

class PindleParentalGateX : public loom::Layer {
public:
    using Selector = std::function<void(loom::Ref*)>;

    // Ahead of every other touch handler: the smallest 32-bit integer plus one.
    static constexpr int kTouchPriority = -2147483647;
    static constexpr float kDropSeconds = 1.5f;
    static constexpr float kVerdictSeconds = 1.0f;
    static constexpr float kLeaveSeconds = 1.5f;

    static PindleParentalGateX* create();
    // `target` is not retained: it is the caller, whose tree holds the gate. A callback runs
    // only when both the target and it are given; each gets a null argument.
    static PindleParentalGateX* create(loom::Ref* target, Selector done, Selector cancel);
    template <class T>
    static PindleParentalGateX* create(T* target, void (T::*done)(loom::Ref*), void (T::*cancel)(loom::Ref*)) {
        return create(target, bind(target, done), bind(target, cancel));
    }
    bool init() override;

    // The drop-in.
    void onEnter() override;
    bool touchBegan(loom::Touch* touch) override;
    void touchMoved(loom::Touch*) override {}
    void touchEnded(loom::Touch*) override {}
    void touchCancelled(loom::Touch*) override {}

    void setBackground();
    void setKeypad();
    void setCase();
    void numericBtnCallback(loom::Ref* item);
    void doneBtnCallback(loom::Ref* sender);
    // The leaving: moves up and off, then removes itself; the cancel callback runs at once.
    void removeFromParentWithAnimation(loom::Ref* sender);

    int getAnswer() const { return m_answer; }
    int getQuestionKind() const { return m_questionKind; }
    int getDigitCount() const { return m_digitCount; }
    loom::Sprite* getPanel() const { return m_gateBackground; }
    loom::Label* getQuestionLabel() const { return m_questionLabel; }
    loom::Label* getAnswerLabel() const { return m_answerLabel; }
    loom::Label* getVerdictLabel() const { return m_verdictLabel; }
    // The digit buttons, index = digit.
    loom::MenuItem* getDigitButton(int digit) const;
    loom::MenuItem* getCancelButton() const { return m_cancelButton; }
    loom::MenuItem* getDoneButton() const { return m_doneButton; }
    bool isLeaving() const { return m_leaving; }

    PindleParentalGateX() = default;

protected:
    ~PindleParentalGateX() override = default;

private:
    template <class T>
    static Selector bind(T* target, void (T::*selector)(loom::Ref*)) {
        if (target == nullptr || selector == nullptr) {
            return nullptr;
        }
        return [target, selector](loom::Ref* object) { (target->*selector)(object); };
    }
    // Where the bottom-left corner would be without the caller's scale.
    void placeCorner(const loom::Point& corner);
    void switchKeypadOff();
    void callBack(const Selector& selector);
    loom::MenuItemImage* keyButton(const std::string& text, float fontSize, loom::MenuCallback callback) const;

    int m_answer = 0;
    int m_questionKind = 0;  // 0 addition, 1 subtraction
    int m_digitCount = 0;
    loom::Sprite* m_gateBackground = nullptr;  // this layer's tree holds the nodes below
    loom::Label* m_answerLabel = nullptr;
    loom::RefPtr<loom::RefArray<loom::MenuItem>> m_keypadItems;
    loom::Size m_winSize;
    loom::Ref* m_target = nullptr;
    Selector m_doneCallback;
    Selector m_cancelCallback;

    loom::Sprite* m_keypadBase = nullptr;
    loom::Label* m_questionLabel = nullptr;
    loom::Label* m_verdictLabel = nullptr;
    loom::MenuItem* m_cancelButton = nullptr;
    loom::MenuItem* m_doneButton = nullptr;
    loom::Menu* m_digitMenu = nullptr;
    loom::Menu* m_actionMenu = nullptr;
    bool m_answered = false;  // Done or Cancel was pressed
    bool m_leaving = false;
};
