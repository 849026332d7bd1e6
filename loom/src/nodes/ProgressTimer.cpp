/*
 * Draws a sprite's image partly, as a textured rectangle whose size follows a percentage. The
 * setters only store clamped state; visibleRect turns midpoint, change rate and percentage into a
 * rectangle in points, and draw maps its corners to texture coordinates on each call. The sprite
 * serves as a source of texture, texture rectangle, colour, opacity, flips and blend mode, read
 * anew whenever draw runs. Its content size is the exception, being copied in setSprite.
 */
#include "loom/nodes/ProgressTimer.h"

#include <algorithm>
#include <utility>

#include "loom/director/Director.h"
#include "loom/platform/Texture2D.h"
#include "loom/render/DrawContext.h"

namespace loom {

namespace {

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createAutoreleased<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
    if (sprite == nullptr || !Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    m_sprite = sprite;
    // A sprite resized later is not noticed; call setSprite again to take over its new size. Null
    // leaves an empty size, which makes draw return early.
    setContentSize(sprite != nullptr ? sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Point& midpoint) {
    m_midpoint = Point(clamp01(midpoint.x), clamp01(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Point& rate) {
    m_barChangeRate = Point(clamp01(rate.x), clamp01(rate.y));
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN would poison every later sum; it counts as empty.
    m_percentage = percentage >= 0.0f ? std::min(percentage, 100.0f) : 0.0f;
}

Rect ProgressTimer::visibleRect() const {
    const float alpha = m_percentage / 100.0f;
    // Per axis: the shown length is the whole where the rate is 0, `alpha` where it is 1.
    const Point half((1.0f - m_barChangeRate.x + alpha * m_barChangeRate.x) * 0.5f,
                     (1.0f - m_barChangeRate.y + alpha * m_barChangeRate.y) * 0.5f);
    // Example: midpoint (0, 0.5), rate (1, 0), 25 percent. half is (0.125, 0.5), so x spans -0.125
    // to 0.125 and slides to 0 to 0.25, while y stays 0 to 1: a bar filling from the left.
    Point lo = m_midpoint - half;
    Point hi = m_midpoint + half;
    // Slide the span back inside the unit square, keeping its length.
    if (lo.x < 0.0f) { hi.x -= lo.x; lo.x = 0.0f; }
    if (hi.x > 1.0f) { lo.x -= hi.x - 1.0f; hi.x = 1.0f; }
    if (lo.y < 0.0f) { hi.y -= lo.y; lo.y = 0.0f; }
    if (hi.y > 1.0f) { lo.y -= hi.y - 1.0f; hi.y = 1.0f; }
    const float w = m_contentSize.width;
    const float h = m_contentSize.height;
    return Rect(lo.x * w, lo.y * h, (hi.x - lo.x) * w, (hi.y - lo.y) * h);
}

void ProgressTimer::draw(DrawContext& context, const AffineTransform& transform, float opacity) {
    Texture2D* texture = m_sprite ? m_sprite->getTexture() : nullptr;
    const float w = m_contentSize.width;
    const float h = m_contentSize.height;
    const float alpha = opacity * (m_sprite ? m_sprite->getOpacity() / 255.0f : 0.0f);
    if (texture == nullptr || alpha <= 0.0f || w <= 0.0f || h <= 0.0f) {
        return;
    }
    const Rect shown = visibleRect();
    if (shown.size.width <= 0.0f || shown.size.height <= 0.0f) {
        return;
    }
    // The sprite's texture rectangle in texture units (v downward as images are stored).
    const float scale = Director::getInstance()->getContentScaleFactor();
    const float texW = static_cast<float>(texture->getPixelWidth()) / scale;
    const float texH = static_cast<float>(texture->getPixelHeight()) / scale;
    const Rect tr = m_sprite->getTextureRect();
    float u0 = tr.getMinX() / texW;
    float u1 = tr.getMaxX() / texW;
    float vTop = 1.0f - tr.getMaxY() / texH;
    // vBottom belongs to the rectangle's lower edge, so uvAt returns it for y = 0. With texH 100
    // and a rectangle from 20 to 60, vBottom is 0.8 and vTop 0.4.
    float vBottom = 1.0f - tr.getMinY() / texH;
    // Swapping the ends mirrors the image only. The shown region comes from visibleRect, so a
    // flipped bar still grows from the same side.
    if (m_sprite->isFlipX()) {
        std::swap(u0, u1);
    }
    if (m_sprite->isFlipY()) {
        std::swap(vTop, vBottom);
    }
    const auto uvAt = [&](float x, float y) {
        const float fx = x / w;
        const float fy = y / h;
        return Point(u0 + (u1 - u0) * fx, vBottom + (vTop - vBottom) * fy);
    };
    const float x0 = shown.getMinX();
    const float x1 = shown.getMaxX();
    const float y0 = shown.getMinY();
    const float y1 = shown.getMaxY();
    Quad quad;
    quad.corners[0] = Point(x0, y0);
    quad.corners[1] = Point(x1, y0);
    quad.corners[2] = Point(x0, y1);
    quad.corners[3] = Point(x1, y1);
    for (int i = 0; i < 4; ++i) {
        quad.uv[i] = uvAt(quad.corners[i].x, quad.corners[i].y);
    }
    Color4F color = toColor4F(m_sprite->getColor(), 255);
    color.a = alpha;
    context.drawTexturedQuad(texture, quad, transform, color, m_sprite->getBlendMode());
}

}  // namespace loom
