#include "StationMoves.h"

#include <cstdio>

namespace desktop {

namespace {

// The four quarters of a garment, in the order a child traces and cuts them.
constexpr const char* kChalkQuarters[] = {"top_left", "top_right", "bottom_left", "bottom_right"};
constexpr const char* kCutQuarters[] = {"Top_left", "Top_right", "Bottom_left", "Bottom_right"};

}  // namespace

// The waits let each scene's opening animations end, so the taps find their buttons where they
// rest, and let each piece of work finish before the next one starts.
void StationMoves::playToTheFinale(const ChildChoices& choices, bool gameJustStarted) {
    wait(gameJustStarted ? 2.5 : 1.5);
    arrived("MainScene");
    moment("home");
    line("tap Images/0_MainScene/button_play.png");
    wait(2);
    arrived("CharacterSelection");
    moment("character_selection");
    line(std::string("tap Images/CharacterSelection/") + choices.picture + ".png");
    wait(3.5);
    arrived("ClotheSelection");
    for (const Garment garment : {Garment::Shirt, Garment::Trousers}) {
        m_garment = garment;
        const GarmentChoices& picked = garment == Garment::Shirt ? choices.shirt : choices.trousers;
        cloth(picked);
        ironing();
        chalk();
        cutting();
        sewing(picked);
    }
    dressUp(choices.dressUp);
}

void StationMoves::takeThePhoto() {
    line("tap Images/BaseScene/button_camera.png");
    wait(1.2);
    moment("finale");
}

void StationMoves::goHomeFromTheFinale() {
    wait(2);
    line("tap Images/BaseScene/button_menu.png");
    wait(0.5);
    line("tap Images/BaseScene/button_home.png");
}

void StationMoves::wait(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "wait %g", seconds);
    line(text);
}

void StationMoves::next(double seconds) {
    line("tap Images/BaseScene/button_next.png");
    wait(seconds);
}

void StationMoves::arrive(const char* shirtScene, const char* trouserScene) {
    arrived(m_garment == Garment::Shirt ? shirtScene : trouserScene);
}

void StationMoves::garmentMoment(const char* station) {
    moment(std::string(m_garment == Garment::Shirt ? "shirt_" : "trousers_") + station);
}

void StationMoves::cloth(const GarmentChoices& choices) {
    if (m_garment == Garment::Trousers) {
        wait(3.5);
    }
    for (int i = 0; i < choices.scrolls; ++i) {
        line("tap Images/GridLayer/up.png");
        wait(0.3);
    }
    line("tap Images/ClotheSelection/ClotheGrid/cloth_" + std::to_string(choices.cloth) + "_grid.png");
    wait(1.5);
    garmentMoment("cloth");
    next(0.6);
    arrive("IroningScene", "IroningTrouser");
}

void StationMoves::ironing() {
    // Three sprays, each once the bottle is back, then two strokes of the iron.
    for (const double pause : {3.6, 3.6, 6.4}) {
        line("tap Images/IroningScene/WaterSpray/bottle.png");
        wait(pause);
    }
    line("drag Images/IroningScene/Ironing/iron.png 0.45,0.55 3");
    garmentMoment("ironing");
    wait(1);
    line("drag Images/IroningScene/Ironing/iron.png 0.6,0.4 3");
    wait(1.5);
    arrive("ShirtOutlineScene", "OutlineTrouser");
}

void StationMoves::chalk() {
    quarters("chalk", "Images/ShirtOutline/button.png", "Images/ShirtOutline/chalk.png",
             m_garment == Garment::Shirt ? "Images/ShirtOutline/Dotted_lines/" : "Images/Pants/1-Drawing/Dotted_lines/",
             kChalkQuarters, ".png");
    next(0.6);
    arrive("ShirtCuttingScene", "CuttingTrouser");
}

void StationMoves::cutting() {
    quarters("cutting", "Images/ShirtCutting/button.png", "Images/ShirtCutting/scisor_animation_1.png",
             m_garment == Garment::Shirt ? "Images/ShirtCutting/" : "Images/Pants/2-Cutting/", kCutQuarters,
             "/white.png");
    next(2.2);
    arrive("ShirtSewingScene", "SewingTrouser");
}

// The tool comes out at its button, then goes once over each quarter's target (folder, the
// quarter's name, ending); each stroke's work takes its time, and the moment comes while the
// second one is worked.
void StationMoves::quarters(const char* station, const char* button, const char* tool, const char* folder,
                            const char* const (&names)[4], const char* ending) {
    line(std::string("tap ") + button);
    wait(1.2);
    for (int q = 0; q < 4; ++q) {
        line(std::string("press ") + tool);
        line(std::string("move ") + folder + names[q] + ending);
        line("release");
        if (q == 1) {
            wait(1.5);
            garmentMoment(station);
            wait(2.5);
        } else {
            wait(4);
        }
    }
}

void StationMoves::sewing(const GarmentChoices& choices) {
    for (int seam = 0; seam < 4; ++seam) {
        if (choices.threads[seam] != 0) {
            line("tap Images/ShirtSewing/Grid/thread_" + std::to_string(choices.threads[seam]) + ".png");
        }
        line("tap Images/ShirtSewing/Machine/button.png");
        if (seam == 1) {
            // The garment under the needle, its first seam done.
            wait(0.6);
            garmentMoment("sewing");
            wait(3.9);
        } else {
            wait(4.5);
        }
    }
    wait(0.5);
    if (m_garment == Garment::Shirt) {
        next(0.6);
        arrived("ClotheTrouser");
    } else {
        next(2);
        arrived("DressupScene");
    }
}

void StationMoves::pick(const char* tab, const char* folder, const char* item, int n) {
    if (n == 0) {
        return;
    }
    if (tab != nullptr) {
        line(std::string("tap Images/15_DressupScene/Buttons/buttons_") + tab + ".png");
        wait(1.4);
    }
    line(std::string("tap Images/15_DressupScene/") + folder + "/" + item + "_" + std::to_string(n) + "_grid.png");
    wait(0.5);
}

void StationMoves::dressUp(const DressUpChoices& choices) {
    pick(nullptr, "Shoes", "shoes", choices.shoes);
    pick("shirts", "Shirts", "shirt", choices.shirt);
    pick("pents", "Pents", "pents", choices.pents);
    bool stickers = false;
    for (const int sticker : choices.stickers) {
        stickers = stickers || sticker != 0;
    }
    if (choices.costume != 0 || stickers) {
        // The lower tabs come up when the column of tabs is scrolled.
        line("drag Images/15_DressupScene/Buttons/buttons_pents.png 0.15,0.85 0.5");
        wait(0.3);
        pick("costumes", "Costumes", "costumes", choices.costume);
    }
    if (stickers) {
        line("tap Images/15_DressupScene/Buttons/buttons_adson.png");
        wait(1.4);
        for (const int sticker : choices.stickers) {
            if (sticker != 0) {
                line("tap Images/15_DressupScene/Adsons/adson_" + std::to_string(sticker) + "_grid.png");
            }
        }
        wait(0.5);
        // New stickers land on one spot; two of them are dragged apart.
        line("drag 0.59,0.42 0.66,0.55 0.5");
        line("drag 0.59,0.42 0.54,0.78 0.5");
        wait(1);
    }
    moment("dressup");
    next(2);
    arrived("EndGame");
}

}  // namespace desktop
