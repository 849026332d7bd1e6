/*
 * Asks a random sum or difference and reports whether the typed answer is right. init builds the
 * background, then the keypad on it, then the question, and onEnter drops the gate into view.
 * Digit keys edit the text of the answer label, which Done compares with m_answer. Done and Cancel
 * both end in removeFromParentWithAnimation, Done after a blinking verdict. Two flags order this:
 * m_answered closes the keypad, and m_leaving marks the departure and keeps it from starting
 * twice.
 */
#include "overlays/PindleParentalGateX.h"

#include <algorithm>
#include <string>
#include <utility>

#include "loom/actions/Actions.h"
#include "loom/base/Log.h"
#include "loom/base/Random.h"
#include "loom/director/Director.h"
#include "loom/nodes/Label.h"
#include "loom/nodes/Sprite.h"
#include "shell/BuildSettings.h"

using namespace loom;

namespace {

constexpr const char* kFont = "fonts/Roboto-Bold.ttf";
constexpr const char* kButtonNormal = "PindleParentalControls/pgx_btn_default.png";
constexpr const char* kButtonPressed = "PindleParentalControls/pgx_btn_pressed.png";
// Enough for the largest answer setCase can ask for, 99 + 50 = 149.
constexpr int kMaxDigits = 3;
constexpr int kKeypadZ = 1;

// Divides out the content scale: size 35 at a factor of 2 gives 17.5.
float fontSize(float size) { return size / Director::getInstance()->getContentScaleFactor(); }

// The kid-safe build shows in the log that a grown-up opened the way out, or did not.
void logVerdict(const char* what) {
    if constexpr (buildsettings::kKidSafe) {
        loom::log("Parental Gate | %s", what);
    }
}

}  // namespace

PindleParentalGateX* PindleParentalGateX::create() { return createAutoreleased<PindleParentalGateX>(); }

// The target and callbacks are filled in after init has run, so nothing called from init may rely
// on them.
PindleParentalGateX* PindleParentalGateX::create(Ref* target, Selector done, Selector cancel) {
    PindleParentalGateX* gate = create();
    if (gate != nullptr) {
        gate->m_target = target;
        gate->m_doneCallback = std::move(done);
        gate->m_cancelCallback = std::move(cancel);
    }
    return gate;
}

bool PindleParentalGateX::init() {
    if (!Layer::init()) {
        return false;
    }
    m_digitCount = 0;
    m_winSize = Director::getInstance()->getWinSize();
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Point(0.5f, 0.5f));
    placeCorner(Point(0, 0));
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Must exist before setKeypad, which fills it.
    m_keypadItems = RefArray<MenuItem>::create();
    // The order matters: setKeypad and setCase attach their nodes to sprites that setBackground
    // makes.
    setBackground();
    setKeypad();
    setCase();
    // Without the background or the keypad base there is nothing to answer on, so creation fails;
    // a missing icon or edit box is tolerated.
    return m_gateBackground != nullptr && m_keypadBase != nullptr;
}

// Takes the place of the unscaled lower left corner, while the node's position refers to its
// centre. For an 800 by 600 layer, corner (0, 600) becomes position (400, 900). The centred anchor
// also lets a caller scale the gate about its middle.
void PindleParentalGateX::placeCorner(const Point& corner) {
    setPosition(corner + getAnchorPointInPoints());
}

void PindleParentalGateX::setBackground() {
    m_gateBackground = Sprite::create("PindleParentalControls/pgx_background.png");
    if (m_gateBackground == nullptr) {
        return;
    }
    m_gateBackground->setPosition(0.5f * m_winSize.width, 0.5f * m_winSize.height);
    addChild(m_gateBackground, 0);
    const Size panel = m_gateBackground->getContentSize();

    if (Sprite* icon = Sprite::create("Icon@2x.png")) {
        icon->setScale(0.65f);
        icon->setPosition(0.6f * icon->getContentSize().width, 0.9f * panel.height);
        m_gateBackground->addChild(icon, 0);
    }
    m_keypadBase = Sprite::create("PindleParentalControls/pgx_keypad_base.png");
    if (m_keypadBase != nullptr) {
        m_keypadBase->setPosition(0.5f * panel.width, 0.5f * m_keypadBase->getContentSize().height);
        m_gateBackground->addChild(m_keypadBase, 0);
    }
}

MenuItemImage* PindleParentalGateX::keyButton(const std::string& text, float size, MenuCallback callback) const {
    MenuItemImage* button = MenuItemImage::create(kButtonNormal, kButtonPressed, std::move(callback));
    if (button == nullptr) {
        return nullptr;
    }
    Label* label = Label::create(text, kFont, fontSize(size));
    const Size box = button->getContentSize();
    label->setPosition(0.5f * box.width, 0.5f * box.height);
    button->addChild(label, 1);
    return button;
}

void PindleParentalGateX::setKeypad() {
    if (m_keypadBase == nullptr) {
        return;
    }
    const Size base = m_keypadBase->getContentSize();
    std::vector<MenuItem*> digits;
    for (int digit = 0; digit <= 9; ++digit) {
        MenuItemImage* button =
            keyButton(std::to_string(digit), 35.0f, menuCallback(this, &PindleParentalGateX::numericBtnCallback));
        if (button == nullptr) {
            return;
        }
        // The tag is the value numericBtnCallback reads back. Keys are added in ascending order,
        // so a key's index in m_keypadItems equals its digit, as getDigitButton expects.
        button->setTag(digit);
        m_keypadItems->addObject(button);
        digits.push_back(button);
    }
    m_cancelButton =
        keyButton("Cancel", 18.0f, menuCallback(this, &PindleParentalGateX::removeFromParentWithAnimation));
    m_doneButton = keyButton("Done", 25.0f, menuCallback(this, &PindleParentalGateX::doneBtnCallback));
    if (m_cancelButton == nullptr || m_doneButton == nullptr) {
        return;
    }

    // Like a phone's keypad: 1 2 3 on top, "0" alone under the middle column.
    const float w = digits[0]->getContentSize().width;
    const float h = digits[0]->getContentSize().height;
    digits[0]->setPosition(0.5f * base.width, 0.8f * h);
    for (int digit = 1; digit <= 9; ++digit) {
        // Rows count upwards from the "0" row, so 1 to 3 get row 3. Digit 5 gives column 1 and row
        // 2, which puts it at x = 2.125 w and y = 3.35 h.
        const int column = (digit - 1) % 3;
        const int row = 3 - (digit - 1) / 3;
        digits[digit]->setPosition(0.9f * w + 1.225f * w * column, 0.75f * h + 1.3f * h * row);
    }
    const float cw = m_cancelButton->getContentSize().width;
    const float ch = m_cancelButton->getContentSize().height;
    m_cancelButton->setPosition(0.9f * cw, 0.8f * ch);
    // The Cancel width serves for Done too, as both keys use the same button image.
    m_doneButton->setPosition(base.width - 0.91f * cw, 0.8f * ch);

    // The keys rank with the gate itself and, drawn over it, hear a touch before it does.
    m_digitMenu = Menu::createWithArray(digits);
    m_digitMenu->setHandlerPriority(kTouchPriority);
    m_digitMenu->setPosition(0, 0);
    m_keypadBase->addChild(m_digitMenu, kKeypadZ);
    m_actionMenu = Menu::create({m_cancelButton, m_doneButton});
    m_actionMenu->setHandlerPriority(kTouchPriority);
    m_actionMenu->setPosition(0, 0);
    m_keypadBase->addChild(m_actionMenu, kKeypadZ);
}

void PindleParentalGateX::setCase() {
    m_answer = 0;
    // Drawn in this order: the kind, then the two numbers.
    m_questionKind = static_cast<int>(loom::random32() & 1u);
    int a = 0;
    int b = 0;
    // The answer box starts at "0": a difference of two equal numbers would pass on Done alone.
    do {
        // a falls in 1 to 99 and b in 1 to 50. Only a difference with equal numbers is drawn
        // again.
        a = static_cast<int>(loom::random32() % 99u) + 1;
        b = static_cast<int>(loom::random32() % 50u) + 1;
    } while (m_questionKind == 1 && a == b);
    std::string question;
    if (m_questionKind == 0) {
        question = formatString("%d + %d =", a, b);
        m_answer = a + b;
    } else {
        // Drawn as 12 and 40, the question becomes "40 - 12 =" and the answer 28.
        if (a < b) {
            std::swap(a, b);  // the larger first: the answer is never negative
        }
        question = formatString("%d - %d =", a, b);
        m_answer = a - b;
    }
    if (m_gateBackground == nullptr) {
        return;
    }
    const Size panel = m_gateBackground->getContentSize();
    m_questionLabel = Label::create(question, kFont, fontSize(50.0f));
    m_questionLabel->setColor(Color3B{255, 0, 0});
    m_questionLabel->setPosition(0.3f * panel.width, 0.62f * panel.height);
    m_gateBackground->addChild(m_questionLabel, 0);

    Sprite* box = Sprite::create("PindleParentalControls/pgx_edit_box.png");
    m_answerLabel = Label::create("0", kFont, fontSize(35.0f));
    m_answerLabel->setColor(Color3B{0, 0, 0});
    if (box != nullptr) {
        box->setPosition(0.7f * panel.width, 0.62f * panel.height);
        m_gateBackground->addChild(box, 0);
        m_answerLabel->setPosition(0.5f * box->getContentSize().width, 0.5f * box->getContentSize().height);
        box->addChild(m_answerLabel, 0);
    } else {
        m_answerLabel->setPosition(0.7f * panel.width, 0.62f * panel.height);
        m_gateBackground->addChild(m_answerLabel, 0);
    }
}

void PindleParentalGateX::onEnter() {
    Layer::onEnter();
    // One screen above its place, falling to 0.05 of the screen above the bottom.
    placeCorner(Point(0, m_winSize.height));
    // With a height of 600 the corner starts at 600, moves by -570 and settles at 30.
    runAction(EaseElasticOut::create(MoveBy::create(kDropSeconds, Point(0, -0.95f * getContentSize().height)), 0.5f));
}

bool PindleParentalGateX::touchBegan(Touch*) {
    // Only touches that miss the keys reach here; they go to nobody else.
    return !m_leaving;
}

// A negative digit is turned away before the cast, which would make it a huge index.
MenuItem* PindleParentalGateX::getDigitButton(int digit) const {
    return digit >= 0 ? m_keypadItems->objectAtIndex(static_cast<std::size_t>(digit)) : nullptr;
}

// The first digit replaces the initial "0" and later ones are appended. Pressing 0, 4, 2 shows
// "42" with a count of 2, because the leading zero is not counted. Presses beyond kMaxDigits are
// ignored.
void PindleParentalGateX::numericBtnCallback(Ref* item) {
    auto* button = dynamic_cast<MenuItem*>(item);
    if (button == nullptr || m_answerLabel == nullptr || m_digitCount >= kMaxDigits) {
        return;
    }
    const std::string shown = m_answerLabel->getString();
    const int digit = button->getTag();
    if (shown == "0") {
        if (digit == 0) {
            return;  // a leading zero is no digit
        }
        m_answerLabel->setString(std::to_string(digit));
    } else {
        m_answerLabel->setString(shown + std::to_string(digit));
    }
    ++m_digitCount;
}

// Called for an answer and for a cancel alike, so Done does nothing once either has happened. The
// menus are null if setKeypad stopped early.
void PindleParentalGateX::switchKeypadOff() {
    m_answered = true;
    for (Menu* menu : {m_digitMenu, m_actionMenu}) {
        if (menu != nullptr) {
            menu->setEnabled(false);
        }
    }
}

// Without a target neither callback runs, even if a selector was given.
void PindleParentalGateX::callBack(const Selector& selector) {
    if (m_target != nullptr && selector) {
        // The callback may remove the gate from its caller's tree.
        RefPtr<PindleParentalGateX> keep(this);
        selector(nullptr);
    }
}

void PindleParentalGateX::doneBtnCallback(Ref*) {
    if (m_answered || m_gateBackground == nullptr || m_answerLabel == nullptr) {
        return;
    }
    // Done before anything else, so a second press cannot add another verdict or repeat the
    // callback.
    switchKeypadOff();
    // Comparing text is exact here, since the label never holds leading zeros.
    const bool right = formatString("%d", m_answer) == m_answerLabel->getString();
    const Size panel = m_gateBackground->getContentSize();
    m_verdictLabel = Label::create(right ? "Verification Successful!" : "Verification Failed!", kFont, fontSize(35.0f));
    m_verdictLabel->setColor(right ? Color3B{0, 255, 0} : Color3B{255, 0, 0});
    m_verdictLabel->setPosition(0.5f * panel.width, 0.74f * panel.height);
    m_gateBackground->addChild(m_verdictLabel, 0);
    // The blink runs on the label, and its end starts the gate's departure.
    m_verdictLabel->runAction(Sequence::create(
        Blink::create(kVerdictSeconds, 3),
        CallFunc::create([this] { removeFromParentWithAnimation(nullptr); })));
    logVerdict(right ? "Verdict: Passed" : "Verdict: Failed");
    if (right) {
        // The callback runs at once, while the verdict is still blinking and before the departure
        // starts.
        callBack(m_doneCallback);
    }
}

void PindleParentalGateX::removeFromParentWithAnimation(Ref*) {
    if (m_leaving || m_gateBackground == nullptr) {
        return;
    }
    // Tested before switchKeypadOff sets the flag; after a verdict the departure is not logged as
    // a cancel.
    if (!m_answered) {
        logVerdict("Cancelled");
    }
    switchKeypadOff();
    m_leaving = true;
    // Leaving, the gate holds nothing back: the screen under it answers again at once.
    setTouchEnabled(false);
    // Ends a drop that may still be running, which would otherwise pull the gate down against the
    // upward move.
    stopAllActions();
    runAction(Sequence::create(
        EaseElasticOut::create(MoveBy::create(kLeaveSeconds, Point(0, 1.5f * m_gateBackground->getContentSize().height)),
                               1.5f),
        RemoveSelf::create(true)));
    // Runs as the departure begins, not when it ends. This happens on every departure with a
    // target and a cancel selector, including the one after a right answer, where the done
    // callback has already run.
    callBack(m_cancelCallback);
}
