/*
 * Checks how NotificationCenter delivers posts: by name and sender, in registration order, and
 * while observers change the list or drop the posted object. Each callback appends to a shared
 * list of calls or sets a local flag, and the test compares the result after posting. The center
 * is a singleton, so the fixture empties it after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loom/base/Ref.h"
#include "loom/platform/NotificationCenter.h"

namespace {

using loom::NotificationCenter;
using loom::Ref;

class Target : public Ref {};

class NotificationCenterTest : public ::testing::Test {
protected:
    // The callbacks capture locals of the test body by reference, so none may stay registered once
    // that body has returned.
    void TearDown() override { center().removeEveryObserver(); }
    static NotificationCenter& center() { return NotificationCenter::getInstance(); }

    Target a, b, c;
    std::vector<std::string> calls;
};

TEST_F(NotificationCenterTest, DeliversByNameInRegistrationOrderAndHonoursTheFilter) {
    Target sender, otherSender;
    center().addObserver(&a, [&](Ref* o) { calls.push_back(o == &sender ? "a:sender" : "a:other"); },
                         loom::kNotificationComeToForeground);
    // The last argument limits delivery to posts from this sender, so the second post below skips
    // b.
    center().addObserver(&b, [&](Ref*) { calls.push_back("b"); }, loom::kNotificationComeToForeground, &sender);
    center().addObserver(&c, [&](Ref*) { calls.push_back("c"); }, "something_else");
    // The same target and name are already registered, so this second callback is expected never
    // to run.
    center().addObserver(&a, [&](Ref*) { calls.push_back("a twice"); }, loom::kNotificationComeToForeground);

    // Posting the literal text to observers registered under the constant also pins the constant's
    // value.
    center().postNotification("event_come_to_foreground", &sender);
    center().postNotification("event_come_to_foreground", &otherSender);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:sender", "b", "a:other"}));

    calls.clear();
    center().removeObserver(&a, loom::kNotificationComeToForeground);
    center().removeAllObservers(&c);
    center().postNotification(loom::kNotificationComeToForeground, &sender);
    center().postNotification("something_else");
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(NotificationCenterTest, ObserversMayRemoveThemselvesAndOthersDuringAPost) {
    center().addObserver(&a, [&](Ref*) {
        calls.push_back("a");
        center().removeObserver(&a, "n");  // destroys nothing that is still running
    }, "n");
    // Makes the swap of c happen once; otherwise the second post would replace it again.
    bool replaced = false;
    center().addObserver(&b, [&](Ref*) {
        calls.push_back("b");
        if (!replaced) {
            replaced = true;
            center().removeAllObservers(&c);
            center().addObserver(&c, [&](Ref*) { calls.push_back("c new"); }, "n");
        }
    }, "n");
    center().addObserver(&c, [&](Ref*) { calls.push_back("c old"); }, "n");

    center().postNotification("n");
    // c's old callback was removed before its turn, and its replacement, added during the post,
    // has to wait for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    center().postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c new"}));
    EXPECT_EQ(center().getObserverCount(), 2u);
}

TEST_F(NotificationCenterTest, PostedObjectLivesThroughThePost) {
    class Payload : public Ref {
    public:
        explicit Payload(bool* destroyed) : m_destroyed(destroyed) {}
        ~Payload() override { *m_destroyed = true; }
        bool* m_destroyed;
    };
    bool destroyed = false;
    // The payload is not deleted here: a's callback gives up this reference, and the object must
    // then go when the post ends.
    auto* payload = new Payload(&destroyed);
    bool aliveInSecond = false;
    center().addObserver(&a, [&](Ref* o) { o->release(); }, "n");  // drops the sender's reference
    center().addObserver(&b, [&](Ref* o) { aliveInSecond = !destroyed && o == payload; }, "n");
    center().postNotification("n", payload);
    EXPECT_TRUE(aliveInSecond);
    EXPECT_TRUE(destroyed);
}

}  // namespace
