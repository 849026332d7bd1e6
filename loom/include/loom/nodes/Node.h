#pragma once
// The scene-graph node: placement, hierarchy, lifecycle, actions and timers.
//
// Coordinates are points with y upward. A node's transform maps its own space (origin at
// the bottom-left of its content box) into its parent's: translate by position, rotate
// clockwise by `rotation` degrees, scale, then shift by the anchor point unless the node
// ignores it for positioning.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "loom/base/Color.h"
#include "loom/base/Geometry.h"
#include "loom/base/Ref.h"

namespace loom {

class Action;
class DrawContext;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();

    // Placement
    void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }

    void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return m_anchorPoint; }
    Point getAnchorPointInPoints() const;
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    void setScale(float scale) { m_scaleX = m_scaleY = scale; }
    void setScaleX(float scale) { m_scaleX = scale; }
    void setScaleY(float scale) { m_scaleY = scale; }
    // The common scale; meaningful when both axes agree.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Degrees, clockwise positive.
    void setRotation(float degrees) { m_rotation = degrees; }
    float getRotation() const { return m_rotation; }

    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    // Opacity and colour. Nodes draw with their own opacity times their parent's displayed
    // opacity only when the parent cascades it (off by default, as layers of a scene fade
    // independently).
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }

    // A name for logs and tools (the game names each scene after its layer class).
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    static constexpr int kInvalidTag = -1;

    // Hierarchy. Children are kept sorted by z-order, ties in order of arrival.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    void reorderChild(Node* child, int zOrder);
    int getZOrder() const { return m_zOrder; }
    std::uint64_t getOrderOfArrival() const { return m_orderOfArrival; }
    // True when this node is `ancestor` or lies below it.
    bool isDescendantOf(const Node* ancestor) const;
    // The children in the order they draw (z-order, ties by arrival), also before the next
    // frame has sorted them.
    std::vector<Node*> getChildrenInDrawOrder() const;

    // Clipping for touches. A node that clips what it holds (a scroll view) says whether a
    // window point falls where its content shows; a point outside every ancestor's clip
    // touches nothing of this node, as nothing of it shows there.
    virtual bool showsContentAt(const Point& worldPoint) const;
    bool isInsideAncestorClips(const Point& worldPoint) const;

    // Lifecycle. onEnter runs when the node joins a running scene (children after the
    // parent), onExit when it leaves (children first). Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops every action and timer of this node and its children.
    virtual void cleanup();

    // Actions (run by the director's action manager; paused while the node is off stage).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Timers. `update(dt)` runs every frame after scheduleUpdate; keyed timers run every
    // `interval` seconds (0 = every frame), `repeat` extra times after the first (-1 forever).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0.0f,
                  int repeat = -1, float delay = 0.0f);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllSelectors();
    bool isScheduled(const std::string& key) const;

    // Transforms
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // Relative to the anchor point rather than the bottom-left corner.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    // The content box in the parent's space.
    Rect boundingBox() const;

    // Drawing. `visit` walks the visible tree in z-order and lets each node draw itself
    // through the context; nodes below zero draw before their parent. A draw must not add or
    // remove children of the node being drawn.
    virtual void visit(DrawContext& context, const AffineTransform& parentTransform,
                       float parentOpacity);
    virtual void draw(DrawContext& context, const AffineTransform& transform, float opacity);
    // The opacity (0..1) this node draws with, given what its parent passes down.
    float displayedOpacity(float parentOpacity) const;

    // Public for the two-phase create; use create().
    Node();

protected:
    ~Node() override;

    void sortChildren();
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);

    Point m_position;
    Point m_anchorPoint;
    bool m_ignoreAnchorPointForPosition = false;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = false;
    int m_tag = kInvalidTag;
    std::string m_name;
    int m_zOrder = 0;
    std::uint64_t m_orderOfArrival = 0;
    Node* m_parent = nullptr;
    std::vector<Node*> m_children;  // retained
    bool m_childrenNeedSort = false;
    bool m_running = false;
};

}  // namespace loom
