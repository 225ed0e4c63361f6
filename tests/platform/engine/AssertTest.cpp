#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

// Release builds compile the checks out, and the web build has no processes to fork, so both go without.
#if GTEST_HAS_DEATH_TEST && !defined(NDEBUG)
TEST(AssertDeathTest, AChildPastTheLastAbortsNamingTheBrokenCondition) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::World world;
    engine::GameObject& parent = world.CreateObject("Parent");
    parent.CreateChild("Only");
    EXPECT_DEATH(static_cast<void>(parent.Child(1)),
                 "GameObject\\.h:[0-9]+: assertion failed: index < children_\\.size\\(\\)");
}
#endif

}  // namespace
