#pragma once
// Where frames are drawn: a window on the desktop, or an offscreen surface with no display
// at all (tests, scripts, the demo). Either way the director draws through its renderer and
// the last frame can be read back.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "loom/base/Geometry.h"

namespace loom {

class FrameRenderer;
class Image;

// What the last frame cost, for tests and benchmarks.
struct RenderStats {
    std::size_t quads = 0;
    std::size_t drawCalls = 0;
    std::size_t texturesOnGpu = 0;  // textures uploaded and not yet freed
    std::uint64_t uploads = 0;      // texture uploads since the screen opened
};

// One screen at a time: a second one is refused while the first is open.
class Screen {
public:
    // Offscreen, through EGL without any display. Null (logged) when no GL is available.
    static std::unique_ptr<Screen> createHeadless(int widthPixels, int heightPixels);
    // A window with a GL ES 2.0 context. Null (logged) when no display can be opened.
    static std::unique_ptr<Screen> createWindow(int widthPixels, int heightPixels, const std::string& title);

    virtual ~Screen() = default;

    // The renderer to install with Director::setRenderer; owned by the screen.
    virtual FrameRenderer* frameRenderer() = 0;
    // The last frame drawn, as RGBA rows top to bottom. False when nothing was drawn yet.
    virtual bool readPixels(Image& out) = 0;
    // Shows the frame (a window swaps buffers; offscreen does nothing).
    virtual void present() = 0;
    // Throws the drawing surface and every GPU object away and makes them anew, as when
    // the host re-creates its surface; textures are rebuilt from their sources.
    virtual bool recreateSurface() = 0;
    virtual Size frameSize() const = 0;
    virtual RenderStats lastFrameStats() const = 0;
};

}  // namespace loom
