#pragma once
// What nodes draw through. The renderer implements it over OpenGL ES; tests record into it.

#include "loom/base/Color.h"
#include "loom/base/Geometry.h"

namespace loom {

class Texture2D;

struct Quad {
    // Corners in the node's space: bottom-left, bottom-right, top-left, top-right.
    Point corners[4];
    // Texture coordinates (0..1, v downward as images are stored) for the same corners.
    Point uv[4];
};

enum class BlendMode { Alpha, Additive };

class DrawContext {
public:
    virtual ~DrawContext() = default;
    // A textured quad tinted with `color` (straight RGB, alpha = opacity 0..1).
    virtual void drawTexturedQuad(Texture2D* texture, const Quad& quad,
                                  const AffineTransform& transform, const Color4F& color,
                                  BlendMode blend = BlendMode::Alpha) = 0;
    // A solid rectangle in the node's space.
    virtual void drawSolidRect(const Rect& rect, const AffineTransform& transform,
                               const Color4F& color) = 0;
    // Clip everything drawn until the matching pop to a rectangle given in node space.
    virtual void pushClip(const Rect& rect, const AffineTransform& transform) = 0;
    virtual void popClip() = 0;
};

}  // namespace loom
