#pragma once
// The promoted games the app ships with, in priority order (1 to 10). Rows 1, 2, 5, 9 and 10
// are games of the maker's brand, the others of its sibling brand; row 2 is this game. Each
// row's icon is "CrossPromoX/Icon-<code>.png" in the resource tree.

#include <array>

struct BuiltInPromotedGame {
    const char* title;
    const char* iconCode;
    const char* packageName;
};

inline constexpr std::array<BuiltInPromotedGame, 10> kBuiltInPromotedGames = {{
    {"Bubble Bakery", "BB", "com.pindleapps.bubblebakery"},
    {"Mendora", "MD", "com.pindleapps.mendora"},
    {"Puddle Pets", "PP", "com.quibbet.puddlepets"},
    {"Rocket Rascals", "RR", "com.quibbet.rocketrascals"},
    {"Garden Giggles", "GG", "com.pindleapps.gardengiggles"},
    {"Dino Doodles", "DD", "com.quibbet.dinodoodles"},
    {"Jelly Jumps", "JJ", "com.quibbet.jellyjumps"},
    {"Tiny Trains", "TT", "com.quibbet.tinytrains"},
    {"Cupcake Castle", "CC", "com.pindleapps.cupcakecastle"},
    {"Monster Music", "MM", "com.pindleapps.monstermusic"},
}};
