// Objects a test autoreleased but never saw drained would look leaked at exit: release them
// once all tests have run, as the next frame would have.

#include <gtest/gtest.h>

#include "loom/base/AutoreleasePool.h"

namespace {

class DrainPoolAtExit : public ::testing::Environment {
public:
    void TearDown() override { loom::AutoreleasePool::current().drain(); }
};

[[maybe_unused]] ::testing::Environment* const g_drain = ::testing::AddGlobalTestEnvironment(new DrainPoolAtExit);

}  // namespace
