#pragma once
// The game state that outlives scenes: the child's selections, the catalogue lists, a few
// switches read by the menus, ads and promotion, and the first-session marker.

#include "loom/base/Ref.h"
#include "loom/base/RefPtr.h"
#include "service/PindleGRPServer.h"
#include "service/PindleServiceDelegate.h"
#include "shell/DataProvider.h"
#include "shell/Player.h"

namespace loom {
class Menu;
class MenuItem;
}  // namespace loom

class GameManager : public loom::Ref, public PindleServiceDelegate {
public:
    static GameManager* sharedGameManager();
    bool init();

    void getData();
    // False on the very first run of an installation (and the first-session event is sent);
    // true on every later call.
    bool checkAfterFisrtSession();

    // Lengths of the 1024 x 768 design in window points.
    static float getHeightAdjustedPoint(float v);
    static float getWidthAdjustedPoint(float v);

    // Plays a random praise sound of the catalogue.
    void playRandomPraiseSound();

    // Starts the configuration service, once per process; its results come back through the
    // two delegate operations below.
    void initiatePindleGRPSDK();
    // To the ad mediation; null installs its built-in priorities.
    void onAdMediationResponse(AdPlacementDictionary* placements) override;
    // To the cross promotion, when there is a list.
    void onCrossPromoResponse(CrossPromoList* list, bool superCrossPromoMode) override;

    int m_publisherBrand = 1;
    int m_orientation = 2;
    int m_houseIconsBannerPosition = 1;
    bool m_gamesServiceDisabled = true;
    bool m_showPlayGamePromo = false;
    bool m_houseAdBannerShown = false;
    bool m_inGameScene = false;
    bool m_serviceNotStarted = true;
    loom::MenuItem* m_moreFunButton = nullptr;  // the main menu's, kept alive by its scene
    bool m_isAfterFirstSession = false;
    bool m_soundOff = false;
    loom::RefPtr<ItemList> m_clothes, m_threads, m_adOns, m_costumes, m_pents, m_shirts, m_shoes, m_sounds;
    int m_photoMode = 0;
    loom::Menu* m_mainMenu = nullptr;  // the current scene's, kept alive by its scene
    loom::RefPtr<Player> m_player;
    // The service façade once initiatePindleGRPSDK has run; none means no super cross promotion.
    loom::RefPtr<PindleGRPServer> m_grpServer;

private:
    friend void resetSharedState();
    static void dropSharedGameManager();

    static GameManager* m_mySingleton;
};
