#pragma once
// The privacy notice: a panel that drops in from the top with a header, a scrolling text, a
// "Privacy Policy" link to the maker's page and an accept button. Accepting stores
// "PindlePrivacyPolicy" in the settings, and from then on the notice is never shown again on
// that installation. The link can be used any number of times; the notice stays.
//
// The panel is opaque to touches: a touch on it reaches its link, button and text and nothing
// beneath; the scene around it stays live. In the kid-safe build the notice cannot be passed
// by: until it is accepted, from its first frame on, it takes every touch its own parts do not
// and holds the back and menu keys, so nothing under it answers.

#include <string>

#include "loom/base/Geometry.h"
#include "loom/nodes/Layer.h"

namespace loom {
class Menu;
class MenuItemImage;
class MenuItemLabel;
class ScrollView;
class Sprite;
}  // namespace loom

class PindlePrivacyPolicyX : public loom::Layer {
public:
    static constexpr const char* kAcceptedKey = "PindlePrivacyPolicy";
    static constexpr float kDropInSeconds = 3.0f;
    static constexpr float kLeaveSeconds = 1.5f;

    // Adds the notice to `parent` at depth 0 unless it was accepted before or the parent
    // shows one already; answers the notice added, or null.
    static PindlePrivacyPolicyX* showPrivacyPolicy(loom::Node* parent);
    static PindlePrivacyPolicyX* create();
    bool init() override;

    // The lines of the notice, one a line, with the page's address and the support address.
    static std::string privacyText();

    void setBackground();
    void setPrivacyText();
    void privacyPolicyLinkCallback(loom::Ref* sender);
    void okayBtnCallback(loom::Ref* sender);
    void removeFromParentWithAnimation();

    void onEnter() override;
    bool touchBegan(loom::Touch* touch) override;
    bool holdsKeys() override { return standsInTheWay(); }

    loom::Sprite* getNoticeBackground() const { return m_noticeBackground; }
    loom::MenuItemImage* getAcceptButton() const { return m_acceptButton; }
    loom::MenuItemLabel* getLinkButton() const { return m_linkButton; }
    loom::ScrollView* getScrollView() const { return m_scrollView; }
    bool isAccepted() const { return m_accepted; }

    PindlePrivacyPolicyX() = default;

private:
    bool isShownOnStage() const;
    // The kid-safe notice, shown and not yet accepted: the screen under it must wait.
    bool standsInTheWay() const;

    loom::Size m_winSize;
    // In this overlay's tree.
    loom::Sprite* m_noticeBackground = nullptr;
    loom::MenuItemImage* m_acceptButton = nullptr;
    loom::MenuItemLabel* m_linkButton = nullptr;
    loom::Menu* m_menu = nullptr;
    loom::ScrollView* m_scrollView = nullptr;
    bool m_accepted = false;
};
