#pragma once
// What every station of the production line (ironing, chalk outline, cutting, sewing, each for
// the shirt and the trousers) shares on top of the scene base: how it leaves for the station
// before or after it, and which colour its white cloth and garment templates take.

#include "loom/director/Transition.h"
#include "scenes/BaseScene.h"

namespace loom {
class Scene;
class Sprite;
}  // namespace loom

// Which colour the white templates of a station take.
enum class GarmentTint { ShirtCloth, TrouserColor };

class MakingStage : public BaseScene {
public:
    using SceneMaker = loom::Scene* (*)();

    // Each replaces the scene with its neighbour moving in over 0.5 s, then clicks; nothing
    // once the stage is leaving.
    void nextBtnPressed(loom::Ref* sender) override;
    void prevBtnPressed(loom::Ref* sender) override;

    // The colour for `tint` from the player's choices; false (and white) when there is none,
    // as for a station opened before any shirt cloth was chosen.
    static bool garmentColor(GarmentTint tint, loom::Color3B& color);
    // Gives a white template the colour for `tint`, or leaves it white when there is none.
    static void tintGarment(loom::Sprite* sprite, GarmentTint tint);

protected:
    // The point at `fraction` of `size` (x of its width, y of its height).
    static loom::Point fractionOf(const loom::Size& size, const loom::Point& fraction);
    // The start of each station's initialisation, from its twin's row: the layer, the stations
    // before and after it (the next one's scene moves in from `nextFrom`, the previous one always
    // from the left), the screen reported to analytics, touches and keys on (both keys end the
    // game in every station). False when the layer cannot be made.
    bool initStation(const char* screenName, SceneMaker back, SceneMaker next, loom::MoveInFrom nextFrom);

private:
    SceneMaker m_backScene = nullptr;
    SceneMaker m_nextScene = nullptr;
    loom::MoveInFrom m_nextFrom = loom::MoveInFrom::Right;
};
