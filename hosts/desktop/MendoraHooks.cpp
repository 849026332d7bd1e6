#include "MendoraHooks.h"

#include <memory>

#include "HostOptions.h"
#include "ads/HostAdCallbacks.h"
#include "service/PindleGRPServer.h"
#include "shell/AppDelegate.h"
#include "shell/GameManager.h"

namespace desktop {

GameHooks mendoraGameHooks() {
    GameHooks hooks;
    auto frame = std::make_shared<std::pair<int, int>>(0, 0);
    hooks.boot = [frame](const HostOptions& options) {
        if (!options.serviceUrl.empty()) {
            PindleGRPServer::instance()->setProductionBaseUrl(options.serviceUrl);
        }
        *frame = {options.width, options.height};
        AppDelegate::rendererStarted(options.width, options.height);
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
    hooks.lifecycle.surfaceRecreated = [frame] { AppDelegate::rendererStarted(frame->first, frame->second); };
    hooks.callbacks.interstitialReady = HostAdCallbacks::interstitialReady;
    hooks.callbacks.interstitialFailedToLoad = HostAdCallbacks::interstitialFailedToLoad;
    hooks.callbacks.bannerLoaded = HostAdCallbacks::bannerLoaded;
    hooks.callbacks.bannerFailedToLoad = HostAdCallbacks::bannerFailedToLoad;
    hooks.callbacks.signInStatus = HostAdCallbacks::signInStatus;
    hooks.callbacks.startService = [] { GameManager::sharedGameManager()->initiatePindleGRPSDK(); };
    return hooks;
}

}  // namespace desktop
