#pragma once
// The OpenGL ES 2.0 renderer: walks the node tree and draws it as batched textured quads.
//
// A frame is recorded first (vertices into one array, runs of quads that share texture,
// blend mode and clip into commands), then the vertices go up in one buffer and each
// command is one draw call. Solid rectangles use a 1x1 white texture, so they batch too.
//
// Shortcuts give the same pixels for less work: a quad that covers what is below it completely
// (an opaque picture at full opacity) is drawn without blending, a picture drawn one texel to
// one pixel is sampled at its nearest texel, and a quad of opaque white (untinted, at full
// opacity) takes its texels without the colour multiply. None ever splits a batch: a run that
// mixes quads that may take a shortcut with ones that may not is drawn the plain way. And a
// large see-through picture along the axes is drawn only in the few boxes where it shows
// anything (transparent black adds nothing in either blend mode); one that shows nothing where
// it lies is left out.
//
// Frames go into a target that keeps its pixels, so a frame redraws only where it differs from
// the one before: its quads are compared with the last frame's (texture upload, blend, clip,
// corners, texture coordinates, colour), and every pixel that a quad added, removed, changed
// or moved covers, before or after, is cleared and drawn again, with every quad over it in
// order. Elsewhere the quads over a pixel are the same ones in the same order, so it already
// holds what a whole redraw would give.
//
// A frame goes record (FrameRecord, and PictureParts for see-through pictures), compare
// (FrameComparison), plan (RedrawPlan), submit (here).

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "loom/director/Director.h"
#include "loom/render/DamageMap.h"
#include "loom/render/DrawContext.h"
#include "loom/render/FrameFit.h"
#include "loom/render/Screen.h"
#include "render/FrameFence.h"
#include "render/FrameRecord.h"
#include "render/GlProgram.h"
#include "render/GlTextures.h"
#include "render/RedrawPlan.h"
#include "render/StillLayers.h"

namespace loom::render {

class GlRenderer : public DrawContext, public FrameRenderer {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Makes the program, buffers and white texture in the current context.
    bool createGpuObjects();
    // Frees them while the context still lives (contextAlive) or just forgets them.
    void releaseGpuObjects(bool contextAlive);
    bool hasGpuObjects() const { return m_program.isValid(); }

    // Where frames go: a framebuffer (0 = the window's) of the given pixel size.
    void setTarget(GLuint framebuffer, int widthPixels, int heightPixels);
    GLuint targetFramebuffer() const { return m_targetFramebuffer; }

    // On by default; off draws every quad blended and filtered, for tests and benchmarks that
    // compare the two.
    void setShortcuts(bool enabled) { m_shortcuts = enabled; }
    bool shortcuts() const { return m_shortcuts; }
    // On by default (and only with the shortcuts); off clears and draws every pixel every frame.
    void setPartialRedraw(bool enabled) { m_partialRedraw = enabled; }
    // Off by default; on where no swap holds frames back, so they cannot pile up (FrameFence).
    void setFenceEachFrame(bool enabled) { m_fenceEachFrame = enabled; }

    void renderFrame(Scene* scene, Node* notificationNode) override;
    bool hasDrawnFrame() const { return m_framesDrawn > 0; }
    // A new surface holds no frame yet.
    void forgetFrames() {
        m_framesDrawn = 0;
        m_previousValid = false;
    }
    // Copies a finished frame (a texture) into the window framebuffer where `fit` puts it; the
    // bars around it are cleared to black.
    void drawToWindow(GLuint frameTexture, int windowWidthPixels, int windowHeightPixels, const FrameFit& fit);

    // Copies those boxes of a finished frame (a texture) into the window framebuffer, which is
    // the frame's size, texel for pixel; answers the pixels copied.
    std::int64_t copyBoxesToWindow(GLuint frameTexture, const std::vector<PixelBox>& boxes);

    void drawTexturedQuad(Texture2D* texture, const Quad& quad, const AffineTransform& transform,
                          const Color4F& color, BlendMode blend) override;
    void drawSolidRect(const Rect& rect, const AffineTransform& transform, const Color4F& color) override;
    void pushClip(const Rect& rect, const AffineTransform& transform) override;
    void popClip() override;

    // What the last frame cost; the screen adds what its textures hold.
    const RenderStats& lastFrameStats() const { return m_lastStats; }
    // The pixels the last frame drew (none when nothing changed).
    const RedrawPlan& lastRedrawPlan() const { return m_plan; }
    GlTextures& textures() { return m_textures; }
    const GlTextures& textures() const { return m_textures; }

private:
    struct Command {
        GLuint texture;
        BlendMode blend;
        // Shortcuts every quad of the command may take.
        bool unblended;
        bool nearest;
        bool untinted;
        ClipBox clip;
        std::size_t firstVertex;
        std::size_t quadCount;
        PixelBox bounds;  // target pixels its quads may touch
        // A single quad of a see-through picture drawn only inside these boxes of m_parts
        // (count 0: drawn whole); outside them it would show nothing.
        std::size_t firstPart = 0;
        std::size_t partCount = 0;
    };
    // Shortcuts a quad may take, each giving the pixels of the plain way.
    struct QuadShortcuts {
        bool unblended = false;
        bool nearest = false;
        bool untinted = false;
    };

    // ---- recording
    void beginFrame();
    // Ends the recording: what is left pushed is popped, and the batches are counted.
    void endRecording();
    void appendQuad(GLuint texture, std::uint64_t upload, const Texture2D* picture, BlendMode blend, const Point (&corners)[4],
                    const Point (&uv)[4], const AffineTransform& transform, const Color4F& color);
    // Every target pixel whose centre the quad (corners in points) may cover, within its clip.
    PixelBox pixelsCovered(const Point (&points)[4], const ClipBox& clip) const;
    QuadShortcuts shortcutsFor(const Texture2D* picture, BlendMode blend, const Point (&pixels)[4],
                               const Point (&uv)[4], const Vertex& colour) const;
    // Whether the quad (corners in target pixels) puts each texel on exactly one pixel.
    static bool isTexelPerPixel(const Point (&pixels)[4], const Point (&uv)[4], int textureWidth,
                                int textureHeight);
    // Adds the quad to the last batch when it can share its draw call, else starts another.
    void addToBatch(GLuint texture, BlendMode blend, const ClipBox& clip, const QuadShortcuts& shortcuts,
                    const PixelBox& bounds, std::size_t firstPart, std::size_t partCount);
    PixelBox boxOf(const ClipBox& clip) const;
    ClipBox currentClip() const { return m_clipStack.empty() ? ClipBox{} : m_clipStack.back(); }

    // ---- submitting
    // Sets up the target for drawing this frame.
    void bindTarget();
    // Compares the frame with the last one when the target still holds it, and plans what to
    // draw (m_plan, m_stillQuadsToDraw); answers whether it was compared.
    bool planFrame();
    // Clears and draws what the plan says, first drawing the bottom quads asked for into the
    // still picture; with `partial` false every quad is drawn.
    void submit(const RedrawPlan& plan, bool partial);
    bool redrawsMuch(const RedrawPlan& plan) const;
    void drawStillLayers(std::size_t quads);
    // The target's pixels become the still picture of its bottom `quads` quads.
    void copyTargetIntoStillLayers(std::size_t quads);
    void stillLayersBuilt(std::size_t quads);
    // Gives the target (within `box` when one is given) the pixels of the `still` bottom quads:
    // from the still picture, or cleared when there is none (still 0).
    void drawBottom(const PixelBox* box, std::size_t still);
    // Copies a picture of the target's size onto the bound framebuffer texel for pixel, within
    // `box` when one is given.
    void copyPicture(GLuint texture, const PixelBox* box);
    void uploadVertices();
    // Binds the vertex and index buffers with the three attributes on.
    void bindVertexBuffers();
    // Points the attributes at the vertex buffer from `firstVertex` on.
    static void pointAttributesAt(std::size_t firstVertex);
    // Draws the quads from `fromQuad` up to `toQuad`: every command's, or (with `box`) every one
    // that reaches into it, kept inside it.
    void drawCommands(const PixelBox* box, std::size_t fromQuad, std::size_t toQuad);
    // Draws `quads` of a command from `firstQuad` on, once inside its clip and `box`, or once in
    // each of its parts.
    void drawCommand(const Command& command, std::size_t firstQuad, std::size_t quads, const PixelBox* box,
                     ClipBox& clip, bool& clipKnown);
    void applyBlend(BlendMode blend, bool unblended);
    void useProgram(const GlProgram& program, const float (&projection)[4]);
    void applyClip(const ClipBox& clip);
    // Logs the first few GL errors: a broken driver state repeats every frame.
    void logGlErrors();

    GlProgram m_program;
    GlProgram m_texelsProgram;
    GlTextures m_textures;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    GLuint m_copyBuffer = 0;
    GLuint m_whiteTexture = 0;
    GLuint m_targetFramebuffer = 0;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    Size m_winSizePoints;
    // Target pixels per window point, this frame.
    float m_pixelsPerPointX = 1.0f;
    float m_pixelsPerPointY = 1.0f;

    FrameRecord m_frame;
    FrameRecord m_previous;
    // m_previous is what the target holds, drawn at m_previousWinSize.
    bool m_previousValid = false;
    Size m_previousWinSize;
    FrameComparison m_comparison;
    DamageMap m_damage;
    RedrawPlan m_plan;
    StillLayers m_still;
    std::size_t m_stillQuadsToDraw = 0;
    std::vector<Command> m_commands;
    std::vector<PixelBox> m_parts;
    std::vector<ClipBox> m_clipStack;
    bool m_recording = false;
    bool m_shortcuts = true;
    bool m_partialRedraw = true;
    bool m_fenceEachFrame = false;
    FrameFence m_fence;
    std::uint64_t m_framesDrawn = 0;
    int m_errorsLogged = 0;
    RenderStats m_lastStats;
};

}  // namespace loom::render
