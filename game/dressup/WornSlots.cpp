/*
 * Holds two constant tables, one of the children's looks and one of garment slots, and turns their
 * rows into sprites on a body. A caller looks up the child, makes the body, adds it to its scene
 * and then hangs garments on it through the putOn functions. Places are fractions of the body's
 * size and depths count inside the body, so a dressed child can be moved as one node. Nothing here
 * keeps state between calls.
 */
#include "dressup/WornSlots.h"

#include <algorithm>
#include <iterator>

#include "loom/actions/Actions.h"
#include "loom/base/Log.h"
#include "loom/nodes/Sprite.h"
#include "shell/Player.h"

using loom::Point;
using loom::Sprite;

namespace dressup {

namespace {

// The boys' shoulders stand a little right of the middle; the two scenes give the shift by
// different rules (see ChildLooks), and so each its own columns.
constexpr ChildLooks kChildren[] = {
    {.child = BlackBoy,
     .body = "Images/15_DressupScene/Characters/boy_black.png",
     .eyes = "Images/15_DressupScene/Characters/boy_black_eyes.png",
     .dressupHomeMadeShirtX = 0.508f,
     .dressupGridShirtX = 0.505f,
     .finaleShirtXOverHomeMadeTrousers = 0.505f,
     .finaleShirtXOverGridTrousers = 0.505f},
    {.child = Girl,
     .body = "Images/15_DressupScene/Characters/girl.png",
     .eyes = "Images/15_DressupScene/Characters/girl_eyes.png",
     .dressupHomeMadeShirtX = 0.5f,
     .dressupGridShirtX = 0.5f,
     .finaleShirtXOverHomeMadeTrousers = 0.5f,
     .finaleShirtXOverGridTrousers = 0.5f},
    {.child = WhiteBoy,
     .body = "Images/15_DressupScene/Characters/boy.png",
     .eyes = "Images/15_DressupScene/Characters/boy_eyes.png",
     .dressupHomeMadeShirtX = 0.508f,
     .dressupGridShirtX = 0.5f,
     .finaleShirtXOverHomeMadeTrousers = 0.508f,
     .finaleShirtXOverGridTrousers = 0.5f},
};

// Rows without a look are the general ones, and each kind needs one. The first row also serves as
// the starting value in slotOf, so the table must not be empty.
constexpr WornSlot kSlots[] = {
    {.worn = Worn::Eyes, .place = {0.5f, 0.68f}, .z = 0},
    {.worn = Worn::Shirt,
     .place = {0.5f, 0.37f},
     .z = 3,
     .homeMade = "Images/ShirtCutting/shirt/white.png",
     .homeMadePlace = {0.5f, 0.37f},
     .homeMadeScale = 0.38f},
    {.worn = Worn::Trousers,
     .place = {0.5f, 0.17f},
     .z = 2,
     .homeMade = "Images/Pants/2-Cutting/Pants/white.png",
     .homeMadePlace = {0.505f, 0.17f},
     .homeMadeScale = 0.35f},
    {.worn = Worn::Shoes, .place = {0.5f, 0.03f}, .z = 5},
    {.worn = Worn::CostumeTop, .place = {0.42f, 0.565f}, .z = 4},
    // Two costumes are cut so that their top stands a little off the others'.
    {.worn = Worn::CostumeTop, .look = "costumes_2", .place = {0.424f, 0.565f}, .z = 4},
    {.worn = Worn::CostumeTop, .look = "costumes_3", .place = {0.41f, 0.565f}, .z = 4},
    {.worn = Worn::CostumeBottom, .place = {0.45f, 0.55f}, .z = -1},
    {.worn = Worn::AdOn, .place = {0.5f, 0.4f}, .z = 6},
};

constexpr float kBlinkPause = 1.2f;
constexpr float kBlink = 0.5f;

}  // namespace

// With character 0, for example, no row matches, the fallback is logged and the function calls
// itself once with Girl. That call ends because the girl has a row; removing it would make the
// recursion endless. The reference points into a constant table and stays valid.
const ChildLooks& looksOf(int character, const char* scene) {
    const auto found = std::find_if(std::begin(kChildren), std::end(kChildren),
                                    [character](const ChildLooks& looks) { return looks.child == character; });
    if (found != std::end(kChildren)) {
        return *found;
    }
    loom::log("%s: no child chosen (%d), dressing the girl", scene, character);
    return looksOf(Girl, scene);
}

// An exact look wins over the general row wherever the two stand in the table. For a costume top,
// "costumes_3" passes the general row at x 0.42 and the "costumes_2" row, then returns its own at
// 0.41; a look with no row gets 0.42. The names are compared by content, as look is a string_view.
const WornSlot& slotOf(Worn worn, std::string_view look) {
    const WornSlot* general = &kSlots[0];
    for (const WornSlot& slot : kSlots) {
        if (slot.worn != worn) {
            continue;
        }
        if (slot.look == nullptr) {
            general = &slot;
        } else if (slot.look == look) {
            return slot;
        }
    }
    return *general;  // every kind has a row for any look
}

DressedBody makeBody(const ChildLooks& looks) {
    DressedBody made;
    made.body = Sprite::create(looks.body);
    if (made.body == nullptr) {
        return made;
    }
    // The eyes are a child of the body, so they follow wherever the caller places it. If their
    // picture is missing, the body is still returned, just without eyes.
    made.eyes = putOn(made.body, looks.eyes, slotOf(Worn::Eyes));
    if (made.eyes != nullptr) {
        // Moving by (0, 0) leaves the eyes in place and only fills the pause, so one round lasts
        // 1.2 + 0.5 = 1.7 seconds.
        made.eyes->runAction(loom::RepeatForever::create(loom::Sequence::create(
            loom::MoveBy::create(kBlinkPause, Point(0, 0)), loom::Blink::create(kBlink, 1))));
    }
    return made;
}

// The body must not be null. On a body of 400 by 800, the shoes' place (0.5, 0.03) becomes (200,
// 24). The content size is the unscaled one, which is the space children are placed in, so scaling
// the body needs no correction here.
Sprite* putOn(Sprite* body, const std::string& picture, const Point& place, int z) {
    Sprite* sprite = Sprite::create(picture);
    if (sprite != nullptr) {
        const loom::Size size = body->getContentSize();
        sprite->setPosition(place.x * size.width, place.y * size.height);
        body->addChild(sprite, z);
    }
    return sprite;
}

Sprite* putOn(Sprite* body, const std::string& picture, const WornSlot& slot) {
    return putOn(body, picture, slot.place, slot.z);
}

// Only the height comes from the slot; the caller gives x because the two scenes choose it by
// different rules. The picture is white, so tinting it shows the cloth's own colour.
Sprite* putOnHomeMadeShirt(Sprite* body, const Player& player, float x) {
    const WornSlot& slot = slotOf(Worn::Shirt);
    Sprite* shirt = putOn(body, slot.homeMade, Point(x, slot.homeMadePlace.y), slot.z);
    if (shirt != nullptr) {
        if (player.m_shirtCloth != nullptr) {
            shirt->setColor(player.m_shirtCloth->getColor());
        }
        shirt->setScale(slot.homeMadeScale);
    }
    return shirt;
}

// Unlike the shirt's cloth, the trousers' colour is held as a value, so there is no null case and
// the tint is always applied.
Sprite* putOnHomeMadeTrousers(Sprite* body, const Player& player) {
    const WornSlot& slot = slotOf(Worn::Trousers);
    Sprite* trousers = putOn(body, slot.homeMade, slot.homeMadePlace, slot.z);
    if (trousers != nullptr) {
        trousers->setColor(player.m_trouserColor);
        trousers->setScale(slot.homeMadeScale);
    }
    return trousers;
}

}  // namespace dressup
