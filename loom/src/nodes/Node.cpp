/*
 * Keeps a tree of retained children and draws it by a recursive walk. addChild retains the child
 * and, under a running node, enters it at once; removal exits it, cleans it up if asked, and
 * releases it. m_running ties this together: onEnter sets it and resumes the actions and timers
 * that the director's managers hold for the node, while onExit pauses them and clears it. visit
 * combines the transform and opacity from the parent with the node's own, then draws children with
 * negative z, the node itself and the remaining children.
 */
#include "loom/nodes/Node.h"

#include <algorithm>
#include <cmath>

#include "loom/actions/Action.h"
#include "loom/base/Log.h"
#include "loom/actions/ActionManager.h"
#include "loom/director/Director.h"
#include "loom/director/Scheduler.h"

namespace loom {

namespace {
// Shared by all nodes and only ever raised, so no two insertions get the same number and equal z
// orders still have a definite sequence.
std::uint64_t g_arrivalCounter = 0;
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

Node::Node() = default;

Node::~Node() {
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    // A child may have other owners and outlive this node, so its parent pointer is cleared before
    // the release.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
}

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

void Node::setPosition(const Point& position) { m_position = position; }

void Node::setAnchorPoint(const Point& anchor) { m_anchorPoint = anchor; }

Point Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::ignoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }

void Node::setContentSize(const Size& size) { m_contentSize = size; }

// ---- hierarchy

void Node::addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0); }

// The test only guards the read of the tag; the full overload is what turns a null child away.
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (child == nullptr || child == this) {
        return;
    }
    // Moving a node takes a removal first; it is never taken over from its current parent.
    if (child->m_parent != nullptr) {
        log("Node::addChild: child already has a parent; ignored");
        return;
    }
    child->m_tag = tag;
    insertChild(child, zOrder);
    // Set before onEnter, so the child's callbacks can already reach their parent.
    child->m_parent = this;
    // A child joining a running tree has missed the parent's own callbacks, so both are delivered
    // here.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    // Balanced by the release in detachChild or in the destructor.
    child->retain();
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = ++g_arrivalCounter;
    m_children.push_back(child);
    // Sorting waits for the next visit, so adding many children costs one sort. Until then
    // m_children may be out of draw order.
    m_childrenNeedSort = true;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (child == nullptr || child->m_parent != this) {
        return;
    }
    child->m_zOrder = zOrder;
    // A fresh number puts the child last among equals: with A, B and C all at z 0, reorderChild(A,
    // 0) gives B, C, A.
    child->m_orderOfArrival = ++g_arrivalCounter;
    m_childrenNeedSort = true;
}

void Node::sortChildren() {
    if (!m_childrenNeedSort) {
        return;
    }
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder
                                          : a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenNeedSort = false;
}

// `index` must be the child's place in m_children. The exit callbacks run while the parent is
// still set, and the release comes last because it may destroy the child.
void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Keep the child alive through its exit callbacks even if they drop the last outside reference.
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and timers stay, paused by onExit, and resume when the node
    // enters a tree again.
    if (cleanup) {
        child->cleanup();
    }
    child->m_parent = nullptr;
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) {
        return;
    }
    detachChild(child, static_cast<std::size_t>(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Taking from the back means no erase has to shift the remaining children.
    while (!m_children.empty()) {
        detachChild(m_children.back(), m_children.size() - 1, cleanup);
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) {
        // If the parent held the last reference, this node is gone once the call returns; touch no
        // member after it.
        m_parent->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only and returns the first match, so a shared tag finds just one of
    // them.
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

bool Node::isDescendantOf(const Node* ancestor) const {
    // The walk starts at the node itself, so a node counts as its own descendant.
    for (const Node* node = this; node != nullptr; node = node->m_parent) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

std::vector<Node*> Node::getChildrenInDrawOrder() const {
    // Sorts a copy, which keeps the method const and gives the right order even while a sort is
    // pending. The rule must match sortChildren, or touches would go to a different item than the
    // one drawn on top.
    std::vector<Node*> children = m_children;
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder : a->m_orderOfArrival < b->m_orderOfArrival;
    });
    return children;
}

bool Node::showsContentAt(const Point&) const { return true; }

bool Node::isInsideAncestorClips(const Point& worldPoint) const {
    // Starts at the parent: the node's own clipping is not asked.
    for (const Node* node = m_parent; node != nullptr; node = node->m_parent) {
        if (!node->showsContentAt(worldPoint)) {
            return false;
        }
    }
    return true;
}

// ---- lifecycle

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their callbacks is entered by
    // addChild; it is not in the copy below.
    m_running = true;
    // Copy: a child's onEnter may add or remove siblings.
    const std::vector<Node*> children = m_children;
    // A sibling removed before its turn stays alive through this reference until the loop has
    // passed it.
    for (Node* child : children) {
        child->retain();
    }
    for (Node* child : children) {
        // Skips a child that was removed meanwhile, or removed and added back and therefore
        // already entered.
        if (child->m_parent == this && !child->m_running) {
            child->onEnter();
        }
        child->release();
    }
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<Node*> children = m_children;
    for (Node* child : children) {
        child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    const std::vector<Node*> children = m_children;
    for (Node* child : children) {
        child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children leave, so a node added by an exit callback is not entered.
    m_running = false;
    const std::vector<Node*> children = m_children;
    for (Node* child : children) {
        child->retain();
    }
    for (Node* child : children) {
        if (child->m_running) {
            child->onExit();
        }
        child->release();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    const std::vector<Node*> children = m_children;
    for (Node* child : children) {
        child->cleanup();
    }
}

// ---- actions and timers

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        return nullptr;
    }
    // An action given to a node outside a running tree starts paused; onEnter resumes it.
    Director::getInstance()->getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, const_cast<Node*>(this));
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(
        const_cast<Node*>(this));
}

void Node::pauseSchedulerAndActions() {
    Director::getInstance()->getActionManager()->pauseTarget(this);
    Director::getInstance()->getScheduler()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director::getInstance()->getActionManager()->resumeTarget(this);
    Director::getInstance()->getScheduler()->resumeTarget(this);
}

namespace {
// The leading control character keeps this key apart from ordinary names passed to schedule(),
// such as "update". The escape ends at 01 because 'u' is not a hex digit.
const std::string kUpdateKey = "\x01update";
}

void Node::scheduleUpdate() {
    // The callback holds a plain pointer to the node; the destructor unschedules everything for
    // it, so the timer does not outlive it.
    Director::getInstance()->getScheduler()->schedule(
        this, kUpdateKey, [this](float dt) { update(dt); }, 0.0f, -1, 0.0f, !m_running);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    int repeat, float delay) {
    Director::getInstance()->getScheduler()->schedule(this, key, std::move(callback), interval, repeat,
                                                      delay, !m_running);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    schedule(std::move(callback), key, 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(this, key); }

void Node::unscheduleAllSelectors() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(const_cast<Node*>(this), key);
}

// ---- transforms

AffineTransform Node::nodeToParentTransform() const {
    const float radians = -m_rotation * kPi / 180.0f;  // clockwise in a y-up space
    const float cosR = std::cos(radians);
    const float sinR = std::sin(radians);
    // The columns are the turned and scaled axes. At 90 degrees and scale 1, a and b are 0 and -1,
    // so the x axis points down.
    AffineTransform t{m_scaleX * cosR, m_scaleX * sinR, -m_scaleY * sinR, m_scaleY * cosR,
                      m_position.x, m_position.y};
    if (!m_ignoreAnchorPointForPosition) {
        const Point ap = getAnchorPointInPoints();
        // Shifts the origin so that the anchor lands on the position. Size 100 x 50, centre
        // anchor, scale 2 and position (200, 100) give an origin of (100, 50), and the anchor (50,
        // 25) maps back to (200, 100).
        t.tx -= t.a * ap.x + t.c * ap.y;
        t.ty -= t.b * ap.x + t.d * ap.y;
    }
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p != nullptr; p = p->m_parent) {
        // Each ancestor goes on the left, so the node's own transform is applied first and the
        // root's last.
        t = p->nodeToParentTransform().concat(t);
    }
    return t;
}

Point Node::convertToNodeSpace(const Point& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    // Measured from the anchor instead of the corner: with the anchor at (50, 25), node point (60,
    // 25) becomes (10, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::boundingBox() const {
    // The box is in the parent's space and covers the node's own content size; children reaching
    // outside it do not widen it.
    return nodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// ---- drawing

float Node::displayedOpacity(float parentOpacity) const { return (m_opacity / 255.0f) * parentOpacity; }

void Node::visit(DrawContext& context, const AffineTransform& parentTransform, float parentOpacity) {
    if (!m_visible) {
        return;
    }
    const AffineTransform transform = parentTransform.concat(nodeToParentTransform());
    const float opacity = displayedOpacity(parentOpacity);
    // Without cascading, children restart at full opacity, so fading an ancestor higher up does
    // not reach them either.
    const float passedDown = m_cascadeOpacity ? opacity : 1.0f;
    sortChildren();
    // Drawing leaves a node's own children alone, so the walk needs no copy of them.
    std::size_t i = 0;
    // Relies on the sort just done: with z -1, 0 and 2 the first child is drawn behind the node
    // and the other two over it.
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) {
        m_children[i]->visit(context, transform, passedDown);
    }
    draw(context, transform, opacity);
    for (; i < m_children.size(); ++i) {
        m_children[i]->visit(context, transform, passedDown);
    }
}

void Node::draw(DrawContext&, const AffineTransform&, float) {}

}  // namespace loom
