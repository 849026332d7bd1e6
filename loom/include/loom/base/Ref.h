#pragma once
// Intrusive reference counting for every engine and game object.
//
// A new object starts with one reference owned by its creator. `autorelease` hands that
// reference to the current pool, which releases it at the end of the frame; whoever wants
// the object to live longer retains it (or holds it in a RefPtr).

#include <cstdint>
#include <new>
#include <utility>

namespace loom {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Gives one reference to the current autorelease pool; answers this for chaining.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount; }

    // Number of Ref objects alive in the process; tests use it to pin leaks.
    static std::int64_t liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned m_referenceCount = 1;
};

// The two-phase construction every object uses: construct, run the virtual init with the
// given arguments, autorelease. On failure the object is released and the answer is null.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) {
        return nullptr;
    }
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Member-function callbacks bound to a target, in the (target, selector) style the game uses.
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncO = void (Ref::*)(Ref*);
using SEL_Schedule = void (Ref::*)(float);

}  // namespace loom
