#pragma once
// How the child is dressed, for the dress-up and the finale alike: each child's body and eyes,
// and for each kind of garment its place on the body (fractions of the body's size), its depth
// inside the body and, for the two garments made in the stations, their picture and scale.
// What the two scenes do differently (the shirt's place across a boy, sparkles, a missing body)
// each scene says where it does it.

#include <string>
#include <string_view>

#include "loom/base/Geometry.h"

namespace loom {
class Sprite;
}  // namespace loom

class Player;

namespace dressup {

// The children, by the number character selection keeps in the player's m_character.
enum Child { BlackBoy = 1, Girl = 2, WhiteBoy = 3 };

struct ChildLooks {
    Child child;
    const char* body;
    const char* eyes;
    // Where the shirt's middle sits across this child, by each scene's rule: the dress-up by
    // whether the shirt is home-made, the finale by whether the trousers are.
    float dressupHomeMadeShirtX;
    float dressupGridShirtX;
    float finaleShirtXOverHomeMadeTrousers;
    float finaleShirtXOverGridTrousers;
};

// The looks of `character`. Any other number than the three (a scene opened before a child was
// chosen) is logged with `scene`'s name and dressed as the girl.
const ChildLooks& looksOf(int character, const char* scene);

// The kinds of worn pictures, each with a slot of its own on the body.
enum class Worn { Eyes, Shirt, Trousers, Shoes, CostumeTop, CostumeBottom, AdOn };

struct WornSlot {
    Worn worn;
    // The picture's look (an item's image name) this row is for; the kind's other looks take
    // its row without one.
    const char* look = nullptr;
    loom::Point place;  // of a garment from the dress-up grids
    int z;              // inside the body; below zero is behind it
    // The garment made in the stations, worn until one from the grid replaces it; none for
    // the other kinds.
    const char* homeMade = nullptr;
    loom::Point homeMadePlace{};
    float homeMadeScale = 1.0f;
};

const WornSlot& slotOf(Worn worn, std::string_view look = {});

// The body of `looks` with its eyes blinking for ever (a 1.2 s pause, then one blink); the
// caller places the body and adds it to its scene. Null when the body's picture is missing.
struct DressedBody {
    loom::Sprite* body = nullptr;
    loom::Sprite* eyes = nullptr;  // null when the eyes' picture is missing
};
DressedBody makeBody(const ChildLooks& looks);

// `picture` worn on `body` at `place` (fractions of its size) and depth `z`; null when the
// picture is missing.
loom::Sprite* putOn(loom::Sprite* body, const std::string& picture, const loom::Point& place, int z);
loom::Sprite* putOn(loom::Sprite* body, const std::string& picture, const WornSlot& slot);

// The garments made in the stations, in the player's cloths (the shirt white without one), at
// their home-made places; the shirt's x is the scene's to give.
loom::Sprite* putOnHomeMadeShirt(loom::Sprite* body, const Player& player, float x);
loom::Sprite* putOnHomeMadeTrousers(loom::Sprite* body, const Player& player);

}  // namespace dressup
