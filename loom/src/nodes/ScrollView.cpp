/*
 * Shows a movable container node through a window of fixed size and lets one touch drag it. The
 * content offset is simply the container's position, and drags, animation steps and direct sets
 * all pass through moveContainer, which also calls the scroll handler. A touch becomes a drag only
 * beyond a threshold, at which point menus in the content lose it; when a drag ends out of range,
 * an animation brings the content back. visit clips drawing to the view size when clipping is on.
 */
#include "loom/nodes/ScrollView.h"

#include <algorithm>

#include "loom/director/Touch.h"
#include "loom/render/DrawContext.h"

namespace loom {

namespace {

const char* const kAnimationKey = "loom.ScrollView.animation";

// Both tests exclude the opposite direction only, so a value that is neither Horizontal nor
// Vertical scrolls on both axes.
bool scrollsX(ScrollViewDirection d) { return d != ScrollViewDirection::Vertical; }
bool scrollsY(ScrollViewDirection d) { return d != ScrollViewDirection::Horizontal; }

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createAutoreleased<ScrollView>(viewSize, container);
}

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

bool ScrollView::init() { return init(Size(200, 200), nullptr); }

bool ScrollView::init(const Size& viewSize, Node* container) {
    if (!Layer::init()) {
        return false;
    }
    m_touchMode = TouchMode::OneByOne;
    m_touchPriority = kScrollViewHandlerPriority;
    // Touches are not swallowed, so a menu in the content can follow the same touch until
    // touchMoved turns it into a drag and cancels the menu.
    m_swallowsTouches = false;
    setTouchEnabled(true);
    setViewSize(viewSize);
    if (container == nullptr) {
        container = Node::create();
        container->setContentSize(viewSize);
    }
    setContainer(container);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    // Node's version is called directly because this class's own setContentSize resizes the
    // container instead of the view.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (container == nullptr || container == m_container.get()) {
        // Null is ignored, so a container once set is never cleared here, only replaced.
        return;
    }
    if (m_container) {
        removeChild(m_container.get(), true);
    }
    m_container = container;
    // With the anchor at zero and ignored, position (0, 0) puts the content's lower left corner on
    // the view's, and the position can be used directly as the offset.
    container->ignoreAnchorPointForPosition(true);
    container->setAnchorPoint(Point(0, 0));
    container->setPosition(0, 0);
    addChild(container);
}

void ScrollView::setContentSize(const Size& size) {
    // Layer's own init sets the window size before the container exists; the view keeps
    // its view size then.
    if (m_container) {
        m_container->setContentSize(size);
    }
}

const Size& ScrollView::getContentSize() const {
    return m_container ? m_container->getContentSize() : m_contentSize;
}

Point ScrollView::getContentOffset() const { return m_container ? m_container->getPosition() : Point(); }

Point ScrollView::minContainerOffset() const {
    if (!m_container) {
        return Point();
    }
    const Size content = m_container->getContentSize();
    // Example for height: a view of 200 and content of 500 at scale 1 give -300, where the
    // content's top meets the view's top. Content of 150 gives +50.
    return Point(m_viewSize.width - content.width * m_container->getScaleX(),
                 m_viewSize.height - content.height * m_container->getScaleY());
}

Point ScrollView::clampedOffset(const Point& offset) const {
    const Point lo = minContainerOffset();
    const Point hi = maxContainerOffset();
    Point out = offset;
    // Content smaller than the view rests at the minimum, its top edge on the view's top.
    if (scrollsX(m_direction)) {
        // The outer max is applied last, so lo wins when the content is smaller than the view and
        // lo exceeds hi. An axis that does not scroll keeps the offset it was given.
        out.x = std::max(lo.x, std::min(hi.x, offset.x));
    }
    if (scrollsY(m_direction)) {
        out.y = std::max(lo.y, std::min(hi.y, offset.y));
    }
    return out;
}

void ScrollView::moveContainer(const Point& offset) {
    if (!m_container) {
        return;
    }
    m_container->setPosition(offset);
    // Called after the move, so the handler reads the new offset.
    if (m_scrollHandler) {
        m_scrollHandler(this);
    }
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kScrollAnimationDuration);
        return;
    }
    // A running animation must end first, or its next step would overwrite this offset. The offset
    // is not clamped here; callers that want it in range use clampedOffset.
    stopAnimation();
    moveContainer(offset);
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float duration) {
    // This also keeps stepAnimation from dividing by zero. Passing false ends the mutual call with
    // setContentOffset.
    if (duration <= 0.0f) {
        setContentOffset(offset, false);
        return;
    }
    m_animating = true;
    // Starting from the current offset lets a new animation take over from one still under way
    // without a jump.
    m_animationFrom = getContentOffset();
    m_animationTo = offset;
    m_animationElapsed = 0.0f;
    m_animationDuration = duration;
    schedule([this](float dt) { stepAnimation(dt); }, kAnimationKey);
}

void ScrollView::stepAnimation(float dt) {
    m_animationElapsed += dt;
    const float t = std::min(1.0f, m_animationElapsed / m_animationDuration);
    if (t >= 1.0f) {
        // Copy the target and stop before moving: the scroll handler may start another animation,
        // which would change m_animationTo and must not be stopped by this one.
        const Point target = m_animationTo;
        stopAnimation();
        moveContainer(target);
        return;
    }
    const float u = 1.0f - t;
    // Cubic ease-out: halfway through the time, u is 0.5 and 1 - 0.125 = 0.875 of the distance is
    // covered.
    const float eased = 1.0f - u * u * u;
    moveContainer(m_animationFrom + (m_animationTo - m_animationFrom) * eased);
}

void ScrollView::stopAnimation() {
    if (m_animating) {
        m_animating = false;
        unschedule(kAnimationKey);
    }
}

bool ScrollView::isNodeVisible(const Node* node) const {
    if (node == nullptr) {
        return false;
    }
    const Size size = node->getContentSize();
    // Takes the node's box to world space and then into this view's space, where the window starts
    // at (0, 0). A rotated node is judged by its bounding box.
    const AffineTransform toView = worldToNodeTransform().concat(node->nodeToWorldTransform());
    const Rect box = toView.apply(Rect(0, 0, size.width, size.height));
    // Strict: a box that only touches an edge shows no pixel.
    return box.getMinX() < m_viewSize.width && box.getMaxX() > 0.0f && box.getMinY() < m_viewSize.height &&
           box.getMaxY() > 0.0f;
}

bool ScrollView::showsContentAt(const Point& worldPoint) const {
    if (!m_clipping) {
        return true;
    }
    const Point local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(local);
}

bool ScrollView::isShownOnStage() const {
    if (!m_running) {
        return false;
    }
    // isVisible is asked of each ancestor in turn, since one hidden parent is enough to hide the
    // view.
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool ScrollView::touchBegan(Touch* touch) {
    // One touch at a time: while a touch is held, a second is refused.
    if (m_touch != nullptr || !isShownOnStage()) {
        return false;
    }
    const Point local = convertToNodeSpace(touch->getLocation());
    // The point must lie in the window and also inside the clips of enclosing nodes, so a part cut
    // off by an outer view does not react.
    if (!Rect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(local) ||
        !isInsideAncestorClips(touch->getLocation())) {
        return false;
    }
    m_touch = touch;
    m_dragging = false;
    m_touchPoint = local;
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (touch != m_touch) {
        return;
    }
    const Point local = convertToNodeSpace(touch->getLocation());
    if (!m_dragging) {
        if (local.distance(m_touchPoint) < kScrollDragThreshold) {
            return;
        }
        // From here on the touch belongs to the scroll: a press on an item is dropped.
        m_dragging = true;
        stopAnimation();
        cancelMenusInContent(m_container.get());
        // Measuring restarts here, so the content does not jump by the distance spent reaching the
        // threshold. This move itself shifts nothing.
        m_touchPoint = local;
        return;
    }
    // Points are in view space, not container space, because the container moves under the finger
    // and would distort the difference.
    Point delta = local - m_touchPoint;
    m_touchPoint = local;
    if (!scrollsX(m_direction)) {
        delta.x = 0.0f;
    }
    if (!scrollsY(m_direction)) {
        delta.y = 0.0f;
    }
    Point offset = getContentOffset() + delta;
    // A bounceable view may be pulled out of range; endTouch then brings it back.
    if (!m_bounceable) {
        offset = clampedOffset(offset);
    }
    moveContainer(offset);
}

void ScrollView::touchEnded(Touch* touch) {
    if (touch == m_touch) {
        endTouch();
    }
}

void ScrollView::touchCancelled(Touch* touch) {
    if (touch == m_touch) {
        endTouch();
    }
}

void ScrollView::endTouch() {
    // Remembered before the state is cleared. A tap that never became a drag leaves the offset and
    // any running animation alone.
    const bool dragged = m_dragging;
    m_touch = nullptr;
    m_dragging = false;
    if (!dragged || !m_container) {
        return;
    }
    const Point offset = getContentOffset();
    const Point inside = clampedOffset(offset);
    if (inside != offset) {
        setContentOffset(inside, true);
    }
}

void ScrollView::cancelMenusInContent(Node* node) {
    if (node == nullptr) {
        return;
    }
    // A copy: cancelling may change what a menu holds, never the tree, but be safe.
    const std::vector<Node*> children = node->getChildren();
    for (Node* child : children) {
        if (auto* menu = dynamic_cast<Menu*>(child)) {
            // m_touch is still set here, so each menu is told which touch it loses. Menus at any
            // depth are reached through the recursion below.
            menu->touchCancelled(m_touch);
        }
        cancelMenusInContent(child);
    }
}

void ScrollView::onExit() {
    // Off stage no frame would finish the move; land it now.
    if (m_animating) {
        const Point target = m_animationTo;
        stopAnimation();
        moveContainer(target);
    }
    // A touch left here would make touchBegan refuse every new one after the view returns to the
    // stage.
    m_touch = nullptr;
    m_dragging = false;
    Layer::onExit();
}

void ScrollView::visit(DrawContext& context, const AffineTransform& parentTransform, float parentOpacity) {
    if (!m_visible) {
        return;
    }
    if (!m_clipping) {
        Layer::visit(context, parentTransform, parentOpacity);
        return;
    }
    // Needed for the clip only: the window is given in this node's own space. Layer::visit still
    // receives the parent's transform. The push and pop must stay paired around it.
    const AffineTransform transform = parentTransform.concat(nodeToParentTransform());
    context.pushClip(Rect(0, 0, m_viewSize.width, m_viewSize.height), transform);
    Layer::visit(context, parentTransform, parentOpacity);
    context.popClip();
}

}  // namespace loom
