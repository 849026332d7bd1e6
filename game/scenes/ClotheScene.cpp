/*
 * Runs the cloth choice for both garments, with the differences read from the ClotheTwin row given
 * to initTwin. That row supplies the names, banner, voice line, neighbours and what a pick
 * records. Building goes from the background to the buttons, the picker board and a delayed
 * startupCallback. A pick comes back from the board into clotheSelected, which stores it in the
 * shared player, flies the coloured cloth onto the table and brings out the next button. From
 * there nextBtnPressed and prevBtnPressed call the row's scene functions.
 */
#include "scenes/ClotheScene.h"

#include "bridge/AppBridges.h"
#include "loom/actions/Actions.h"
#include "loom/base/Log.h"
#include "loom/director/Director.h"
#include "loom/director/Transition.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "overlays/GridLayer.h"
#include "scenes/AssertError.h"
#include "scenes/CharacterSelection.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "stages/IroningScene.h"
#include "stages/IroningTrouser.h"
#include "stages/ShirtSewingScene.h"

using namespace loom;

namespace {

// The picker and the raised buttons are children of this layer, while the banner belongs to the
// background. The banner's 100 therefore orders it among the background's children and not against
// the picker's 25.
constexpr int kPickerZ = 25;
constexpr int kNavOverPickerZ = 30;
constexpr int kBannerZ = 100;

GameManager* game() { return GameManager::sharedGameManager(); }
SoundManager* sounds() { return SoundManager::sharedSoundManager(); }

// The neighbours are held as functions and called on navigation, so filling in a row builds no
// scene.
const ClotheTwin kShirt{
    .className = "ClotheSelection",
    .screenName = "Shirt Cloth Screen",
    .setsPhotoMode = true,
    .choice = ClotheTwin::Choice::ShirtCloth,
    .banner = "Images/ClotheSelection/popup_shirts.png",
    .voiceLine = &SoundManager::play_DesignShirts,
    .nextScene = &IroningScene::scene,
    .backScene = &CharacterSelection::scene,
};
const ClotheTwin kTrouser{
    .className = "ClotheTrouser",
    .screenName = "Pant Shirt Cloth Screen",
    .setsPhotoMode = false,
    .choice = ClotheTwin::Choice::TrouserColor,
    .banner = "Images/ClotheSelection/popup_pents.png",
    .voiceLine = &SoundManager::play_DesignPents,
    .nextScene = &IroningTrouser::scene,
    .backScene = &ShirtSewingScene::scene,
};

}  // namespace

const ClotheTwin& ClotheTwin::shirt() { return kShirt; }
const ClotheTwin& ClotheTwin::trouser() { return kTrouser; }

bool ClotheScene::initTwin(const ClotheTwin& twin) {
    if (!Layer::init()) {
        return false;
    }
    // Kept as a pointer, so the row must outlive the scene; both rows are constants that last for
    // the whole run. It is set early because addRacks and startupCallback read it.
    m_twin = &twin;
    GoogleAnalyticsX::GA_sendScreenMeasurement(twin.screenName);
    setKeypadEnabled(true);
    // The trouser row leaves m_photoMode at whatever value it finds.
    if (twin.setsPhotoMode) {
        game()->m_photoMode = -1;
    }
    setBackground();
    if (m_background == nullptr) {
        return false;
    }
    // Must come before raiseNavButtonsOver, which moves the menu made here. The next button stays
    // hidden until a cloth is picked.
    setNavButtons(false);
    addRacks();
    // The board covers the back button's corner: the buttons go over it, at the same place.
    raiseNavButtonsOver(kNavOverPickerZ);
    setContents();
    return true;
}

void ClotheScene::setBackground() {
    // The version without arguments hides the inherited one, so the base has to be named here.
    BaseScene::setBackground("Images/Backgrounds/bg_clothe_selection.png");
    if (m_background == nullptr) {
        return;
    }
    // The buttons have to exist before placeColumnUnderCamera can rearrange them.
    addBaseButtons();
    const float W = m_backgroundSize.width;
    const float H = m_backgroundSize.height;
    placeColumnUnderCamera();
    if (Sprite* table = Sprite::create("Images/ClotheSelection/bg_cloth.png")) {
        table->setPosition(0.55f * W, 0.5f * H);
        m_background->addChild(table);
    }
}

void ClotheScene::addRacks() {
    // The board reports each pick to clotheSelected on this scene and takes its choices from the
    // game state's catalogue.
    m_picker = GridLayer::create(this, &ClotheScene::clotheSelected, game()->m_clothes.get());
    if (!m_picker) {
        scenes::showAssertError(scenes::classSource(m_twin->className), "addRacks", __LINE__);
        return;
    }
    addChild(m_picker.get(), kPickerZ);
}

void ClotheScene::setContents() {
    // Scaling to 1.0 is used as a 0.7 s wait before the callback.
    m_background->runAction(
        Sequence::create(ScaleTo::create(0.7f, 1.0f), CallFunc::create(this, &ClotheScene::startupCallback)));
}

void ClotheScene::startupCallback() {
    const float W = m_backgroundSize.width;
    const float H = m_backgroundSize.height;
    // A missing picture skips the banner alone; the voice line after this block still plays.
    if (Sprite* banner = Sprite::create(m_twin->banner)) {
        // Starts a full background height above the top edge, drops to the centre in 1.5 s, holds
        // for 1 s and takes 3 s to slide away: 5.5 s in all. With W = 1000 it comes to rest at x =
        // 1500, beyond the right edge.
        banner->setPosition(0.5f * W, 2.0f * H);
        m_background->addChild(banner, kBannerZ);
        banner->runAction(Sequence::create(EaseElasticOut::create(MoveTo::create(1.5f, Point(0.5f * W, 0.5f * H))),
                                           ScaleTo::create(1.0f, 1.0f),
                                           EaseElasticOut::create(MoveTo::create(3.0f, Point(1.5f * W, 0.5f * H)))));
    }
    (sounds()->*(m_twin->voiceLine))();
}

void ClotheScene::clotheSelected(BaseItem* item) {
    // Both choices need a colour, so an item without one is refused before the player is changed.
    auto* cloth = dynamic_cast<ColoredItem*>(item);
    if (cloth == nullptr) {
        scenes::showAssertError(scenes::classSource(m_twin->className), "clotheSelected", __LINE__);
        return;
    }
    Player* player = game()->m_player.get();
    if (m_twin->choice == ClotheTwin::Choice::ShirtCloth) {
        // The catalogue keeps its items for the whole run, so the player's plain reference stays good.
        player->m_shirtCloth = dynamic_cast<Clothe*>(item);
        GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", item->getCategory());
    } else {
        GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", item->getCategory());
        player->m_trouserColor = cloth->getColor();
    }

    const float W = m_backgroundSize.width;
    const float H = m_backgroundSize.height;
    // Made at the first pick and reused: later picks recolour the same sprite and fly it in again.
    if (m_clothSprite == nullptr) {
        m_clothSprite = Sprite::create("Images/ClotheSelection/white.png");
        if (m_clothSprite == nullptr) {
            return;
        }
        m_background->addChild(m_clothSprite);
        if (Sprite* overlay = Sprite::create("Images/ClotheSelection/transparent.png")) {
            const Size size = m_clothSprite->getContentSize();
            overlay->setPosition(0.5f * size.width, 0.5f * size.height);
            // As a child of the cloth, the overlay moves and shrinks with it.
            m_clothSprite->addChild(overlay);
        }
    }
    // A new pick restarts the flight rather than fighting the one still running.
    m_clothSprite->stopAllActions();
    // The flight begins outside the upper left corner. With W = 1000 and H = 600 it goes from
    // (-500, 1020) to (550, 300), where the table stands, while the scale falls from 1.5 to 0.8 in
    // the same half second.
    m_clothSprite->setPosition(-0.5f * W, 1.7f * H);
    m_clothSprite->setScale(1.5f);
    m_clothSprite->setColor(cloth->getColor());
    m_clothSprite->runAction(Spawn::create(EaseExponentialOut::create(MoveTo::create(0.5f, Point(0.55f * W, 0.5f * H))),
                                           ScaleTo::create(0.5f, 0.8f)));

    // Without the visibility test, each change of cloth would set off the particles and the
    // sparkle sound again.
    if (m_nextButton != nullptr && !m_nextButton->isVisible()) {
        showNextButton();
    }
}

void ClotheScene::nextBtnPressed(Ref*) {
    if (isLeaving()) {
        return;
    }
    if (m_twin->nextScene == nullptr) {
        log("%s: the ironing stage is not part of this build", m_twin->className);
        return;
    }
    // When the stage cannot be built, this scene stays usable and the click still sounds.
    if (Scene* next = m_twin->nextScene()) {
        navigateTo(TransitionMoveInR::create(0.5f, next));
    }
    sounds()->playFXClick();
}

void ClotheScene::prevBtnPressed(Ref*) {
    if (isLeaving()) {
        return;
    }
    if (m_twin->backScene == nullptr) {
        log("%s: the shirt sewing stage is not part of this build", m_twin->className);
        return;
    }
    if (Scene* back = m_twin->backScene()) {
        navigateTo(TransitionMoveInL::create(0.5f, back));
    }
    sounds()->playFXClick();
}
