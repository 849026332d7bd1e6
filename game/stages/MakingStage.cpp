#include "stages/MakingStage.h"

#include "bridge/AppBridges.h"
#include "loom/base/Color.h"
#include "loom/director/Transition.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

using namespace loom;

bool MakingStage::initStation(const char* screenName, SceneMaker back, SceneMaker next, MoveInFrom nextFrom) {
    if (!Layer::init()) {
        return false;
    }
    m_backScene = back;
    m_nextScene = next;
    m_nextFrom = nextFrom;
    GoogleAnalyticsX::GA_sendScreenMeasurement(screenName);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void MakingStage::nextBtnPressed(Ref*) {
    // Building a scene reports it to analytics: never for a stage already on its way out.
    if (isLeaving() || m_nextScene == nullptr) {
        return;
    }
    if (Scene* next = m_nextScene(); next != nullptr && navigateTo(TransitionMoveIn::create(0.5f, next, m_nextFrom))) {
        SoundManager::sharedSoundManager()->playFXClick();
    }
}

void MakingStage::prevBtnPressed(Ref*) {
    if (isLeaving() || m_backScene == nullptr) {
        return;
    }
    if (Scene* back = m_backScene(); back != nullptr && navigateTo(TransitionMoveIn::create(0.5f, back, MoveInFrom::Left))) {
        SoundManager::sharedSoundManager()->playFXClick();
    }
}

Point MakingStage::fractionOf(const Size& size, const Point& fraction) {
    return Point(fraction.x * size.width, fraction.y * size.height);
}

bool MakingStage::garmentColor(GarmentTint tint, Color3B& color) {
    const Player* player = GameManager::sharedGameManager()->m_player.get();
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
