/*
 * Runs the caller's exit action directly, or hands it to a parental gate as the callback for a
 * right answer.
 */
#include "overlays/LinkOutGate.h"

#include <utility>

#include "loom/director/Director.h"
#include "loom/nodes/Scene.h"
#include "overlays/PindleParentalGateX.h"
#include "shell/BuildSettings.h"

void LinkOutGate::whenAllowed(loom::Node* over, std::function<void()> leave) {
    if constexpr (!buildsettings::kKidSafe) {
        leave();
        return;
    }
    if (over == nullptr) {
        over = loom::Director::getInstance()->getRunningScene();
    }
    // `over` doubles as the gate's target, which must be non-null for callbacks to run; cancelling
    // needs none here.
    PindleParentalGateX* gate = over != nullptr ? PindleParentalGateX::create(
                                                      over, [leave = std::move(leave)](loom::Ref*) { leave(); }, nullptr)
                                                : nullptr;
    if (gate == nullptr) {
        return;  // no gate, no way out
    }
    gate->setScale(kGateScale);
    over->addChild(gate, kGateZ);
}
