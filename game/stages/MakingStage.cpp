/*
 * Gives the stations their common opening, exits, garment colour and pointing arrow. initStation
 * keeps the neighbouring scenes as function pointers, so a neighbour is built only when its button
 * is pressed; openStation then sets up the background and the buttons. The arrow is one sprite on
 * that background, so the background must exist before it is added. It can be hidden and shown
 * again until it is removed; from then on the calls that move or hide it do nothing.
 */
#include "stages/MakingStage.h"

#include "bridge/AppBridges.h"
#include "loom/actions/Actions.h"
#include "loom/base/Color.h"
#include "loom/director/Transition.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "shell/ActionHandler.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

using namespace loom;

namespace {

constexpr int kArrowZ = 200;
constexpr float kArrowBob = 20.0f;  // design points up from where it points

}  // namespace

GameManager* MakingStage::game() { return GameManager::sharedGameManager(); }
SoundManager* MakingStage::sounds() { return SoundManager::sharedSoundManager(); }

bool MakingStage::initStation(const char* screenName, SceneMaker back, SceneMaker next, MoveInFrom nextFrom) {
    if (!Layer::init()) {
        return false;
    }
    m_backScene = back;
    m_nextScene = next;
    m_nextFrom = nextFrom;
    // Comes after the layer's own init, so a layer that failed is not reported as a screen.
    GoogleAnalyticsX::GA_sendScreenMeasurement(screenName);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

bool MakingStage::openStation() {
    setBackground();
    if (m_background == nullptr) {
        return false;
    }
    setNavButtons(false);
    return true;
}

void MakingStage::setBackground() {
    BaseScene::setBackground("Images/Backgrounds/bg_clothe_selection.png");
    if (m_background != nullptr) {
        addBaseButtons();
        placeColumnUnderCamera();
    }
}

void MakingStage::nextBtnPressed(Ref*) {
    // Building a scene reports it to analytics: never for a stage already on its way out.
    if (isLeaving() || m_nextScene == nullptr) {
        return;
    }
    // The click waits for navigateTo to accept the transition, so a refused press stays silent.
    if (Scene* next = m_nextScene(); next != nullptr && navigateTo(TransitionMoveIn::create(0.5f, next, m_nextFrom))) {
        sounds()->playFXClick();
    }
}

void MakingStage::prevBtnPressed(Ref*) {
    if (isLeaving() || m_backScene == nullptr) {
        return;
    }
    if (Scene* back = m_backScene(); back != nullptr && navigateTo(TransitionMoveIn::create(0.5f, back, MoveInFrom::Left))) {
        sounds()->playFXClick();
    }
}

Point MakingStage::fractionOf(const Size& size, const Point& fraction) {
    return Point(fraction.x * size.width, fraction.y * size.height);
}

bool MakingStage::garmentColor(GarmentTint tint, Color3B& color) {
    const Player* player = game()->m_player.get();
    // Written before any return, so a caller that ignores the result still holds white and not an
    // unset colour.
    color = Color3B{255, 255, 255};
    if (tint == GarmentTint::TrouserColor) {
        color = player->m_trouserColor;
        return true;
    }
    if (player->m_shirtCloth == nullptr) {
        return false;
    }
    color = player->m_shirtCloth->getColor();
    return true;
}

void MakingStage::tintGarment(Sprite* sprite, GarmentTint tint) {
    Color3B color;
    if (sprite != nullptr && garmentColor(tint, color)) {
        sprite->setColor(color);
    }
}

void MakingStage::playRandomSound() { game()->playRandomPraiseSound(); }

Sprite* MakingStage::addPointingArrow(const Point& place, bool pointsDown, float fadeInSeconds) {
    m_pointingArrow = Sprite::create("Images/IroningScene/pointing_arrow.png");
    if (m_pointingArrow == nullptr) {
        return nullptr;
    }
    if (pointsDown) {
        m_pointingArrow->setRotation(180.0f);
    }
    m_pointingArrow->setPosition(place);
    m_background->addChild(m_pointingArrow, kArrowZ);
    if (fadeInSeconds > 0.0f) {
        m_pointingArrow->setOpacity(0);
        m_pointingArrow->runAction(FadeIn::create(fadeInSeconds));
    }
    bobArrow();
    return m_pointingArrow;
}

void MakingStage::pointArrowDownAt(const Point& place, float fadeInSeconds) {
    if (m_pointingArrow == nullptr) {
        return;
    }
    // The running bob holds the heights of the old place and would pull the arrow back there, so
    // it is stopped before the move.
    m_pointingArrow->stopAllActions();
    m_pointingArrow->setVisible(true);
    m_pointingArrow->setRotation(180.0f);
    if (fadeInSeconds > 0.0f) {
        m_pointingArrow->setOpacity(0);
        m_pointingArrow->runAction(FadeIn::create(fadeInSeconds));
    }
    m_pointingArrow->setPosition(place);
    // Must follow setPosition, because the bob is built around the position the arrow has at this
    // moment.
    bobArrow();
}

void MakingStage::hidePointingArrow() {
    if (m_pointingArrow != nullptr) {
        m_pointingArrow->stopAllActions();
        m_pointingArrow->setVisible(false);
    }
}

void MakingStage::removePointingArrow() {
    if (m_pointingArrow == nullptr) {
        return;
    }
    m_pointingArrow->stopAllActions();
    m_pointingArrow->removeFromParentAndCleanup(true);
    // Cleared because the background no longer holds the sprite; the null also turns later calls
    // to show, hide or remove it into no-ops.
    m_pointingArrow = nullptr;
}

// Swings between the arrow's present height and kArrowBob above it, with x fixed: an arrow placed
// at y 300 moves between 300 and 320. Needs a live arrow already in place.
void MakingStage::bobArrow() {
    const Point p = m_pointingArrow->getPosition();
    m_pointingArrow->runAction(ActionHandler::getRepeatingUpDownAction(p.y, p.y + kArrowBob, p.x));
}
