/*
 * Draws a string as one textured quad. When the text, font, size, box or alignment changes,
 * render() has the text rasterised into a coverage bitmap, places that block in the label's box,
 * clips it and uploads it as a white texture. draw() then uses the stored rectangles and tints the
 * texture with the node's colour. Bitmap sizes are in pixels and node sizes in points, with the
 * director's content scale factor between them.
 */
#include "loom/nodes/Label.h"

#include <algorithm>
#include <cmath>

#include "LabelFont.h"
#include "loom/base/Log.h"
#include "loom/director/Director.h"
#include "loom/platform/Image.h"
#include "loom/platform/TextureCache.h"
#include "loom/render/DrawContext.h"

namespace loom {

namespace {

// Beyond this a glyph is larger than any screen; it also bounds the bitmap memory.
constexpr int kMaxPixelSize = 1024;

// The rising number gives each rendering its own key, so labels with the same text do not share a
// cache entry.
std::string nextTextureKey() {
    static std::uint64_t serial = 0;
    return "label:" + std::to_string(++serial);
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createAutoreleased<Label>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::create() { return createAutoreleased<Label>(); }

bool Label::init() {
    return init("", "Arial", 12.0f, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    // Until this is set render() returns at once, so a setter called earlier only stores its
    // value.
    m_initialised = true;
    render();
    return true;
}

Label::~Label() { releaseTexture(); }

void Label::releaseTexture() {
    if (!m_texture) {
        return;
    }
    // The cache entry is this label's alone; the texture lives on for anyone still holding it.
    TextureCache& cache = TextureCache::getInstance();
    // Removes the entry only if it still holds this label's texture, since the cache may have
    // dropped or replaced it meanwhile.
    if (cache.textureForKey(m_textureKey) == m_texture.get()) {
        cache.removeTextureForKey(m_textureKey);
    }
    m_texture = nullptr;
}

void Label::setString(const std::string& text) {
    if (text != m_text) {
        m_text = text;
        render();
    }
}

void Label::setFontName(const std::string& fontName) {
    if (fontName != m_fontName) {
        m_fontName = fontName;
        render();
    }
}

void Label::setFontSize(float size) {
    if (size != m_fontSize) {
        m_fontSize = size;
        render();
    }
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions != m_dimensions) {
        m_dimensions = dimensions;
        render();
    }
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != m_hAlignment) {
        m_hAlignment = alignment;
        render();
    }
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment != m_vAlignment) {
        m_vAlignment = alignment;
        render();
    }
}

void Label::render() {
    if (!m_initialised) {
        return;
    }
    releaseTexture();
    const float scale = Director::getInstance()->getContentScaleFactor();
    // A 12 point font at scale 2 is rasterised at 24 pixels. A size that is not finite becomes 0,
    // which yields an empty bitmap.
    const float wantedPixels = m_fontSize * scale;
    const int pixelSize = std::isfinite(wantedPixels)
                              ? std::clamp(static_cast<int>(std::lround(wantedPixels)), 0, kMaxPixelSize)
                              : 0;
    // Zero means no wrapping; lines then break only at newlines.
    const int wrapWidth = m_dimensions.width > 0.0f ? static_cast<int>(std::floor(m_dimensions.width * scale)) : 0;
    const RasterisedText raster = rasteriseText(m_fontName, decodeUtf8(m_text), pixelSize, wrapWidth, m_hAlignment);
    ++m_renderCount;

    const Size block(static_cast<float>(raster.width) / scale, static_cast<float>(raster.height) / scale);
    // A height counts only together with a width. Without a width the box is exactly the text
    // block.
    const bool boxed = m_dimensions.width > 0.0f;
    const Size box(boxed ? m_dimensions.width : block.width,
                   boxed && m_dimensions.height > 0.0f ? m_dimensions.height : block.height);
    float x = 0.0f;
    if (boxed) {
        switch (m_hAlignment) {
            case TextHAlignment::Left: x = 0.0f; break;
            case TextHAlignment::Center: x = (box.width - block.width) / 2.0f; break;
            case TextHAlignment::Right: x = box.width - block.width; break;
        }
    }
    float y = 0.0f;
    // Node coordinates grow upwards, so text at the top has the largest y. The offset goes
    // negative when the block is taller than the box.
    switch (m_vAlignment) {
        case TextVAlignment::Top: y = box.height - block.height; break;
        case TextVAlignment::Center: y = (box.height - block.height) / 2.0f; break;
        case TextVAlignment::Bottom: y = 0.0f; break;
    }
    m_textRect = Rect(x, y, block.width, block.height);
    // Text beyond the box is cut off.
    const float x0 = std::max(0.0f, x);
    const float y0 = std::max(0.0f, y);
    const float x1 = std::min(box.width, x + block.width);
    const float y1 = std::min(box.height, y + block.height);
    // With a box 20 high, a block 30 high and top alignment, y is -10 and the shown part runs from
    // 0 to 20. The outer max keeps sizes from going negative.
    m_shownRect = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    if (block.width > 0.0f && block.height > 0.0f) {
        const float u0 = (x0 - x) / block.width;
        const float u1 = (x1 - x) / block.width;
        // Texture v runs downwards from the first bitmap row, so the upper edge of the shown part
        // gives the smaller v. In the example above v runs from 0 to 2/3, which cuts off the
        // bottom third of the text.
        const float vTop = 1.0f - (y1 - y) / block.height;
        const float vBottom = 1.0f - (y0 - y) / block.height;
        m_shownUv = Rect(u0, vTop, u1 - u0, vBottom - vTop);
    }
    // Set before the early returns below, so a label with empty text still has its box as content
    // size.
    setContentSize(box);

    if (raster.coverage.empty()) {
        return;
    }
    // White glyphs with the coverage as alpha; the node colour tints them when drawn.
    std::vector<std::uint8_t> rgba(raster.coverage.size() * 4, 255);
    for (std::size_t i = 0; i < raster.coverage.size(); ++i) {
        // Fourth byte of each RGBA pixel; the other three stay at 255.
        rgba[i * 4 + 3] = raster.coverage[i];
    }
    Image image;
    if (!image.initWithRawRGBA(raster.width, raster.height, rgba)) {
        return;
    }
    // Kept in the cache so that a lost drawing surface brings it back with the others.
    m_textureKey = nextTextureKey();
    m_texture = TextureCache::getInstance().addImage(m_textureKey, image);
}

void Label::draw(DrawContext& context, const AffineTransform& transform, float opacity) {
    // A missing texture also means that m_shownUv may be left from an earlier text, so it must not
    // be used.
    if (!m_texture || opacity <= 0.0f || m_shownRect.size.width <= 0.0f || m_shownRect.size.height <= 0.0f) {
        return;
    }
    Quad quad;
    // Corners go bottom left, bottom right, top left, top right. The uv list follows the same
    // order and pairs the bottom corners with the larger v.
    quad.corners[0] = Point(m_shownRect.getMinX(), m_shownRect.getMinY());
    quad.corners[1] = Point(m_shownRect.getMaxX(), m_shownRect.getMinY());
    quad.corners[2] = Point(m_shownRect.getMinX(), m_shownRect.getMaxY());
    quad.corners[3] = Point(m_shownRect.getMaxX(), m_shownRect.getMaxY());
    quad.uv[0] = Point(m_shownUv.getMinX(), m_shownUv.getMaxY());
    quad.uv[1] = Point(m_shownUv.getMaxX(), m_shownUv.getMaxY());
    quad.uv[2] = Point(m_shownUv.getMinX(), m_shownUv.getMinY());
    quad.uv[3] = Point(m_shownUv.getMaxX(), m_shownUv.getMinY());
    Color4F color = toColor4F(m_color, 255);
    // The opacity passed in replaces the 255 given to the conversion.
    color.a = opacity;
    context.drawTexturedQuad(m_texture.get(), quad, transform, color, BlendMode::Alpha);
}

}  // namespace loom
