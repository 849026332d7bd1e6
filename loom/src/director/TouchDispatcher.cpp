/*
 * Delivers touches to registered delegates in two passes. Targeted handlers come first, one touch
 * at a time, and claim a touch by accepting its Began; standard handlers then receive, as one
 * batch, the touches that no swallowing handler claimed. Handlers are heap entries owned by
 * m_handlers and sorted by priority, lower numbers first. Removal only marks an entry while a
 * dispatch is running, and the outermost dispatch frees the marked ones when it ends.
 */
#include "loom/director/TouchDispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "loom/director/Director.h"
#include "loom/director/Touch.h"
#include "loom/nodes/Node.h"

namespace loom {

Touch* Touch::create(int id, const Point& location) { return createAutoreleased<Touch>(id, location); }

// All three points start equal, so a new touch shows no movement yet.
bool Touch::init(int id, const Point& location) {
    m_id = id;
    m_location = m_previousLocation = m_startLocation = location;
    return true;
}

TouchDispatcher::~TouchDispatcher() {
    for (Handler* handler : m_handlers) {
        delete handler;
    }
}

// Takes the handler by value and stamps it with a rising order number, which places equal
// priorities in the order they were added. A null delegate or one already registered is ignored.
void TouchDispatcher::insert(Handler handler) {
    if (handler.delegate == nullptr || hasDelegate(handler.delegate)) {
        return;
    }
    handler.order = m_nextOrder++;
    auto* entry = new Handler(std::move(handler));
    auto pos = std::upper_bound(m_handlers.begin(), m_handlers.end(), entry, [](const Handler* a, const Handler* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
    m_handlers.insert(pos, entry);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    Handler handler;
    handler.delegate = delegate;
    handler.priority = priority;
    handler.targeted = true;
    handler.swallows = swallowsTouches;
    insert(std::move(handler));
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    Handler handler;
    handler.delegate = delegate;
    handler.priority = priority;
    insert(std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    for (Handler* handler : m_handlers) {
        if (handler->delegate == delegate) {
            handler->removed = true;
        }
    }
    // A running dispatch holds copies of the handler pointers, so freeing an entry here would
    // leave it with dangling ones. The mark alone is enough to stop further calls.
    if (m_dispatching == 0) {
        purge();
    }
}

void TouchDispatcher::removeAllDelegates() {
    for (Handler* handler : m_handlers) {
        handler->removed = true;
    }
    if (m_dispatching == 0) {
        purge();
    }
}

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
    for (Handler* handler : m_handlers) {
        if (handler->delegate == delegate && !handler->removed) {
            handler->priority = priority;
        }
    }
    // Sorting is possible in the middle of a dispatch because the loops there walk their own
    // copies; the new priority takes effect with the next dispatch.
    std::stable_sort(m_handlers.begin(), m_handlers.end(), [](const Handler* a, const Handler* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
}

// Entries marked removed do not count, so a delegate can be removed and added again within one
// dispatch. It then gets a fresh entry with no claimed touches.
bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    return std::any_of(m_handlers.begin(), m_handlers.end(),
                       [&](const Handler* h) { return h->delegate == delegate && !h->removed; });
}

void TouchDispatcher::purge() {
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(),
                                    [](Handler* handler) {
                                        if (handler->removed) {
                                            delete handler;
                                            return true;
                                        }
                                        return false;
                                    }),
                     m_handlers.end());
}

namespace {

// Runs one callback with the handler's owner kept alive for its duration.
template <class F>
void withOwner(TouchDelegate* delegate, F&& call) {
    // The owner is read once, so the same object is retained and released even if the callback
    // changes what the delegate would answer. A delegate without an owner is called without this
    // protection.
    Ref* owner = delegate->touchDelegateOwner();
    if (owner) {
        owner->retain();
    }
    call();
    if (owner) {
        owner->release();
    }
}

// Numbers every node under `node` in the order the nodes draw; only `wanted` ones are kept.
void numberInDrawOrder(const Node* node, const std::unordered_set<const Node*>& wanted,
                       std::unordered_map<const Node*, std::size_t>& ranks, std::size_t& next) {
    // Children with negative z-order draw before their parent and the others after it. For a node
    // with children at z -1 and 2, the ranks are 0 for the first child, 1 for the node and 2 for
    // the second child.
    const std::vector<Node*> children = node->getChildrenInDrawOrder();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], wanted, ranks, next);
    }
    if (wanted.count(node) != 0) {
        ranks[node] = next;
    }
    // Advances for unwanted nodes too; gaps in the ranks do no harm, since ranks are only
    // compared.
    ++next;
    for (; i < children.size(); ++i) {
        numberInDrawOrder(children[i], wanted, ranks, next);
    }
}

// Null for an owner that is absent, is not a Node or is not running; such a handler is sorted as
// one that draws nothing.
const Node* ownerNode(TouchDelegate* delegate) {
    const auto* node = dynamic_cast<const Node*>(delegate->touchDelegateOwner());
    return node != nullptr && node->isRunning() ? node : nullptr;
}

}  // namespace

// Sorts the live targeted handlers by priority and, within a priority, from the topmost node down.
// It gathers the owners' nodes and the roots of their trees, numbers those trees in draw order,
// then sorts by the numbers. Ranks are computed afresh for each dispatch, so changes in the node
// tree need no notice to this class.
std::vector<TouchDispatcher::Handler*> TouchDispatcher::targetedInHearingOrder() const {
    std::vector<Handler*> targeted;
    std::unordered_set<const Node*> owners;
    std::vector<const Node*> roots;
    const Node* notification = Director::getInstance()->getNotificationNode();
    bool notificationOwns = false;
    for (Handler* h : m_handlers) {
        if (!h->targeted || h->removed) {
            continue;
        }
        targeted.push_back(h);
        const Node* node = ownerNode(h->delegate);
        if (node == nullptr) {
            continue;
        }
        owners.insert(node);
        const Node* root = node;
        while (root->getParent() != nullptr) {
            root = root->getParent();
        }
        // Held back from the list so that it can be appended last, whatever the order of
        // registration.
        if (root == notification) {
            notificationOwns = true;
        } else if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
            roots.push_back(root);
        }
    }
    // With no running node among the owners there is nothing to rank, and the order of m_handlers
    // already stands.
    if (owners.empty()) {
        return targeted;
    }
    // The notification node draws over every scene.
    if (notificationOwns) {
        roots.push_back(notification);
    }
    std::unordered_map<const Node*, std::size_t> ranks;
    // One counter runs through all the trees, so a node in a later root outranks those in earlier
    // ones.
    std::size_t next = 0;
    for (const Node* root : roots) {
        numberInDrawOrder(root, owners, ranks, next);
    }
    struct Ranked {
        Handler* handler;
        std::ptrdiff_t rank;  // -1: draws nothing
    };
    std::vector<Ranked> ranked;
    ranked.reserve(targeted.size());
    for (Handler* h : targeted) {
        const Node* node = ownerNode(h->delegate);
        const auto it = node != nullptr ? ranks.find(node) : ranks.end();
        ranked.push_back({h, it != ranks.end() ? static_cast<std::ptrdiff_t>(it->second) : -1});
    }
    // Equal priorities: what draws on top hears first; handlers that draw nothing follow in
    // the order they came.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.handler->priority != b.handler->priority) {
            return a.handler->priority < b.handler->priority;
        }
        // A higher rank draws later and so lies on top. At equal priority, ranks 7, 3 and -1 are
        // heard in that order.
        return a.rank > b.rank;
    });
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        targeted[i] = ranked[i].handler;
    }
    return targeted;
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (!m_dispatchEvents || touches.empty()) {
        return;
    }
    // A counter and not a flag, because a callback may start another dispatch; the inner one must
    // not free handlers that the outer one is still walking.
    ++m_dispatching;
    // Handlers added from now on wait for the next touch.
    const std::vector<Handler*> handlers = m_handlers;
    const std::vector<Handler*> targeted = targetedInHearingOrder();
    std::vector<Touch*> unswallowed = touches;

    for (Touch* touch : touches) {
        for (Handler* h : targeted) {
            // Tested again for each touch, as an earlier callback may have removed this handler
            // after the list was copied.
            if (h->removed) {
                continue;
            }
            bool claimed = false;
            if (phase == TouchPhase::Began) {
                bool took = false;
                withOwner(h->delegate, [&] { took = h->delegate->touchBegan(touch); });
                // A handler removed during its own touchBegan gets no claim recorded, but its
                // answer still counts below, so it can swallow this touch.
                if (took && !h->removed) {
                    h->claimed.push_back(touch);
                }
                claimed = took;
            } else {
                // Later phases reach only the handlers that accepted this touch's Began.
                auto it = std::find(h->claimed.begin(), h->claimed.end(), touch);
                if (it == h->claimed.end()) {
                    continue;
                }
                claimed = true;
                // Erased before the call, while the iterator is still valid: a nested dispatch
                // inside the callback could change the claimed list. Ended and Cancelled both
                // finish the claim.
                if (phase != TouchPhase::Moved) {
                    h->claimed.erase(it);
                }
                withOwner(h->delegate, [&] {
                    if (phase == TouchPhase::Moved) {
                        h->delegate->touchMoved(touch);
                    } else if (phase == TouchPhase::Ended) {
                        h->delegate->touchEnded(touch);
                    } else {
                        h->delegate->touchCancelled(touch);
                    }
                });
            }
            // Swallowing ends the search for this touch, so handlers further down do not see it,
            // and hides it from the standard pass. A handler that claims without swallowing lets
            // both go on.
            if (claimed && h->swallows) {
                unswallowed.erase(std::remove(unswallowed.begin(), unswallowed.end(), touch), unswallowed.end());
                break;
            }
        }
    }

    // Standard handlers follow m_handlers order and come after every targeted one, even where
    // their priority number is lower.
    if (!unswallowed.empty()) {
        for (Handler* h : handlers) {
            if (h->targeted || h->removed) {
                continue;
            }
            withOwner(h->delegate, [&] {
                switch (phase) {
                    case TouchPhase::Began: h->delegate->touchesBegan(unswallowed); break;
                    case TouchPhase::Moved: h->delegate->touchesMoved(unswallowed); break;
                    case TouchPhase::Ended: h->delegate->touchesEnded(unswallowed); break;
                    case TouchPhase::Cancelled: h->delegate->touchesCancelled(unswallowed); break;
                }
            });
        }
    }

    if (--m_dispatching == 0) {
        purge();
    }
}

}  // namespace loom
