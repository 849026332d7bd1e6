/*
 * Lets tests look at drawing without a GPU. A test visits a node with a RecordingContext, which
 * appends the arguments of each call to plain vectors, and then inspects the DrawnQuad entries.
 * solidTexture() supplies a texture for nodes that need one to draw.
 */
#pragma once
// A drawing context that records what the nodes under test draw, and a solid test texture.

#include <algorithm>
#include <string>
#include <vector>

#include "loom/platform/Image.h"
#include "loom/platform/TextureCache.h"
#include "loom/render/DrawContext.h"
#include "common/SolidPicture.h"

namespace loom::test {

// One captured quad. The corners are stored as the node passed them, and the helpers below do not
// apply `transform`, so their results are in the node's own space.
struct DrawnQuad {
    Texture2D* texture = nullptr;
    Quad quad;
    AffineTransform transform;
    Color4F color;
    BlendMode blend = BlendMode::Alpha;

    float minX() const { return std::min({quad.corners[0].x, quad.corners[1].x, quad.corners[2].x, quad.corners[3].x}); }
    float maxX() const { return std::max({quad.corners[0].x, quad.corners[1].x, quad.corners[2].x, quad.corners[3].x}); }
    float minY() const { return std::min({quad.corners[0].y, quad.corners[1].y, quad.corners[2].y, quad.corners[3].y}); }
    float maxY() const { return std::max({quad.corners[0].y, quad.corners[1].y, quad.corners[2].y, quad.corners[3].y}); }
    // Relies on corners 0 and 3 being opposite each other; the midpoint of that diagonal is the
    // centre under rotation too.
    Point centre() const { return (quad.corners[0] + quad.corners[3]) * 0.5f; }
};

// Every call in order; "quad", "rect", "push", "pop" in `events`.
struct RecordingContext : DrawContext {
    std::vector<DrawnQuad> quads;
    std::vector<std::string> events;
    std::vector<Rect> clips;
    std::vector<AffineTransform> clipTransforms;

    void drawTexturedQuad(Texture2D* texture, const Quad& quad, const AffineTransform& transform,
                          const Color4F& color, BlendMode blend) override {
        quads.push_back({texture, quad, transform, color, blend});
        events.push_back("quad");
    }
    void drawSolidRect(const Rect&, const AffineTransform&, const Color4F&) override { events.push_back("rect"); }
    void pushClip(const Rect& rect, const AffineTransform& transform) override {
        // Rectangle and transform go in together, so clips[i] belongs to clipTransforms[i]. Pops
        // remove neither; nesting has to be read from `events`.
        clips.push_back(rect);
        clipTransforms.push_back(transform);
        events.push_back("push");
    }
    void popClip() override { events.push_back("pop"); }
};

// A white picture of the given pixel size, cached under `key`.
inline Texture2D* solidTexture(const std::string& key, int width, int height) {
    const Image image = testcommon::solidPicture(width, height, Color4B(255, 255, 255, 255));
    // Null when no picture could be made. The cache is shared, so tests using the same key are
    // talking about the same entry.
    return image.getWidth() > 0 ? TextureCache::getInstance().addImage(key, image) : nullptr;
}

}  // namespace loom::test
