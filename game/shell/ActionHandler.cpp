/*
 * Builds endless cycles of timed steps. The scale and move targets are absolute, so a cycle runs
 * between the two given values wherever the node was, while the rotation is relative to the node's
 * angle.
 */
#include "shell/ActionHandler.h"

#include "loom/actions/Actions.h"

using namespace loom;

namespace {
constexpr float kLeg = 0.5f;
}

// Put the node at scaleA first: the first step starts from whatever scale it has.
Action* ActionHandler::getRepeatingScaleAction(float duration, float scaleA, float scaleB) {
    return RepeatForever::create(Sequence::create(ScaleTo::create(duration, scaleB), ScaleTo::create(duration, scaleA)));
}

Action* ActionHandler::getRepeatingToFroAction(float xA, float xB, float y) {
    return RepeatForever::create(
        Sequence::create(MoveTo::create(kLeg, Point(xB, y)), MoveTo::create(kLeg, Point(xA, y))));
}

Action* ActionHandler::getRepeatingUpDownAction(float yA, float yB, float x) {
    return RepeatForever::create(
        Sequence::create(MoveTo::create(kLeg, Point(x, yB)), MoveTo::create(kLeg, Point(x, yA))));
}

Action* ActionHandler::getRepeatingRotateAction(float duration, float angle) {
    // The same rotation runs twice in the cycle; each reverse is a new action.
    RotateBy* rotate = RotateBy::create(duration, angle);
    // With an angle of 10 the node stands at +10, 0, -10 and 0 from its starting angle, so no
    // drift builds up.
    return RepeatForever::create(Sequence::create(rotate, rotate->reverse(), rotate->reverse(), rotate));
}
