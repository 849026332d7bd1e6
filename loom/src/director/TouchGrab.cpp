#include "loom/director/TouchGrab.h"

namespace loom {

bool TouchGrab::grab(const Touch* touch) {
    if (touch == nullptr || !touch->isDown() || isGrabbed()) {
        return false;
    }
    // Retained only to keep its identity; the grab never changes the touch.
    m_touch = const_cast<Touch*>(touch);
    return true;
}

bool TouchGrab::follows(const Touch* touch) const { return touch != nullptr && m_touch.get() == touch; }

bool TouchGrab::release(const Touch* touch) {
    if (!follows(touch)) {
        return false;
    }
    m_touch = nullptr;
    return true;
}

bool TouchGrab::isGrabbed() const { return m_touch && m_touch->isDown(); }

void TouchGrab::reset() { m_touch = nullptr; }

}  // namespace loom
