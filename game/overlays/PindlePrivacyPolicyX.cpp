/*
 * Shows the privacy notice and keeps it up until it is accepted. showPrivacyPolicy decides whether
 * a notice is due; init then builds the panel first and the text second, because the text is
 * measured from the panel and its accept button. Entering the stage starts the drop-in. Accepting
 * sets m_accepted, stores the setting and starts the leave, at whose end the node removes itself.
 * The touch and key answers both read m_accepted, so the screen beneath is released when the
 * button is pressed, not when the panel is gone.
 */
#include "overlays/PindlePrivacyPolicyX.h"

#include <cmath>

#include "loom/actions/Actions.h"
#include "loom/director/Director.h"
#include "loom/director/Touch.h"
#include "loom/nodes/Label.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/ScrollView.h"
#include "loom/nodes/Sprite.h"
#include "loom/platform/HostCallActivity.h"
#include "loom/platform/Settings.h"
#include "overlays/LinkOutGate.h"
#include "shell/BuildSettings.h"

using namespace loom;

namespace {

constexpr int kMenuZ = 1;
// The panel hears touches before the scene's menus and scroll views; its own menu and text
// before it.
constexpr int kPanelTouchPriority = kMenuHandlerPriority - 5;
// A lower number is asked first. Raised above the panel's number, the buttons would lose their
// taps to the panel, which claims touches on its whole area.
constexpr int kMenuTouchPriority = kMenuHandlerPriority - 6;
// Lowest of the three: where text and buttons overlap, the scroll view is asked first.
constexpr int kTextTouchPriority = kMenuHandlerPriority - 7;

// Font sizes are divided by this factor: at a factor of 2, size 20 becomes 10.
float contentScale() { return Director::getInstance()->getContentScaleFactor(); }

// Skips the three characters of the mark: found at index 5, the copy starts at index 8. Text
// without the mark comes back unchanged.
std::string withoutScheme(const std::string& address) {
    const std::size_t scheme = address.find("://");
    return scheme == std::string::npos ? address : address.substr(scheme + 3);
}

}  // namespace

// Null can mean no parent, an earlier acceptance, a notice already there or a failed creation, so
// a caller cannot read it as "accepted".
PindlePrivacyPolicyX* PindlePrivacyPolicyX::showPrivacyPolicy(Node* parent) {
    if (parent == nullptr || Settings::getInstance().getBoolForKey(kAcceptedKey, false)) {
        return nullptr;
    }
    // Looks at direct children alone; a notice under another node does not count.
    for (Node* child : parent->getChildren()) {
        if (dynamic_cast<PindlePrivacyPolicyX*>(child) != nullptr) {
            return nullptr;  // one notice at a time
        }
    }
    PindlePrivacyPolicyX* notice = create();
    if (notice != nullptr) {
        parent->addChild(notice, 0);
    }
    return notice;
}

PindlePrivacyPolicyX* PindlePrivacyPolicyX::create() { return createAutoreleased<PindlePrivacyPolicyX>(); }

bool PindlePrivacyPolicyX::init() {
    if (!Layer::init()) {
        return false;
    }
    m_winSize = Director::getInstance()->getWinSize();
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kPanelTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Keys matter in the kid-safe build alone, since holdsKeys answers false in the other.
    setKeypadEnabled(buildsettings::kKidSafe);
    setBackground();
    // setBackground reports failure through this null pointer. setPrivacyText and touchBegan use
    // the panel unchecked, so init must stop here.
    if (m_noticeBackground == nullptr) {
        return false;
    }
    setPrivacyText();
    return true;
}

std::string PindlePrivacyPolicyX::privacyText() {
    return std::string("PRIVACY POLICY:\n") +
           "As a designer of kids games, we understand how important privacy is in this modern, digital world. "
           "You can read our privacy policy here: " +
           withoutScheme(buildsettings::kPrivacyPolicyUrl) + ".\n" + "\n" + "ADVERTISEMENT:\n" +
           "This app contains advertisements which may take you outside of our app.\n" + "\n" + "NEED HELP?\n" +
           "Contact us with any questions or comments: " + buildsettings::kSupportMailAddress;
}

void PindlePrivacyPolicyX::setBackground() {
    m_noticeBackground = Sprite::create("PindleParentalControls/ppx_background.png");
    if (m_noticeBackground == nullptr) {
        return;
    }
    m_noticeBackground->setPosition(0.5f * m_winSize.width, 0.5f * m_winSize.height);
    addChild(m_noticeBackground, 0);
    const Size panel = m_noticeBackground->getContentSize();

    // A missing header picture is tolerated; the icon hangs on the header and is then left out
    // too. For a panel 600 high and a header 100 high, the header is placed at 550.
    if (Sprite* header = Sprite::create("PindleParentalControls/ppx_header.png")) {
        const Size size = header->getContentSize();
        header->setPosition(0.5f * panel.width, panel.height - 0.5f * size.height);
        m_noticeBackground->addChild(header, 0);
        if (Sprite* icon = Sprite::create("Icon@2x.png")) {
            icon->setPosition(0.9f * icon->getContentSize().width, 0.5f * size.height);
            header->addChild(icon, 0);
        }
    }

    const char* accept = "PindleParentalControls/ppx_accept.png";
    m_acceptButton = MenuItemImage::create(accept, accept, this, &PindlePrivacyPolicyX::okayBtnCallback);
    Label* link = Label::create("Privacy Policy", "Arial", 20.0f / contentScale());
    link->setColor(Color3B{0, 0, 255});
    m_linkButton = MenuItemLabel::create(link, this, &PindlePrivacyPolicyX::privacyPolicyLinkCallback);
    m_menu = Menu::create({m_acceptButton, m_linkButton});
    // With the menu at the panel's corner, the item positions below read as panel coordinates.
    m_menu->setPosition(0, 0);
    m_menu->setHandlerPriority(kMenuTouchPriority);
    m_noticeBackground->addChild(m_menu, kMenuZ);
    // A button 80 high is placed at 50, which leaves 10 between its lower edge and the panel's.
    if (m_acceptButton != nullptr) {
        m_acceptButton->setPosition(0.5f * panel.width, 0.5f * m_acceptButton->getContentSize().height + 10.0f);
    }
    const Size linkSize = m_linkButton->getContentSize();
    m_linkButton->setPosition(0.6f * linkSize.width, 0.8f * linkSize.height);
}

void PindlePrivacyPolicyX::setPrivacyText() {
    const Size panel = m_noticeBackground->getContentSize();
    // Without a button the size is empty, and the text window below goes to the panel's corner.
    const Size button = m_acceptButton != nullptr ? m_acceptButton->getContentSize() : Size();
    // The text wraps at 90% of the panel's width. The font size is rounded down to a whole number:
    // at a content scale of 3, 6.67 becomes 6.
    Label* text = Label::create(privacyText(), "Arial", std::floor(20.0f / contentScale()),
                                Size(0.9f * panel.width, panel.height), TextHAlignment::Left, TextVAlignment::Top);
    text->setColor(Color3B{0, 0, 0});
    const Size textSize = text->getContentSize();
    LayerColor* content = LayerColor::create(Color4B{255, 255, 255, 0}, textSize.width, textSize.height);
    // Keeps the first line at the top of the scrolled area: for a panel 500 high the middle is at
    // 200, so the box of 500 reaches up to 450, which is also the content height set below (0.9 *
    // 500).
    text->setPosition(0.5f * textSize.width, 0.4f * panel.height);
    content->addChild(text);

    m_scrollView = ScrollView::create(Size(0.94f * panel.width, 0.4f * panel.height));
    m_scrollView->setDirection(ScrollViewDirection::Vertical);
    m_scrollView->setBounceable(true);
    m_scrollView->setTouchPriority(kTextTouchPriority);
    m_scrollView->setContainer(content);
    m_scrollView->setContentSize(Size(0.94f * panel.width, 0.9f * panel.height));
    // Clears the accept button: at a height of 80 the button ends at 90 and the text window starts
    // at 152.
    m_scrollView->setPosition(0.1f * button.width, 1.9f * button.height);
    m_noticeBackground->addChild(m_scrollView, 0);
    // Start at the top line.
    m_scrollView->setContentOffset(Point(0, m_scrollView->minContainerOffset().y), false);
}

// The move is relative, so the start position is set on every entry; otherwise a second entry
// would move on from wherever the panel was left.
void PindlePrivacyPolicyX::onEnter() {
    Layer::onEnter();
    setPosition(0, m_winSize.height);
    runAction(EaseElasticOut::create(MoveBy::create(kDropInSeconds, Point(0, -getContentSize().height)), 0.5f));
}

// The action captures nothing of the notice, so it can run even if the notice has gone by then.
void PindlePrivacyPolicyX::privacyPolicyLinkCallback(Ref*) {
    LinkOutGate::whenAllowed(nullptr, [] { loom::openURL(buildsettings::kPrivacyPolicyUrl); });
}

void PindlePrivacyPolicyX::okayBtnCallback(Ref*) {
    if (m_accepted) {
        return;
    }
    m_accepted = true;
    m_menu->setEnabled(false);  // the leave runs once
    Settings& settings = Settings::getInstance();
    // Stored before the leave starts, so the acceptance does not depend on the animation reaching
    // its end.
    settings.setBoolForKey(kAcceptedKey, true);
    settings.flush();
    removeFromParentWithAnimation();
}

// A centred panel clears the window's top when it is taller than half the window: at 600 in a
// window of 768 its lower edge goes from 84 to 984.
void PindlePrivacyPolicyX::removeFromParentWithAnimation() {
    stopAllActions();  // an accept during the drop-in leaves from where the panel is
    const float rise = 1.5f * m_noticeBackground->getContentSize().height;
    // Gone once out of view: its menu and text must not keep listening for touches.
    runAction(Sequence::create(EaseElasticOut::create(MoveBy::create(kLeaveSeconds, Point(0, rise)), 1.5f),
                               RemoveSelf::create()));
}

// A node's own flag says nothing about its ancestors, so the whole chain is walked; a hidden
// parent hides the notice too.
bool PindlePrivacyPolicyX::isShownOnStage() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return isRunning();
}

bool PindlePrivacyPolicyX::standsInTheWay() const {
    return buildsettings::kKidSafe && !m_accepted && isShownOnStage();
}

// Claiming a touch here keeps it from what lies beneath. The position is converted into the
// panel's own space, so the test follows the panel while it slides. Left and bottom edges count as
// inside, right and top ones do not: at a width of 400, x = 0 is claimed and x = 400 passes.
bool PindlePrivacyPolicyX::touchBegan(Touch* touch) {
    if (!isShownOnStage()) {
        return false;
    }
    if (standsInTheWay()) {
        return true;  // wherever the panel is, even while it drops in
    }
    const Size panel = m_noticeBackground->getContentSize();
    const Point local = m_noticeBackground->convertToNodeSpace(touch->getLocation());
    return local.x >= 0 && local.y >= 0 && local.x < panel.width && local.y < panel.height;
}
