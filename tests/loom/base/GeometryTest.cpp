/*
 * Pins down the conventions of the geometry types and the random generator with small cases whose
 * results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "loom/base/Geometry.h"
#include "loom/base/Random.h"

namespace {

TEST(GeometryTest, TransformConcatAppliesFirstThenOuter) {
    const loom::AffineTransform move = loom::AffineTransform::translation(10, 0);
    const loom::AffineTransform scale{2, 0, 0, 2, 0, 0};
    // The argument of concat acts first and the receiver second: (1, 1) moves to (11, 1), then
    // doubles to (22, 2). The other way round it doubles to (2, 2), then moves to (12, 2).
    EXPECT_EQ(scale.concat(move).apply(loom::Point(1, 1)), loom::Point(22, 2));
    EXPECT_EQ(move.concat(scale).apply(loom::Point(1, 1)), loom::Point(12, 2));
}

TEST(GeometryTest, InverseUndoesARotatedScaledTransform) {
    const float r = 0.7f;
    const loom::AffineTransform t{1.5f * std::cos(r), 1.5f * std::sin(r), -0.5f * std::sin(r),
                                  0.5f * std::cos(r), 30, -7};
    const loom::Point p(12.5f, -3.25f);
    EXPECT_TRUE(t.inverted().apply(t.apply(p)).fuzzyEquals(p, 1e-4f));
}

TEST(GeometryTest, RectContainsEdgesAndIntersects) {
    const loom::Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint({0, 0}));
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    EXPECT_TRUE(r.intersectsRect(loom::Rect(9, 9, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(loom::Rect(11, 0, 5, 5)));
}

TEST(GeometryTest, BoundingBoxOfARotatedRect) {
    const loom::AffineTransform quarterTurn{0, -1, 1, 0, 0, 0};  // 90 degrees clockwise
    // The turn sends (x, y) to (y, -x), so corner (4, 2) lands on (2, -4); the box spans x 0..2
    // and y -4..0.
    const loom::Rect box = quarterTurn.apply(loom::Rect(0, 0, 4, 2));
    EXPECT_FLOAT_EQ(box.size.width, 2);
    EXPECT_FLOAT_EQ(box.size.height, 4);
    EXPECT_FLOAT_EQ(box.origin.y, -4);
}

TEST(RandomTest, SameSeedSameSequenceAndUniformStaysInBounds) {
    loom::Random a(42), b(42), c(43);
    bool differs = false;
    int buckets[6] = {};
    for (int i = 0; i < 6000; ++i) {
        const auto x = a.next32();
        EXPECT_EQ(x, b.next32());
        differs |= x != c.next32();
        const auto u = c.uniform(6);
        // Asserted, not expected, because u is the index into buckets on the next line.
        ASSERT_LT(u, 6u);
        ++buckets[u];
    }
    EXPECT_TRUE(differs);
    for (int count : buckets) {
        EXPECT_GT(count, 800);  // 1000 expected; a broken reduction would skew far more
        EXPECT_LT(count, 1200);
    }
}

}  // namespace
