#include "MendoraLine.h"

#include <map>
#include <string>

#include "StationMoves.h"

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

// The line ends a way each time a scene comes up; the moments of play pass unpictured.
class LineWriter : public StationMoves {
public:
    const std::vector<LineStation>& ways() const { return m_ways; }

private:
    void arrived(const char* scene) override {
        const auto maker = makers().at(scene);
        m_ways.push_back(LineStation{scene, script().substr(m_taken), [maker] { run(maker()); }});
        m_taken = script().size();
    }

    std::vector<LineStation> m_ways;
    std::size_t m_taken = 0;  // how much of the script the ways so far hold
};

}  // namespace

std::vector<LineStation> mendoraLine() {
    // The girl, with one thread changed on the shirt and nothing put on at the dress-up.
    ChildChoices choices;
    choices.shirt.cloth = 3;
    choices.shirt.threads[0] = 2;
    choices.trousers.cloth = 2;
    LineWriter writer;
    writer.playToTheFinale(choices, true);
    return writer.ways();
}

void goToFirstScene() { run(MainScene::scene()); }

void forgetTheGame() { resetSharedState(); }

}  // namespace desktop
