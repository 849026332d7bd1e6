#pragma once
// Where frames are drawn: a window on the desktop, or an offscreen surface with no display
// at all (tests, scripts, the demo). Either way the director draws through its renderer and
// the last frame can be read back.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "loom/base/Geometry.h"

namespace loom {

class FrameRenderer;
class Image;

// What the last frame cost, for tests and benchmarks: counted by the renderer as it records and
// draws, the two texture figures added by the screen.
struct RenderStats {
    std::size_t quads = 0;
    std::size_t drawCalls = 0;        // batches: the draw calls of a whole redraw
    std::size_t issuedDrawCalls = 0;  // made this frame: a batch once for each box it reaches
    std::size_t unblendedQuads = 0;   // drawn without blending (opaque at full opacity)
    std::size_t unfilteredQuads = 0;  // sampled at the nearest texel (one texel a pixel)
    std::size_t untintedQuads = 0;    // their texels as they are (opaque white, no multiply)
    std::size_t partedQuads = 0;      // drawn only in the boxes where their picture shows anything
    std::size_t unseenQuads = 0;      // left out (not in quads): their picture shows nothing there
    std::size_t texturesOnGpu = 0;  // textures uploaded and not yet freed
    std::uint64_t uploads = 0;      // texture uploads since the screen opened
    std::size_t redrawBoxes = 0;     // boxes cleared and drawn again; 0 when nothing changed
    std::int64_t redrawnPixels = 0;  // their area (the whole frame's when all was drawn)
    std::size_t stillQuads = 0;      // bottom quads kept in a picture of them: copied from it, or
                                     // drawn this frame and the picture taken from them
    std::int64_t presentedPixels = 0;  // copied into the host's surface by the last present
};

// What a host's surface still holds when a frame is presented into it: its pixels from the
// last present (EGL_BUFFER_PRESERVED), those of `age` presents ago (the buffer-age extension;
// 0: nothing), or nothing anyone can tell.
struct SurfaceMemory {
    enum class Keeps { Nothing, Everything, Age };
    Keeps keeps = Keeps::Nothing;
    int age = 0;
};

// How a desktop shows and knows a window: its title, its icon (none when null) and the class
// that a menu entry's StartupWMClass names (SDL's default, the program's name, when empty).
struct WindowIdentity {
    std::string title;
    const Image* icon = nullptr;
    std::string windowClass;
};

// One screen at a time: a second one is refused while the first is open.
class Screen {
public:
    // Offscreen, through EGL without any display. Null (logged) when no GL is available.
    static std::unique_ptr<Screen> createHeadless(int widthPixels, int heightPixels);
    // A resizable window with a GL ES 2.0 context; the frame keeps the given size and shows
    // scaled to fit the window (see FrameFit.h). The first window is the frame's size or, when
    // that does not fit the screen's usable area, the largest of its proportions that does.
    // Null (logged) when no display can be opened.
    static std::unique_ptr<Screen> createWindow(int widthPixels, int heightPixels, const WindowIdentity& identity);
    static std::unique_ptr<Screen> createWindow(int widthPixels, int heightPixels, const std::string& title) {
        return createWindow(widthPixels, heightPixels, WindowIdentity{title, nullptr, {}});
    }
    // Over the GL ES 2.0 context the host made current on this thread (the Android renderer
    // thread); present() copies the frame into the host's framebuffer and the host swaps. When
    // the host re-creates its surface, call recreateSurface() with the new context current.
    static std::unique_ptr<Screen> createForCurrentContext(int widthPixels, int heightPixels);
    // How such a screen learns what the host's surface holds at each present: EGL's answer
    // unless a test sets its own; an empty function restores EGL's.
    static void setSurfaceMemoryQuery(std::function<SurfaceMemory()> query);

    virtual ~Screen() = default;

    // The renderer to install with Director::setRenderer; owned by the screen.
    virtual FrameRenderer* frameRenderer() = 0;
    // The last frame drawn, as RGBA rows top to bottom. False when nothing was drawn yet.
    virtual bool readPixels(Image& out) = 0;
    // Shows the frame (a window swaps buffers; offscreen only finishes the GL work).
    virtual void present() = 0;
    // Throws the drawing surface and every GPU object away and makes them anew, as when
    // the host re-creates its surface; textures are rebuilt from their sources (decoded again
    // and uploaded when next drawn).
    virtual bool recreateSurface() = 0;
    // The size the game draws at; a window of any size shows the frame scaled to fit.
    virtual Size frameSize() const = 0;
    // Switches a window between full screen and its window; false (nothing happens) for a
    // screen that is not a window of its own.
    virtual bool toggleFullScreen() { return false; }
    virtual RenderStats lastFrameStats() const = 0;
    // Opaque pictures drawn without blending, pictures drawn pixel for pixel sampled without
    // filtering, untinted quads at full opacity drawn without the colour multiply: on by
    // default, the same pixels either way. Off draws every quad blended, filtered and tinted,
    // so tests and benchmarks can hold the two side by side.
    virtual void setRenderShortcuts(bool enabled) = 0;
    // With the shortcuts on, a frame clears and draws only where it differs from the one before
    // (the same pixels as drawing it all). Off redraws every pixel, for the benchmarks.
    virtual void setPartialRedraw(bool enabled) = 0;
};

}  // namespace loom
