/*
 * Checks reference counts through a probe whose destructor bumps a global counter, so a test can
 * tell when an object dies: at the pool's drain, on a failed init or when the last RefPtr lets go.
 */
#include <gtest/gtest.h>

#include "loom/base/AutoreleasePool.h"
#include "loom/base/Ref.h"
#include "loom/base/RefPtr.h"

namespace {

int g_destroyed = 0;

class Probe : public loom::Ref {
public:
    bool init(bool succeed) { return succeed; }
    ~Probe() override { ++g_destroyed; }
};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drain before zeroing: probes left in the pool by an earlier test would otherwise be
        // counted in this one.
        loom::AutoreleasePool::current().drain();
        g_destroyed = 0;
    }
};

TEST_F(RefTest, AutoreleasedObjectLivesUntilTheDrain) {
    Probe* p = loom::createAutoreleased<Probe>(true);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(loom::AutoreleasePool::current().contains(p));
    EXPECT_EQ(g_destroyed, 0);
    loom::AutoreleasePool::current().drain();
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(RefTest, FailedInitReleasesAndAnswersNull) {
    const auto before = loom::Ref::liveCount();
    EXPECT_EQ(loom::createAutoreleased<Probe>(false), nullptr);
    // Destroyed inside the call: no drain has run since SetUp.
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(loom::Ref::liveCount(), before);
    EXPECT_EQ(loom::AutoreleasePool::current().size(), 0u);
}

TEST_F(RefTest, RefPtrKeepsAnAutoreleasedObjectPastTheDrain) {
    loom::RefPtr<Probe> held = loom::createAutoreleased<Probe>(true);
    // One reference is the pool's, one is held's; the drain gives up the first.
    EXPECT_EQ(held->getReferenceCount(), 2u);
    loom::AutoreleasePool::current().drain();
    EXPECT_EQ(g_destroyed, 0);
    EXPECT_EQ(held->getReferenceCount(), 1u);

    loom::RefPtr<Probe> copy = held;
    EXPECT_EQ(held->getReferenceCount(), 2u);
    loom::RefPtr<Probe> moved = std::move(copy);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(held->getReferenceCount(), 2u);
    moved.reset();
    held = nullptr;
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(RefTest, RefPtrSelfAssignmentKeepsTheObject) {
    loom::RefPtr<Probe> held = loom::createAutoreleased<Probe>(true);
    loom::AutoreleasePool::current().drain();
    Probe* raw = held.get();
    // held has the last reference here, so releasing the old pointer before retaining the new one
    // would destroy the object.
    held = raw;
    held = held;
    EXPECT_EQ(g_destroyed, 0);
    EXPECT_EQ(raw->getReferenceCount(), 1u);
}

}  // namespace
