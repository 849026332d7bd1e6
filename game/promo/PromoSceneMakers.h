#pragma once
// The promotion scenes as the coordinator sees them: start-up installs the makers of the
// house-icons strip, the loading scene and the play-game scene (promoSceneMakers(), through
// CrossPromoX::setSceneMakers), so the coordinator does not depend on those classes.

#include <functional>

#include "service/CrossPromo.h"

namespace loom {
class Layer;
class Scene;
}  // namespace loom

// What the coordinator asks of a loading scene that still exists.
class LoadingSceneHandoff {
public:
    // Goes on to the scene it was made for (or the play-game scene).
    virtual void moveToNextScene() = 0;

protected:
    ~LoadingSceneHandoff() = default;
};

struct LoadingSceneMade {
    loom::Scene* scene = nullptr;  // what the caller runs
    // The loading scene inside it; it calls CrossPromoX::CPX_releaseLoading() when destroyed.
    LoadingSceneHandoff* loading = nullptr;
};

struct PromoSceneMakers {
    // HouseIconsBannerLayer::create(games): a strip of the window's width, at (0, 0).
    std::function<loom::Layer*(CrossPromoList* games)> houseIconsBanner;
    // LoadingScene going on to nextScene.
    std::function<LoadingSceneMade(loom::Scene* nextScene)> loadingScene;
    // PlayGameScene going on to nextScene (retained by it), showing the games.
    std::function<loom::Scene*(loom::Scene* nextScene, CrossPromoList* games)> playGameScene;
};

// The game's own promotion scenes.
PromoSceneMakers promoSceneMakers();
