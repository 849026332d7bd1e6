#pragma once
// What the garment-making stations share beyond the scene base: the table background with the
// base buttons stacked under the camera, the next button's reveal when the work is done, and
// the move to a neighbouring station.

#include "loom/director/Transition.h"
#include "scenes/BaseScene.h"

class GarmentStage : public BaseScene {
public:
    GarmentStage() = default;

protected:
    // The cloth-selection background and the base buttons, the menu button under the camera.
    bool setStageBackground();
    // Puts the back and next buttons over a picker board added at `boardZ`, at the same place
    // on screen: under the board they would take touches unseen.
    void raiseNavButtonsOver(int boardZ);
    // The next button shows and sways, with a burst of particles and the sparkle sound.
    void revealNextButton();
    // Replaces this scene with `make()` moving in from `from`, with the click. A neighbour that
    // is not part of this build (`make` null) is only logged, as `className: the STATION is not
    // part of this build`.
    void moveTo(loom::Scene* (*make)(), loom::MoveInFrom from, const char* className, const char* station);
};
