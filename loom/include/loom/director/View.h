#pragma once
// The drawing surface as the host gives it: its size in pixels.

#include "loom/base/Geometry.h"

namespace loom {

class View {
public:
    // The process's one view; it exists from the first call.
    static View* getInstance();

    void setFrameSize(const Size& pixels) { m_frameSize = pixels; }
    const Size& getFrameSize() const { return m_frameSize; }

private:
    View() = default;
    Size m_frameSize{1366.0f, 768.0f};
};

}  // namespace loom
