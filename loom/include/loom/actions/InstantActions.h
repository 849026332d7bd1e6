#pragma once
// Actions that act once: calls, visibility, mirroring and removal of the target.

#include <functional>
#include <type_traits>

#include "loom/actions/FiniteTimeAction.h"
#include "loom/base/RefPtr.h"

namespace loom {

class Node;

using SEL_CallFuncN = void (Ref::*)(Node*);

// Calls a function. The (target, member function) forms retain the target for the life of
// the action, so the call never reaches an object that is gone.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    // Any member function of the target's class or of one of its bases.
    template <class T, class C>
    static CallFunc* create(T* target, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Ref, T>, "the target must be a Ref of class C");
        return createAutoreleased<CallFunc>([target, method] { (target->*method)(); },
                                            static_cast<Ref*>(target));
    }
    // `keepAlive` (may be null) is retained until the action is destroyed.
    bool init(std::function<void()> function, Ref* keepAlive);

    CallFunc* clone() const override;
    CallFunc* reverse() const override;  // the same call
    void update(float t) override;

    CallFunc() = default;  // public for the two-phase create

private:
    std::function<void()> m_function;
    RefPtr<Ref> m_keepAlive;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    template <class T, class C>
    static CallFuncN* create(T* target, void (C::*method)(Node*)) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Ref, T>, "the target must be a Ref of class C");
        return createAutoreleased<CallFuncN>([target, method](Node* node) { (target->*method)(node); },
                                             static_cast<Ref*>(target));
    }
    bool init(std::function<void(Node*)> function, Ref* keepAlive);

    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float t) override;

    CallFuncN() = default;

private:
    std::function<void(Node*)> m_function;
    RefPtr<Ref> m_keepAlive;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override;
    FiniteTimeAction* reverse() const override;  // a Hide
    void update(float t) override;
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;
    FiniteTimeAction* reverse() const override;  // a Show
    void update(float t) override;
    Hide() = default;
};

// Mirrors a target that is a FlipXTarget (a sprite); others are left alone, with a log line.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    bool init(bool flipped);
    FlipX* clone() const override;
    FlipX* reverse() const override;  // the opposite flip
    void update(float t) override;
    FlipX() = default;

private:
    bool m_flipped = false;
};

// Takes the target out of its parent (with clean-up unless asked otherwise). Safe inside a
// sequence running on that very target: the action manager keeps the target alive until its
// step is over.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;  // the same removal
    void update(float t) override;
    RemoveSelf() = default;

private:
    bool m_cleanup = true;
};

}  // namespace loom
