#include "MendoraLine.h"

#include <map>
#include <string>

#include "dressup/DressupScene.h"
#include "dressup/EndGame.h"
#include "loom/director/Director.h"
#include "scenes/CharacterSelection.h"
#include "scenes/ClotheSelection.h"
#include "scenes/ClotheTrouser.h"
#include "scenes/MainScene.h"
#include "shell/SharedState.h"
#include "stages/CuttingTrouser.h"
#include "stages/IroningScene.h"
#include "stages/IroningTrouser.h"
#include "stages/OutlineTrouser.h"
#include "stages/SewingTrouser.h"
#include "stages/ShirtCuttingScene.h"
#include "stages/ShirtOutlineScene.h"
#include "stages/ShirtSewingScene.h"

namespace desktop {

namespace {

void run(loom::Scene* scene) {
    if (scene != nullptr) {
        loom::Director::getInstance()->replaceScene(scene);
    }
}

// The scenes' own makers, by the scene's name.
const std::map<std::string, loom::Scene* (*)()>& makers() {
    static const std::map<std::string, loom::Scene* (*)()> table = {
        {"MainScene", &MainScene::scene},
        {"CharacterSelection", &CharacterSelection::scene},
        {"ClotheSelection", &ClotheSelection::scene},
        {"IroningScene", &IroningScene::scene},
        {"ShirtOutlineScene", &ShirtOutlineScene::scene},
        {"ShirtCuttingScene", &ShirtCuttingScene::scene},
        {"ShirtSewingScene", &ShirtSewingScene::scene},
        {"ClotheTrouser", &ClotheTrouser::scene},
        {"IroningTrouser", &IroningTrouser::scene},
        {"OutlineTrouser", &OutlineTrouser::scene},
        {"CuttingTrouser", &CuttingTrouser::scene},
        {"SewingTrouser", &SewingTrouser::scene},
        {"DressupScene", &DressupScene::scene},
        {"EndGame", &EndGame::scene},
    };
    return table;
}

struct Way {
    const char* scene;
    const char* script;
};

std::vector<LineStation> withMakers(std::initializer_list<Way> ways) {
    std::vector<LineStation> line;
    for (const Way& way : ways) {
        const auto maker = makers().at(way.scene);
        line.push_back(LineStation{way.scene, way.script, [maker] { run(maker()); }});
    }
    return line;
}

}  // namespace

std::vector<LineStation> mendoraLine() {
    // Each script starts in the scene before and ends once its own scene runs; the waits let
    // each scene's opening animations end, so the taps find their buttons where they rest.
    return withMakers({
        {"MainScene", "wait 2.5\n"},
        {"CharacterSelection", "tap Images/0_MainScene/button_play.png\nwait 1.8\n"},
        {"ClotheSelection", "tap Images/CharacterSelection/girl.png\nwait 2.6\n"},
        {"IroningScene",
         "tap Images/ClotheSelection/ClotheGrid/cloth_3_grid.png\nwait 0.6\n"
         "tap Images/BaseScene/button_next.png\nwait 0.6\n"},
        {"ShirtOutlineScene",
         "tap Images/IroningScene/WaterSpray/bottle.png\nwait 3.6\n"
         "tap Images/IroningScene/WaterSpray/bottle.png\nwait 3.6\n"
         "tap Images/IroningScene/WaterSpray/bottle.png\nwait 6.4\n"
         "drag Images/IroningScene/Ironing/iron.png 0.45,0.55 3\nwait 1\n"
         "drag Images/IroningScene/Ironing/iron.png 0.6,0.4 3\nwait 1.5\n"},
        {"ShirtCuttingScene",
         "tap Images/ShirtOutline/button.png\nwait 1.2\n"
         "press Images/ShirtOutline/chalk.png\nmove Images/ShirtOutline/Dotted_lines/top_left.png\nrelease\nwait 4\n"
         "press Images/ShirtOutline/chalk.png\nmove Images/ShirtOutline/Dotted_lines/top_right.png\nrelease\nwait 4\n"
         "press Images/ShirtOutline/chalk.png\nmove Images/ShirtOutline/Dotted_lines/bottom_left.png\nrelease\nwait 3\n"
         "press Images/ShirtOutline/chalk.png\nmove Images/ShirtOutline/Dotted_lines/bottom_right.png\nrelease\n"
         "wait 3\ntap Images/BaseScene/button_next.png\nwait 0.6\n"},
        {"ShirtSewingScene",
         "tap Images/ShirtCutting/button.png\nwait 1\n"
         "press Images/ShirtCutting/scisor_animation_1.png\nmove Images/ShirtCutting/Top_left/white.png\nrelease\n"
         "wait 4\n"
         "press Images/ShirtCutting/scisor_animation_1.png\nmove Images/ShirtCutting/Top_right/white.png\nrelease\n"
         "wait 4\n"
         "press Images/ShirtCutting/scisor_animation_1.png\nmove Images/ShirtCutting/Bottom_left/white.png\nrelease\n"
         "wait 4\n"
         "press Images/ShirtCutting/scisor_animation_1.png\nmove Images/ShirtCutting/Bottom_right/white.png\nrelease\n"
         "wait 4\ntap Images/BaseScene/button_next.png\nwait 0.6\n"},
        {"ClotheTrouser",
         "wait 1.6\ntap Images/ShirtSewing/Grid/thread_2.png\n"
         "tap Images/ShirtSewing/Machine/button.png\nwait 4.5\n"
         "tap Images/ShirtSewing/Machine/button.png\nwait 4.5\n"
         "tap Images/ShirtSewing/Machine/button.png\nwait 4.5\n"
         "tap Images/ShirtSewing/Machine/button.png\nwait 4.5\n"
         "tap Images/BaseScene/button_next.png\nwait 2.6\n"},
        {"IroningTrouser",
         "tap Images/ClotheSelection/ClotheGrid/cloth_2_grid.png\nwait 0.6\n"
         "tap Images/BaseScene/button_next.png\nwait 0.6\n"},
        {"OutlineTrouser",
         "tap Images/IroningScene/WaterSpray/bottle.png\nwait 3.6\n"
         "tap Images/IroningScene/WaterSpray/bottle.png\nwait 3.6\n"
         "tap Images/IroningScene/WaterSpray/bottle.png\nwait 6.4\n"
         "drag Images/IroningScene/Ironing/iron.png 0.45,0.55 3\nwait 1\n"
         "drag Images/IroningScene/Ironing/iron.png 0.6,0.4 3\nwait 1.5\n"},
        {"CuttingTrouser",
         "tap Images/ShirtOutline/button.png\nwait 1.2\n"
         "press Images/ShirtOutline/chalk.png\nmove Images/Pants/1-Drawing/Dotted_lines/top_left.png\nrelease\n"
         "wait 4\n"
         "press Images/ShirtOutline/chalk.png\nmove Images/Pants/1-Drawing/Dotted_lines/top_right.png\nrelease\n"
         "wait 4\n"
         "press Images/ShirtOutline/chalk.png\nmove Images/Pants/1-Drawing/Dotted_lines/bottom_left.png\nrelease\n"
         "wait 4\n"
         "press Images/ShirtOutline/chalk.png\nmove Images/Pants/1-Drawing/Dotted_lines/bottom_right.png\nrelease\n"
         "wait 4\ntap Images/BaseScene/button_next.png\nwait 0.6\n"},
        {"SewingTrouser",
         "tap Images/ShirtCutting/button.png\nwait 1\n"
         "press Images/ShirtCutting/scisor_animation_1.png\nmove Images/Pants/2-Cutting/Top_left/white.png\nrelease\n"
         "wait 4\n"
         "press Images/ShirtCutting/scisor_animation_1.png\nmove Images/Pants/2-Cutting/Top_right/white.png\nrelease\n"
         "wait 4\n"
         "press Images/ShirtCutting/scisor_animation_1.png\nmove Images/Pants/2-Cutting/Bottom_left/white.png\n"
         "release\nwait 4\n"
         "press Images/ShirtCutting/scisor_animation_1.png\nmove Images/Pants/2-Cutting/Bottom_right/white.png\n"
         "release\nwait 4\ntap Images/BaseScene/button_next.png\nwait 0.6\n"},
        {"DressupScene",
         "wait 1.6\ntap Images/ShirtSewing/Machine/button.png\nwait 4.5\n"
         "tap Images/ShirtSewing/Machine/button.png\nwait 4.5\n"
         "tap Images/ShirtSewing/Machine/button.png\nwait 4.5\n"
         "tap Images/ShirtSewing/Machine/button.png\nwait 4.5\n"
         "tap Images/BaseScene/button_next.png\nwait 2\n"},
        {"EndGame", "tap Images/BaseScene/button_next.png\nwait 2\n"},
    });
}

void goToFirstScene() { run(MainScene::scene()); }

void forgetTheGame() { resetSharedState(); }

}  // namespace desktop
