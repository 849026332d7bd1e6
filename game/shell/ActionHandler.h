#pragma once
// The endless attention-drawing animations put on buttons, tools, arrows and the chosen cloth.
// Each answers a new autoreleased action that repeats for ever; stop it by stopping the
// node's actions or removing the node. No easing: callers add it where they want it.

namespace loom {
class Action;
}

class ActionHandler {
public:
    // Scale to scaleB in `duration`, then back to scaleA in `duration`.
    static loom::Action* getRepeatingScaleAction(float duration, float scaleA, float scaleB);
    // Move to (xB, y) in 0.5 s, then back to (xA, y) in 0.5 s.
    static loom::Action* getRepeatingToFroAction(float xA, float xB, float y);
    // Move to (x, yB) in 0.5 s, then back to (x, yA) in 0.5 s.
    static loom::Action* getRepeatingUpDownAction(float yA, float yB, float x);
    // Rock: +angle, back, -angle, back; four durations a cycle.
    static loom::Action* getRepeatingRotateAction(float duration, float angle);
};
