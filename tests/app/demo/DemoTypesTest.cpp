/*
 * Checks that a spawner with no item asks the world to quit within the first step, even when its
 * count is above zero.
 */
#include <gtest/gtest.h>

#include "app/demo/DemoTypes.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(DemoSpawner, WithoutAnItemEndsTheRunAtOnceWhateverItsCount) {
    demo::RegisterDemoTypes();
    struct Case {
        const char* what;
        const char* fields;
    };
    const Case cases[] = {
        {"nothing to drop", R"({ "count": 0 })"},
        {"no item but a count", R"({ "count": 5 })"},
    };
    for (const Case& c : cases) {
        // A new world for each case, so an earlier quit request cannot satisfy a later one.
        testing_support::TestWorld test;
        test.LoadSceneJson(std::string(R"({ "objects": [ { "name": "Spawner", "components": [
            { "type": "DemoSpawner", "fields": )") +
                           c.fields + " } ] } ] }");
        test.Step();
        EXPECT_TRUE(test.World().QuitRequested()) << c.what;
    }
}

}  // namespace
