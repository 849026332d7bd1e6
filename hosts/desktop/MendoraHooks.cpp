#include "MendoraHooks.h"

#include <iterator>
#include <string>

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

// The demo: the whole production line played three times, once for each character, with one
// picture at every station taken mid-play (the iron half way over the cloth, the chalk half
// way round, the scissors in a cut, the machine sewing, the stickers on, the photo being
// taken). Each picture's name starts with its number in the order taken and the character:
// 01_girl_home.png .. 14_girl_finale.png, 15_black_boy_home.png ..
struct DemoRound {
    const char* name;       // in the pictures' names
    const char* picture;    // the character's picture on character selection
    int shirtCloth;         // 1 to 8, as the cloth picker shows them
    int shirtScrolls;       // taps on the picker's arrow that bring the cloth into sight
    int shirtThreads[4];    // the thread of each seam; 0 keeps the one on the machine
    int trouserCloth;
    int trouserScrolls;
    int trouserThreads[4];
    // Dress-up choices, among those the pickers show without scrolling; 0 leaves that tab alone.
    int shoes;
    int shirt;
    int pents;
    int costume;
    int stickers[3];  // 0: none
};

constexpr DemoRound kDemoRounds[] = {
    {"girl", "girl", 3, 0, {1, 3, 2, 0}, 2, 0, {2, 0, 1, 0}, 3, 0, 0, 0, {1, 3, 0}},
    {"black_boy", "boy_black", 4, 3, {2, 0, 3, 0}, 5, 3, {3, 0, 0, 1}, 1, 2, 0, 0, {2, 0, 0}},
    {"white_boy", "boy_white", 1, 0, {3, 0, 1, 0}, 6, 5, {1, 0, 2, 0}, 2, 0, 0, 1, {3, 1, 2}},
};

constexpr int kDemoStations = 14;

// The four quarters of a garment, in the order a child traces and cuts them.
constexpr const char* kQuarters[] = {"top_left", "top_right", "bottom_left", "bottom_right"};
constexpr const char* kCutQuarters[] = {"Top_left", "Top_right", "Bottom_left", "Bottom_right"};

class DemoScriptWriter {
public:
    std::string script() const { return m_text; }

    void round(const DemoRound& r, bool first, bool last) {
        m_round = &r;
        // The first round starts with the game; the others come home from the last finale.
        line(first ? "wait 2.5" : "wait 1.5");
        line("expect-scene MainScene");
        shot("home");
        line("tap Images/0_MainScene/button_play.png");
        line("wait 2");
        shot("character_selection");
        line(std::string("tap Images/CharacterSelection/") + r.picture + ".png");
        line("wait 3.5");
        garment(true);
        garment(false);
        dressUp();
        finale(last);
    }

private:
    void line(const std::string& text) { m_text += text + "\n"; }

    void shot(const std::string& station) {
        ++m_shots;
        const std::string number = (m_shots < 10 ? "0" : "") + std::to_string(m_shots);
        line("shot " + number + "_" + m_round->name + "_" + station + ".png");
    }

    void garment(bool shirt) {
        const DemoRound& r = *m_round;
        const std::string what = shirt ? "shirt" : "trousers";
        line(std::string("expect-scene ") + (shirt ? "ClotheSelection" : "ClotheTrouser"));
        if (!shirt) {
            line("wait 3.5");
        }
        for (int i = 0; i < (shirt ? r.shirtScrolls : r.trouserScrolls); ++i) {
            line("tap Images/GridLayer/up.png");
            line("wait 0.3");
        }
        line("tap Images/ClotheSelection/ClotheGrid/cloth_" + std::to_string(shirt ? r.shirtCloth : r.trouserCloth) +
             "_grid.png");
        line("wait 1.5");
        shot(what + "_cloth");
        line("tap Images/BaseScene/button_next.png");
        line("wait 0.6");

        line(std::string("expect-scene ") + (shirt ? "IroningScene" : "IroningTrouser"));
        for (const char* pause : {"wait 3.6", "wait 3.6", "wait 6.4"}) {
            line("tap Images/IroningScene/WaterSpray/bottle.png");
            line(pause);
        }
        line("drag Images/IroningScene/Ironing/iron.png 0.45,0.55 3");
        shot(what + "_ironing");
        line("wait 1");
        line("drag Images/IroningScene/Ironing/iron.png 0.6,0.4 3");
        line("wait 1.5");

        line(std::string("expect-scene ") + (shirt ? "ShirtOutlineScene" : "OutlineTrouser"));
        line("tap Images/ShirtOutline/button.png");
        line("wait 1.2");
        const std::string lines = shirt ? "Images/ShirtOutline/Dotted_lines/" : "Images/Pants/1-Drawing/Dotted_lines/";
        for (int q = 0; q < 4; ++q) {
            line("press Images/ShirtOutline/chalk.png");
            line("move " + lines + kQuarters[q] + ".png");
            line("release");
            if (q == 1) {
                line("wait 1.5");
                shot(what + "_chalk");
                line("wait 2.5");
            } else {
                line("wait 4");
            }
        }
        line("tap Images/BaseScene/button_next.png");
        line("wait 0.6");

        line(std::string("expect-scene ") + (shirt ? "ShirtCuttingScene" : "CuttingTrouser"));
        line("tap Images/ShirtCutting/button.png");
        line("wait 1.2");
        const std::string pieces = shirt ? "Images/ShirtCutting/" : "Images/Pants/2-Cutting/";
        for (int q = 0; q < 4; ++q) {
            line("press Images/ShirtCutting/scisor_animation_1.png");
            line("move " + pieces + kCutQuarters[q] + "/white.png");
            line("release");
            if (q == 1) {
                line("wait 1.5");
                shot(what + "_cutting");
                line("wait 2.5");
            } else {
                line("wait 4");
            }
        }
        line("tap Images/BaseScene/button_next.png");
        line("wait 2.2");

        line(std::string("expect-scene ") + (shirt ? "ShirtSewingScene" : "SewingTrouser"));
        const int* threads = shirt ? r.shirtThreads : r.trouserThreads;
        for (int seam = 0; seam < 4; ++seam) {
            if (threads[seam] != 0) {
                line("tap Images/ShirtSewing/Grid/thread_" + std::to_string(threads[seam]) + ".png");
            }
            line("tap Images/ShirtSewing/Machine/button.png");
            if (seam == 1) {
                line("wait 1.5");
                shot(what + "_sewing");
                line("wait 3");
            } else {
                line("wait 4.5");
            }
        }
        line("wait 0.5");
        line("tap Images/BaseScene/button_next.png");
        line(shirt ? "wait 0.6" : "wait 2");
    }

    void pick(const char* tab, const char* folder, const char* item, int n) {
        if (n == 0) {
            return;
        }
        if (tab != nullptr) {
            line(std::string("tap Images/15_DressupScene/Buttons/buttons_") + tab + ".png");
            line("wait 1.4");
        }
        line(std::string("tap Images/15_DressupScene/") + folder + "/" + item + "_" + std::to_string(n) + "_grid.png");
        line("wait 0.5");
    }

    void dressUp() {
        const DemoRound& r = *m_round;
        line("expect-scene DressupScene");
        pick(nullptr, "Shoes", "shoes", r.shoes);
        pick("shirts", "Shirts", "shirt", r.shirt);
        pick("pents", "Pents", "pents", r.pents);
        // The lower tabs come up when the column of tabs is scrolled.
        line("drag Images/15_DressupScene/Buttons/buttons_pents.png 0.15,0.85 0.5");
        line("wait 0.3");
        pick("costumes", "Costumes", "costumes", r.costume);
        line("tap Images/15_DressupScene/Buttons/buttons_adson.png");
        line("wait 1.4");
        for (int sticker : r.stickers) {
            if (sticker == 0) {
                continue;
            }
            line("tap Images/15_DressupScene/Adsons/adson_" + std::to_string(sticker) + "_grid.png");
        }
        line("wait 0.5");
        line("drag 0.59,0.42 0.66,0.55 0.5");
        line("drag 0.59,0.42 0.54,0.78 0.5");
        line("wait 1");
        shot("dressup");
        line("tap Images/BaseScene/button_next.png");
        line("wait 2");
    }

    void finale(bool last) {
        line("expect-scene EndGame");
        // The photo: its frame coming down over the character with the stars rising.
        line("tap Images/BaseScene/button_camera.png");
        line("wait 1.2");
        shot("finale");
        if (last) {
            return;
        }
        line("wait 2");
        // Home, for the next character's round.
        line("tap Images/BaseScene/button_menu.png");
        line("wait 0.5");
        line("tap Images/BaseScene/button_home.png");
    }

    const DemoRound* m_round = nullptr;
    int m_shots = 0;
    std::string m_text;
};

std::string demoScript() {
    DemoScriptWriter writer;
    for (const DemoRound& round : kDemoRounds) {
        writer.round(round, &round == std::begin(kDemoRounds), &round == std::end(kDemoRounds) - 1);
    }
    return writer.script();
}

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
    hooks.demoScript = demoScript();
    // One character's round on two rows, each round set apart from the next.
    hooks.demoSheetLayout.columns = kDemoStations / 2;
    hooks.demoSheetLayout.thumbnailWidth = 320;
    hooks.demoSheetLayout.rowsPerGroup = 2;
    return hooks;
}

}  // namespace desktop
