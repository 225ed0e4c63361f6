#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/runtime/Session.h"
#include "game/flow/Endings.h"
#include "game/state/GameProgress.h"
#include "game/state/SpecialItemManager.h"
#include "game/state/StoryLane.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Service.h"
#include "platform/ui/Button.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::string_view kRouter = "NextSceneManager";
// The scene after an ending, which moves on to the end-of-game message.
constexpr std::string_view kAfterEnding = "PostEnding";
constexpr std::string_view kPreLevel = "PreLevel";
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
        session_.reset();  // its services go before the next session installs its own
        session_ = std::make_unique<app::Session>(settings, nullptr);
        scopedDraws_ = std::make_unique<engine::ScopedService<engine::RandomSource>>(draws_);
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

    /// The scene the router sends the player to: from the router itself, or from another scene as
    /// its finished flow would lead there.
    const std::string& VisitRouter() {
        if (Scene() != kRouter) {
            EXPECT_EQ(World().LoadScene(kRouter), std::nullopt);
        }
        Frames(1);
        return Scene();
    }

    /// The live button whose click calls an operation of the component type `typeName`, pressed.
    void PressButtonCalling(std::string_view typeName) {
        const engine::TypeInfo& buttonType = engine::Registry::Global().Register<ui::Button>();
        for (engine::Component* component : World().ComponentsOfType(buttonType)) {
            auto& button = static_cast<ui::Button&>(*component);
            for (const auto& call : button.onClick.Calls()) {
                if (button.IsActiveAndEnabled() && call.type != nullptr && call.type->Name() == typeName) {
                    button.Click();
                    return;
                }
            }
        }
        ADD_FAILURE() << "scene \"" << Scene() << "\" has no button calling " << typeName;
    }

private:
    testing_support::TempFolder folder_;
    FixedDraws draws_;
    std::unique_ptr<app::Session> session_;
    std::unique_ptr<engine::ScopedService<engine::RandomSource>> scopedDraws_;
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
    story.PressButtonCalling("SkipCutscene");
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

void Unlock(int item) { game::GameProgress::SetMicrowaveableUnlocked(item, true); }

/// What the player has done since the last visit of the router, and the scene it loads then.
struct ProgressStep {
    const char* done;
    void (*apply)();
    const char* scene;     ///< null: the ending the draw picks
    int specialItemLevel;  ///< unlocked once the scene has played
};

const ProgressStep kWholeStory[] = {
    {"nothing new", [] {}, "PreLevel", -1},
    {"40 coins earned in all", [] { game::GameProgress::AddToCumulativeMoney(40.0f); }, "Cutscene0-en-us", -1},
    {"the second item unlocked", [] { Unlock(1); }, "Cutscene1-en-us", 0},
    {"the third and the fourth item unlocked at once",
     [] {
         Unlock(2);
         Unlock(3);
     },
     "Cutscene2-en-us", 0},
    {"nothing new", [] {}, "Cutscene3-en-us", 0},
    {"the fifth item unlocked", [] { Unlock(4); }, "Cutscene4-en-us", 1},
    {"the sixth item unlocked", [] { Unlock(5); }, "Cutscene5-en-us", 1},
    {"the seventh item unlocked", [] { Unlock(6); }, "PreLevel", 1},
    {"the eighth item unlocked", [] { Unlock(7); }, "Cutscene6-en-us", 1},
    {"the ninth and the tenth item unlocked",
     [] {
         Unlock(8);
         Unlock(9);
     },
     "PreLevel", 1},
    {"the last item unlocked", [] { Unlock(10); }, nullptr, 1},
    {"nothing new after the ending", [] {}, "PreLevel", 1},
};

struct EndingCase {
    float draw;
    const char* ending;
    int lane;  ///< the ending recorded
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.ending << " at a draw of " << c.draw; }

class ShippedStoryWalk : public ::testing::TestWithParam<EndingCase> {};

// From a fresh save through every scene the router can load: each cutscene plays out and comes
// back to the router, leaving behind what it unlocks, and the ending records itself and goes on to
// the end-of-game message.
TEST_P(ShippedStoryWalk, FromTheFirstVisitToTheEndOfGameMessage) {
    ShippedStory story(GetParam().draw);
    story.Start(kRouter);
    ASSERT_EQ(story.VisitRouter(), "CutsceneIntro-en-us");
    story.PlayUntilLeft();
    ASSERT_EQ(story.Scene(), kRouter);
    ASSERT_EQ(story.VisitRouter(), "Disclaimer");
    EXPECT_EQ(story.VisitRouter(), "Disclaimer") << "until it is agreed to";
    story.Frames(2);
    story.PressButtonCalling("DisclaimerAgree");
    story.PlayUntilLeft(5.0f);
    ASSERT_EQ(story.Scene(), kRouter);

    for (const ProgressStep& step : kWholeStory) {
        SCOPED_TRACE(step.done);
        step.apply();
        const std::string expected = step.scene != nullptr ? step.scene : GetParam().ending;
        const std::string scene = story.VisitRouter();
        ASSERT_EQ(scene, expected);
        if (scene == kPreLevel) continue;
        story.PlayUntilLeft();
        if (step.scene != nullptr) {
            ASSERT_EQ(story.Scene(), kRouter);
        } else {
            ASSERT_EQ(story.Scene(), kAfterEnding);
            story.Frames(1);
            EXPECT_EQ(story.Scene(), "EndOfGameDeleteMessage");
            EXPECT_EQ(game::StoryLane::GetStoryLane(), GetParam().lane);
        }
        EXPECT_EQ(game::SpecialItemManager::GetSpecialItemLevel(), step.specialItemLevel);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, ShippedStoryWalk,
                         ::testing::Values(EndingCase{0.096f, "Cutscene7-good-en-us", game::kGoodEndingLane},
                                           EndingCase{0.5f, "Cutscene7-bad-en-us", game::kBadEndingLane}));

}  // namespace
