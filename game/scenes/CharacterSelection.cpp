/*
 * Builds a scene of three children as menu buttons and carries a touch on one of them through to
 * the next scene. init lays out the picture and the buttons, then leaves two delayed callbacks
 * running: the advertisement on this layer, the voice line on the background. The three touch
 * handlers meet in selectCharacter, which writes a code into the shared player before it calls
 * nextBtnPressed. Both ways out ask isLeaving first, then build the neighbouring scene and hand it
 * to navigateTo.
 */
#include "scenes/CharacterSelection.h"

#include "ads/PindleAdServiceX.h"
#include "bridge/AppBridges.h"
#include "loom/actions/Actions.h"
#include "loom/director/Director.h"
#include "loom/director/Transition.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "scenes/ClotheSelection.h"
#include "scenes/MainScene.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

using namespace loom;

namespace {

constexpr int kCharactersZ = 5;

// The values selectCharacter stores in the player's m_character, so they must stay in step with
// whatever reads that field.
constexpr int kBlackBoy = 1;
constexpr int kGirl = 2;
constexpr int kWhiteBoy = 3;

SoundManager* sounds() { return SoundManager::sharedSoundManager(); }

// The eyes close (hide) once per cycle, after the wait.
void addBlinkingEyes(MenuItem* character, const char* picture, float yFraction, float wait, float blink) {
    Sprite* eyes = Sprite::create(picture);
    // A missing eyes picture costs the child its blink and nothing else.
    if (character == nullptr || eyes == nullptr) {
        return;
    }
    const Size size = character->getContentSize();
    // Measured inside the character's own picture: with a height of 400, a fraction of 0.68 puts
    // the eyes at 272.
    eyes->setPosition(0.5f * size.width, yFraction * size.height);
    character->addChild(eyes);
    // A move by nothing serves as the wait. The black boy's cycle lasts 1.3 + 0.7 = 2 s, the
    // girl's 1.7 s and the white boy's 2.8 s, so the three do not blink in step.
    eyes->runAction(
        RepeatForever::create(Sequence::create(MoveBy::create(wait, Point(0, 0)), Blink::create(blink, 1))));
}

}  // namespace

CharacterSelection* CharacterSelection::create() { return createAutoreleased<CharacterSelection>(); }

Scene* CharacterSelection::scene() { return wrapInScene(create(), "CharacterSelection"); }

bool CharacterSelection::init() {
    // This skips BaseScene::init, so the key input and the game-scene mark are set by hand below.
    if (!Layer::init()) {
        return false;
    }
    GoogleAnalyticsX::GA_sendScreenMeasurement("Character Selection");
    setKeypadEnabled(true);
    m_size = Director::getInstance()->getWinSize();
    // Set before setBackground, which looks at it to decide on the house-icons strip.
    GameManager::sharedGameManager()->m_inGameScene = true;
    setBackground("Images/Backgrounds/bg_character_selection.png");
    if (m_background == nullptr) {
        return false;
    }
    addBaseButtons();
    // No next button is needed, because touching a child moves on by itself.
    setNavButtons(false);
    setContents();
    // The fade is there for its 0.75 s delay. It runs on this layer, so picking a child sooner
    // pauses it and the advertisement is not asked for.
    runAction(Sequence::create(FadeTo::create(0.75f, 255), CallFunc::create(this, &CharacterSelection::AdsDelayCallback)));
    return true;
}

void CharacterSelection::setContents() {
    // From here the size is the background's and not the window's, since the buttons are its
    // children and are placed in its coordinates.
    m_size = m_backgroundSize;
    const float W = m_size.width;
    const float H = m_size.height;
    m_girlButton = MenuItemImage::create("Images/CharacterSelection/girl.png", "Images/CharacterSelection/girl.png",
                                         this, &CharacterSelection::onGirlSelected);
    m_boyBlackButton =
        MenuItemImage::create("Images/CharacterSelection/boy_black.png", "Images/CharacterSelection/boy_black.png",
                              this, &CharacterSelection::onBoyBlackSelected);
    m_boyWhiteButton =
        MenuItemImage::create("Images/CharacterSelection/boy_white.png", "Images/CharacterSelection/boy_white.png",
                              this, &CharacterSelection::onBoyWhiteSelected);
    // With a button missing no menu is added, and startupCallback, scheduled at the end, does not
    // run either.
    if (!m_girlButton || !m_boyBlackButton || !m_boyWhiteButton) {
        return;
    }
    m_girlButton->setPosition(0.25f * W, 0.35f * H);
    m_boyBlackButton->setPosition(0.47f * W, m_girlButton->getPositionY());
    m_boyWhiteButton->setPosition(0.71f * W, m_girlButton->getPositionY());
    Menu* menu = Menu::create({m_boyWhiteButton, m_girlButton, m_boyBlackButton});
    // With the menu at the origin, the button positions read directly as background coordinates.
    menu->setPosition(0, 0);
    m_background->addChild(menu, kCharactersZ);

    addBlinkingEyes(m_boyBlackButton, "Images/CharacterSelection/boy_black_eyes.png", 0.68f, 1.3f, 0.7f);
    m_background->runAction(
        Sequence::create(ScaleTo::create(1.0f, 1.0f), CallFunc::create(this, &CharacterSelection::startupCallback)));
}

void CharacterSelection::startupCallback() {
    sounds()->play_Selectkid();
    addBlinkingEyes(m_girlButton, "Images/CharacterSelection/girl_eyes.png", 0.69f, 1.2f, 0.5f);
    addBlinkingEyes(m_boyWhiteButton, "Images/CharacterSelection/boy_white_eyes.png", 0.68f, 2.5f, 0.3f);
}

void CharacterSelection::AdsDelayCallback() {
    PindleAdServiceX::sharedPindleAdServiceX()->PAS_ShowInterstitial("game_start");
}

void CharacterSelection::selectCharacter(int code) {
    // Keeps a second touch during the transition from changing the character already chosen.
    if (isLeaving()) {
        return;
    }
    sounds()->playFXClick();
    GameManager::sharedGameManager()->m_player->m_character = code;
    nextBtnPressed(nullptr);
}

void CharacterSelection::onGirlSelected(Ref*) { selectCharacter(kGirl); }
void CharacterSelection::onBoyBlackSelected(Ref*) { selectCharacter(kBlackBoy); }
void CharacterSelection::onBoyWhiteSelected(Ref*) { selectCharacter(kWhiteBoy); }

void CharacterSelection::nextBtnPressed(Ref*) {
    if (isLeaving()) {
        return;
    }
    if (Scene* next = ClotheSelection::scene()) {
        navigateTo(TransitionMoveInB::create(0.5f, next));
    }
    sounds()->playFXClick();
}

void CharacterSelection::prevBtnPressed(Ref*) {
    if (isLeaving()) {
        return;
    }
    if (Scene* back = MainScene::scene()) {
        navigateTo(TransitionMoveInL::create(0.5f, back));
    }
    sounds()->playFXClick();
}
