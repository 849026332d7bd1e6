#pragma once
// Delivers touches to handlers.
//
// Targeted handlers see one touch at a time, lowest priority value first. Among equal
// priorities the handler whose node draws on top hears first (a dialog's buttons before the
// menu under them), then handlers that are no node on stage, in order of registration. A
// handler claims a touch by answering true to its began call and then gets that touch's moves
// and end; a swallowing handler keeps a claimed touch from every handler after it. Set-based
// handlers then get the touches nobody swallowed, as a set, by priority and then registration.
// Handlers may be added or removed from inside a callback; a removed handler gets nothing more.

#include <vector>

#include "loom/base/Ref.h"

namespace loom {

class Touch;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // Targeted
    virtual bool touchBegan(Touch*) { return false; }
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
    // Set-based
    virtual void touchesBegan(const std::vector<Touch*>&) {}
    virtual void touchesMoved(const std::vector<Touch*>&) {}
    virtual void touchesEnded(const std::vector<Touch*>&) {}
    virtual void touchesCancelled(const std::vector<Touch*>&) {}
    // The object that owns this handler; kept alive while a callback runs.
    virtual Ref* touchDelegateOwner() = 0;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(TouchDelegate* delegate, int priority);
    bool hasDelegate(const TouchDelegate* delegate) const;

    // While off, touches are dropped (the director turns it off during transitions).
    void setDispatchEvents(bool on) { m_dispatchEvents = on; }
    bool isDispatchEvents() const { return m_dispatchEvents; }

    void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);

private:
    struct Handler {
        TouchDelegate* delegate = nullptr;
        int priority = 0;
        bool targeted = false;
        bool swallows = false;
        std::vector<Touch*> claimed;  // targeted only; not retained, compared by identity
        bool removed = false;
        unsigned long long order = 0;
    };
    void insert(Handler handler);
    void purge();
    std::vector<Handler*> targetedInHearingOrder() const;

    std::vector<Handler*> m_handlers;  // sorted: priority, then order
    unsigned long long m_nextOrder = 0;
    bool m_dispatchEvents = true;
    int m_dispatching = 0;
};

}  // namespace loom
