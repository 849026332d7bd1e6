/*
 * Fills the table of makers with lambdas that capture nothing, so the returned copy depends on no
 * other object.
 */
#include "promo/PromoSceneMakers.h"

#include "promo/HouseIconsBannerLayer.h"
#include "promo/LoadingScene.h"
#include "promo/PlayGameScene.h"

PromoSceneMakers promoSceneMakers() {
    PromoSceneMakers makers;
    makers.houseIconsBanner = [](CrossPromoList* games) -> loom::Layer* { return HouseIconsBannerLayer::create(games); };
    makers.loadingScene = [](loom::Scene* nextScene) {
        LoadingSceneMade made;
        LoadingScene* loading = nullptr;
        made.scene = LoadingScene::scene(nextScene, &loading);
        // Keeps the two results in step: the handoff pointer is set only when there is a scene
        // holding it.
        made.loading = made.scene != nullptr ? loading : nullptr;
        return made;
    };
    makers.playGameScene = [](loom::Scene* nextScene, CrossPromoList* games) {
        return PlayGameScene::scene(nextScene, games);
    };
    return makers;
}
