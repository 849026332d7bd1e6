#include "DemoScript.h"

#include <iterator>

#include "StationMoves.h"
#include "shell/BuildSettings.h"

namespace desktop {

namespace {

// Each round is the line as a child plays it (see StationMoves), with a picture at every
// station taken mid-play (the iron half way over the cloth, the chalk half way round, the
// scissors in a cut, the machine sewing, the stickers on, the photo being taken), named by its
// number in the order taken and the character:
// 01_girl_home.png .. 14_girl_finale.png, 15_black_boy_home.png ..
struct DemoRound {
    const char* name;  // in the pictures' names
    ChildChoices choices;
};

// The shirt and trouser choices: cloth, scrolls to bring it into sight, the thread of each seam.
// The dress-up ones: shoes, shirt, pents, costume, stickers.
const DemoRound kDemoRounds[] = {
    {"girl", {"girl", {3, 0, {1, 3, 2, 0}}, {2, 0, {2, 0, 1, 0}}, {3, 0, 0, 0, {1, 3, 0}}}},
    {"black_boy", {"boy_black", {4, 3, {2, 0, 3, 0}}, {5, 3, {3, 0, 0, 1}}, {1, 2, 0, 0, {2, 0, 0}}}},
    {"white_boy", {"boy_white", {1, 0, {3, 0, 1, 0}}, {6, 5, {1, 0, 2, 0}}, {2, 0, 0, 1, {3, 1, 2}}}},
};

constexpr int kStationsPerRound = 14;

class DemoScriptWriter : public StationMoves {
public:
    void round(const DemoRound& r, bool first, bool last) {
        m_round = &r;
        playToTheFinale(r.choices, first);
        takeThePhoto();
        if (!last) {
            // Home for the next character's round.
            goHomeFromTheFinale();
        }
    }

private:
    void arrived(const char* scene) override {
        line(std::string("expect-scene ") + scene);
        if (buildsettings::kKidSafe && !m_noticeAccepted && std::string(scene) == "MainScene") {
            // The kid-safe game's first start brings the privacy notice down over the home
            // screen (on a new data folder, as the demo's own is); a grown-up accepts it.
            m_noticeAccepted = true;
            wait(1);
            line("tap PindleParentalControls/ppx_accept.png");
            wait(1.7);
        }
    }

    void moment(const std::string& station) override {
        ++m_shots;
        const std::string number = (m_shots < 10 ? "0" : "") + std::to_string(m_shots);
        line("shot " + number + "_" + m_round->name + "_" + station + ".png");
    }

    const DemoRound* m_round = nullptr;
    int m_shots = 0;
    bool m_noticeAccepted = false;
};

}  // namespace

std::string mendoraDemoScript() {
    DemoScriptWriter writer;
    for (const DemoRound& round : kDemoRounds) {
        writer.round(round, &round == std::begin(kDemoRounds), &round == std::end(kDemoRounds) - 1);
    }
    return writer.script();
}

ContactSheetLayout mendoraDemoSheetLayout() {
    ContactSheetLayout layout;
    layout.columns = kStationsPerRound / 2;
    layout.thumbnailWidth = 320;
    layout.rowsPerGroup = 2;
    return layout;
}

}  // namespace desktop
