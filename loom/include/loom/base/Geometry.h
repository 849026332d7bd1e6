/*
 * Supplies the value types for layout and hit tests, and the matrix that carries points between
 * coordinate spaces. A rectangle is an origin plus a size, and its edges are computed from them on
 * each call. Transforms are composed with concat and then applied to points, so a chain of them
 * collapses into one matrix. Nothing here allocates or shares state; only the compound assignments
 * of a point change their object.
 */
#pragma once
// Points, sizes, rectangles and 2D affine transforms, in points with y upward.

#include <cmath>

namespace loom {

struct Point {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(const Point& o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(const Point& o) { x -= o.x; y -= o.y; return *this; }
    // Exact float comparison; use fuzzyEquals for coordinates that have been through arithmetic.
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Point& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Point& o) const { return (*this - o).length(); }
    // Tests each axis on its own, limit included, so this is a square and not a circle: (3, 4)
    // matches the origin at variance 4 although its distance is 5.
    bool fuzzyEquals(const Point& o, float variance) const {
        return std::fabs(x - o.x) <= variance && std::fabs(y - o.y) <= variance;
    }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2.0f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2.0f; }

    // Edges count as inside, as a touch on a button's border should.
    constexpr bool containsPoint(const Point& p) const {
        // A rectangle of zero size still contains its origin, while a negative width or height
        // puts the maximum below the minimum and contains no point.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Touching edges do not intersect.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// x' = a x + c y + tx, y' = b x + d y + ty
struct AffineTransform {
    // The defaults are the identity matrix, which identity() relies on when it returns an empty
    // initializer.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    constexpr Point apply(const Point& p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // The transform that applies `first`, then this.
    constexpr AffineTransform concat(const AffineTransform& first) const {
        // Order matters. A scale by 2 concatenated with a first translation of (3, 0) gives tx = 2
        // * 3 + 0 = 6, since the offset is scaled too; with the two swapped, tx stays 3.
        return {a * first.a + c * first.b,
                b * first.a + d * first.b,
                a * first.c + c * first.d,
                b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx,
                b * first.tx + d * first.ty + ty};
    }
    // An inverse exists only while a * d - b * c is not zero; a scale of zero on either axis makes
    // it zero.
    AffineTransform inverted() const;
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
};

}  // namespace loom
