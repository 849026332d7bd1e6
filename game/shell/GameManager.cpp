/*
 * Holds the catalogue lists, the player and the link to the configuration service in one shared
 * object. The first sharedGameManager() call builds it, fills the lists and initialises the ads.
 * The service is started separately by initiatePindleGRPSDK, which registers this object as
 * delegate; the answers come back through the two response methods and are passed on to the ad and
 * cross-promotion singletons.
 */
#include "shell/GameManager.h"

#include "ads/PindleAdServiceX.h"
#include "bridge/AppBridges.h"
#include "loom/base/Log.h"
#include "loom/base/Random.h"
#include "loom/director/Director.h"
#include "loom/platform/Settings.h"
#include "promo/CrossPromoX.h"
#include "shell/BuildSettings.h"
#include "shell/SoundManager.h"

GameManager* GameManager::m_mySingleton = nullptr;

namespace {
constexpr const char* kFirstSessionKey = "isAfterFirstSession";
}

GameManager* GameManager::sharedGameManager() {
    if (m_mySingleton == nullptr) {
        // The pointer is set before init runs, so a call to sharedGameManager() from within init
        // gets this object, perhaps with its lists still unfilled, and does not build a second
        // one.
        m_mySingleton = new GameManager();  // kept for the life of the process
        m_mySingleton->init();
    }
    return m_mySingleton;
}

void GameManager::dropSharedGameManager() {
    if (m_mySingleton != nullptr) {
        // Gives up this class's own reference; the next sharedGameManager() call builds a new
        // object with new lists.
        m_mySingleton->release();
        m_mySingleton = nullptr;
    }
}

bool GameManager::init() {
    getData();
    m_player = Player::create();
    PindleAdServiceX::sharedPindleAdServiceX()->PAS_Initialize();
    return true;
}

// Each list is built afresh, so calling this again would replace the items and lose changes made
// to them, such as the places of add-ons.
void GameManager::getData() {
    m_clothes = DataProvider::getClotheData();
    m_threads = DataProvider::getThreadData();
    m_adOns = DataProvider::getAdOnData();
    m_pents = DataProvider::getPentsData();
    m_shirts = DataProvider::getShirtsData();
    m_shoes = DataProvider::getShoesData();
    m_costumes = DataProvider::getCostumesData();
    m_sounds = DataProvider::getSoundsData();
}

// Answers false once, on the call that finds no stored flag, and true from then on, even within
// the same session. A caller that needs the answer again must keep it or read
// m_isAfterFirstSession before calling twice.
bool GameManager::checkAfterFisrtSession() {
    m_isAfterFirstSession = false;
    loom::Settings& settings = loom::Settings::getInstance();
    if (settings.getBoolForKey(kFirstSessionKey, false)) {
        m_isAfterFirstSession = true;
    } else {
        settings.setBoolForKey(kFirstSessionKey, true);
        // Written out at once, so that a process killed soon afterwards does not count as a first
        // session again.
        settings.flush();
        GoogleAnalyticsX::GA_sendEvent("Game_Play", "BootUp", "FirstSession");
    }
    return m_isAfterFirstSession;
}

// Scales from a layout 768 high: with a visible height of 960, 100 becomes 125.
float GameManager::getHeightAdjustedPoint(float v) {
    return v * (loom::Director::getInstance()->getVisibleSize().height / 768.0f);
}

// Width has its own factor, so adjusting both coordinates stretches a layout when the visible area
// is not 4:3.
float GameManager::getWidthAdjustedPoint(float v) {
    return v * (loom::Director::getInstance()->getVisibleSize().width * (1.0f / 1024.0f));
}

void GameManager::playRandomPraiseSound() {
    // An empty list must stop here, because the remainder by a count of zero below is undefined.
    if (!m_sounds || m_sounds->count() == 0) {
        return;
    }
    // The remainder keeps the index inside the list: with six sounds a draw of 14 gives index 2,
    // which is sound_3.
    BaseItem* sound = m_sounds->objectAtIndex(loom::random32() % m_sounds->count());
    SoundManager::sharedSoundManager()->playRandomeAmazingSounds(sound->getInGameImageName());
}

void GameManager::initiatePindleGRPSDK() {
    if (!m_serviceNotStarted) {
        return;
    }
    loom::logLine("SDK::TEST::initiatePindleGRPSDK()");
    // Both stay empty when nobody is signed in, and the request still goes out.
    std::string email;
    std::string token;
    if (GameCenter::isSignedIn()) {
        email = GameCenter::getUserEmailAddress();
        token = GameCenter::getUserGPAuthToken();
    }
    m_grpServer = PindleGRPServer::instance();
    // Set before the request, so that the delegate is in place however soon an answer comes.
    m_grpServer->setAdDelegate(this);
    m_grpServer->gameImplementationAPI(buildsettings::kServiceGameId, email, token);
    // Cleared whatever comes of the request, so later calls return at the top and do not repeat
    // it.
    m_serviceNotStarted = false;
}

void GameManager::onAdMediationResponse(AdPlacementDictionary* placements) {
    loom::logLine("SDK::Ad Mediation Dictionary Received");
    PindleAdServiceX::sharedPindleAdServiceX()->configureDictionary(placements);
}

void GameManager::onCrossPromoResponse(CrossPromoList* list, bool superCrossPromoMode) {
    loom::logLine("GRPSDK::Delegate Received");
    loom::log("GRPSDK::SuperCrossPromo Value : %s", superCrossPromoMode ? "True" : "False");
    // A null list leaves the promoted games as they are, while an empty one is still passed on.
    // The mode flag is only logged.
    if (list != nullptr) {
        CrossPromoX::sharedCrossPromoX()->CPX_setGamesItemsOnResponse(list);
    }
}
