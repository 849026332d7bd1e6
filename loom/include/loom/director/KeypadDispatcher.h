#pragma once
// Delivers the back and menu keys to the layers that switched key input on.

#include <vector>

#include "loom/base/Ref.h"

namespace loom {

class Node;

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    // The node that owns this handler: only handlers inside the running scene get keys.
    virtual Node* keypadDelegateNode() = 0;
    // While a handler inside the running scene answers true, only such handlers get the keys:
    // a notice that must be answered first keeps the screen under it from acting on them.
    virtual bool holdsKeys() { return false; }
};

enum class KeyCode;

class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates() { m_delegates.clear(); }
    bool hasDelegate(const KeypadDelegate* delegate) const;
    // Answers whether a handler inside `scene` got the key.
    bool dispatch(KeyCode key, Node* scene);

private:
    std::vector<KeypadDelegate*> m_delegates;
};

}  // namespace loom
