/*
 * Launches the game on the first renderer start and only refreshes it on later ones; whether
 * g_application is null decides which. On launch the director gets its view and scale before the
 * first scene is built, and the ad slots are set up once that scene has been handed to the
 * director. Background and foreground calls pause and resume the music and the director.
 */
#include "shell/AppDelegate.h"

#include "ads/PindleAdServiceX.h"
#include "bridge/AppBridges.h"
#include "loom/director/Director.h"
#include "loom/director/View.h"
#include "loom/nodes/Scene.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/NotificationCenter.h"
#include "overlays/PindlePrivacyPolicyX.h"
#include "promo/CrossPromoX.h"
#include "scenes/MainScene.h"
#include "shell/BuildSettings.h"
#include "shell/SoundManager.h"

namespace {
AppDelegate* g_application = nullptr;
constexpr float kReferenceHeight = 768.0f;
}  // namespace

AppDelegate* AppDelegate::sharedApplication() { return g_application; }

// Deleting null does nothing, so this may also run before any launch.
void AppDelegate::dropSharedApplication() {
    delete g_application;
    g_application = nullptr;
}

void AppDelegate::rendererStarted(int width, int height) {
    loom::View* view = loom::View::getInstance();
    if (g_application == nullptr) {
        view->setFrameSize(loom::Size(static_cast<float>(width), static_cast<float>(height)));
        // The pointer is set before the launch runs, so code called during the launch already gets
        // this object from sharedApplication().
        g_application = new AppDelegate();  // kept for the life of the process
        g_application->applicationDidFinishLaunching();
        return;
    }
    loom::NotificationCenter::getInstance().postNotification(loom::kNotificationComeToForeground, nullptr);
    applyDirectorDefaults();
}

// Sets again two of the director settings made at launch; keep the values here and there alike.
void AppDelegate::applyDirectorDefaults() {
    loom::Director* director = loom::Director::getInstance();
    director->setDepthTest(false);
    director->setAnimationInterval(1.0 / 60.0);
}

bool AppDelegate::applicationDidFinishLaunching() {
    loom::FileUtils::getInstance().setResourceDirectory("Images");
    loom::Director* director = loom::Director::getInstance();
    loom::View* view = loom::View::getInstance();
    director->setView(view);
    // Needs the frame size, which rendererStarted sets before it creates the application. A
    // surface 1536 pixels high gives 768 / 1536 = 0.5; one 768 high gives 1.
    director->setContentScaleFactor(kReferenceHeight / view->getFrameSize().height);
    director->setDisplayStats(false);
    director->setDepthTest(false);
    GoogleAnalyticsX::GA_initServices(buildsettings::kAnalyticsTrackingId);
    director->setAnimationInterval(1.0 / 60.0);
    // Handed over before MainScene::scene() runs, so the makers are in place for whatever the
    // first scene does.
    CrossPromoX::sharedCrossPromoX()->setSceneMakers(promoSceneMakers());
    loom::Scene* first = MainScene::scene();
    director->runWithScene(first);
    // The kid-safe game tells the grown-ups how it treats privacy before the first play; once
    // accepted, the notice never comes back on this device.
    if (buildsettings::kKidSafe && first != nullptr) {
        // The notice is put on the scene made above, so a null scene skips it.
        PindlePrivacyPolicyX::showPrivacyPolicy(first);
    }

    PindleAdServiceX* ads = PindleAdServiceX::sharedPindleAdServiceX();
    ads->PAS_InitBanner();
    ads->PAS_InitAllInterstitial("game_start");
    ads->PAS_InitAllInterstitial("game_end");
    ads->PAS_CB_InitMoreApps();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
    loom::Director::getInstance()->pause();
}

void AppDelegate::applicationWillEnterForeground() {
    // The reverse of the order used on going to the background: the director first, then the
    // music.
    loom::Director::getInstance()->resume();
    // Whatever the sound button says: it only ever acts on the music while a scene runs.
    SoundManager::sharedSoundManager()->resumeBackgroundMusic();
}
