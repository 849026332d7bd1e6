#include "dressup/EndGame.h"

#include "ads/PindleAdServiceX.h"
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

constexpr int kButtonsZ = 100;
constexpr int kBodyZ = 1;
constexpr int kStarsZ = 50;
// Inside the body, as in the dress-up: costume bottom behind it, then eyes, trousers, shirt,
// costume top, shoes and stickers.
constexpr int kCostumeBottomZ = -1;
constexpr int kEyesZ = 0;
constexpr int kTrousersZ = 2;
constexpr int kShirtZ = 3;
constexpr int kCostumeTopZ = 4;
constexpr int kShoesZ = 5;
constexpr int kAdOnsZ = 6;

constexpr int kBlackBoy = 1;
constexpr int kWhiteBoy = 3;

constexpr const char* kHomeMadeShirt = "Images/ShirtCutting/shirt/white.png";
constexpr const char* kHomeMadeTrousers = "Images/Pants/2-Cutting/Pants/white.png";

GameManager* game() { return GameManager::sharedGameManager(); }
SoundManager* sounds() { return SoundManager::sharedSoundManager(); }

struct Body {
    const char* picture;
    const char* eyes;
};

// Any other number than the three never comes from character selection; the girl stands in.
Body bodyOf(int character) {
    switch (character) {
        case kBlackBoy:
            return {"Images/15_DressupScene/Characters/boy_black.png",
                    "Images/15_DressupScene/Characters/boy_black_eyes.png"};
        case kWhiteBoy:
            return {"Images/15_DressupScene/Characters/boy.png", "Images/15_DressupScene/Characters/boy_eyes.png"};
        default:
            return {"Images/15_DressupScene/Characters/girl.png", "Images/15_DressupScene/Characters/girl_eyes.png"};
    }
}

// The costume's top sits by the shape of its bottom.
float costumeTopX(const std::string& bottom) {
    if (bottom == "Images/15_DressupScene/Costumes/costumes_2_bottom.png") {
        return 0.424f;
    }
    if (bottom == "Images/15_DressupScene/Costumes/costumes_3_bottom.png") {
        return 0.41f;
    }
    return 0.42f;
}

// A picture worn on `body` at fractions of its size; none when the picture is missing.
Sprite* wear(Sprite* body, const std::string& picture, float x, float y, int z) {
    Sprite* sprite = Sprite::create(picture);
    if (sprite != nullptr) {
        const Size size = body->getContentSize();
        sprite->setPosition(x * size.width, y * size.height);
        body->addChild(sprite, z);
    }
    return sprite;
}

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
    if (m_background == nullptr) {
        return false;
    }
    addBaseButtons();
    placeColumnUnderCamera();
    setContents();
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

void EndGame::addCharacter() {
    Player* player = game()->m_player.get();
    const int character = player->m_character;
    const Body looks = bodyOf(character);
    m_characterSprite = Sprite::create(looks.picture);
    if (m_characterSprite == nullptr) {
        return;
    }
    m_characterSprite->setPosition(0.58f * m_backgroundSize.width, 0.5f * m_backgroundSize.height);
    m_background->addChild(m_characterSprite, kBodyZ);
    if (Sprite* eyes = wear(m_characterSprite, looks.eyes, 0.5f, 0.68f, kEyesZ)) {
        eyes->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(1.2f, Point(0, 0)), Blink::create(0.5f, 1))));
    }

    Sprite* shirt = nullptr;
    if (player->m_shirt != nullptr) {
        shirt = wear(m_characterSprite, player->m_shirt->getInGameImageName(), 0.5f, 0.37f, kShirtZ);
    } else if ((shirt = wear(m_characterSprite, kHomeMadeShirt, 0.5f, 0.37f, kShirtZ)) != nullptr) {
        if (player->m_shirtCloth != nullptr) {
            shirt->setColor(player->m_shirtCloth->getColor());
        }
        shirt->setScale(0.38f);
    }
    const float width = m_characterSprite->getContentSize().width;
    if (shirt != nullptr && character == kBlackBoy) {
        shirt->setPositionX(0.505f * width);
    }

    if (player->m_pents != nullptr) {
        wear(m_characterSprite, player->m_pents->getInGameImageName(), 0.5f, 0.17f, kTrousersZ);
    } else {
        if (Sprite* trousers = wear(m_characterSprite, kHomeMadeTrousers, 0.505f, 0.17f, kTrousersZ)) {
            trousers->setColor(player->m_trouserColor);
            trousers->setScale(0.35f);
        }
        if (shirt != nullptr && character == kWhiteBoy) {
            shirt->setPositionX(0.508f * width);
        }
    }

    if (player->m_shoes != nullptr) {
        wear(m_characterSprite, player->m_shoes->getInGameImageName(), 0.5f, 0.03f, kShoesZ);
    }

    if (player->m_placedAdOns) {
        for (std::size_t i = 0; i < player->m_placedAdOns->count(); ++i) {
            AdOns* adOn = player->m_placedAdOns->objectAtIndex(i);
            if (Sprite* sticker = Sprite::create(adOn->getInGameImageName())) {
                sticker->setPosition(adOn->getPosition());
                sticker->setVisible(adOn->m_visible);
                m_characterSprite->addChild(sticker, kAdOnsZ);
            }
        }
    }

    if (Costumes* costume = player->m_costume) {
        const std::string bottom = costume->getBottonImageName();
        wear(m_characterSprite, costume->getTopImageName(), costumeTopX(bottom), 0.565f, kCostumeTopZ);
        wear(m_characterSprite, bottom, 0.45f, 0.55f, kCostumeBottomZ);
    }

    if (ParticleSystem* stars = ParticleSystem::create("Particles/stars_upward.plist")) {
        stars->setPosition(0.5f * m_backgroundSize.width, 0.0f);
        stars->setDuration(5.0f);
        m_background->addChild(stars, kStarsZ);
    }
}

void EndGame::facebookCallBack(Ref*) {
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
    addChild(gate, kParentalGateZ);
}

void EndGame::doneParentalGateCallback(Ref*) {
    sounds()->playFXClick();
    GoogleAnalyticsX::GA_sendEvent("Networking", "Share", "FConnect");
    FacebookX::FB_postWithLatestImage("Check Out Mendora!");
}

void EndGame::cancelParentalGateCallback(Ref*) {}

void EndGame::onFeedbackButtonClicked(Ref*) {
    sounds()->playFXClick();
    GoogleAnalyticsX::GA_sendEvent("Networking", "Share", "Rate");
    LinkOutGate::whenAllowed(this, [] { RateX::rateApp(""); });
}

void EndGame::nextCharaBtnPressed(Ref*) {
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
