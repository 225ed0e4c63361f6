/*
 * Tests the two bounds that stop a template from copying itself without end: the number of objects
 * in a world and the depth of copies made inside copies. Sprout does the copying, from its physics
 * step or from its creation hook, and SelfSpawning builds a template whose Sprout refers back to
 * that same template. A refused copy gives null, and the refusals are counted from the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "tests/support/TestWorld.h"

namespace {

/// Copies its own template: on every physics step, or at once as its own child when made.
class Sprout final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Sprout";
    static void Describe(engine::TypeBuilder<Sprout>& type) {
        type.Field("self", &Sprout::self).Field("atOnce", &Sprout::atOnce);
    }

    engine::TemplateRef self;
    bool atOnce = false;

protected:
    void OnCreate() override {
        if (atOnce) {
            // The new copy's own OnCreate runs inside this call and copies again, so the nesting
            // grows by one level each time until a copy is refused.
            GetWorld().Instantiate(*self, Object());
        }
    }
    void OnPhysicsStep() override {
        if (!atOnce) {
            GetWorld().Instantiate(*self, {}, engine::Quaternion::Identity());
        }
    }
};

/// A template that names itself, as the loader would never let through.
class SelfSpawning {
public:
    explicit SelfSpawning(bool atOnce) : template_(std::make_shared<engine::Template>("Sprout")) {
        engine::Registry::Global().Register<Sprout>();
        // The fields are set on the template's own component, so the copies made from it carry the
        // same reference and mode.
        auto& sprout = template_->Root().AddComponent<Sprout>();
        sprout.self = template_;
        sprout.atOnce = atOnce;
    }
    ~SelfSpawning() { template_->SetRoot(nullptr); }  // breaks the template's hold on itself
    SelfSpawning(const SelfSpawning&) = delete;
    SelfSpawning& operator=(const SelfSpawning&) = delete;

    const engine::Template& Get() const { return *template_; }

private:
    std::shared_ptr<engine::Template> template_;
};

long RefusalLines(testing_support::TestWorld& test) {
    const auto& lines = test.Log().Lines();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Template \"Sprout\" was not copied") != std::string::npos;
    });
}

TEST(SpawnLimit, ATemplateThatCopiesItselfEveryStepStopsAtTheBoundAndSaysSoOnceAScene) {
    // Declared before the world so that it is destroyed after it, and the template keeps its root
    // while copies still exist.
    SelfSpawning sprout(false);
    testing_support::TestWorld test;
    test.AddScene("Empty", R"({ "objects": [] })");
    for (int scene = 1; scene <= 2; ++scene) {
        // Loading again destroys the copies of the pass before. Without it the world would still
        // be full and the first copy of the second pass would be refused.
        ASSERT_EQ(test.LoadScene("Empty"), "");
        ASSERT_NE(test.World().Instantiate(sprout.Get(), {}, engine::Quaternion::Identity()), nullptr);
        test.Step(20);  // doubling every step would pass a million

        EXPECT_EQ(test.World().ObjectCount(), engine::World::kMaxObjects);
        EXPECT_EQ(test.World().Instantiate(sprout.Get(), {}, engine::Quaternion::Identity()), nullptr);
        // The extra refusal just above adds no line, because this scene has already reported one.
        // The second pass expects two lines since the log is not cleared between scenes.
        EXPECT_EQ(RefusalLines(test), scene) << "one line for each scene, not one per refused copy";
    }
    EXPECT_EQ(test.LoadScene("Empty"), "");
    EXPECT_EQ(test.World().ObjectCount(), 0u) << "destroyed copies leave the count";
}

TEST(SpawnLimit, ACopyThatCopiesItselfAtOnceStopsAtTheNestingBound) {
    SelfSpawning sprout(true);
    testing_support::TestWorld test;
    engine::GameObject* first = test.World().Instantiate(sprout.Get(), {}, engine::Quaternion::Identity());

    ASSERT_NE(first, nullptr);
    // Each level adds one object, so the count equals the depth reached. The outermost copy is
    // still returned although the innermost was refused.
    EXPECT_EQ(test.World().ObjectCount(), static_cast<std::size_t>(engine::World::kMaxCopyNesting));
    EXPECT_EQ(RefusalLines(test), 1);
    // Once the nesting unwinds, copies come again.
    EXPECT_NE(test.World().Instantiate(sprout.Get(), {}, engine::Quaternion::Identity()), nullptr);
}

}  // namespace
