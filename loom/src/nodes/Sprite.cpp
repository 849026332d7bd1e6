/*
 * Draws a texture, or a rectangle of it, as one quad with its lower left corner at the node's
 * origin. Setting a texture selects the whole image and sizes the node to match; setTextureRect
 * then narrows both. draw turns that rectangle into texture coordinates and applies flips, colour,
 * opacity and blend mode.
 */
#include "loom/nodes/Sprite.h"

#include "loom/director/Director.h"
#include "loom/platform/Texture2D.h"
#include "loom/platform/TextureCache.h"

namespace loom {

namespace {
// Converts pixels to points: 200 pixels at a content scale factor of 2 are 100 points.
Size pointSizeOf(const Texture2D* texture) {
    const float scale = Director::getInstance()->getContentScaleFactor();
    return Size(static_cast<float>(texture->getPixelWidth()) / scale,
                static_cast<float>(texture->getPixelHeight()) / scale);
}
}  // namespace

Sprite::Sprite() { m_anchorPoint = Point(0.5f, 0.5f); }

Sprite* Sprite::create(const std::string& path) { return createAutoreleased<Sprite>(path); }

Sprite* Sprite::createWithTexture(Texture2D* texture) { return createAutoreleased<Sprite>(texture); }

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

bool Sprite::init() { return Node::init(); }

bool Sprite::init(const std::string& path) { return Node::init() && setTexture(path); }

bool Sprite::init(Texture2D* texture) {
    // A null texture fails this form of init, whereas the form without arguments makes a sprite
    // that draws nothing until it gets a texture.
    if (!Node::init() || texture == nullptr) {
        return false;
    }
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    m_texture = texture;
    m_texturePath = texture ? texture->getSourcePath() : std::string();
    if (texture) {
        const Size size = pointSizeOf(texture);
        // Any earlier sub-rectangle is lost here, so call setTextureRect after setTexture.
        m_textureRect = Rect(Point(), size);
        setContentSize(size);
    } else {
        m_textureRect = Rect();
        setContentSize(Size());
    }
}

bool Sprite::setTexture(const std::string& path) {
    Texture2D* texture = TextureCache::getInstance().addImage(path);
    // On failure the current texture, rectangle and size stay as they were.
    if (texture == nullptr) {
        return false;  // the cache has said why
    }
    setTexture(texture);
    // Replaces the source path stored by the call above with the path the caller asked for.
    m_texturePath = path;
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    m_textureRect = rect;
    // The node takes the rectangle's size, so the selected part is drawn unscaled.
    setContentSize(rect.size);
}

void Sprite::draw(DrawContext& context, const AffineTransform& transform, float opacity) {
    if (!m_texture || opacity <= 0.0f || m_contentSize.width <= 0.0f || m_contentSize.height <= 0.0f) {
        return;
    }
    const Size full = pointSizeOf(m_texture.get());
    float u0 = m_textureRect.getMinX() / full.width;
    float u1 = m_textureRect.getMaxX() / full.width;
    // Images are stored top row first, so v grows downward from the texture rect's top.
    float v0 = 1.0f - m_textureRect.getMaxY() / full.height;
    // v1 is the lower edge and goes to the bottom corners. For a height of 50 and a rectangle from
    // 10 to 40, v0 is 0.2 and v1 is 0.8.
    float v1 = 1.0f - m_textureRect.getMinY() / full.height;
    if (m_flipX) {
        std::swap(u0, u1);
    }
    if (m_flipY) {
        std::swap(v0, v1);
    }
    const float w = m_contentSize.width;
    const float h = m_contentSize.height;
    Quad quad;
    quad.corners[0] = Point(0, 0);
    quad.corners[1] = Point(w, 0);
    quad.corners[2] = Point(0, h);
    quad.corners[3] = Point(w, h);
    quad.uv[0] = Point(u0, v1);
    quad.uv[1] = Point(u1, v1);
    quad.uv[2] = Point(u0, v0);
    quad.uv[3] = Point(u1, v0);
    Color4F color = toColor4F(m_color, 255);
    color.a = opacity;
    context.drawTexturedQuad(m_texture.get(), quad, transform, color, m_blend);
}

}  // namespace loom
