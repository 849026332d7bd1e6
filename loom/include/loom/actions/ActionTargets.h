#pragma once
// Small interfaces that nodes mix in so that the actions needing them can reach them
// (found with dynamic_cast on the action's target). A sprite implements both.

#include <string>

namespace loom {

// Mirroring around the vertical axis, for the flip action.
class FlipXTarget {
public:
    virtual void setFlipX(bool flipped) = 0;
    virtual bool isFlipX() const = 0;

protected:
    ~FlipXTarget() = default;
};

// A node that shows one picture out of many, for the frame animation.
class FrameDisplay {
public:
    // Shows the picture at `path` (a resource path, as the texture cache takes it).
    virtual void showFrame(const std::string& path) = 0;
    // The path of the picture shown now; empty when it did not come from a file.
    virtual std::string currentFrame() const = 0;

protected:
    ~FrameDisplay() = default;
};

}  // namespace loom
