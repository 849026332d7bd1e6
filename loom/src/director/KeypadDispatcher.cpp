/*
 * Passes a key press to the registered delegates whose node lies under the given scene, and
 * reports whether one of them was called. Delegates are unowned raw pointers kept in registration
 * order, so each must be removed before it is destroyed. While a delegate in the scene holds the
 * keys, those that do not hold them are passed over.
 */
#include "loom/director/KeypadDispatcher.h"

#include <algorithm>

#include "loom/director/Director.h"
#include "loom/nodes/Node.h"

namespace loom {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (delegate && !hasDelegate(delegate)) {
        m_delegates.push_back(delegate);
    }
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

bool KeypadDispatcher::dispatch(KeyCode key, Node* scene) {
    if (scene == nullptr) {
        return false;
    }
    auto inScene = [scene](KeypadDelegate* delegate) {
        Node* node = delegate->keypadDelegateNode();
        return node != nullptr && node->isDescendantOf(scene);
    };
    // Settled before any handler runs, so a holder that lets go inside its own handler does not
    // open the same press to the rest.
    const bool held = std::any_of(m_delegates.begin(), m_delegates.end(),
                                  [&](KeypadDelegate* delegate) { return inScene(delegate) && delegate->holdsKeys(); });
    bool handled = false;
    // A handler may end the game or remove layers; walk a copy and skip the ones gone.
    const std::vector<KeypadDelegate*> delegates = m_delegates;
    for (KeypadDelegate* delegate : delegates) {
        // The membership test comes first because a removed pointer may dangle and must not be
        // called.
        if (!hasDelegate(delegate) || !inScene(delegate) || (held && !delegate->holdsKeys())) {
            continue;
        }
        Node* node = delegate->keypadDelegateNode();
        handled = true;
        // The handler may drop the last other reference to its node.
        node->retain();
        if (key == KeyCode::Back) {
            delegate->keyBackClicked();
        } else {
            delegate->keyMenuClicked();
        }
        node->release();
    }
    return handled;
}

}  // namespace loom
