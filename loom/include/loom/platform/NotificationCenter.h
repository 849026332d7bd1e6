#pragma once
// Named notifications delivered to registered observers, in the order they registered.
//
// Observers are free to add or remove observers (themselves included) from inside a
// callback: a removed observer is not called again, even later in the same post, and one
// added during a post first hears the next post. Targets are not retained: a target must
// remove its observers before it goes. Game thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace loom {

class Ref;

// Posted by the host glue when the application returns from the background.
inline constexpr const char* kNotificationComeToForeground = "event_come_to_foreground";

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& getInstance();

    // With an object filter, only posts of that object reach the callback. Adding the same
    // target for the same name again is ignored.
    void addObserver(Ref* target, Callback callback, const std::string& name, Ref* objectFilter = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    // The posted object is retained for the duration of the post.
    void postNotification(const std::string& name, Ref* object = nullptr);

    std::size_t getObserverCount() const { return m_observers.size(); }
    // Forgets every observer; for tests.
    void removeEveryObserver();

private:
    struct Observer {
        Ref* target;
        Callback callback;
        std::string name;
        Ref* objectFilter;
        bool removed = false;
    };

    NotificationCenter() = default;
    void detach(const std::function<bool(const Observer&)>& matches);

    std::vector<std::shared_ptr<Observer>> m_observers;
};

}  // namespace loom
