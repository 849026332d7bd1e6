/*
 * Runs the home menu, where a game starts and the player's outfit is emptied. init clears the
 * player, builds the background and menu, then starts the music and a one-second wait for
 * startupCallback. addContents publishes the menu and the more-fun button in the shared
 * GameManager, from which startupCallback and the touch switches read them back. The destructor
 * withdraws both pointers. The back key opens an exit dialog with the menu disabled, and the
 * dialog is given enableTouches to switch it on again.
 */
#include "scenes/MainScene.h"

#include "ads/PindleAdServiceX.h"
#include "bridge/AppBridges.h"
#include "loom/actions/Actions.h"
#include "loom/director/Director.h"
#include "loom/director/Transition.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "overlays/ExitDialog.h"
#include "scenes/CharacterSelection.h"
#include "shell/ActionHandler.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

using namespace loom;

namespace {

// Both are depths among the background's children, so the exit dialog lies over the menu.
constexpr int kMenuZ = 100;
constexpr int kDialogZ = 200;
// Drawn and touched above the more-fun button, which starts under it and slides out.
constexpr int kPlayZ = 10;

GameManager* game() { return GameManager::sharedGameManager(); }
SoundManager* sounds() { return SoundManager::sharedSoundManager(); }

MenuItemSprite* spriteItem(const char* path, MenuCallback callback) {
    Sprite* sprite = Sprite::create(path);
    // The same sprite serves as the normal and the pressed picture. A picture that cannot be
    // loaded gives null, which addContents checks.
    return sprite ? MenuItemSprite::create(sprite, sprite, std::move(callback)) : nullptr;
}

}  // namespace

MainScene* MainScene::create() { return createAutoreleased<MainScene>(); }

Scene* MainScene::scene() { return wrapInScene(create(), "MainScene"); }

MainScene::~MainScene() {
    GameManager* gm = game();
    // During a change of scene a newer MainScene may already have published its own menu, so the
    // pointers are cleared only while they still belong to this one. The play button can still be
    // asked for its parent, because this body runs before the base destructors let go of the tree.
    if (m_playButton != nullptr && gm->m_mainMenu == m_playButton->getParent()) {
        gm->m_mainMenu = nullptr;
        gm->m_moreFunButton = nullptr;
    }
}

bool MainScene::init() {
    if (!BaseScene::init()) {
        return false;
    }
    GameManager* gm = game();
    // Has to follow BaseScene::init, which sets the mark to true, and precede setBackground, which
    // would otherwise treat the menu as a game scene.
    gm->m_inGameScene = false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Home Screen");
    setKeypadEnabled(true);

    // Takes off the clothes of the previous round. The character and the trouser colour are not
    // touched here; the selection scenes overwrite them.
    Player* player = gm->m_player.get();
    player->m_costume = nullptr;
    player->m_pents = nullptr;
    player->m_shirt = nullptr;
    player->m_shoes = nullptr;
    player->m_shirtCloth = nullptr;
    // The list may not exist yet; when it does, it is emptied and kept.
    if (player->m_placedAdOns && player->m_placedAdOns->count() > 0) {
        player->m_placedAdOns->removeAllObjects();
    }

    setBackground("0_MainScene/bg_splash.png");
    // Missing contents fail the whole scene, because startupCallback uses the play and more-fun
    // buttons without checking them.
    if (m_background == nullptr || !addContents()) {
        return false;
    }

    sounds()->playBGMLoop();
    // The scaling is a one-second wait on this layer. Pressing play sooner pauses it, so the
    // welcome line does not start over the next scene.
    runAction(Sequence::create(ScaleTo::create(1.0f, 1.0f), CallFunc::create(this, &MainScene::startupCallback)));
    gm->checkAfterFisrtSession();
    return true;
}

bool MainScene::addContents() {
    const float W = m_backgroundSize.width;
    const float H = m_backgroundSize.height;
    if (Sprite* title = Sprite::create("Images/0_MainScene/title.png")) {
        // A title 200 high is placed 86 below the background's top edge.
        title->setPosition(0.3f * W, H - 0.43f * title->getContentSize().height);
        m_background->addChild(title);
    }

    MenuItemSprite* feedback = spriteItem("Images/0_MainScene/button_feedback.png",
                                          menuCallback<MainScene>(this, &MainScene::onFeedbackButtonClicked));
    m_playButton =
        spriteItem("Images/0_MainScene/button_play.png", menuCallback<MainScene>(this, &MainScene::onPlayButtonClicked));
    MenuItemImage* appOfTheDay =
        MenuItemImage::create("Images/0_MainScene/appofday.png", "Images/0_MainScene/appofday.png",
                              menuCallback<MainScene>(this, &MainScene::AppOfTheDayButtonCallback));
    MenuItemSprite* moreFun = spriteItem("Images/0_MainScene/button_more_fun.png",
                                         menuCallback<MainScene>(this, &MainScene::onMoreFunButtonClicked));
    // Checked before anything is placed or published, so the game state does not receive a
    // half-built menu.
    if (!feedback || !m_playButton || !appOfTheDay || !moreFun) {
        return false;
    }
    feedback->setPosition(0.4f * W, 0.13f * H);
    feedback->setScale(0.75f);
    // The play button grows through its picture, so the whole button takes touches from the
    // start: a tap in the first second still plays.
    m_playButton->setPosition(0.4f * W, 0.35f * H);
    Node* playPicture = m_playButton->getNormalImage();
    // The centre anchor, together with the position at half the button's size, makes the picture
    // grow from the middle of the button and not from a corner.
    playPicture->setAnchorPoint(Point(0.5f, 0.5f));
    playPicture->setPosition(m_playButton->getContentSize().width / 2, m_playButton->getContentSize().height / 2);
    playPicture->setScale(0.0f);
    // Stands one button width in from the left edge, so the distance follows the size of its
    // picture.
    appOfTheDay->setPosition(appOfTheDay->getContentSize().width, 0.35f * H);
    appOfTheDay->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.075f), ScaleTo::create(0.5f, 1.0f))));
    moreFun->setPosition(0.4f * W, 0.35f * H);

    Menu* menu = Menu::create({feedback, appOfTheDay, m_playButton, moreFun});
    menu->setPosition(0, 0);
    menu->reorderChild(m_playButton, kPlayZ);
    m_background->addChild(menu, kMenuZ);
    // The game state does not own these two; they are good for as long as this scene lives, hence
    // the clean-up in the destructor.
    game()->m_mainMenu = menu;
    game()->m_moreFunButton = moreFun;
    return true;
}

void MainScene::startupCallback() {
    Node* playPicture = m_playButton->getNormalImage();
    playPicture->runAction(EaseBounceOut::create(ScaleTo::create(1.0f, 1.0f)));
    playPicture->runAction(ActionHandler::getRepeatingScaleAction(0.7f, 0.95f, 1.0f));

    MenuItem* moreFun = game()->m_moreFunButton;
    // The slide is measured from where addContents put the button: at x = 400 with a width of 100
    // it ends at 400 - 150 = 250, out from under the play button.
    const Point p = moreFun->getPosition();
    moreFun->runAction(EaseBounceOut::create(
        MoveTo::create(1.0f, Point(p.x - 1.5f * moreFun->getContentSize().width, p.y))));
    moreFun->runAction(ActionHandler::getRepeatingScaleAction(0.7f, 0.95f, 1.0f));

    sounds()->play_welcomeToMendora();
}

void MainScene::onPlayButtonClicked(Ref*) {
    if (isLeaving()) {
        return;
    }
    GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", "Play");
    sounds()->playFXClick();
    // If the next scene cannot be built, the menu stays as it is and play can be pressed again.
    if (Scene* next = CharacterSelection::scene()) {
        navigateTo(TransitionMoveInR::create(0.5f, next));
    }
}

// Unlike play, this opens something over the scene without replacing it, so it does not go through
// navigateTo.
void MainScene::onMoreFunButtonClicked(Ref*) {
    GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", "More Fun");
    PindleAdServiceX::sharedPindleAdServiceX()->PAS_CB_ShowMoreApps();
    sounds()->playFXClick();
}

void MainScene::onFeedbackButtonClicked(Ref*) {
    sounds()->playFXClick();
    GoogleAnalyticsX::GA_sendEvent("Networking", "Share", "Rate");
    RateX::rateApp("");
}

void MainScene::AppOfTheDayButtonCallback(Ref*) {
    GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", "AppOfTheDay");
    PindleAdServiceX::sharedPindleAdServiceX()->PAS_RM_ShowAppOfTheDay();
}

void MainScene::enableTouches(Ref*) {
    // The menu comes from the game state and is null when no main menu is published.
    if (Menu* menu = game()->m_mainMenu) {
        menu->setEnabled(true);
    }
}

void MainScene::disableTouches() {
    if (Menu* menu = game()->m_mainMenu) {
        menu->setEnabled(false);
    }
}

void MainScene::keyBackClicked() {
    // Done before the dialog exists, so that a touch meant for it cannot also press a menu button
    // underneath.
    disableTouches();
    ExitDialog* dialog = ExitDialog::create(this, "", &MainScene::enableTouches);
    if (dialog == nullptr) {
        // Without a dialog nothing would call enableTouches later, and the menu would stay dead.
        enableTouches();
        return;
    }
    m_background->addChild(dialog, kDialogZ);
    // Makes the position refer to the dialog's anchor point instead of its corner, so that it sits
    // at the middle of the background.
    dialog->ignoreAnchorPointForPosition(false);
    dialog->setPosition(0.5f * m_backgroundSize.width, 0.5f * m_backgroundSize.height);
    // Starts at nothing and grows to full size in 0.75 s; the easing overshoots slightly before it
    // settles.
    dialog->setScale(0.0f);
    dialog->runAction(EaseBackInOut::create(ScaleTo::create(0.75f, 1.0f)));
}
