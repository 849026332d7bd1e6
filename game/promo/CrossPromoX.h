#pragma once
// The coordinator of the promotion of the maker's other games: the list the configuration
// service delivered (or the built-in one while that is missing or its icons are not on the
// device), the house-icons strip at the edge of a game scene, and the hand-off to the loading
// and play-game scenes. A layer that is never shown; used as a singleton.
// Threading: game thread only.

#include "loom/base/RefPtr.h"
#include "loom/nodes/Layer.h"
#include "promo/PromoSceneMakers.h"
#include "service/CrossPromo.h"

class CrossPromoX : public loom::Layer {
public:
    static constexpr float kStripSlideDuration = 0.3f;

    // Created on first use; kept for the process.
    static CrossPromoX* sharedCrossPromoX();

    void setSceneMakers(PromoSceneMakers makers) { m_makers = std::move(makers); }

    // The scene to run; it goes on to nextScene. Null while no loading-scene maker is installed.
    loom::Scene* CPX_showLoadingScene(loom::Scene* nextScene);
    void CPX_releaseLoading() { m_loadingScene = nullptr; }
    void CPX_onSignedInResponse() { m_signedInResponded = true; }
    // Keeps the list (replacing an earlier one) and moves a waiting loading scene on.
    void CPX_setGamesItemsOnResponse(CrossPromoList* list);

    // The delivered list when every icon of it is on the device, else null.
    CrossPromoList* getGameItemsFromServer();
    // The built-in list, made anew on each call.
    static CrossPromoList* getGameItemsFromLocal();

    // A strip sliding in at the edge GameManager::m_houseIconsBannerPosition names; the caller
    // adds it to its scene. Null while no strip maker is installed.
    loom::Layer* CPX_showHouseIconsBannerFromServer();
    loom::Layer* CPX_showHouseIconsBanner();
    // Sets the last strip invisible, only while a game scene shows.
    void CPX_hideHouseIconsBanner();

    loom::Scene* CPX_showPlayGameSceneFromServer(loom::Scene* nextScene);
    loom::Scene* CPX_showPlayGameScene(loom::Scene* nextScene);

    // What the service delivered, usable or not.
    CrossPromoList* getDeliveredGameItems() const { return m_gameItemsFromServer.get(); }
    bool isSignedInResponded() const { return m_signedInResponded; }
    loom::Layer* getHouseIconsBanner() const { return m_houseIconsBanner.get(); }
    LoadingSceneHandoff* getLoadingScene() const { return m_loadingScene; }

    CrossPromoX() = default;

private:
    friend void resetSharedState();
    static void dropSharedCrossPromoX();

    loom::Layer* houseIconsBannerFor(CrossPromoList* games);

    loom::RefPtr<CrossPromoList> m_gameItemsFromServer;
    LoadingSceneHandoff* m_loadingScene = nullptr;  // alive until it calls CPX_releaseLoading
    // Retained, so that hiding after its scene is gone touches nothing freed.
    loom::RefPtr<loom::Layer> m_houseIconsBanner;
    bool m_signedInResponded = false;
    PromoSceneMakers m_makers;
};
