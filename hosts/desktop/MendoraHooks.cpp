#include "MendoraHooks.h"

#include "HostOptions.h"
#include "ads/HostAdCallbacks.h"
#include "loom/base/GameThread.h"
#include "loom/director/Director.h"
#include "loom/director/View.h"
#include "loom/nodes/Scene.h"
#include "overlays/PindlePrivacyPolicyX.h"
#include "promo/CrossPromoX.h"
#include "scenes/MainScene.h"
#include "service/PindleGRPServer.h"
#include "shell/AppDelegate.h"
#include "shell/GameManager.h"

namespace desktop {

namespace {

// The demo: a child's way through the stations that exist, one picture at each.
constexpr const char* kDemoScript = R"(wait 2.5
shot 01_home.png
tap Images/0_MainScene/button_play.png
wait 2
shot 02_character_selection.png
tap Images/CharacterSelection/girl.png
wait 3.5
shot 03_shirt_cloth.png
tap Images/ClotheSelection/ClotheGrid/cloth_3_grid.png
wait 1.5
shot 04_shirt_cloth_picked.png
tap Images/BaseScene/button_menu.png
wait 0.5
shot 05_base_buttons.png
tap Images/BaseScene/button_camera.png
wait 0.3
shot 06_photo_flash.png
wait 1.5
tap Images/BaseScene/button_home.png
wait 1.5
key back
wait 1
shot 07_exit_dialog.png
)";

// The first scene runs from the first frame on: the notice goes over it then.
void showPrivacyNoticeOverFirstScene() {
    loom::GameThreadQueue::shared().post([] {
        if (loom::Scene* first = loom::Director::getInstance()->getRunningScene()) {
            PindlePrivacyPolicyX::showPrivacyPolicy(first);
        } else {
            showPrivacyNoticeOverFirstScene();
        }
    });
}

}  // namespace

GameHooks mendoraGameHooks() {
    GameHooks hooks;
    hooks.boot = [](const HostOptions& options) {
        if (!options.serviceUrl.empty()) {
            PindleGRPServer::instance()->setProductionBaseUrl(options.serviceUrl);
        }
        AppDelegate::rendererStarted(options.width, options.height);
        if (options.showPrivacy) {
            showPrivacyNoticeOverFirstScene();
        }
        return AppDelegate::sharedApplication() != nullptr;
    };
    hooks.lifecycle.background = [] {
        if (AppDelegate* app = AppDelegate::sharedApplication()) {
            app->applicationDidEnterBackground();
        }
    };
    hooks.lifecycle.foreground = [] {
        if (AppDelegate* app = AppDelegate::sharedApplication()) {
            app->applicationWillEnterForeground();
        }
    };
    // The host has re-created the surface; this is the renderer's second start.
    hooks.lifecycle.surfaceRecreated = [] {
        const loom::Size frame = loom::View::getInstance()->getFrameSize();
        AppDelegate::rendererStarted(static_cast<int>(frame.width), static_cast<int>(frame.height));
    };
    hooks.callbacks.interstitialReady = HostAdCallbacks::interstitialReady;
    hooks.callbacks.interstitialFailedToLoad = HostAdCallbacks::interstitialFailedToLoad;
    hooks.callbacks.bannerLoaded = HostAdCallbacks::bannerLoaded;
    hooks.callbacks.bannerFailedToLoad = HostAdCallbacks::bannerFailedToLoad;
    hooks.callbacks.signInStatus = HostAdCallbacks::signInStatus;
    hooks.callbacks.startService = [] { GameManager::sharedGameManager()->initiatePindleGRPSDK(); };
    hooks.callbacks.showLoading = [] {
        if (loom::Scene* loading = CrossPromoX::sharedCrossPromoX()->CPX_showLoadingScene(MainScene::scene())) {
            loom::Director::getInstance()->replaceScene(loading);
        }
    };
    hooks.demoScript = kDemoScript;
    return hooks;
}

}  // namespace desktop
