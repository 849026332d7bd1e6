#pragma once
// The one way out of the game: every call that takes the child out of it (rating, store and
// web pages, more apps, the app of the day) goes through here. In the default build it goes
// at once; in the kid-safe build a parental gate drops in first and the call goes only on a
// grown-up's right answer, while a cancelled or failed gate leaves the screen as it was.

#include <functional>

namespace loom {
class Node;
}

class LinkOutGate {
public:
    // The gate's place over a scene and its size, as the finale shows its own gate.
    static constexpr int kGateZ = 1000;
    static constexpr float kGateScale = 1.18f;

    // `over` is the caller's layer (or scene); the gate goes on it, and `leave` runs while
    // `over` still holds the gate. Without `over` the running scene takes the gate.
    static void whenAllowed(loom::Node* over, std::function<void()> leave);
};
