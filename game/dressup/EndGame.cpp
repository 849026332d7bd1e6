/*
 * Rebuilds the dressed child from the player's record on the finale's background and offers
 * sharing, rating and a return to character selection. The base-class setup comes first, because
 * the contents are placed by the background and its size; the buttons are added next, then the
 * child. Garments, places and depths come from the dressup helpers, so this scene only chooses
 * between home-made and grid clothes and restores the stickers. The photo mode switched on during
 * init lasts until the scene exits.
 */
#include "dressup/EndGame.h"

#include "ads/PindleAdServiceX.h"
#include "dressup/WornSlots.h"
#include "bridge/AppBridges.h"
#include "loom/actions/Actions.h"
#include "loom/director/Director.h"
#include "loom/director/Transition.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/ParticleSystem.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "loom/platform/Texture2D.h"  // ParticleSystem.h needs it complete
#include "overlays/LinkOutGate.h"
#include "overlays/PindleParentalGateX.h"
#include "scenes/CharacterSelection.h"
#include "shell/ActionHandler.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

using namespace loom;

namespace {

// These three depths rank siblings on the background: the child at 1, the stars over it at 50, the
// buttons over both at 100. Garment depths are a separate scale inside the body, so a costume
// bottom at -1 goes behind the body, not behind the background.
constexpr int kButtonsZ = 100;
constexpr int kBodyZ = 1;
constexpr int kStarsZ = 50;

GameManager* game() { return GameManager::sharedGameManager(); }
SoundManager* sounds() { return SoundManager::sharedSoundManager(); }

}  // namespace

EndGame* EndGame::create() { return createAutoreleased<EndGame>(); }

Scene* EndGame::scene() { return wrapInScene(create(), "EndGame"); }

bool EndGame::init() {
    if (!Layer::init()) {
        return false;
    }
    GoogleAnalyticsX::GA_sendScreenMeasurement("Final Screen");
    game()->m_photoMode = 1;
    // Touch and key input stay off: the buttons are menus, and the keys do nothing here.
    setBackground("Images/16_LastScreen/background_endgame.png");
    // Everything below hangs its nodes on m_background and measures by m_backgroundSize, so init
    // fails here rather than going on without them.
    if (m_background == nullptr) {
        return false;
    }
    addBaseButtons();
    placeColumnUnderCamera();
    setContents();
    // The fade serves as a timer: its 1.5 seconds must run out before the sequence reaches the
    // callback that asks for the interstitial.
    runAction(Sequence::create(FadeTo::create(kAdDelaySeconds, 255), CallFunc::create(this, &EndGame::AdDelayCallback)));
    return true;
}

void EndGame::setContents() {
    addFeedBackButton();
    setButtons();
    addCharacter();
}

void EndGame::addFeedBackButton() {
    Sprite* picture = Sprite::create("Images/16_LastScreen/button_feedback.png");
    // Without its picture the button is left out and m_feedbackButton stays null, while the rest
    // of the finale is still built.
    if (picture == nullptr) {
        return;
    }
    auto* feedback =
        MenuItemSprite::create(picture, picture, menuCallback<EndGame>(this, &EndGame::onFeedbackButtonClicked));
    feedback->setPosition(0.235f * m_backgroundSize.width, 0.77f * m_backgroundSize.height);
    Menu* menu = Menu::create({feedback});
    menu->setPosition(0, 0);
    m_background->addChild(menu, kButtonsZ);
    feedback->runAction(ActionHandler::getRepeatingScaleAction(0.5f, 0.98f, 1.0f));
    m_feedbackButton = feedback;
}

void EndGame::setButtons() {
    const char* share = "Images/16_LastScreen/button_facebook.png";
    const char* next = "Images/16_LastScreen/nxt_character.png";
    MenuItemImage* shareButton =
        MenuItemImage::create(share, share, menuCallback<EndGame>(this, &EndGame::facebookCallBack));
    MenuItemImage* nextButton =
        MenuItemImage::create(next, next, menuCallback<EndGame>(this, &EndGame::nextCharaBtnPressed));
    // Both or neither: if one picture fails to load, the other button is dropped too and both
    // getters return null.
    if (shareButton == nullptr || nextButton == nullptr) {
        return;
    }
    shareButton->setPosition(0.72f * m_backgroundSize.width, 0.78f * m_backgroundSize.height);
    nextButton->setPosition(0.3f * m_backgroundSize.width, 0.18f * m_backgroundSize.height);
    Menu* menu = Menu::create({shareButton, nextButton});
    menu->setPosition(0, 0);
    m_background->addChild(menu, kButtonsZ);
    nextButton->runAction(ActionHandler::getRepeatingRotateAction(0.7f, 10.0f));
    m_shareButton = shareButton;
    m_nextCharacterButton = nextButton;
}

// Expects the player's record to exist. A character number outside the three children still yields
// the girl's looks; only a body picture that can't be loaded ends the method early, and then
// neither clothes nor stars are added.
void EndGame::addCharacter() {
    const Player& player = *game()->m_player;
    const dressup::ChildLooks& looks = dressup::looksOf(player.m_character, "EndGame");
    // Unlike the dress-up, a missing body is not reported here: the finale reports nothing.
    m_characterSprite = dressup::makeBody(looks).body;
    if (m_characterSprite == nullptr) {
        return;
    }
    m_characterSprite->setPosition(0.58f * m_backgroundSize.width, 0.5f * m_backgroundSize.height);
    m_background->addChild(m_characterSprite, kBodyZ);
    putOnWhatWasChosen(player, looks);
    if (ParticleSystem* stars = ParticleSystem::create("Particles/stars_upward.plist")) {
        stars->setPosition(0.5f * m_backgroundSize.width, 0.0f);
        stars->setDuration(5.0f);
        m_background->addChild(stars, kStarsZ);
    }
}

// Call order doesn't settle what covers what between kinds; the slots' depths do. Trousers lie at
// 2, shirt at 3, costume top at 4, shoes at 5 and stickers at 6, so a costume top covers the shirt
// without the shirt being removed.
void EndGame::putOnWhatWasChosen(const Player& player, const dressup::ChildLooks& looks) {
    using dressup::Worn;
    using dressup::putOn;
    using dressup::slotOf;
    Sprite* body = m_characterSprite;
    // The finale's own rule for the shirt's place: it goes by the trousers, not by the shirt.
    const float shirtX =
        player.m_pents != nullptr ? looks.finaleShirtXOverGridTrousers : looks.finaleShirtXOverHomeMadeTrousers;
    if (player.m_shirt != nullptr) {
        const dressup::WornSlot& slot = slotOf(Worn::Shirt);
        putOn(body, player.m_shirt->getInGameImageName(), Point(shirtX, slot.place.y), slot.z);
    } else {
        dressup::putOnHomeMadeShirt(body, player, shirtX);
    }
    if (player.m_pents != nullptr) {
        putOn(body, player.m_pents->getInGameImageName(), slotOf(Worn::Trousers));
    } else {
        dressup::putOnHomeMadeTrousers(body, player);
    }
    if (player.m_shoes != nullptr) {
        putOn(body, player.m_shoes->getInGameImageName(), slotOf(Worn::Shoes));
    }
    // The sticker list may be null when nothing was placed. A sticker whose picture can't be
    // loaded is skipped and the others still go on.
    if (player.m_placedAdOns) {
        for (std::size_t i = 0; i < player.m_placedAdOns->count(); ++i) {
            const AdOns* adOn = player.m_placedAdOns->objectAtIndex(i);
            // Where the child left it in the dress-up, not at the slot's place.
            if (Sprite* sticker = Sprite::create(adOn->getInGameImageName())) {
                // This position is already in the body's own coordinates, unlike the slots'
                // fractions, so it is not multiplied by the body's size. The sticker must
                // therefore be a child of the body.
                sticker->setPosition(adOn->getPosition());
                sticker->setVisible(adOn->m_visible);
                body->addChild(sticker, slotOf(Worn::AdOn).z);
            }
        }
    }
    if (const Costumes* costume = player.m_costume) {
        // The costume's image name picks the row for its top, since some costumes have a place of
        // their own. The bottom has a single row and needs no name.
        putOn(body, costume->getTopImageName(), slotOf(Worn::CostumeTop, costume->getImageName()));
        putOn(body, costume->getBottonImageName(), slotOf(Worn::CostumeBottom));
    }
}

void EndGame::facebookCallBack(Ref*) {
    // Removing the old gate before making a new one keeps repeated taps on share from stacking
    // gates. The RefPtr keeps the gate alive until it is cleared, so the removal always works on a
    // live object.
    if (m_parentalGate) {
        m_parentalGate->removeFromParentAndCleanup(true);
        m_parentalGate = nullptr;
    }
    PindleParentalGateX* gate = PindleParentalGateX::create(this, &EndGame::doneParentalGateCallback,
                                                            &EndGame::cancelParentalGateCallback);
    if (gate == nullptr) {
        return;
    }
    gate->setScale(kParentalGateScale);
    m_parentalGate = gate;
    // The gate is a child of this layer, not of the background, so its depth of 60 is not compared
    // with the buttons' 100.
    addChild(gate, kParentalGateZ);
}

// Nothing is posted from the share button itself; the event and the post happen only once the gate
// calls back here.
void EndGame::doneParentalGateCallback(Ref*) {
    sounds()->playFXClick();
    GoogleAnalyticsX::GA_sendEvent("Networking", "Share", "FConnect");
    FacebookX::FB_postWithLatestImage("Check Out Mendora!");
}

void EndGame::cancelParentalGateCallback(Ref*) {}

void EndGame::onFeedbackButtonClicked(Ref*) {
    sounds()->playFXClick();
    GoogleAnalyticsX::GA_sendEvent("Networking", "Share", "Rate");
    // The rating call is handed over as a callback for the gate to run. It captures nothing, so it
    // holds no pointer to this scene.
    LinkOutGate::whenAllowed(this, [] { RateX::rateApp(""); });
}

void EndGame::nextCharaBtnPressed(Ref*) {
    // A further tap while the scene is already leaving must not start a second transition; it is
    // dropped without a click sound.
    if (isLeaving()) {
        return;
    }
    if (Scene* selection = CharacterSelection::scene()) {
        navigateTo(TransitionFade::create(0.5f, selection, Color3B::white()));
    }
    sounds()->playFXClick();
}

void EndGame::AdDelayCallback() { PindleAdServiceX::sharedPindleAdServiceX()->PAS_ShowInterstitial("game_end"); }

void EndGame::onExit() {
    // Photo mode belongs to the finale: the next scene's camera takes plain pictures.
    if (game()->m_photoMode == 1) {
        game()->m_photoMode = 0;
    }
    BaseScene::onExit();
}
