/*
 * Start records the target, stop clears only the current one, and stepping does nothing by
 * default.
 */
#include "loom/actions/Action.h"

namespace loom {

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}

void Action::stop() { m_target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

}  // namespace loom
