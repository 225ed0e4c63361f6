#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/runtime/Session.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Services.h"
#include "platform/ui/Button.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::string_view kRouter = "NextSceneManager";
// The scene after an ending, which moves on to the end-of-game message.
constexpr std::string_view kAfterEnding = "PostEnding";
// A cutscene plays by itself in this much game time at most; one that takes longer is stuck.
constexpr float kLongestCutscene = 35.0f;

/// Every draw lands at the same fraction of its range, so a test picks the ending.
class FixedDraws final : public engine::RandomSource {
public:
    explicit FixedDraws(float fraction) : fraction_(fraction) {}
    float Range(float min, float max) override { return min + (max - min) * fraction_; }
    int Range(int min, int) override { return min; }
    engine::Quaternion Orientation() override { return engine::Quaternion::Identity(); }

private:
    float fraction_;
};

/// The shipped content in a session of its own, on a fresh save in a temporary folder.
class ShippedStory {
public:
    explicit ShippedStory(float drawFraction = 0.5f) : draws_(drawFraction) {
        app::SessionSettings settings;
        settings.prefsFile = (folder_.Path() / "preferences.txt").string();
        settings.seed = 1;
        settings.quiet = true;
        session_ = std::make_unique<app::Session>(settings, nullptr);
        scopedDraws_ = std::make_unique<engine::ScopedServices>(nullptr, &draws_, nullptr);
    }

    void Start(std::string_view scene) { ASSERT_EQ(session_->Start(scene), std::nullopt); }
    engine::World& World() { return session_->World(); }
    const std::string& Scene() { return World().SceneName(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) World().Frame(engine::FrameTime::kPhysicsStep);
    }

    /// Plays until another scene has loaded or `seconds` of game time have passed; the game time it took.
    float PlayUntilLeft(float seconds = kLongestCutscene) {
        const std::string scene = Scene();
        const double start = World().Time().time;
        while (Scene() == scene && World().Time().time - start < seconds) Frames(1);
        return static_cast<float>(World().Time().time - start);
    }

    engine::GameObject& Find(std::string_view path) {
        engine::GameObject* object = World().Find(path);
        EXPECT_NE(object, nullptr) << "scene \"" << Scene() << "\" has no \"" << path << "\"";
        return object != nullptr ? *object : World().Root(0);
    }

private:
    testing_support::TempFolder folder_;
    FixedDraws draws_;
    std::unique_ptr<app::Session> session_;
    std::unique_ptr<engine::ScopedServices> scopedDraws_;
};

struct CutsceneCase {
    const char* scene;
    std::string_view leadsTo;
};

void PrintTo(const CutsceneCase& c, std::ostream* out) { *out << c.scene; }

class ShippedCutscene : public ::testing::TestWithParam<CutsceneCase> {};

TEST_P(ShippedCutscene, PlaysToItsEndByItselfAndLeaves) {
    ShippedStory story;
    story.Start(GetParam().scene);
    const float took = story.PlayUntilLeft();
    EXPECT_EQ(story.Scene(), GetParam().leadsTo) << "after " << took << " s";
    EXPECT_GE(took, 10.0f) << "long enough to tell something";
}

TEST_P(ShippedCutscene, ItsSkipControlLeavesAtOnceForTheSameScene) {
    ShippedStory story;
    story.Start(GetParam().scene);
    story.Frames(30);
    auto* skip = story.Find("UI/Skip").GetComponent<ui::Button>();
    ASSERT_NE(skip, nullptr);
    skip->Click();
    story.Frames(1);
    EXPECT_EQ(story.Scene(), GetParam().leadsTo);
}

INSTANTIATE_TEST_SUITE_P(
    Story, ShippedCutscene,
    ::testing::Values(CutsceneCase{"CutsceneIntro-en-us", kRouter}, CutsceneCase{"Cutscene0-en-us", kRouter},
                      CutsceneCase{"Cutscene1-en-us", kRouter}, CutsceneCase{"Cutscene2-en-us", kRouter},
                      CutsceneCase{"Cutscene3-en-us", kRouter}, CutsceneCase{"Cutscene4-en-us", kRouter},
                      CutsceneCase{"Cutscene5-en-us", kRouter}, CutsceneCase{"Cutscene6-en-us", kRouter},
                      CutsceneCase{"Cutscene7-good-en-us", kAfterEnding},
                      CutsceneCase{"Cutscene7-bad-en-us", kAfterEnding}));

}  // namespace
