/*
 * Inverts affine transforms and maps rectangles through them.
 */
#include "loom/base/Geometry.h"

#include <algorithm>

namespace loom {

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    if (det == 0.0f) {
        return *this;  // degenerate (scale 0): nothing sensible to invert to
    }
    const float inv = 1.0f / det;
    // With scale 2 and tx 10, det is 4 and the result has scale 0.5 and tx -5, which takes 2x + 10
    // back to x.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// Rotation can move any corner to an edge, so all four are mapped; the result is their upright
// bounding box.
Rect AffineTransform::apply(const Rect& r) const {
    const Point p1 = apply(Point(r.getMinX(), r.getMinY()));
    const Point p2 = apply(Point(r.getMaxX(), r.getMinY()));
    const Point p3 = apply(Point(r.getMinX(), r.getMaxY()));
    const Point p4 = apply(Point(r.getMaxX(), r.getMaxY()));
    const float minX = std::min({p1.x, p2.x, p3.x, p4.x});
    const float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    const float minY = std::min({p1.y, p2.y, p3.y, p4.y});
    const float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace loom
