/*
 * Gives scenes their common frame: background, side pictures, folding menu, camera, and next and
 * back buttons. init() comes first, then setBackground(), since the button methods place
 * everything by m_backgroundSize and refuse to work without a background. Button callbacks that
 * change scene go through navigateTo(), which lets one transition through and freezes the scene
 * being left. GameManager holds the state shared between scenes: the in-game flag, the sound
 * switch and the photo mode.
 */
#include "scenes/BaseScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bridge/AppBridges.h"
#include "loom/nodes/Layer.h"
#include "loom/actions/Actions.h"
#include "loom/base/RefPtr.h"
#include "loom/director/Director.h"
#include "loom/director/Transition.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/ParticleSystem.h"
#include "loom/platform/Texture2D.h"  // ParticleSystem.h needs it complete
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/TextureCache.h"
#include "promo/CrossPromoX.h"
#include "scenes/AssertError.h"
#include "scenes/CharacterSelection.h"
#include "scenes/FinishesWhileLeaving.h"
#include "scenes/MainScene.h"
#include "promo/CrossPromoX.h"
#include "shell/ActionHandler.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

using namespace loom;

namespace {

constexpr const char* kSource = "jni/Classes/BaseScene";
constexpr const char* kSoundOn = "Images/BaseScene/button_sound.png";
constexpr const char* kSoundOff = "Images/BaseScene/button_sound_off.png";

constexpr int kBannerZ = 100;
constexpr int kFlashZ = 99;
constexpr int kBaseMenuZ = 100;
constexpr int kNavMenuZ = 500;
constexpr int kStarsZ = 50;
constexpr int kParticlesZ = 50;
// Under everything the scene puts on its background.
constexpr int kSurroundZ = -10000;

constexpr float kFoldTimes[] = {0.1f, 0.2f, 0.3f};  // home, sound, replay going out

GameManager* game() { return GameManager::sharedGameManager(); }
SoundManager* sounds() { return SoundManager::sharedSoundManager(); }

// One picture serves both the normal and the pressed state. Callers test the result for null.
MenuItemImage* imageItem(const std::string& path, MenuCallback callback) {
    return MenuItemImage::create(path, path, std::move(callback));
}

// Everything at and below `node` stops where it is and takes no more input, but for what
// must finish (a yes that is ending the game).
void stopInPlace(Node* node) {
    // The return skips the node's whole subtree, so the children of something that must finish
    // keep running as well.
    if (auto* finishing = dynamic_cast<FinishesWhileLeaving*>(node); finishing != nullptr && finishing->mustFinish()) {
        return;
    }
    node->pauseSchedulerAndActions();
    if (auto* layer = dynamic_cast<Layer*>(node)) {
        layer->setTouchEnabled(false);
        layer->setKeypadEnabled(false);
    }
    // A copy: switching a layer's input off never changes the tree, but be safe.
    const std::vector<Node*> children = node->getChildren();
    for (Node* child : children) {
        stopInPlace(child);
    }
}

}  // namespace

// Passes a null layer on as a null scene, so a failed create() can be handed straight in and the
// caller has one result to test.
Scene* wrapInScene(Layer* layer, const std::string& name) {
    if (layer == nullptr) {
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->setName(name);
    scene->addChild(layer);
    return scene;
}

bool BaseScene::init() {
    if (!Layer::init()) {
        return false;
    }
    // Every scene counts as a game scene by default. One that isn't must clear the flag after this
    // call and before setBackground(), as the promotion scenes do.
    game()->m_inGameScene = true;
    setKeypadEnabled(true);
    m_background = nullptr;
    return true;
}

// Centres the picture in the window and records its size, the unit for later layout. On failure
// m_background stays null, which callers must test before placing anything on it.
void BaseScene::setBackground(const std::string& path) {
    const Size win = Director::getInstance()->getWinSize();
    m_background = Sprite::create(path);
    if (m_background == nullptr) {
        scenes::showAssertError(kSource, "setBackground", __LINE__);
        return;
    }
    m_background->setPosition(win.width / 2, win.height / 2);
    addChild(m_background, 0);
    m_backgroundSize = m_background->getContentSize();
    addSurrounds(path);
    // The strip goes on the layer, not on the background, so it is placed in the layer's
    // coordinates and kBannerZ orders it above the background.
    if (game()->m_inGameScene && game()->m_houseAdBannerShown) {
        if (loom::Layer* strip = CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBannerFromServer()) {
            addChild(strip, kBannerZ);
        }
    }
}

// Fills the bars left and right of a background narrower than the window. The side files are named
// after it: "a.png" looks for "a_side_left.png" and "a_side_right.png". Paths that don't end in
// ".png" get no sides.
void BaseScene::addSurrounds(const std::string& path) {
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".png") != 0) {
        return;
    }
    const float W = m_backgroundSize.width;
    const float H = m_backgroundSize.height;
    // Only what the window shows beside the background: no more, so that a scene moving in
    // over another draws nothing past its own window's edge.
    const float gap = std::ceil(0.5f * (Director::getInstance()->getWinSize().width - W));
    // In a window 1136 wide, a background of 960 leaves a gap of 88 on each side. One as wide as
    // the window or wider needs no sides.
    if (gap <= 0.0f) {
        return;
    }
    const std::string stem = path.substr(0, path.size() - 4);
    for (const bool left : {true, false}) {
        const std::string side = stem + (left ? "_side_left.png" : "_side_right.png");
        if (FileUtils::getInstance().fullPathForFilename(side).empty()) {
            continue;  // a background without sides (a portrait promotion page)
        }
        Sprite* picture = Sprite::create(side);
        if (picture == nullptr) {
            continue;
        }
        const Size full = picture->getContentSize();
        const float shown = std::min(gap, full.width);
        // Keeps the part that touches the background. For a left picture 200 wide and a gap of 88,
        // the cut starts at x = 112 and runs to its right edge; the right picture is cut from x =
        // 0.
        picture->setTextureRect(Rect(left ? full.width - shown : 0.0f, 0.0f, shown, full.height));
        // The left picture hangs by its right edge at x = 0, the right one by its left edge at x =
        // W, so both meet the background without a seam.
        picture->setAnchorPoint(Point(left ? 1.0f : 0.0f, 0.5f));
        picture->setPosition(left ? 0.0f : W, 0.5f * H);
        m_background->addChild(picture, kSurroundZ);
    }
}

// Returns the position nearest to the wanted one at which the button's box lies inside the window;
// the button itself isn't moved. The correction is measured in world units and added to a position
// in the parent's units, so it relies on parents that are neither scaled nor rotated.
Point BaseScene::fitInWindow(const Node* button, const Point& position) const {
    Node* parent = button->getParent();
    if (parent == nullptr) {
        return position;
    }
    const Size win = Director::getInstance()->getWinSize();
    const Rect here = button->boundingBox();
    // The present bounding box shifted to the wanted position, so scale and anchor point are
    // already accounted for.
    const Rect there(here.origin.x + position.x - button->getPositionX(), here.origin.y + position.y - button->getPositionY(),
                     here.size.width, here.size.height);
    const Rect box = parent->nodeToWorldTransform().apply(there);
    float dx = 0.0f;
    float dy = 0.0f;
    // A box from 1100 to 1180 in a window 1136 wide gives dx = -44. The left edge is tested first,
    // so a box sticking out on both sides is lined up with the left.
    if (box.getMinX() < 0.0f) {
        dx = -box.getMinX();
    } else if (box.getMaxX() > win.width) {
        dx = win.width - box.getMaxX();
    }
    if (box.getMinY() < 0.0f) {
        dy = -box.getMinY();
    } else if (box.getMaxY() > win.height) {
        dy = win.height - box.getMaxY();
    }
    return Point(position.x + dx, position.y + dy);
}

// The button must already have its parent: without one, fitInWindow() returns the position
// unchanged and nothing keeps the button in the window.
void BaseScene::placeButton(Node* button, const Point& position) { button->setPosition(fitInWindow(button, position)); }

// Alternative to the layout of addBaseButtons(), which must have run before: the menu button goes
// below the camera instead of beside it. The three folded items move along, because they unfold
// from the menu button's position.
void BaseScene::placeColumnUnderCamera() {
    if (m_cameraButton == nullptr || m_menuButton == nullptr) {
        return;
    }
    const float W = m_backgroundSize.width;
    const float H = m_backgroundSize.height;
    placeButton(m_cameraButton, Point(0.863f * W, H / 1.32f));
    const Point camera = m_cameraButton->getPosition();
    // Measured from the camera's position after fitting, so a shifted camera takes the menu button
    // with it. A camera 80 high at y = 600 puts the menu button at y = 512.
    placeButton(m_menuButton, Point(camera.x, camera.y - 1.1f * m_cameraButton->getContentSize().height));
    for (MenuItem* item : {m_homeButton, m_soundButton, m_refreshButton}) {
        item->setPosition(m_menuButton->getPosition());
    }
}

void BaseScene::showNextButton() {
    if (m_nextButton == nullptr) {
        return;
    }
    m_nextButton->setVisible(true);
    Point p = m_nextButton->getPosition();
    // Tests the far end of the sway, not the resting place, so the button stays inside the window
    // while it moves.
    const Point far = fitInWindow(m_nextButton, Point(1.02f * p.x, p.y));
    if (far.x < 1.02f * p.x) {
        // Works back from the far end that fits. With p.x = 1000 the sway wants to reach 1020; if
        // only 1009.8 fits, the button rests at 990 and sways between 990 and 1009.8.
        p.x = far.x / 1.02f;
        m_nextButton->setPosition(p);
    }
    m_nextButton->runAction(ActionHandler::getRepeatingToFroAction(p.x, 1.02f * p.x, p.y));
    if (ParticleSystem* burst = ParticleSystem::create("Particles/blue_particle.plist")) {
        const Size size = m_nextButton->getContentSize();
        // The burst is a child of the button, so its centre is given in the button's own
        // coordinates and it follows the sway.
        burst->setPosition(0.5f * size.width, 0.5f * size.height);
        burst->setDuration(0.5f);
        m_nextButton->addChild(burst, kParticlesZ);
    }
    sounds()->playSprinkleSound();
}

// Moves the menu with the next and back buttons from the background to the layer, so that z is
// compared with the layer's other children. Calling it again just gives the menu a new z.
void BaseScene::raiseNavButtonsOver(int z) {
    if (m_prevButton == nullptr || m_prevButton->getParent() == nullptr || m_background == nullptr) {
        return;
    }
    auto* menu = dynamic_cast<Menu*>(m_prevButton->getParent());
    if (menu == nullptr) {
        return;
    }
    // Holds the menu while it has no parent; otherwise removing it could drop the last reference
    // before addChild() takes it again.
    RefPtr<Menu> keep(menu);
    // The background's lower left corner in the layer. A 960 by 640 background centred in a 1136
    // by 640 window gives (88, 0), and a menu placed there keeps its buttons where they were on
    // screen.
    const Point origin = m_background->getPosition() - m_background->getAnchorPointInPoints();
    menu->removeFromParentAndCleanup(false);
    menu->setPosition(origin);
    addChild(menu, z);
}

void BaseScene::addBaseButtons() {
    if (m_background == nullptr) {
        scenes::showAssertError(kSource, "addBaseButtons", __LINE__);
        return;
    }
    const float W = m_backgroundSize.width;
    const float H = m_backgroundSize.height;

    m_cameraButton = imageItem("Images/BaseScene/button_camera.png",
                               menuCallback<BaseScene>(this, &BaseScene::onCameraButtonClicked));
    m_menuButton =
        imageItem("Images/BaseScene/button_menu.png", menuCallback<BaseScene>(this, &BaseScene::onMenuButtonClicked));
    m_homeButton =
        imageItem("Images/BaseScene/button_home.png", menuCallback<BaseScene>(this, &BaseScene::onHomeButtonClicked));
    m_soundSprite = Sprite::create(kSoundOn);
    // Both states share one sprite, so a single setTexture() in onSoundButtonClicked() changes the
    // whole button.
    m_soundButton = MenuItemSprite::create(m_soundSprite, m_soundSprite,
                                           menuCallback<BaseScene>(this, &BaseScene::onSoundButtonClicked));
    m_refreshButton = imageItem("Images/BaseScene/button_replay.png",
                                menuCallback<BaseScene>(this, &BaseScene::onRefreshButtonClicked));
    if (!m_cameraButton || !m_menuButton || !m_homeButton || !m_soundButton || !m_refreshButton) {
        scenes::showAssertError(kSource, "addBaseButtons", __LINE__);
        return;
    }

    Menu* menu = Menu::create({m_homeButton, m_refreshButton, m_soundButton, m_menuButton, m_cameraButton});
    menu->setPosition(0, 0);
    m_background->addChild(menu, kBaseMenuZ);

    // Placed only now that the menu hangs on the background, because fitInWindow() needs the chain
    // of parents to find the window position.
    placeButton(m_cameraButton, Point(0.78f * W, H / 1.32f));
    const Point camera = m_cameraButton->getPosition();
    placeButton(m_menuButton, Point(camera.x + 1.1f * m_cameraButton->getContentSize().width, camera.y));
    // The folded items wait hidden at the menu button's place, which is where
    // onMenuButtonClicked() starts and ends their moves.
    for (MenuItem* item : {m_homeButton, m_soundButton, m_refreshButton}) {
        item->setPosition(m_menuButton->getPosition());
        item->setVisible(false);
    }
}

void BaseScene::setNavButtons(bool showNext) {
    if (m_background == nullptr) {
        scenes::showAssertError(kSource, "setNavButtons", __LINE__);
        return;
    }
    const float W = m_backgroundSize.width;
    const float H = m_backgroundSize.height;
    m_nextButton =
        imageItem("Images/BaseScene/button_next.png", menuCallback<BaseScene>(this, &BaseScene::nextBtnPressed));
    m_prevButton =
        imageItem("Images/BaseScene/button_back.png", menuCallback<BaseScene>(this, &BaseScene::prevBtnPressed));
    if (!m_nextButton || !m_prevButton) {
        scenes::showAssertError(kSource, "setNavButtons", __LINE__);
        return;
    }
    Menu* menu = Menu::create({m_nextButton, m_prevButton});
    menu->setPosition(0, 0);
    m_background->addChild(menu, kNavMenuZ);
    // The scale must be set before placeButton(), which fits the scaled bounding box into the
    // window.
    m_nextButton->setScale(0.75f);
    m_prevButton->setScale(0.75f);
    placeButton(m_nextButton, Point(0.85f * W, 0.1f * H));
    placeButton(m_prevButton, Point(0.15f * W, 0.1f * H));
    // A hidden next button is already placed, so showNextButton() can reveal it later from its
    // present position.
    m_nextButton->setVisible(showNext);
}

// These three run as the last step of the folding sequences, which is why each is a method without
// parameters.
void BaseScene::hideHomeButton() { m_homeButton->setVisible(false); }
void BaseScene::hideSoundButton() { m_soundButton->setVisible(false); }
void BaseScene::hideRefreshButton() { m_refreshButton->setVisible(false); }

void BaseScene::keyBackClicked() {
    sounds()->pauseBackgroundMusic();
    Director::getInstance()->end();
}

void BaseScene::keyMenuClicked() {
    sounds()->pauseBackgroundMusic();
    Director::getInstance()->end();
}

// The single way out of a scene. Returns false, without touching the director, for a null
// transition or when the scene is already leaving, so two quick presses start one change. After a
// true result this scene takes no more input.
bool BaseScene::navigateTo(Scene* transition) {
    if (m_leaving || transition == nullptr) {
        return false;
    }
    m_leaving = true;
    Director::getInstance()->replaceScene(transition);
    // The whole scene goes, not only this layer: whatever else it holds stops with it.
    Node* root = this;
    while (root->getParent() != nullptr) {
        root = root->getParent();
    }
    stopInPlace(root);
    return true;
}

void BaseScene::nextBtnPressed(Ref*) { scenes::showAssertError(kSource, "nextBtnPressed", 214); }

void BaseScene::prevBtnPressed(Ref*) { scenes::showAssertError(kSource, "prevBtnPressed", 219); }

// Unfolds or folds the column below the menu button. m_menuOpen changes at the press, not when the
// moves end.
void BaseScene::onMenuButtonClicked(Ref*) {
    sounds()->playFXClick();
    const Point m = m_menuButton->getPosition();
    MenuItem* column[] = {m_homeButton, m_soundButton, m_refreshButton};
    if (!m_menuOpen) {
        const double hH = m_homeButton->getContentSize().height;
        const double sH = m_soundButton->getContentSize().height;
        const double rH = m_refreshButton->getContentSize().height;
        const double my = m.y;
        // With m.y = 500 and three items 80 high, the targets are 408, 324 and 240. Each takes off
        // the heights of the items above it plus a little more than its own.
        const float targets[] = {static_cast<float>(my - 1.15 * hH), static_cast<float>(my - hH - 1.2 * sH),
                                 static_cast<float>(my - hH - sH - 1.25 * rH)};
        for (int i = 0; i < 3; ++i) {
            column[i]->setVisible(true);
            column[i]->runAction(MoveTo::create(kFoldTimes[i], Point(m.x, targets[i])));
        }
        m_menuOpen = true;
    } else {
        void (BaseScene::*hides[])() = {&BaseScene::hideHomeButton, &BaseScene::hideSoundButton,
                                        &BaseScene::hideRefreshButton};
        for (int i = 0; i < 3; ++i) {
            // The times are used in reverse, so home takes 0.3 s and replay 0.1 s on the way back.
            // Each item is hidden only after its move has ended.
            column[i]->runAction(Sequence::create(MoveTo::create(kFoldTimes[2 - i], m), CallFunc::create(this, hides[i])));
        }
        m_menuOpen = false;
    }
}

void BaseScene::onSoundButtonClicked(Ref*) {
    GameManager* gm = game();
    if (gm->m_soundOff) {
        gm->m_soundOff = false;
        sounds()->resumeBackgroundMusic();
        m_soundSprite->setTexture(kSoundOn);
    } else {
        gm->m_soundOff = true;
        sounds()->pauseBackgroundMusic();
        m_soundSprite->setTexture(kSoundOff);
    }
    sounds()->playFXClick();
}

void BaseScene::onHomeButtonClicked(Ref*) {
    // navigateTo() would refuse a second press too, but testing here avoids building a scene for
    // nothing and sending the event twice.
    if (m_leaving) {
        return;
    }
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "Home");
    if (Scene* home = MainScene::scene()) {
        navigateTo(TransitionFade::create(0.5f, home));
    }
    sounds()->playFXClick();
}

void BaseScene::onRefreshButtonClicked(Ref*) {
    // As for the home button, no new selection scene is built once this one is leaving.
    if (m_leaving) {
        return;
    }
    if (Scene* selection = CharacterSelection::scene()) {
        navigateTo(TransitionFade::create(0.5f, selection));
    }
    sounds()->playFXClick();
}

// Flashes the screen and then saves a picture. Outside photo mode the picture follows the flash;
// in photo mode it follows the frame's animation.
void BaseScene::onCameraButtonClicked(Ref*) {
    const Size win = Director::getInstance()->getWinSize();
    // One picture a burst: a press while the last flash still fades starts the picture again,
    // so none is taken of a screen still washed white.
    if (m_flash != nullptr && m_flash->getNumberOfRunningActions() > 0) {
        // Its sequence goes with it, so the earlier press's pending onPhotoTaken() isn't run from
        // the flash.
        m_flash->removeFromParentAndCleanup(true);
    }
    m_flash = LayerColor::create(Color4B{255, 255, 255, 255}, win.width, win.height);
    m_flash->setPosition(0, 0);
    addChild(m_flash, kFlashZ);
    sounds()->playCameraClick();

    Sprite* frame = nullptr;
    if (game()->m_photoMode == 1 && m_background != nullptr) {
        // The old frame may still carry a pending onPhotoTaken(), so it is removed before a new
        // one is made.
        if (m_photoFrame != nullptr) {
            m_photoFrame->removeFromParentAndCleanup(true);
            m_photoFrame = nullptr;
        }
        frame = Sprite::create("Images/16_LastScreen/frame.png");
    }
    // Also taken when the frame's picture can't be loaded, so a photo is saved even then.
    if (frame == nullptr) {
        m_flash->runAction(Sequence::create(FadeOut::create(1.0f), CallFunc::create(this, &BaseScene::onPhotoTaken)));
        return;
    }
    // In photo mode the picture waits for the frame to show whole.
    m_flash->runAction(FadeOut::create(1.0f));
    const float W = m_backgroundSize.width;
    const float H = m_backgroundSize.height;
    m_photoFrame = frame;
    m_photoFrame->setPosition(0.5f * W, 0.48f * H);
    m_photoFrame->setScale(2.0f);
    m_background->addChild(m_photoFrame);
    m_photoFrame->setOpacity(0);
    // Takes 0.7 s to shrink from double to full size and 1.0 s to fade in, so the picture is taken
    // after 1.7 s, when the 1.0 s flash is over.
    m_photoFrame->runAction(Sequence::create(ScaleTo::create(0.7f, 1.0f), FadeTo::create(1.0f, 255),
                                             CallFunc::create(this, &BaseScene::onPhotoTaken)));
    sounds()->playCameraClick();
    if (ParticleSystem* stars = ParticleSystem::create("Particles/stars_upward.plist")) {
        stars->setPosition(0.5f * W, 0.0f);
        stars->setDuration(5.0f);
        m_background->addChild(stars, kStarsZ);
    }
    sounds()->play_clappings();
}

void BaseScene::onPhotoTaken() {
    // Sent before saving, so it counts attempts and not pictures that reached the gallery.
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Share", "Picture");
    const Size win = Director::getInstance()->getWinSize();
    ScreenshotX::saveScreenshotToGallery("mendora", static_cast<int>(win.width), static_cast<int>(win.height));
}
