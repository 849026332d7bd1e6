#include "render/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "loom/base/Log.h"
#include "loom/nodes/Node.h"
#include "loom/nodes/Scene.h"
#include "loom/platform/Texture2D.h"
#include "render/PictureParts.h"

namespace loom::render {

namespace {

// 16-bit indices reach 65536 vertices; longer runs are split into several draws.
constexpr std::size_t kMaxQuadsPerDraw = 65536 / 4;
std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // The screen releases GPU objects while its context lives; here only the bookkeeping goes.
    m_textures.forgetAll();
}

bool GlRenderer::createGpuObjects() {
    if (!m_program.build() || !m_texelsProgram.build(GlProgram::Shading::TexelsOnly)) {
        m_program.release();
        return false;
    }
    std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        // Corners arrive bottom-left, bottom-right, top-left, top-right.
        const GLushort quad[6] = {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                                  static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 1),
                                  static_cast<GLushort>(base + 3)};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m_vertexBuffer);
    // The corners of the whole target in clip space, for copying a picture of its size onto it.
    const Vertex corners[4] = {{-1, -1, 0, 0, 255, 255, 255, 255},
                               {1, -1, 1, 0, 255, 255, 255, 255},
                               {-1, 1, 0, 1, 255, 255, 255, 255},
                               {1, 1, 1, 1, 255, 255, 255, 255}};
    glGenBuffers(1, &m_copyBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_copyBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    const GLenum error = glGetError();
    if (error != GL_NO_ERROR || m_indexBuffer == 0 || m_vertexBuffer == 0 || m_copyBuffer == 0 || m_whiteTexture == 0) {
        log("GlRenderer: cannot make its buffers (GL error 0x%x)", error);
        releaseGpuObjects(true);
        return false;
    }
    return true;
}

void GlRenderer::releaseGpuObjects(bool contextAlive) {
    if (contextAlive) {
        m_textures.deleteAll();
        if (m_vertexBuffer != 0) {
            glDeleteBuffers(1, &m_vertexBuffer);
        }
        if (m_indexBuffer != 0) {
            glDeleteBuffers(1, &m_indexBuffer);
        }
        if (m_copyBuffer != 0) {
            glDeleteBuffers(1, &m_copyBuffer);
        }
        if (m_whiteTexture != 0) {
            glDeleteTextures(1, &m_whiteTexture);
        }
        m_program.release();
        m_texelsProgram.release();
    } else {
        m_textures.forgetAll();
        m_program.forget();
        m_texelsProgram.forget();
    }
    m_fence.release(contextAlive);
    m_still.release(contextAlive);
    m_vertexBuffer = m_indexBuffer = m_copyBuffer = m_whiteTexture = 0;
    // Keep the memory of big frames from outliving the context they were drawn in.
    m_frame = FrameRecord{};
    m_previous = FrameRecord{};
    m_previousValid = false;
    m_comparison.release();
    std::vector<Command>().swap(m_commands);
}

void GlRenderer::setTarget(GLuint framebuffer, int widthPixels, int heightPixels) {
    m_targetFramebuffer = framebuffer;
    m_targetWidth = widthPixels;
    m_targetHeight = heightPixels;
    m_previousValid = false;
}

// ---- recording

void GlRenderer::beginFrame() {
    m_frame.clear();
    m_commands.clear();
    m_parts.clear();
    m_clipStack.clear();
    m_lastStats = RenderStats{};
    const Size win = Director::getInstance()->getWinSize();
    m_winSizePoints = (win.width > 0.0f && win.height > 0.0f)
                          ? win
                          : Size(static_cast<float>(m_targetWidth), static_cast<float>(m_targetHeight));
    m_pixelsPerPointX = static_cast<float>(m_targetWidth) / m_winSizePoints.width;
    m_pixelsPerPointY = static_cast<float>(m_targetHeight) / m_winSizePoints.height;
    m_recording = true;
}

bool GlRenderer::isTexelPerPixel(const Point (&pixels)[4], const Point (&uv)[4], int textureWidth,
                                 int textureHeight) {
    // Far below what a filter's weights resolve (1/256 of a texel): linear then gives the texel itself.
    constexpr float kSlack = 1.0f / 1024.0f;
    auto same = [](float a, float b) { return std::fabs(a - b) <= kSlack; };
    auto whole = [](float v) { return std::fabs(v - std::round(v)) <= kSlack; };
    Point texels[4];
    for (int i = 0; i < 4; ++i) {
        texels[i] = Point(uv[i].x * static_cast<float>(textureWidth), uv[i].y * static_cast<float>(textureHeight));
    }
    // Both the quad and its texture rectangle must have their edges along the axes.
    if (!edgesAlongTheAxes(pixels) || !edgesAlongTheAxes(texels)) {
        return false;
    }
    // As many pixels as texels each way (a flip keeps that), and every edge on a whole pixel
    // and a whole texel, so each pixel centre falls on a texel centre.
    return same(std::fabs(pixels[1].x - pixels[0].x), std::fabs(texels[1].x - texels[0].x)) &&
           same(std::fabs(pixels[2].y - pixels[0].y), std::fabs(texels[2].y - texels[0].y)) &&
           whole(pixels[0].x) && whole(pixels[0].y) && whole(pixels[3].x) && whole(pixels[3].y) &&
           whole(texels[0].x) && whole(texels[0].y) && whole(texels[3].x) && whole(texels[3].y);
}

void GlRenderer::appendQuad(GLuint texture, std::uint64_t upload, const Texture2D* picture, BlendMode blend,
                            const Point (&corners)[4], const Point (&uv)[4], const AffineTransform& transform,
                            const Color4F& color) {
    if (!m_recording) {
        if (m_errorsLogged < 5) {
            ++m_errorsLogged;
            log("GlRenderer: a quad drawn outside a frame is dropped");
        }
        return;
    }
    const ClipBox clip = currentClip();
    if (clip.enabled && (clip.width <= 0 || clip.height <= 0)) {
        return;  // clipped away entirely
    }
    // Premultiplied, as the pictures are.
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    const Vertex colour{0, 0, 0, 0, toByte(color.r * alpha), toByte(color.g * alpha), toByte(color.b * alpha),
                        toByte(alpha)};
    Point points[4];
    for (int i = 0; i < 4; ++i) {
        points[i] = transform.apply(corners[i]);
    }
    const PixelBox bounds = pixelsCovered(points, clip);
    QuadShortcuts shortcuts;
    const std::size_t firstPart = m_parts.size();
    if (m_shortcuts) {
        Point pixels[4];
        for (int i = 0; i < 4; ++i) {
            pixels[i] = Point(points[i].x * m_pixelsPerPointX, points[i].y * m_pixelsPerPointY);
        }
        shortcuts = shortcutsFor(picture, blend, pixels, uv, colour);
        // Transparent black adds nothing in either blend mode, whatever the tint: a quad need
        // not be drawn where its picture shows nothing.
        if (picture != nullptr &&
            whereItShows(pixels, uv, *picture, bounds, PixelBox{0, 0, m_targetWidth, m_targetHeight}, m_parts) ==
                Showing::Nowhere) {
            ++m_lastStats.unseenQuads;
            return;
        }
    }
    addToBatch(texture, blend, clip, shortcuts, bounds, firstPart, m_parts.size() - firstPart);
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = Vertex{points[i].x, points[i].y, uv[i].x, uv[i].y, colour.r, colour.g, colour.b, colour.a};
    }
    m_frame.add(vertices, QuadState{texture, upload, blend, clip}, bounds);
}

PixelBox GlRenderer::pixelsCovered(const Point (&points)[4], const ClipBox& clip) const {
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Point& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (std::isnan(minX) || std::isnan(maxX) || std::isnan(minY) || std::isnan(maxY)) {
        return boxOf(clip);  // NaN corners: assume the worst
    }
    // A pixel to spare each way for rounding.
    const float limit = 1.0e6f;  // far outside any target, and safe to convert
    auto pixel = [limit](float v, bool up) {
        const float clamped = std::clamp(v, -limit, limit);
        return static_cast<int>(up ? std::ceil(clamped) : std::floor(clamped)) + (up ? 1 : -1);
    };
    const PixelBox bounds{pixel(minX * m_pixelsPerPointX, false), pixel(minY * m_pixelsPerPointY, false),
                          pixel(maxX * m_pixelsPerPointX, true), pixel(maxY * m_pixelsPerPointY, true)};
    return bounds.intersection(boxOf(clip));
}

GlRenderer::QuadShortcuts GlRenderer::shortcutsFor(const Texture2D* picture, BlendMode blend, const Point (&pixels)[4],
                                                   const Point (&uv)[4], const Vertex& colour) const {
    QuadShortcuts shortcuts;
    shortcuts.untinted = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    // At full opacity an opaque picture (or a solid colour) replaces what is below it exactly
    // as premultiplied blending would.
    shortcuts.unblended = blend == BlendMode::Alpha && colour.a == 255 && (picture == nullptr || picture->isOpaque());
    if (picture != nullptr) {
        shortcuts.nearest = isTexelPerPixel(pixels, uv, picture->getPixelWidth(), picture->getPixelHeight());
    }
    return shortcuts;
}

void GlRenderer::addToBatch(GLuint texture, BlendMode blend, const ClipBox& clip, const QuadShortcuts& shortcuts,
                            const PixelBox& bounds, std::size_t firstPart, std::size_t partCount) {
    Command* last = m_commands.empty() ? nullptr : &m_commands.back();
    if (last == nullptr || last->texture != texture || last->blend != blend || !(last->clip == clip) ||
        last->quadCount >= kMaxQuadsPerDraw || last->partCount != 0 || partCount != 0) {
        m_commands.push_back(Command{texture, blend, shortcuts.unblended, shortcuts.nearest, shortcuts.untinted, clip,
                                     m_frame.vertices().size(), 0, bounds, firstPart, partCount});
        last = &m_commands.back();
    } else {
        // A shortcut only for some quads of a run would cost a draw call; the plain way suits all.
        last->unblended = last->unblended && shortcuts.unblended;
        last->nearest = last->nearest && shortcuts.nearest;
        last->untinted = last->untinted && shortcuts.untinted;
        last->bounds = last->bounds.unitedWith(bounds);
    }
    ++last->quadCount;
}

void GlRenderer::drawTexturedQuad(Texture2D* texture, const Quad& quad, const AffineTransform& transform,
                                  const Color4F& color, BlendMode blend) {
    if (color.a <= 0.0f) {
        return;  // premultiplied, a transparent quad adds nothing in either blend mode
    }
    GLuint name = m_whiteTexture;
    if (texture != nullptr) {
        name = m_textures.nameFor(texture);
        if (name == 0) {
            return;
        }
    }
    appendQuad(name, m_textures.uploadOf(name), texture, blend, quad.corners, quad.uv, transform, color);
}

void GlRenderer::drawSolidRect(const Rect& rect, const AffineTransform& transform, const Color4F& color) {
    if (color.a <= 0.0f) {
        return;
    }
    const Point corners[4] = {Point(rect.getMinX(), rect.getMinY()), Point(rect.getMaxX(), rect.getMinY()),
                              Point(rect.getMinX(), rect.getMaxY()), Point(rect.getMaxX(), rect.getMaxY())};
    const Point uv[4] = {Point(0.5f, 0.5f), Point(0.5f, 0.5f), Point(0.5f, 0.5f), Point(0.5f, 0.5f)};
    appendQuad(m_whiteTexture, 0, nullptr, BlendMode::Alpha, corners, uv, transform, color);
}

void GlRenderer::pushClip(const Rect& rect, const AffineTransform& transform) {
    const Rect box = transform.apply(rect);
    const float sx = m_winSizePoints.width > 0.0f ? m_targetWidth / m_winSizePoints.width : 1.0f;
    const float sy = m_winSizePoints.height > 0.0f ? m_targetHeight / m_winSizePoints.height : 1.0f;
    // Pixel centres decide: a pixel is inside when its centre is.
    auto x0 = static_cast<GLint>(std::lround(box.getMinX() * sx));
    auto y0 = static_cast<GLint>(std::lround(box.getMinY() * sy));
    auto x1 = static_cast<GLint>(std::lround(box.getMaxX() * sx));
    auto y1 = static_cast<GLint>(std::lround(box.getMaxY() * sy));
    const ClipBox outer = currentClip();
    const GLint ox0 = outer.enabled ? outer.x : 0;
    const GLint oy0 = outer.enabled ? outer.y : 0;
    const GLint ox1 = outer.enabled ? outer.x + outer.width : m_targetWidth;
    const GLint oy1 = outer.enabled ? outer.y + outer.height : m_targetHeight;
    x0 = std::max(x0, ox0);
    y0 = std::max(y0, oy0);
    x1 = std::min(x1, ox1);
    y1 = std::min(y1, oy1);
    ClipBox clip;
    clip.enabled = true;
    clip.x = x0;
    clip.y = y0;
    clip.width = std::max(0, x1 - x0);
    clip.height = std::max(0, y1 - y0);
    m_clipStack.push_back(clip);
}

void GlRenderer::popClip() {
    if (m_clipStack.empty()) {
        log("GlRenderer: popClip without a matching pushClip");
        return;
    }
    m_clipStack.pop_back();
}

// ---- submitting

void GlRenderer::applyBlend(BlendMode blend, bool unblended) {
    if (unblended) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Pixels are premultiplied: source colour is taken whole.
    if (blend == BlendMode::Additive) {
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void GlRenderer::useProgram(const GlProgram& program, const float (&projection)[4]) {
    glUseProgram(program.program());
    glUniform4f(program.projectionUniform(), projection[0], projection[1], projection[2], projection[3]);
    glUniform1i(program.textureUniform(), 0);
}

void GlRenderer::applyClip(const ClipBox& clip) {
    if (clip.enabled) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip.x, clip.y, clip.width, clip.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

PixelBox GlRenderer::boxOf(const ClipBox& clip) const {
    if (!clip.enabled) {
        return PixelBox{0, 0, m_targetWidth, m_targetHeight};
    }
    return PixelBox{clip.x, clip.y, clip.x + clip.width, clip.y + clip.height};
}

void GlRenderer::uploadVertices() {
    const std::vector<Vertex>& vertices = m_frame.vertices();
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // Orphan last frame's storage so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                    vertices.data());
}

void GlRenderer::bindVertexBuffers() {
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glEnableVertexAttribArray(GlProgram::kPositionLocation);
    glEnableVertexAttribArray(GlProgram::kTexCoordLocation);
    glEnableVertexAttribArray(GlProgram::kColorLocation);
}

void GlRenderer::pointAttributesAt(std::size_t firstVertex) {
    const std::size_t offset = firstVertex * sizeof(Vertex);
    glVertexAttribPointer(GlProgram::kPositionLocation, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset + offsetof(Vertex, x)));
    glVertexAttribPointer(GlProgram::kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset + offsetof(Vertex, u)));
    glVertexAttribPointer(GlProgram::kColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset + offsetof(Vertex, r)));
}

void GlRenderer::drawCommands(const PixelBox* box, std::size_t fromQuad, std::size_t toQuad) {
    const float projection[4] = {2.0f / m_winSizePoints.width, 2.0f / m_winSizePoints.height, -1.0f, -1.0f};
    glActiveTexture(GL_TEXTURE0);
    bindVertexBuffers();

    // GL state is set only when a command needs another than the one before.
    const GlProgram* program = nullptr;
    bool blendKnown = false;
    BlendMode blend = BlendMode::Alpha;
    bool unblended = false;
    bool clipKnown = false;
    ClipBox clip;
    GLuint texture = 0;
    bool textureKnown = false;
    for (const Command& command : m_commands) {
        const std::size_t first = std::max(command.firstVertex / 4, fromQuad);
        const std::size_t end = std::min(command.firstVertex / 4 + command.quadCount, toQuad);
        if (first >= end || (box != nullptr && !command.bounds.intersects(*box))) {
            continue;
        }
        const GlProgram* needed = command.untinted ? &m_texelsProgram : &m_program;
        if (needed != program) {
            program = needed;
            useProgram(*program, projection);
        }
        if (!blendKnown || command.blend != blend || command.unblended != unblended) {
            blendKnown = true;
            blend = command.blend;
            unblended = command.unblended;
            applyBlend(blend, unblended);
        }
        if (!textureKnown || command.texture != texture) {
            textureKnown = true;
            texture = command.texture;
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        m_textures.useNearestFilter(texture, command.nearest);
        drawCommand(command, first, end - first, box, clip, clipKnown);
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::drawCommand(const Command& command, std::size_t firstQuad, std::size_t quads, const PixelBox* box,
                             ClipBox& clip, bool& clipKnown) {
    // Indices count from the first vertex drawn, so the attributes start there.
    pointAttributesAt(firstQuad * 4);
    const std::size_t draws = command.partCount == 0 ? 1 : command.partCount;
    for (std::size_t d = 0; d < draws; ++d) {
        ClipBox wanted = command.clip;
        if (box != nullptr || command.partCount != 0) {
            PixelBox scissor = boxOf(command.clip);
            if (box != nullptr) {
                scissor = scissor.intersection(*box);
            }
            if (command.partCount != 0) {
                scissor = scissor.intersection(m_parts[command.firstPart + d]);
            }
            if (scissor.isEmpty()) {
                continue;
            }
            wanted = ClipBox{true, scissor.x0, scissor.y0, scissor.x1 - scissor.x0, scissor.y1 - scissor.y0};
        }
        if (!clipKnown || !(wanted == clip)) {
            clipKnown = true;
            clip = wanted;
            applyClip(clip);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
        ++m_lastStats.issuedDrawCalls;
    }
}

void GlRenderer::drawToWindow(GLuint frameTexture, int windowWidthPixels, int windowHeightPixels,
                              const FrameFit& fit) {
    if (!hasGpuObjects() || fit.isEmpty()) {
        return;
    }
    // Clip-space corners; the frame texture's first row is its bottom, as GL drew it.
    const Vertex corners[4] = {{-1, -1, 0, 0, 255, 255, 255, 255},
                               {1, -1, 1, 0, 255, 255, 255, 255},
                               {-1, 1, 0, 1, 255, 255, 255, 255},
                               {1, 1, 1, 1, 255, 255, 255, 255}};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    if (fit.width() < windowWidthPixels || fit.height() < windowHeightPixels) {
        glViewport(0, 0, windowWidthPixels, windowHeightPixels);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // GL counts rows from the bottom.
    glViewport(fit.left(), windowHeightPixels - fit.top() - fit.height(), fit.width(), fit.height());
    glDisable(GL_BLEND);
    // The corners are opaque white: the frame's texels as they are.
    useProgram(m_shortcuts ? m_texelsProgram : m_program, {1.0f, 1.0f, 0.0f, 0.0f});
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frameTexture);
    // A window of the frame's own size (the phone's surface always is) takes it pixel for pixel.
    const bool oneToOne = m_shortcuts && fit.width() == m_targetWidth && fit.height() == m_targetHeight;
    const GLint filter = oneToOne ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    bindVertexBuffers();
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STREAM_DRAW);
    pointAttributesAt(0);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
}

void GlRenderer::renderFrame(Scene* scene, Node* notificationNode) {
    if (!hasGpuObjects()) {
        if (m_errorsLogged < 5) {
            ++m_errorsLogged;
            log("GlRenderer: no GL objects; frame skipped");
        }
        return;
    }
    beginFrame();
    if (scene != nullptr) {
        scene->visit(*this, AffineTransform::identity(), 1.0f);
    }
    if (notificationNode != nullptr) {
        notificationNode->visit(*this, AffineTransform::identity(), 1.0f);
    }
    endRecording();

    const bool partial = planFrame();
    submit(m_plan, partial);

    std::swap(m_previous, m_frame);
    m_previousValid = true;
    m_previousWinSize = m_winSizePoints;
    // Hand the frame to the driver now: offscreen nothing else ends it, and a software
    // rasteriser keeps every unsubmitted frame's work in memory.
    if (m_fenceEachFrame) {
        m_fence.endFrame();
    } else {
        glFlush();
    }
    logGlErrors();
    ++m_framesDrawn;
}

bool GlRenderer::planFrame() {
    // The target holds the last frame only while nothing else drew into it: same target, same
    // mapping from points to pixels. So does the still picture.
    const bool sameMapping = m_previousValid && m_framesDrawn > 0 && m_previousWinSize.width == m_winSizePoints.width &&
                             m_previousWinSize.height == m_winSizePoints.height;
    const bool partial = m_partialRedraw && m_shortcuts && sameMapping;
    if (!sameMapping) {
        m_still.forget();
    }
    m_damage.reset(m_targetWidth, m_targetHeight);
    if (partial) {
        m_comparison.markChanges(m_previous, m_frame, m_damage);
    } else {
        m_damage.addAll();
    }
    m_plan = planRedraw(m_damage, m_targetWidth, m_targetHeight);
    m_stillQuadsToDraw =
        partial ? m_still.plan(m_frame, m_previous, redrawsMuch(m_plan), m_targetFramebuffer != 0, m_targetWidth,
                               m_targetHeight)
                : 0;
    return partial;
}

bool GlRenderer::redrawsMuch(const RedrawPlan& plan) const {
    std::int64_t pixels = 0;
    for (const PixelBox& box : plan.boxes) {
        pixels += box.area();
    }
    return plan.whole || pixels * 2 >= static_cast<std::int64_t>(m_targetWidth) * m_targetHeight;
}

void GlRenderer::endRecording() {
    m_recording = false;
    if (!m_clipStack.empty()) {
        log("GlRenderer: %zu clip(s) still pushed at the end of the frame", m_clipStack.size());
        m_clipStack.clear();
    }
    m_lastStats.drawCalls = m_commands.size();
    for (const Command& command : m_commands) {
        m_lastStats.quads += command.quadCount;
        m_lastStats.unblendedQuads += command.unblended ? command.quadCount : 0;
        m_lastStats.unfilteredQuads += command.nearest ? command.quadCount : 0;
        m_lastStats.untintedQuads += command.untinted ? command.quadCount : 0;
        m_lastStats.partedQuads += command.partCount != 0 ? command.quadCount : 0;
    }
}

void GlRenderer::bindTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_targetFramebuffer);
    glViewport(0, 0, m_targetWidth, m_targetHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void GlRenderer::submit(const RedrawPlan& plan, bool partial) {
    bindTarget();
    if (plan.drawsNothing()) {
        return;
    }
    if (!m_commands.empty()) {
        uploadVertices();
    }
    const std::size_t all = m_frame.quadCount();
    // Drawn whole anyway, a frame gives a new picture its bottom layers once they are in the
    // target, rather than drawing them twice (the copy needs a target of our own).
    const bool pictureFromTarget =
        plan.whole && m_stillQuadsToDraw > 0 && m_targetFramebuffer != 0 && !m_still.takesLastFrame();
    if (m_stillQuadsToDraw > 0 && !pictureFromTarget) {
        drawStillLayers(m_stillQuadsToDraw);
    }
    // Below these the still picture holds what they give; a frame drawn whole on purpose
    // draws them all. A frame that gives the picture its layers counts too: a rasteriser that
    // caches the target in finer steps than its bytes (softpipe) rounds what is drawn after a
    // copy out of it mid-frame.
    const std::size_t still = pictureFromTarget ? m_stillQuadsToDraw : partial ? m_still.quads() : 0;
    m_lastStats.stillQuads = still;
    if (plan.whole) {
        if (pictureFromTarget) {
            drawBottom(nullptr, 0);
            drawCommands(nullptr, 0, still);
            copyTargetIntoStillLayers(still);
        } else {
            drawBottom(nullptr, still);
        }
        drawCommands(nullptr, still, all);
        m_lastStats.redrawBoxes = 1;
        m_lastStats.redrawnPixels = static_cast<std::int64_t>(m_targetWidth) * m_targetHeight;
        return;
    }
    for (const PixelBox& box : plan.boxes) {
        drawBottom(&box, still);
        drawCommands(&box, still, all);
        ++m_lastStats.redrawBoxes;
        m_lastStats.redrawnPixels += box.area();
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::drawBottom(const PixelBox* box, std::size_t still) {
    if (still == 0) {
        if (box != nullptr) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(box->x0, box->y0, box->x1 - box->x0, box->y1 - box->y0);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    copyPicture(m_still.target().colorTexture(), box);
    // Where a layer in the picture has changed since, those layers are drawn again from black.
    for (const PixelBox& stale : m_still.stale()) {
        const PixelBox part = box != nullptr ? stale.intersection(*box) : stale;
        if (part.isEmpty()) {
            continue;
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
        glClear(GL_COLOR_BUFFER_BIT);
        drawCommands(&part, 0, still);
    }
}

void GlRenderer::drawStillLayers(std::size_t quads) {
    if (!m_still.ensureTarget(m_targetWidth, m_targetHeight)) {
        return;
    }
    if (m_still.takesLastFrame()) {
        // The last frame was these layers alone (a scene at rest, before a hand-over or a burst
        // of stars over it): its pixels are the picture, copied instead of drawn again.
        copyTargetIntoStillLayers(quads);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_still.target().framebuffer());
    glDisable(GL_SCISSOR_TEST);
    // Cleared as the frame's own target is, so the bytes come out the same.
    glClear(GL_COLOR_BUFFER_BIT);
    drawCommands(nullptr, 0, quads);
    stillLayersBuilt(quads);
    bindTarget();
}

void GlRenderer::copyTargetIntoStillLayers(std::size_t quads) {
    if (!m_still.ensureTarget(m_targetWidth, m_targetHeight)) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_targetFramebuffer);
    glBindTexture(GL_TEXTURE_2D, m_still.target().colorTexture());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, m_targetWidth, m_targetHeight);
    ++m_lastStats.issuedDrawCalls;
    stillLayersBuilt(quads);
}

void GlRenderer::stillLayersBuilt(std::size_t quads) {
    m_still.built(m_frame, quads);
    glBindTexture(GL_TEXTURE_2D, m_still.target().colorTexture());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GlRenderer::copyPicture(GLuint texture, const PixelBox* box) {
    if (box != nullptr) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box->x0, box->y0, box->x1 - box->x0, box->y1 - box->y0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glDisable(GL_BLEND);
    // Clip-space corners, opaque white: the picture's texels as they are, one to a pixel.
    useProgram(m_texelsProgram, {1.0f, 1.0f, 0.0f, 0.0f});
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, m_copyBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    pointAttributesAt(0);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    ++m_lastStats.issuedDrawCalls;
}

std::int64_t GlRenderer::copyBoxesToWindow(GLuint frameTexture, const std::vector<PixelBox>& boxes) {
    if (!hasGpuObjects() || boxes.empty()) {
        return 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_targetWidth, m_targetHeight);
    glBindTexture(GL_TEXTURE_2D, frameTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    std::int64_t pixels = 0;
    for (const PixelBox& box : boxes) {
        copyPicture(frameTexture, &box);
        pixels += box.area();
    }
    glDisable(GL_SCISSOR_TEST);
    return pixels;
}

void GlRenderer::logGlErrors() {
    const GLenum error = glGetError();
    // A broken driver state repeats every frame; the first few lines say all there is.
    if (error != GL_NO_ERROR && m_errorsLogged < 5) {
        ++m_errorsLogged;
        log("GlRenderer: GL error 0x%x in frame %llu", error, static_cast<unsigned long long>(m_framesDrawn));
    }
}

}  // namespace loom::render
