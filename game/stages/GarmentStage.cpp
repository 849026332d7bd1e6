/*
 * Lays out the table background and buttons, lifts the navigation menu above a board, reveals the
 * next button and changes scene for the garment stations. The buttons and the background are
 * members shared with the base scene, so setStageBackground has to run before the other button
 * methods have anything to act on.
 */
#include "stages/GarmentStage.h"

#include "loom/actions/Actions.h"
#include "loom/base/Log.h"
#include "loom/base/RefPtr.h"
#include "loom/director/Director.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/ParticleSystem.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "loom/platform/Texture2D.h"  // ParticleSystem.h needs it complete
#include "shell/ActionHandler.h"
#include "shell/SoundManager.h"

using namespace loom;

namespace {
constexpr int kParticlesZ = 50;
}

// False means there is no background to build on. A missing camera button still counts as success;
// the stacking under it is then skipped.
bool GarmentStage::setStageBackground() {
    BaseScene::setBackground("Images/Backgrounds/bg_clothe_selection.png");
    if (m_background == nullptr) {
        return false;
    }
    addBaseButtons();
    if (m_cameraButton == nullptr) {
        return true;
    }
    const float W = m_backgroundSize.width;
    const float H = m_backgroundSize.height;
    placeButton(m_cameraButton, Point(0.863f * W, H / 1.32f));
    const Point camera = m_cameraButton->getPosition();
    placeButton(m_menuButton, Point(camera.x, camera.y - 1.1f * m_cameraButton->getContentSize().height));
    for (MenuItem* item : {m_homeButton, m_soundButton, m_refreshButton}) {
        item->setPosition(m_menuButton->getPosition());
    }
    return true;
}

void GarmentStage::raiseNavButtonsOver(int boardZ) {
    if (m_prevButton == nullptr || m_prevButton->getParent() == nullptr || m_background == nullptr) {
        return;
    }
    // This reference keeps the menu alive between leaving its old parent and joining this layer.
    RefPtr<Node> menu(m_prevButton->getParent());
    // The background's lower left corner in this layer: with the background at (400, 240) and its
    // anchor at (480, 320) points, the menu goes to (-80, -80) and its buttons keep their
    // coordinates.
    const Point origin = m_background->getPosition() - m_background->getAnchorPointInPoints();
    menu->removeFromParentAndCleanup(false);
    menu->setPosition(origin);
    addChild(menu.get(), boardZ + 5);
}

void GarmentStage::revealNextButton() {
    if (m_nextButton == nullptr) {
        return;
    }
    m_nextButton->setVisible(true);
    Point p = m_nextButton->getPosition();
    // In a 4:3 window the far end of the sway would leave it: start the sway further in.
    const Point far = fitInWindow(m_nextButton, Point(1.02f * p.x, p.y));
    // With p.x at 1000 the sway would reach 1020; if the window allows 969, p.x becomes 950 and
    // the sway runs from 950 to 969.
    if (far.x < 1.02f * p.x) {
        p.x = far.x / 1.02f;
        m_nextButton->setPosition(p);
    }
    m_nextButton->runAction(ActionHandler::getRepeatingToFroAction(p.x, 1.02f * p.x, p.y));
    if (ParticleSystem* burst = ParticleSystem::create("Particles/blue_particle.plist")) {
        const Size size = m_nextButton->getContentSize();
        burst->setPosition(0.5f * size.width, 0.5f * size.height);
        burst->setDuration(0.5f);
        m_nextButton->addChild(burst, kParticlesZ);
    }
    SoundManager::sharedSoundManager()->playSprinkleSound();
}

void GarmentStage::moveTo(Scene* (*make)(), MoveInFrom from, const char* className, const char* station) {
    if (make == nullptr) {
        log("%s: the %s is not part of this build", className, station);
        return;
    }
    // When make() returns null the present scene stays, though the click is still heard.
    if (Scene* next = make()) {
        Director::getInstance()->replaceScene(TransitionMoveIn::create(0.5f, next, from));
    }
    SoundManager::sharedSoundManager()->playFXClick();
}
