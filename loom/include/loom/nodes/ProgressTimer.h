#pragma once
// A bar that shows part of a sprite's picture, from 0 to 100 percent.
//
// The bar grows from the midpoint (in the sprite's unit square, (0,0) bottom-left) along the
// axes the change rate picks: rate (1,0) widens it horizontally, (0,1) vertically, (1,1)
// both; an axis with rate 0 always shows whole. So midpoint (0,0) with rate (0,1) fills from
// the bottom up, and midpoint (0,0) with rate (1,0) from left to right.

#include "loom/base/RefPtr.h"
#include "loom/nodes/Node.h"
#include "loom/nodes/Sprite.h"

namespace loom {

enum class ProgressTimerType { Bar };

class ProgressTimer : public Node {
public:
    // Null when there is no sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);

    // The picture; the timer's content size follows it.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }

    void setType(ProgressTimerType type) { m_type = type; }
    ProgressTimerType getType() const { return m_type; }
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return m_barChangeRate; }

    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }

    // The shown part of the sprite, in the timer's own space.
    Rect visibleRect() const;

    void draw(DrawContext& context, const AffineTransform& transform, float opacity) override;

    ProgressTimer() = default;

protected:
    RefPtr<Sprite> m_sprite;  // drawn by the timer, not a child
    ProgressTimerType m_type = ProgressTimerType::Bar;
    Point m_midpoint{0.5f, 0.5f};
    Point m_barChangeRate{1.0f, 1.0f};
    float m_percentage = 0.0f;

private:
    // The base's init stays out of reach: this class is set up only through its own.
    using Node::init;
};

}  // namespace loom
