/*
 * Copies object trees and checks where the references in the copy lead. Copies are made from a
 * template through Instantiate, or from a live object through CloneHierarchy, whose result the
 * world then adopts. References inside the copied tree must move to the copy, while those that
 * lead outside it stay as they are.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::Probe;

class CloneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Registry::Global().Register<Probe>();
        test.LoadSceneJson(R"({ "objects": [ { "name": "Outside", "position": [9, 0, 0] } ] })");
        // Paths inside a template begin with the template's own name, as in "Popcorn/Kernel",
        // because its root takes that name.
        test.AddTemplate("Popcorn", R"({ "object": {
            "tag": "Microwaveable",
            "components": [ { "type": "Probe", "fields": {
                "count": 3, "text": "kernel", "numbers": [1, 2],
                "target": "Popcorn/Kernel", "peer": "Popcorn/Kernel",
                "onPoke": [ { "target": "Popcorn/Kernel", "component": "Probe", "operation": "Add", "argument": 5 } ] } } ],
            "children": [ { "name": "Kernel", "position": [0, 1, 0], "scale": [2, 2, 2],
                            "components": [ { "type": "Probe", "enabled": false } ] } ] } })");
    }

    testing_support::TestWorld test;
};

TEST_F(CloneTest, ACopyHasItsOwnFieldsAndReferencesPointIntoTheCopy) {
    engine::TemplateRef popcorn = test.Template("Popcorn");
    GameObject& first = *test.World().Instantiate(*popcorn, {1, 0, 0}, engine::Quaternion::Identity());
    GameObject& second = *test.World().Instantiate(*popcorn, {2, 0, 0}, engine::Quaternion::Identity());

    auto& probe = *first.GetComponent<Probe>();
    GameObject& kernel = *first.Find("Kernel");
    EXPECT_EQ(first.Tag(), "Microwaveable");
    EXPECT_EQ(probe.count, 3);
    EXPECT_EQ(probe.text, "kernel");
    EXPECT_EQ(probe.numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(probe.target.Get(), &kernel);
    EXPECT_EQ(probe.peer.Get(), kernel.GetComponent<Probe>());
    EXPECT_FALSE(kernel.GetComponent<Probe>()->Enabled());

    // Changing one copy leaves the template and the other copy alone.
    probe.count = 10;
    EXPECT_EQ(second.GetComponent<Probe>()->count, 3);
    EXPECT_EQ(popcorn->Root().GetComponent<Probe>()->count, 3);

    // The copied event calls the copy's own child.
    probe.Poke();
    // The count starts at 0 and the event adds 5. The second copy's Kernel stays at 0, so the
    // event did not reach across.
    EXPECT_EQ(kernel.GetComponent<Probe>()->count, 5);
    EXPECT_EQ(second.Find("Kernel")->GetComponent<Probe>()->count, 0);
}

TEST_F(CloneTest, ReferencesOutsideTheCopiedTreeAreKept) {
    GameObject& outside = test.Find("Outside");
    GameObject& source = test.World().CreateObject("Source");
    auto& original = source.AddComponent<Probe>();
    original.target = outside;
    // One reference leads out of the tree and one back to its own root, so a single list must come
    // out partly kept and partly redirected.
    original.targets = {outside, source};

    GameObject& copy = test.World().Adopt(engine::CloneHierarchy(source));
    auto& cloned = *copy.GetComponent<Probe>();
    EXPECT_EQ(cloned.target.Get(), &outside);
    ASSERT_EQ(cloned.targets.size(), 2u);
    EXPECT_EQ(cloned.targets[0].Get(), &outside);
    EXPECT_EQ(cloned.targets[1].Get(), &copy);
}

TEST_F(CloneTest, ACopyUnderAParentKeepsTheTemplatesLocalPlacement) {
    GameObject& outside = test.Find("Outside");
    // A parent scale other than 1 makes local and world placement differ, so mixing them up would
    // show.
    outside.GetTransform().SetLocalScale({3, 3, 3});
    GameObject& copy = *test.World().Instantiate(*test.Template("Popcorn"), outside);

    EXPECT_EQ(copy.Parent(), &outside);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), (Vector3{0, 0, 0}));
    const engine::Transform& kernel = copy.Find("Kernel")->GetTransform();
    EXPECT_EQ(kernel.LocalPosition(), (Vector3{0, 1, 0}));
    EXPECT_EQ(kernel.LocalScale(), (Vector3{2, 2, 2}));
    // The parent's position plus its scale times the local position: 9 + 3 * 0 = 9 for x and 0 + 3
    // * 1 = 3 for y.
    EXPECT_EQ(kernel.Position(), (Vector3{9, 3, 0}));
}

}  // namespace
