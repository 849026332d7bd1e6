/*
 * Holds actions by target node and advances them on each update. Every target has one
 * heap-allocated element, reached through a map and walked in a list, so the two must change
 * together. While update runs, additions wait in a queue and removals only blank their slot or
 * target; afterwards compact sweeps out the blanks and the queue is attached. The manager owns one
 * reference per action, taken on adding and released on removal once the containers are in order.
 */
#include "loom/actions/ActionManager.h"

#include <algorithm>

#include "loom/actions/Action.h"
#include "loom/nodes/Node.h"

namespace loom {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

// `paused` counts only when the target has no element yet; an existing element keeps its own flag.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    action->retain();
    action->startWithTarget(target);
    // The update loop rereads the list's size, so an action appended now would be stepped in this
    // same update; queued, it waits for the next. The element is made at once to hold the paused
    // flag.
    if (m_updating) {
        m_pending.push_back({action, target});
        if (find(target) == nullptr) {
            auto* element = new Element{target, {}, paused};
            m_elements.push_back(element);
            m_byTarget[target] = element;
        }
        return;
    }
    Element* element = find(target);
    if (element == nullptr) {
        element = new Element{target, {}, paused};
        m_elements.push_back(element);
        m_byTarget[target] = element;
    }
    element->actions.push_back(action);
}

void ActionManager::removeAt(Element& element, std::size_t index) {
    Action* action = element.actions[index];
    // Erasing during the loop would skip an action: with [A, B, C] and A done at index 0, B would
    // slide into slot 0 while the loop moves on to 1.
    if (m_updating) {
        element.actions[index] = nullptr;
    } else {
        element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    action->release();
}

void ActionManager::removeAllActions() {
    // Targets are copied first because each removal changes m_elements. Queued actions go too,
    // since addAction gives their targets an element. A release may destroy a node later in this
    // list, so the pointers serve only for comparison and lookup.
    std::vector<Node*> targets;
    for (Element* element : m_elements) {
        targets.push_back(element->target);
    }
    for (Node* target : targets) {
        if (target) {
            removeAllActionsFromTarget(target);
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // Released only once the books are straight: a release can destroy nodes held by the
    // action, and their destructors come back here for their own actions.
    std::vector<Action*> dropped;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->target == target) {
            dropped.push_back(it->action);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    if (Element* element = find(target)) {
        for (Action*& action : element->actions) {
            if (action) {
                dropped.push_back(action);
                action = nullptr;  // the update loop, if running, skips it
            }
        }
        // With the map entry gone, an action added to this target later in the same update gets a
        // new element instead of joining the retired one.
        m_byTarget.erase(target);
        if (m_updating) {
            // The update loop skips it; compact() frees it. The target may be about to die.
            element->target = nullptr;
        } else {
            m_elements.erase(std::find(m_elements.begin(), m_elements.end(), element));
            delete element;
        }
    }
    for (Action* action : dropped) {
        action->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->action == action) {
            m_pending.erase(it);
            action->release();
            return;
        }
    }
    // stop() leaves the original target set, so the element can be found even for an action that
    // has stopped.
    Element* element = find(action->getOriginalTarget());
    if (element == nullptr) {
        return;
    }
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it != element->actions.end()) {
        removeAt(*element, static_cast<std::size_t>(it - element->actions.begin()));
    }
}

// Removes at most one action, looking at the queued ones before the running ones; getActionByTag
// searches in the opposite order.
void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->target == target && it->action->getTag() == tag) {
            Action* action = it->action;
            m_pending.erase(it);
            action->release();
            return;
        }
    }
    Element* element = find(target);
    if (element == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeAt(*element, i);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    if (const Element* element = find(target)) {
        for (Action* action : element->actions) {
            if (action && action->getTag() == tag) {
                return action;
            }
        }
    }
    for (const Pending& pending : m_pending) {
        if (pending.target == target && pending.action->getTag() == tag) {
            return pending.action;
        }
    }
    return nullptr;
}

// Blanked slots do not count but queued actions do: slots [A, null, B] and one queued action give
// 3.
std::size_t ActionManager::getNumberOfRunningActionsInTarget(Node* target) const {
    std::size_t count = 0;
    if (const Element* element = find(target)) {
        count += static_cast<std::size_t>(
            std::count_if(element->actions.begin(), element->actions.end(),
                          [](const Action* action) { return action != nullptr; }));
    }
    for (const Pending& pending : m_pending) {
        count += pending.target == target ? 1 : 0;
    }
    return count;
}

// The flag lives in the element, so pausing a target that has none leaves no trace.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = false;
    }
}

bool ActionManager::isTargetPaused(Node* target) const {
    const Element* element = find(target);
    return element != nullptr && element->paused;
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Elements are never freed during the loop; targets removed meanwhile become null.
    for (std::size_t e = 0; e < m_elements.size(); ++e) {
        Element* element = m_elements[e];
        if (element->target == nullptr || element->paused) {
            continue;
        }
        Node* target = element->target;
        // A step may drop the last other reference to the node; this one keeps it alive until its
        // actions have had their turn.
        target->retain();
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            Action* action = element->actions[i];
            if (action == nullptr) {
                continue;
            }
            action->retain();
            action->step(dt);
            // The step may have removed this very action, blanking its slot. The extra reference
            // keeps the action valid for the comparison, which keeps removeAt away from a blank
            // slot.
            if (element->actions[i] == action && action->isDone()) {
                action->stop();
                removeAt(*element, i);
            }
            action->release();
            // A pause made during a step takes effect at once: the target's remaining actions are
            // not stepped in this update.
            if (element->paused) {
                break;
            }
        }
        target->release();
    }
    m_updating = false;
    // Must run before the queue is emptied: compact consults m_pending to spare elements that have
    // only queued actions, whose paused flag would otherwise be lost.
    compact();
    std::vector<Pending> pending;
    pending.swap(m_pending);
    for (const Pending& p : pending) {
        Element* element = find(p.target);
        if (element == nullptr) {
            element = new Element{p.target, {}, false};
            m_elements.push_back(element);
            m_byTarget[p.target] = element;
        }
        // The reference taken in addAction moves along with the action, so there is no second
        // retain.
        element->actions.push_back(p.action);
    }
}

void ActionManager::compact() {
    for (Element* element : m_elements) {
        element->actions.erase(std::remove(element->actions.begin(), element->actions.end(), nullptr),
                               element->actions.end());
    }
    // Deletes as it judges, which works because remove_if calls it exactly once for each element.
    auto dead = [this](Element* element) {
        // Keep empty elements that still wait for pending actions (they hold the paused flag).
        const bool waiting = std::any_of(m_pending.begin(), m_pending.end(),
                                         [&](const Pending& p) { return p.target == element->target; });
        if (element->target != nullptr && (!element->actions.empty() || waiting)) {
            return false;
        }
        if (element->target) {
            m_byTarget.erase(element->target);
        }
        delete element;  // its target was already taken out of the map if null
        return true;
    };
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(), dead), m_elements.end());
}

}  // namespace loom
