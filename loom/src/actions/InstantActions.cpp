/*
 * Actions that do their whole work in a single update and ignore the progress passed to it:
 * calling a function, showing or hiding a node, mirroring it or removing it from its parent. The
 * callback actions turn a target and member function into a std::function, so both ways of
 * creating them share one update. Each class has a reverse, so a Sequence that contains one can
 * still be reversed, although for callbacks and removal the reverse is just a copy.
 */
#include "loom/actions/InstantActions.h"

#include "loom/actions/ActionTargets.h"
#include "loom/base/Log.h"
#include "loom/nodes/Node.h"

namespace loom {

// ---- CallFunc / CallFuncN

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function), nullptr);
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    // Checked here because the lambda built below is never empty, so the test in init could not
    // notice a null target or selector.
    if (target == nullptr || selector == nullptr) {
        log("CallFunc: %s", target == nullptr ? "no target" : "no selector");
        return nullptr;
    }
    // The lambda holds the target only as a bare pointer. The target is therefore passed a second
    // time, for init to store in m_keepAlive.
    return createAutoreleased<CallFunc>([target, selector] { (target->*selector)(); }, target);
}

bool CallFunc::init(std::function<void()> function, Ref* keepAlive) {
    if (!function) {
        log("CallFunc: no function");
        return false;
    }
    m_function = std::move(function);
    m_keepAlive = keepAlive;
    return true;
}

// Hands on m_keepAlive along with the function, since a copied lambda points at the same target.
CallFunc* CallFunc::clone() const { return createAutoreleased<CallFunc>(m_function, m_keepAlive.get()); }

// A call cannot be undone, so a reversed sequence makes the same call at the mirrored place.
CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float) {
    // Held: the call may drop every other reference to this action.
    RefPtr<CallFunc> self(this);
    m_function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleased<CallFuncN>(std::move(function), nullptr);
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    if (target == nullptr || selector == nullptr) {
        log("CallFuncN: %s", target == nullptr ? "no target" : "no selector");
        return nullptr;
    }
    return createAutoreleased<CallFuncN>([target, selector](Node* node) { (target->*selector)(node); }, target);
}

bool CallFuncN::init(std::function<void(Node*)> function, Ref* keepAlive) {
    if (!function) {
        log("CallFuncN: no function");
        return false;
    }
    m_function = std::move(function);
    m_keepAlive = keepAlive;
    return true;
}

CallFuncN* CallFuncN::clone() const { return createAutoreleased<CallFuncN>(m_function, m_keepAlive.get()); }

CallFuncN* CallFuncN::reverse() const { return clone(); }

void CallFuncN::update(float) {
    // Keeps m_function, a member of this action, in existence until the call has returned.
    RefPtr<CallFuncN> self(this);
    m_function(m_target);
}

// ---- Show / Hide

Show* Show::create() { return createAutoreleased<Show>(); }

Show* Show::clone() const { return create(); }

// The reverse is the opposite action, not a return to the earlier state: a node that was visible
// before Show is hidden by the reverse.
FiniteTimeAction* Show::reverse() const { return Hide::create(); }

void Show::update(float) {
    if (m_target) {
        m_target->setVisible(true);
    }
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }

Hide* Hide::clone() const { return create(); }

FiniteTimeAction* Hide::reverse() const { return Show::create(); }

void Hide::update(float) {
    if (m_target) {
        m_target->setVisible(false);
    }
}

// ---- FlipX

FlipX* FlipX::create(bool flipped) { return createAutoreleased<FlipX>(flipped); }

bool FlipX::init(bool flipped) {
    m_flipped = flipped;
    return true;
}

FlipX* FlipX::clone() const { return create(m_flipped); }

FlipX* FlipX::reverse() const { return create(!m_flipped); }

void FlipX::update(float) {
    if (m_target == nullptr) {
        return;
    }
    // Mirroring is an ability of some nodes only, found at run time. Any other target is logged
    // and left as it is, and the action still completes.
    if (auto* flippable = dynamic_cast<FlipXTarget*>(m_target)) {
        flippable->setFlipX(m_flipped);
    } else {
        log("FlipX: the target (\"%s\") cannot be mirrored", m_target->getName().c_str());
    }
}

// ---- RemoveSelf

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
    m_cleanup = cleanup;
    return true;
}

RemoveSelf* RemoveSelf::clone() const { return create(m_cleanup); }

// Nothing here puts a node back, so the reverse removes it too. A sequence of a move and then a
// removal reverses to the removal first and the move after it.
RemoveSelf* RemoveSelf::reverse() const { return clone(); }

void RemoveSelf::update(float) {
    if (m_target) {
        m_target->removeFromParentAndCleanup(m_cleanup);
    }
}

}  // namespace loom
