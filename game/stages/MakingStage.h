#pragma once
// What every station of the production line (ironing, chalk outline, cutting, sewing, each for
// the shirt and the trousers) shares on top of the scene base: its opening (the table, the base
// buttons, the back button), how it leaves for the station before or after it, which colour its
// white cloth and garment templates take, the bobbing arrow that shows the child where to start,
// and places given as fractions of a size.

#include "loom/director/Transition.h"
#include "scenes/BaseScene.h"

namespace loom {
class Scene;
class Sprite;
}  // namespace loom

class GameManager;
class SoundManager;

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

    // The point at `fraction` of `size` (x of its width, y of its height): every place a
    // station gives on its background, its cloth or its machine.
    static loom::Point fractionOf(const loom::Size& size, const loom::Point& fraction);

    // A random praise sound, at the end of each step of the work.
    void playRandomSound();
    // The arrow goes for good (stopped first); nothing once it has gone.
    void removePointingArrow();
    loom::Sprite* getPointingArrow() const { return m_pointingArrow; }

protected:
    static GameManager* game();
    static SoundManager* sounds();
    // The start of each station's initialisation, from its twin's row: the layer, the stations
    // before and after it (the next one's scene moves in from `nextFrom`, the previous one always
    // from the left), the screen reported to analytics, touches and keys on (both keys end the
    // game in every station). False when the layer cannot be made.
    bool initStation(const char* screenName, SceneMaker back, SceneMaker next, loom::MoveInFrom nextFrom);
    // The opening of every station's contents: its table (setBackground), then the back button
    // with the next one hidden until the work is done. False when the background is missing.
    bool openStation();
    // The work table's background with the base buttons placed under the camera.
    void setBackground();

    // The pointing arrow on the background at `place`, over everything of the station, turned
    // to point down when asked and bobbing; faded in over `fadeInSeconds` when they are more
    // than none. Null when its picture is missing.
    loom::Sprite* addPointingArrow(const loom::Point& place, bool pointsDown, float fadeInSeconds = 0.0f);
    // The arrow, shown again and pointing down at `place`, bobs there instead of where it was.
    void pointArrowDownAt(const loom::Point& place, float fadeInSeconds = 0.0f);
    void hidePointingArrow();

    // A plain reference into the background; null once removed.
    loom::Sprite* m_pointingArrow = nullptr;

private:
    void bobArrow();

    SceneMaker m_backScene = nullptr;
    SceneMaker m_nextScene = nullptr;
    loom::MoveInFrom m_nextFrom = loom::MoveInFrom::Right;
};
