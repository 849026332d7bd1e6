#include "shell/GameManager.h"

#include "bridge/AppBridges.h"
#include "loom/base/Random.h"
#include "loom/director/Director.h"
#include "loom/platform/Settings.h"
#include "shell/SoundManager.h"

GameManager* GameManager::m_mySingleton = nullptr;

namespace {
constexpr const char* kFirstSessionKey = "isAfterFirstSession";
}

GameManager* GameManager::sharedGameManager() {
    if (m_mySingleton == nullptr) {
        m_mySingleton = new GameManager();  // kept for the life of the process
        m_mySingleton->init();
    }
    return m_mySingleton;
}

bool GameManager::init() {
    getData();
    m_player = Player::create();
    return true;
}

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

bool GameManager::checkAfterFisrtSession() {
    m_isAfterFirstSession = false;
    loom::Settings& settings = loom::Settings::getInstance();
    if (settings.getBoolForKey(kFirstSessionKey, false)) {
        m_isAfterFirstSession = true;
    } else {
        settings.setBoolForKey(kFirstSessionKey, true);
        settings.flush();
        GoogleAnalyticsX::GA_sendEvent("Game_Play", "BootUp", "FirstSession");
    }
    return m_isAfterFirstSession;
}

float GameManager::getHeightAdjustedPoint(float v) {
    return v * (loom::Director::getInstance()->getVisibleSize().height / 768.0f);
}

float GameManager::getWidthAdjustedPoint(float v) {
    return v * (loom::Director::getInstance()->getVisibleSize().width * (1.0f / 1024.0f));
}

void GameManager::playRandomPraiseSound() {
    if (!m_sounds || m_sounds->count() == 0) {
        return;
    }
    BaseItem* sound = m_sounds->objectAtIndex(loom::random32() % m_sounds->count());
    SoundManager::sharedSoundManager()->playRandomeAmazingSounds(sound->getInGameImageName());
}
