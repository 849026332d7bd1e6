/*
 * Chooses between the delivered list of games and the built-in one, and passes the choice to the
 * makers set through setSceneMakers, which build the scenes and the strip. The calls ending in
 * FromServer check the icons anew each time, so they change over to the delivered list once its
 * last picture loads. Without the maker it needs, a call logs a line and answers null, so callers
 * must be ready for null.
 */
#include "promo/CrossPromoX.h"

#include <string>

#include "loom/actions/MoveActions.h"
#include "loom/base/Log.h"
#include "loom/director/Director.h"
#include "loom/nodes/Sprite.h"
#include "loom/platform/FileUtils.h"
#include "promo/BuiltInPromotedGames.h"
#include "promo/StoreLinks.h"
#include "shell/GameManager.h"

namespace {

// Holds the reference that new gives. dropSharedCrossPromoX releases it and clears the pointer, so
// the next use makes a fresh object.
CrossPromoX* g_promo = nullptr;

// Must equal the height share in HouseIconsBannerLayer: the slide covers this distance, and a
// strip of another height would stop short of its edge or overshoot it.
constexpr float kStripHeightOfWindow = 0.1f;

// Whether the picture loads, without the missing-file notice: icons still being downloaded
// are expected to be missing.
bool pictureLoads(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    // The notice setting is shared, so its earlier value is put back rather than simply switched
    // on.
    loom::FileUtils& files = loom::FileUtils::getInstance();
    const bool notify = files.isPopupNotify();
    files.setPopupNotify(false);
    const bool loads = loom::Sprite::create(path) != nullptr;
    files.setPopupNotify(notify);
    return loads;
}

}  // namespace

CrossPromoX* CrossPromoX::sharedCrossPromoX() {
    if (g_promo == nullptr) {
        g_promo = new CrossPromoX();  // kept for the life of the process
        g_promo->init();
    }
    return g_promo;
}

void CrossPromoX::dropSharedCrossPromoX() {
    if (g_promo != nullptr) {
        g_promo->release();
        g_promo = nullptr;
    }
}

loom::Scene* CrossPromoX::CPX_showLoadingScene(loom::Scene* nextScene) {
    if (!m_makers.loadingScene) {
        loom::logLine("CrossPromoX: no loading scene to show");
        return nullptr;
    }
    // The maker gives two things: the scene to run, and the handle that is told to move on when
    // the list arrives.
    const LoadingSceneMade made = m_makers.loadingScene(nextScene);
    m_loadingScene = made.loading;
    return made.scene;
}

void CrossPromoX::CPX_setGamesItemsOnResponse(CrossPromoList* list) {
    // Stored before the move, so that a next scene built during it already finds the list. A null
    // list clears the stored one and still moves the loading scene on.
    m_gameItemsFromServer = list;
    if (m_loadingScene != nullptr) {
        m_loadingScene->moveToNextScene();
    }
}

// All or nothing: with nine of ten icons loaded the answer is still null. An empty list passes.
// The list stays owned by this object, and a later response may let it go.
CrossPromoList* CrossPromoX::getGameItemsFromServer() {
    if (!m_gameItemsFromServer) {
        return nullptr;
    }
    for (CrossPromo* game : *m_gameItemsFromServer) {
        if (!pictureLoads(game->getLocalImagePath())) {
            return nullptr;  // its icon is still being downloaded, or failed
        }
    }
    return m_gameItemsFromServer.get();
}

// Priorities count up from 1 in table order. Code "BB" gives "CrossPromoX/Icon-BB.png", a shipped
// picture used for both picture arguments. A row without a store link gets an empty one.
CrossPromoList* CrossPromoX::getGameItemsFromLocal() {
    CrossPromoList* games = CrossPromoList::create();
    int priority = 1;
    for (const BuiltInPromotedGame& row : kBuiltInPromotedGames) {
        const std::string icon = std::string("CrossPromoX/Icon-") + row.iconCode + ".png";
        games->addObject(CrossPromo::create(priority++, row.title, icon, icon,
                                            StoreLinks::detailsLink(row.packageName).value_or(""), "",
                                            row.packageName));
    }
    return games;
}

loom::Layer* CrossPromoX::CPX_showHouseIconsBannerFromServer() {
    if (CrossPromoList* games = getGameItemsFromServer()) {
        return houseIconsBannerFor(games);
    }
    return CPX_showHouseIconsBanner();
}

loom::Layer* CrossPromoX::CPX_showHouseIconsBanner() { return houseIconsBannerFor(getGameItemsFromLocal()); }

loom::Layer* CrossPromoX::houseIconsBannerFor(CrossPromoList* games) {
    if (!m_makers.houseIconsBanner) {
        loom::logLine("CrossPromoX: no house icons banner to show");
        return nullptr;
    }
    loom::Layer* strip = m_makers.houseIconsBanner(games);
    if (strip == nullptr) {
        return nullptr;
    }
    // The newest strip replaces the one held before; the earlier strip is not taken out of its
    // scene here.
    m_houseIconsBanner = strip;
    const loom::Size win = loom::Director::getInstance()->getWinSize();
    const float height = kStripHeightOfWindow * win.height;
    // Position 1 is the top edge, every other value the bottom. In a window 768 high the strip
    // goes from 768 to 691.2, or from -76.8 to 0.
    if (GameManager::sharedGameManager()->m_houseIconsBannerPosition == 1) {
        // From just above the window down to hang from the top edge.
        strip->setPosition(0.0f, win.height);
        strip->runAction(loom::MoveBy::create(kStripSlideDuration, loom::Point(0.0f, -height)));
    } else {
        // From just below the window up to sit on the bottom edge.
        strip->setPosition(0.0f, -height);
        strip->runAction(loom::MoveBy::create(kStripSlideDuration, loom::Point(0.0f, height)));
    }
    return strip;
}

void CrossPromoX::CPX_hideHouseIconsBanner() {
    if (!GameManager::sharedGameManager()->m_inGameScene || !m_houseIconsBanner) {
        return;
    }
    // The strip stays in its scene, merely hidden; HouseIconsBannerLayer then refuses touches, so
    // they reach the game.
    m_houseIconsBanner->setVisible(false);
}

loom::Scene* CrossPromoX::CPX_showPlayGameSceneFromServer(loom::Scene* nextScene) {
    // The maker is checked here for the delivered list; the fallback makes its own check.
    if (CrossPromoList* games = getGameItemsFromServer()) {
        if (!m_makers.playGameScene) {
            loom::logLine("CrossPromoX: no play game scene to show");
            return nullptr;
        }
        return m_makers.playGameScene(nextScene, games);
    }
    return CPX_showPlayGameScene(nextScene);
}

loom::Scene* CrossPromoX::CPX_showPlayGameScene(loom::Scene* nextScene) {
    if (!m_makers.playGameScene) {
        loom::logLine("CrossPromoX: no play game scene to show");
        return nullptr;
    }
    return m_makers.playGameScene(nextScene, getGameItemsFromLocal());
}
