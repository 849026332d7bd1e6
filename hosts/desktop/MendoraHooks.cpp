#include "MendoraHooks.h"

#include "DemoScript.h"
#include "HostOptions.h"
#include "MendoraLine.h"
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
    hooks.demoScript = mendoraDemoScript();
    hooks.demoSheetLayout = mendoraDemoSheetLayout();
    hooks.line = mendoraLine();
    hooks.goHome = goToFirstScene;
    hooks.forget = forgetTheGame;
    return hooks;
}

}  // namespace desktop
