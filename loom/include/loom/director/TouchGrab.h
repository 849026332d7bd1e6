#pragma once
// Which finger holds a tool. A tool the child drags follows the finger that grabbed it and no
// other: grab() takes a touch while the tool is free, follows() tells that finger from the
// rest, and release() frees the tool when that finger ends. Layers hand a cancelled touch to
// their ended handlers, so a cancel releases the same way. A grab whose finger has left the
// screen unseen (the layer's touch was off when it went up) no longer counts: isGrabbed() is
// false and the next grab takes the tool.
//
// The grabbing touch is retained, so a later finger can never be mistaken for it.

#include "loom/base/RefPtr.h"
#include "loom/director/Touch.h"

namespace loom {

class TouchGrab {
public:
    // True when the tool was free and now follows `touch`.
    bool grab(const Touch* touch);
    // `touch` is the grabbing finger.
    bool follows(const Touch* touch) const;
    // True when `touch` was the grabbing finger; the tool is free again.
    bool release(const Touch* touch);
    bool isGrabbed() const;
    void reset();

private:
    RefPtr<Touch> m_touch;
};

}  // namespace loom
