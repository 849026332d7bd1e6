/*
 * Calls registered callbacks by notification name, synchronously and in the order they were added.
 * Posting works on a snapshot of shared observers and removal flags the shared object, so
 * callbacks may add or remove observers while a post is running.
 */
#include "loom/platform/NotificationCenter.h"

#include <algorithm>

#include "loom/base/Ref.h"

namespace loom {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name, Ref* objectFilter) {
    if (!callback || name.empty()) {
        return;
    }
    for (const auto& observer : m_observers) {
        // The callback and the filter are not compared: a second registration of the same target
        // and name is ignored, and the first stays in force.
        if (observer->target == target && observer->name == name) {
            return;
        }
    }
    m_observers.push_back(
        std::make_shared<Observer>(Observer{target, std::move(callback), name, objectFilter, false}));
}

void NotificationCenter::detach(const std::function<bool(const Observer&)>& matches) {
    // A post in progress holds its own list of observers; the flag stops it calling these.
    std::erase_if(m_observers, [&](const std::shared_ptr<Observer>& observer) {
        if (matches(*observer)) {
            observer->removed = true;
            return true;
        }
        return false;
    });
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    detach([&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    detach([&](const Observer& o) { return o.target == target; });
}

// Goes through detach, not a plain clear, so that a running post sees the flags too.
void NotificationCenter::removeEveryObserver() {
    detach([](const Observer&) { return true; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // The snapshot keeps each callback alive while it runs, even if it removes itself.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& observer : m_observers) {
        // A null filter accepts any object, otherwise the pointers must be equal. Observers added
        // by a callback miss this post.
        if (observer->name == name && (observer->objectFilter == nullptr || observer->objectFilter == object)) {
            snapshot.push_back(observer);
        }
    }
    if (snapshot.empty()) {
        return;
    }
    // Keeps the object alive for the remaining callbacks if one of them drops the last other
    // reference.
    if (object != nullptr) {
        object->retain();
    }
    for (const auto& observer : snapshot) {
        if (!observer->removed) {
            observer->callback(object);
        }
    }
    if (object != nullptr) {
        object->release();
    }
}

}  // namespace loom
