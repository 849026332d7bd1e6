/*
 * Builds the splash and leads its exits to one place. init() queues a delayed call to
 * moveWithoutLoadComplete(), which looks at the service state in GameManager and CrossPromoX; its
 * branches and onSignedInResponse() all end in moveToNextScene(). That method picks the target
 * scene and sets m_movedOn, so the wait and an outside call through LoadingSceneHandoff can come
 * in either order.
 */
#include "promo/LoadingScene.h"

#include "loom/actions/Actions.h"
#include "loom/base/Log.h"
#include "loom/director/Director.h"
#include "loom/director/Transition.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "promo/CrossPromoX.h"
#include "promo/PromoArt.h"
#include "shell/GameManager.h"

using namespace loom;

namespace {
GameManager* game() { return GameManager::sharedGameManager(); }
}  // namespace

LoadingScene* LoadingScene::create(Scene* nextScene) { return createAutoreleased<LoadingScene>(nextScene); }

Scene* LoadingScene::scene(Scene* nextScene, LoadingScene** made) {
    LoadingScene* layer = create(nextScene);
    // Receives whatever create() returned, and wrapInScene() below turns a null layer into a null
    // scene.
    if (made != nullptr) {
        *made = layer;
    }
    return wrapInScene(layer, "LoadingScene");
}

LoadingScene::~LoadingScene() {
    CrossPromoX* promo = CrossPromoX::sharedCrossPromoX();
    // A later loading scene may have taken the place already.
    if (promo->getLoadingScene() == this) {
        promo->CPX_releaseLoading();
    }
}

bool LoadingScene::init(Scene* nextScene) {
    if (!BaseScene::init()) {
        return false;
    }
    // BaseScene::init() has just set this to true. It must be false before setBackground(), which
    // otherwise may lay the house-icons strip over the splash.
    game()->m_inGameScene = false;
    m_nextScene = nextScene;
    setBackground(PromoArt::loadingSplash(game()->m_publisherBrand, game()->m_orientation));
    if (m_background == nullptr) {
        return false;
    }
    m_spinner = Sprite::create("CrossPromoX/loading_circle.png");
    // The wheel is optional: without its picture the splash still shows and the wait still runs.
    if (m_spinner != nullptr) {
        m_spinner->setPosition(0.5f * m_backgroundSize.width, 0.225f * m_backgroundSize.height);
        m_spinner->setScale(0.45f);
        m_background->addChild(m_spinner);
        m_spinner->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
    }
    runAction(Sequence::create(DelayTime::create(kWaitSeconds),
                               CallFunc::create(this, &LoadingScene::moveWithoutLoadComplete)));
    return true;
}

void LoadingScene::moveWithoutLoadComplete() {
    if (!game()->m_serviceNotStarted) {
        // The service answered (or will answer) an earlier request; nothing else would ever
        // move this scene on.
        loom::logLine("GPS>> service started before");
        moveToNextScene();
        return;
    }
    if (CrossPromoX::sharedCrossPromoX()->isSignedInResponded()) {
        onSignedInResponse();
        return;
    }
    game()->initiatePindleGRPSDK();
    moveToNextScene();
    loom::logLine("GPS>> moveWithoutLoadComplete");
}

void LoadingScene::onSignedInResponse() {
    game()->initiatePindleGRPSDK();
    moveToNextScene();
    loom::logLine("GPS>> onSignedInResponse");
}

void LoadingScene::moveToNextScene() {
    if (m_movedOn) {
        return;  // a second fade into the same scene would enter it twice
    }
    Scene* target = m_nextScene.get();
    // The promotion page is handed the next scene, so its play button can lead there later.
    if (game()->m_showPlayGamePromo) {
        target = CrossPromoX::sharedCrossPromoX()->CPX_showPlayGameSceneFromServer(m_nextScene.get());
    }
    // m_movedOn is still false here, so a later call may try again.
    if (target == nullptr) {
        loom::logLine("LoadingScene: no scene to go on to");
        return;
    }
    m_movedOn = true;
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, target));
}
