#pragma once
// The finale: the dressed character rebuilt from the game state, with stars rising from the
// bottom edge. The camera adds a frame, stars and clapping here; sharing waits behind the
// parental gate; the feedback button rates the game; the next-character button starts the
// line again at character selection. Shortly after it opens the "game_end" interstitial is
// asked for. The back and menu keys do nothing here.

#include "loom/base/RefPtr.h"
#include "scenes/BaseScene.h"

namespace loom {
class MenuItem;
class Sprite;
}  // namespace loom

class PindleParentalGateX;
class Player;
namespace dressup {
struct ChildLooks;
}  // namespace dressup

class EndGame : public BaseScene {
public:
    static constexpr float kAdDelaySeconds = 1.5f;
    static constexpr int kParentalGateZ = 60;
    static constexpr float kParentalGateScale = 1.18f;

    static EndGame* create();
    // A new engine scene holding a new finale.
    static loom::Scene* scene();
    bool init() override;

    void setContents();
    void addFeedBackButton();
    void setButtons();
    void addCharacter();

    // The share button: a fresh gate, replacing one still there.
    void facebookCallBack(loom::Ref* sender);
    // A right answer at the gate: the post goes to the host.
    void doneParentalGateCallback(loom::Ref* sender);
    void cancelParentalGateCallback(loom::Ref* sender);
    void onFeedbackButtonClicked(loom::Ref* sender);
    void nextCharaBtnPressed(loom::Ref* sender);
    void AdDelayCallback();

    // Leaving the finale ends the camera's photo mode.
    void onExit() override;

    PindleParentalGateX* getParentalGate() const { return m_parentalGate.get(); }
    loom::Sprite* getCharacterSprite() const { return m_characterSprite; }
    loom::MenuItem* getFeedbackButton() const { return m_feedbackButton; }
    loom::MenuItem* getShareButton() const { return m_shareButton; }
    loom::MenuItem* getNextCharacterButton() const { return m_nextCharacterButton; }

    EndGame() = default;

private:
    // The garments, stickers and costume of the player's record, in that order.
    void putOnWhatWasChosen(const Player& player, const dressup::ChildLooks& looks);

    loom::RefPtr<PindleParentalGateX> m_parentalGate;
    loom::Sprite* m_characterSprite = nullptr;  // this layer's tree holds the nodes below
    loom::MenuItem* m_feedbackButton = nullptr;
    loom::MenuItem* m_shareButton = nullptr;
    loom::MenuItem* m_nextCharacterButton = nullptr;
};
