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
// mixes quads that may take a shortcut with ones that may not is drawn the plain way.

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "loom/director/Director.h"
#include "loom/render/FrameFit.h"
#include "loom/render/DrawContext.h"
#include "render/GlProgram.h"
#include "render/GlTextures.h"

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

    void renderFrame(Scene* scene, Node* notificationNode) override;
    bool hasDrawnFrame() const { return m_framesDrawn > 0; }
    // A new surface holds no frame yet.
    void forgetFrames() { m_framesDrawn = 0; }
    // Copies a finished frame (a texture) into the window framebuffer where `fit` puts it; the
    // bars around it are cleared to black.
    void drawToWindow(GLuint frameTexture, int windowWidthPixels, int windowHeightPixels, const FrameFit& fit);

    void drawTexturedQuad(Texture2D* texture, const Quad& quad, const AffineTransform& transform,
                          const Color4F& color, BlendMode blend) override;
    void drawSolidRect(const Rect& rect, const AffineTransform& transform, const Color4F& color) override;
    void pushClip(const Rect& rect, const AffineTransform& transform) override;
    void popClip() override;

    struct FrameStats {
        std::size_t quads = 0;
        std::size_t drawCalls = 0;
        std::size_t unblendedQuads = 0;
        std::size_t unfilteredQuads = 0;
        std::size_t untintedQuads = 0;
    };
    const FrameStats& lastFrameStats() const { return m_lastStats; }
    GlTextures& textures() { return m_textures; }
    const GlTextures& textures() const { return m_textures; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    // A scissor box in target pixels; `enabled` false means the whole target.
    struct ClipBox {
        bool enabled = false;
        GLint x = 0, y = 0;
        GLsizei width = 0, height = 0;
        bool operator==(const ClipBox& o) const {
            return enabled == o.enabled &&
                   (!enabled || (x == o.x && y == o.y && width == o.width && height == o.height));
        }
    };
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
    };

    void appendQuad(GLuint texture, const Texture2D* picture, BlendMode blend, const Point (&corners)[4],
                    const Point (&uv)[4], const AffineTransform& transform, const Color4F& color);
    // Whether the quad (corners in target pixels) puts each texel on exactly one pixel.
    static bool isTexelPerPixel(const Point (&pixels)[4], const Point (&uv)[4], int textureWidth,
                                int textureHeight);
    void beginFrame();
    void submitFrame();
    void applyBlend(BlendMode blend, bool unblended);
    void useProgram(const GlProgram& program, const float (&projection)[4]);
    void applyClip(const ClipBox& clip);
    ClipBox currentClip() const { return m_clipStack.empty() ? ClipBox{} : m_clipStack.back(); }

    GlProgram m_program;
    GlProgram m_texelsProgram;
    GlTextures m_textures;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    GLuint m_whiteTexture = 0;
    GLuint m_targetFramebuffer = 0;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    Size m_winSizePoints;
    // Target pixels per window point, this frame.
    float m_pixelsPerPointX = 1.0f;
    float m_pixelsPerPointY = 1.0f;

    std::vector<Vertex> m_vertices;
    std::vector<Command> m_commands;
    std::vector<ClipBox> m_clipStack;
    bool m_recording = false;
    bool m_shortcuts = true;
    std::uint64_t m_framesDrawn = 0;
    int m_errorsLogged = 0;
    FrameStats m_lastStats;
};

}  // namespace loom::render
