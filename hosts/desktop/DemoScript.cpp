#include "DemoScript.h"

#include <iterator>

namespace desktop {

namespace {

// Each round is the line as a child plays it: home, character selection, then the shirt's
// cloth, ironing, chalk, cutting and sewing, the same for the trousers, the dress-up and the
// finale. Every station's picture is taken mid-play (the iron half way over the cloth, the chalk
// half way round, the scissors in a cut, the machine sewing, the stickers on, the photo being
// taken), and named by its number in the order taken and the character:
// 01_girl_home.png .. 14_girl_finale.png, 15_black_boy_home.png ..
struct DemoRound {
    const char* name;     // in the pictures' names
    const char* picture;  // the character's picture on character selection
    int shirtCloth;       // 1 to 8, as the cloth picker shows them
    int shirtScrolls;     // taps on the picker's arrow that bring that cloth into sight
    int shirtThreads[4];  // the thread of each seam; 0 keeps the one on the machine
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

constexpr int kStationsPerRound = 14;

// The four quarters of a garment, in the order a child traces and cuts them.
constexpr const char* kChalkQuarters[] = {"top_left", "top_right", "bottom_left", "bottom_right"};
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
        for (const bool shirt : {true, false}) {
            m_shirt = shirt;
            cloth();
            ironing();
            chalk();
            cutting();
            sewing();
        }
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

    // The station of the garment in the making.
    void garmentShot(const char* station) { shot(std::string(m_shirt ? "shirt_" : "trousers_") + station); }

    void expectScene(const char* shirtScene, const char* trouserScene) {
        line(std::string("expect-scene ") + (m_shirt ? shirtScene : trouserScene));
    }

    void next(const char* wait) {
        line("tap Images/BaseScene/button_next.png");
        line(wait);
    }

    void cloth() {
        expectScene("ClotheSelection", "ClotheTrouser");
        if (!m_shirt) {
            line("wait 3.5");
        }
        for (int i = 0; i < (m_shirt ? m_round->shirtScrolls : m_round->trouserScrolls); ++i) {
            line("tap Images/GridLayer/up.png");
            line("wait 0.3");
        }
        const int cloth = m_shirt ? m_round->shirtCloth : m_round->trouserCloth;
        line("tap Images/ClotheSelection/ClotheGrid/cloth_" + std::to_string(cloth) + "_grid.png");
        line("wait 1.5");
        garmentShot("cloth");
        next("wait 0.6");
    }

    void ironing() {
        expectScene("IroningScene", "IroningTrouser");
        for (const char* pause : {"wait 3.6", "wait 3.6", "wait 6.4"}) {
            line("tap Images/IroningScene/WaterSpray/bottle.png");
            line(pause);
        }
        line("drag Images/IroningScene/Ironing/iron.png 0.45,0.55 3");
        garmentShot("ironing");
        line("wait 1");
        line("drag Images/IroningScene/Ironing/iron.png 0.6,0.4 3");
        line("wait 1.5");
    }

    void chalk() {
        expectScene("ShirtOutlineScene", "OutlineTrouser");
        line("tap Images/ShirtOutline/button.png");
        line("wait 1.2");
        const std::string lines = m_shirt ? "Images/ShirtOutline/Dotted_lines/" : "Images/Pants/1-Drawing/Dotted_lines/";
        for (int q = 0; q < 4; ++q) {
            line("press Images/ShirtOutline/chalk.png");
            line("move " + lines + kChalkQuarters[q] + ".png");
            line("release");
            halfWay(q, "chalk");
        }
        next("wait 0.6");
    }

    void cutting() {
        expectScene("ShirtCuttingScene", "CuttingTrouser");
        line("tap Images/ShirtCutting/button.png");
        line("wait 1.2");
        const std::string pieces = m_shirt ? "Images/ShirtCutting/" : "Images/Pants/2-Cutting/";
        for (int q = 0; q < 4; ++q) {
            line("press Images/ShirtCutting/scisor_animation_1.png");
            line("move " + pieces + kCutQuarters[q] + "/white.png");
            line("release");
            halfWay(q, "cutting");
        }
        next("wait 2.2");
    }

    void sewing() {
        expectScene("ShirtSewingScene", "SewingTrouser");
        const int* threads = m_shirt ? m_round->shirtThreads : m_round->trouserThreads;
        for (int seam = 0; seam < 4; ++seam) {
            if (threads[seam] != 0) {
                line("tap Images/ShirtSewing/Grid/thread_" + std::to_string(threads[seam]) + ".png");
            }
            line("tap Images/ShirtSewing/Machine/button.png");
            if (seam == 1) {
                // The garment under the needle, its first seam done.
                line("wait 0.6");
                garmentShot("sewing");
                line("wait 3.9");
            } else {
                line("wait 4.5");
            }
        }
        line("wait 0.5");
        next(m_shirt ? "wait 0.6" : "wait 2");
    }

    // After each of the four quarters; the picture comes while the second one is worked.
    void halfWay(int quarter, const char* station) {
        if (quarter == 1) {
            line("wait 1.5");
            garmentShot(station);
            line("wait 2.5");
        } else {
            line("wait 4");
        }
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
        for (const int sticker : r.stickers) {
            if (sticker != 0) {
                line("tap Images/15_DressupScene/Adsons/adson_" + std::to_string(sticker) + "_grid.png");
            }
        }
        line("wait 0.5");
        // New stickers land on one spot; two of them are dragged apart.
        line("drag 0.59,0.42 0.66,0.55 0.5");
        line("drag 0.59,0.42 0.54,0.78 0.5");
        line("wait 1");
        shot("dressup");
        next("wait 2");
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
        // Home through the base buttons, for the next character's round.
        line("wait 2");
        line("tap Images/BaseScene/button_menu.png");
        line("wait 0.5");
        line("tap Images/BaseScene/button_home.png");
    }

    const DemoRound* m_round = nullptr;
    bool m_shirt = true;  // the garment in the making
    int m_shots = 0;
    std::string m_text;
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
