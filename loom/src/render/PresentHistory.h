#pragma once
// What a host's surface lacks of the frame about to be presented into it. The frame is drawn
// into a target of its own and copied into the surface; a surface that keeps its pixels from
// one swap to the next (EGL_BUFFER_PRESERVED) needs only what was drawn since the last
// present, one that is one of several buffers in turn needs what was drawn since that buffer
// last held a frame (its age: that many presents ago), and one that keeps nothing needs it all.

#include <cstdint>
#include <deque>
#include <vector>

#include "loom/render/DamageMap.h"
#include "loom/render/Screen.h"

namespace loom::render {

class PresentHistory {
public:
    // A frame was drawn into the target, in these boxes (or whole).
    void frameDrawn(bool whole, const std::vector<PixelBox>& boxes);
    // The boxes to copy at this present into a surface that holds what `memory` says, for a
    // frame of this size; the present is then counted as done.
    std::vector<PixelBox> boxesToPresent(const SurfaceMemory& memory, int width, int height);
    // A new surface holds nothing yet.
    void forget();

private:
    struct Drawn {
        bool whole = false;
        std::vector<PixelBox> boxes;
    };
    Drawn m_sinceLastPresent{true, {}};
    std::deque<Drawn> m_presented;  // what each recent present brought, newest first
    DamageMap m_union;
};

}  // namespace loom::render
