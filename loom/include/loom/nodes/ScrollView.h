#pragma once
// A window onto a larger content node that the finger drags about.
//
// The scroll view's own box is its view size (what shows); the container holds the content
// and its position is the content offset (the container's bottom-left corner in the view's
// space). Offsets in [minContainerOffset(), maxContainerOffset()] keep the content covering
// the view. Children are clipped to the view rectangle.
//
// Touch: a menu in the content claims nothing outside the view rectangle (see
// Node::isInsideAncestorClips). The view listens one touch at a time just ahead of menus
// (kScrollViewHandlerPriority) and does not swallow, so a menu inside the content still gets
// its taps. Once the finger has moved kScrollDragThreshold points the touch becomes a drag:
// menus inside the content drop the press (a drag never activates a thumbnail) and the
// content follows the finger. On release, with bounce on, the content eases back inside the
// bounds.

#include <functional>

#include "loom/base/RefPtr.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Menu.h"

namespace loom {

constexpr int kScrollViewHandlerPriority = kMenuHandlerPriority - 1;
constexpr float kScrollDragThreshold = 8.0f;
constexpr float kScrollAnimationDuration = 0.15f;

enum class ScrollViewDirection { Horizontal, Vertical, Both };

class ScrollView : public Layer {
public:
    // A new plain container is made when none is given.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    static ScrollView* create();
    bool init() override;
    bool init(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }

    // The content. Replacing it keeps the content size of the new node.
    void setContainer(Node* container);
    Node* getContainer() const { return m_container.get(); }

    // The content's size (the container's). The view's own node box stays the view size, so
    // a caller holding a Node* sees the view rectangle.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    void setDirection(ScrollViewDirection direction) { m_direction = direction; }
    ScrollViewDirection getDirection() const { return m_direction; }
    void setBounceable(bool bounce) { m_bounceable = bounce; }
    bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool clipping) { m_clipping = clipping; }
    bool isClippingToBounds() const { return m_clipping; }

    // Places the content exactly at `offset`, even outside the bounds; animated moves ease
    // out over kScrollAnimationDuration.
    void setContentOffset(const Point& offset, bool animated = false);
    void setContentOffsetInDuration(const Point& offset, float duration);
    Point getContentOffset() const;
    bool isAnimating() const { return m_animating; }
    Point minContainerOffset() const;
    Point maxContainerOffset() const { return Point(0, 0); }

    bool isDragging() const { return m_dragging; }
    // Told after every change of the content offset.
    void setScrollHandler(std::function<void(ScrollView*)> handler) { m_scrollHandler = std::move(handler); }

    // Whether any part of `node`'s box shows inside the view rectangle.
    bool isNodeVisible(const Node* node) const;
    // While clipping, only the view rectangle shows the content: a menu inside takes no touch
    // outside it, so what lies under a thumbnail scrolled out of sight gets the touch.
    bool showsContentAt(const Point& worldPoint) const override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

    void visit(DrawContext& context, const AffineTransform& parentTransform, float parentOpacity) override;

    ScrollView() = default;

protected:
    Point clampedOffset(const Point& offset) const;
    void moveContainer(const Point& offset);
    void stopAnimation();
    void stepAnimation(float dt);
    void cancelMenusInContent(Node* node);
    void endTouch();
    bool isShownOnStage() const;

    Size m_viewSize;
    RefPtr<Node> m_container;  // also a child
    ScrollViewDirection m_direction = ScrollViewDirection::Both;
    bool m_bounceable = true;
    bool m_clipping = true;
    std::function<void(ScrollView*)> m_scrollHandler;

    Touch* m_touch = nullptr;  // the tracked touch; compared by identity only
    bool m_dragging = false;
    Point m_touchPoint;  // last finger position in the view's space

    bool m_animating = false;
    Point m_animationFrom;
    Point m_animationTo;
    float m_animationElapsed = 0.0f;
    float m_animationDuration = 0.0f;
};

}  // namespace loom
