#include "MendoraHooks.h"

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

// The demo: a child's way through the stations that exist, one picture at each. The stations
// come one after another along the production line; the base buttons, the camera and the exit
// dialog close it on whichever station is last.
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
tap Images/BaseScene/button_next.png
wait 0.6
tap Images/IroningScene/WaterSpray/bottle.png
wait 3.6
tap Images/IroningScene/WaterSpray/bottle.png
wait 1.8
shot 05_shirt_spraying.png
wait 1.8
tap Images/IroningScene/WaterSpray/bottle.png
wait 6.4
drag Images/IroningScene/Ironing/iron.png 0.45,0.55 3
shot 06_shirt_ironing_half_done.png
wait 1
drag Images/IroningScene/Ironing/iron.png 0.6,0.4 3
wait 1.5
expect-scene ShirtOutlineScene
tap Images/ShirtOutline/button.png
wait 1.2
press Images/ShirtOutline/chalk.png
move Images/ShirtOutline/Dotted_lines/top_left.png
release
wait 4
press Images/ShirtOutline/chalk.png
move Images/ShirtOutline/Dotted_lines/top_right.png
release
wait 1.5
shot 07_shirt_outline_half_done.png
wait 2.5
press Images/ShirtOutline/chalk.png
move Images/ShirtOutline/Dotted_lines/bottom_left.png
release
wait 3
press Images/ShirtOutline/chalk.png
move Images/ShirtOutline/Dotted_lines/bottom_right.png
release
wait 3
shot 08_shirt_outline_complete.png
tap Images/BaseScene/button_next.png
wait 0.6
tap Images/ShirtCutting/button.png
wait 1.2
shot 09_shirt_cutting_scissors.png
press Images/ShirtCutting/scisor_animation_1.png
move Images/ShirtCutting/Top_left/white.png
release
wait 1.5
shot 10_shirt_cutting_snipping.png
wait 2.5
press Images/ShirtCutting/scisor_animation_1.png
move Images/ShirtCutting/Top_right/white.png
release
wait 4
press Images/ShirtCutting/scisor_animation_1.png
move Images/ShirtCutting/Bottom_left/white.png
release
wait 4
press Images/ShirtCutting/scisor_animation_1.png
move Images/ShirtCutting/Bottom_right/white.png
release
wait 4
shot 11_shirt_cut.png
tap Images/BaseScene/button_next.png
wait 2.2
tap Images/ShirtSewing/Grid/thread_1.png
tap Images/ShirtSewing/Machine/button.png
wait 1.5
shot 12_shirt_sewing.png
wait 3
tap Images/ShirtSewing/Grid/thread_3.png
tap Images/ShirtSewing/Machine/button.png
wait 4.5
tap Images/ShirtSewing/Grid/thread_2.png
tap Images/ShirtSewing/Machine/button.png
wait 4.5
tap Images/ShirtSewing/Machine/button.png
wait 5
shot 13_shirt_sewn.png
tap Images/BaseScene/button_next.png
wait 3.5
tap Images/ClotheSelection/ClotheGrid/cloth_2_grid.png
wait 1.5
shot 14_trouser_cloth_picked.png
tap Images/BaseScene/button_next.png
wait 0.6
tap Images/IroningScene/WaterSpray/bottle.png
wait 3.6
tap Images/IroningScene/WaterSpray/bottle.png
wait 3.6
tap Images/IroningScene/WaterSpray/bottle.png
wait 3.6
shot 15_trousers_sprayed.png
wait 2.8
drag Images/IroningScene/Ironing/iron.png 0.45,0.55 3
shot 16_trousers_ironing_half_done.png
wait 1
drag Images/IroningScene/Ironing/iron.png 0.6,0.4 3
wait 1.5
tap Images/ShirtOutline/button.png
wait 1.2
press Images/ShirtOutline/chalk.png
move Images/Pants/1-Drawing/Dotted_lines/top_left.png
release
wait 4
press Images/ShirtOutline/chalk.png
move Images/Pants/1-Drawing/Dotted_lines/top_right.png
release
wait 4
press Images/ShirtOutline/chalk.png
move Images/Pants/1-Drawing/Dotted_lines/bottom_left.png
release
wait 4
press Images/ShirtOutline/chalk.png
move Images/Pants/1-Drawing/Dotted_lines/bottom_right.png
release
wait 4
shot 17_trousers_outline_complete.png
tap Images/BaseScene/button_next.png
wait 0.6
tap Images/ShirtCutting/button.png
wait 1
press Images/ShirtCutting/scisor_animation_1.png
move Images/Pants/2-Cutting/Top_left/white.png
release
wait 4
press Images/ShirtCutting/scisor_animation_1.png
move Images/Pants/2-Cutting/Top_right/white.png
release
wait 4
press Images/ShirtCutting/scisor_animation_1.png
move Images/Pants/2-Cutting/Bottom_left/white.png
release
wait 2
shot 18_trousers_cutting.png
wait 2
press Images/ShirtCutting/scisor_animation_1.png
move Images/Pants/2-Cutting/Bottom_right/white.png
release
wait 5
shot 19_trousers_cut.png
tap Images/BaseScene/button_next.png
wait 2.2
tap Images/ShirtSewing/Grid/thread_2.png
tap Images/ShirtSewing/Machine/button.png
wait 4.5
tap Images/ShirtSewing/Machine/button.png
wait 4.5
tap Images/ShirtSewing/Grid/thread_1.png
tap Images/ShirtSewing/Machine/button.png
wait 4.5
tap Images/ShirtSewing/Machine/button.png
wait 5
shot 20_trousers_sewn.png
tap Images/BaseScene/button_next.png
wait 2
shot 21_dressup.png
tap Images/15_DressupScene/Shoes/shoes_3_grid.png
wait 0.5
tap Images/15_DressupScene/Buttons/buttons_shirts.png
wait 1.4
tap Images/15_DressupScene/Shirts/shirt_2_grid.png
wait 0.5
tap Images/15_DressupScene/Buttons/buttons_pents.png
wait 1.4
tap Images/15_DressupScene/Pents/pents_3_grid.png
wait 1
shot 22_dressup_garments.png
drag Images/15_DressupScene/Buttons/buttons_pents.png 0.15,0.85 0.5
wait 0.3
tap Images/15_DressupScene/Buttons/buttons_costumes.png
wait 1.4
tap Images/15_DressupScene/Costumes/costumes_1_grid.png
wait 1
shot 23_dressup_costume.png
tap Images/15_DressupScene/Buttons/buttons_adson.png
wait 1.4
tap Images/15_DressupScene/Adsons/adson_1_grid.png
tap Images/15_DressupScene/Adsons/adson_1_grid.png
tap Images/15_DressupScene/Adsons/adson_3_grid.png
wait 0.5
drag 0.59,0.42 0.66,0.55 0.5
drag 0.59,0.42 0.54,0.78 0.5
wait 1
shot 24_dressup_stickers.png
tap Images/BaseScene/button_next.png
wait 2
shot 25_finale.png
tap Images/BaseScene/button_camera.png
wait 2
shot 26_finale_photo.png
tap Images/16_LastScreen/button_facebook.png
wait 1.7
shot 27_finale_gate.png
tap text:Cancel
wait 1.6
tap Images/16_LastScreen/nxt_character.png
wait 1.5
shot 28_next_character.png
tap Images/BaseScene/button_menu.png
wait 0.5
shot 29_base_buttons.png
tap Images/BaseScene/button_camera.png
wait 0.3
shot 30_photo_flash.png
wait 1.5
tap Images/BaseScene/button_home.png
wait 1.5
key back
wait 1
shot 31_exit_dialog.png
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
    hooks.line = mendoraLine();
    hooks.goHome = goToFirstScene;
    hooks.forget = forgetTheGame;
    return hooks;
}

}  // namespace desktop
