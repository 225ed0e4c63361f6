#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "app/runtime/Background.h"
#include "app/runtime/Session.h"
#include "app/selfplay/BalanceReport.h"
#include "app/selfplay/StoryPlayer.h"
#include "game/state/DailyCoinRewardManager.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "platform/ads/AdPolicy.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Service.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace {

using game::GameProgress;

// The items a jump ahead leaves unlocked, and the last cutscene level it has seen: the next is due.
constexpr int kUnlockedItems = 8;
constexpr int kCompletedCutsceneLevel = 5;

/// Where a player would be with the first eight items unlocked and the story seen to its sixth
/// cutscene, with the money for the items still locked, so that one visit unlocks them all.
void JumpAhead() {
    GameProgress::SetIntroCutscenePlayed(true);
    GameProgress::SetDisclaimerShown(true);
    game::EnergyManager::InitializeEnergy();
    for (int item = 0; item < kUnlockedItems; ++item) GameProgress::SetMicrowaveableUnlocked(item, true);
    GameProgress::AddToCumulativeMoney(40.0f);
    GameProgress::SetCompletedCutsceneLevel(kCompletedCutsceneLevel);
    const auto& prices = GameProgress::microwaveablesUnlockPrice;
    GameProgress::SetMoney(std::accumulate(prices.begin() + kUnlockedItems, prices.end(), 100.0f));
}

/// The daily calendar started 25 hours ago, so the next reward is due.
void StartTheStreakADayAgo() {
    app::SteppedClock then(engine::Service<const engine::Clock>::Get().UtcNow() - 25 * 3600 * engine::kTicksPerSecond);
    engine::ScopedService<const engine::Clock> installed(then);
    game::DailyCoinRewardManager::InitializeToNow();
}

/// The story player on the shipped content (or a folder given) with a save of its own, from the menu.
class StoryRun {
public:
    explicit StoryRun(const std::string& adPolicy = "", const std::string& contentDir = {}) {
        app::SessionSettings settings;
        settings.prefsFile = (folder_.Path() / "preferences.txt").string();
        settings.contentDir = contentDir;
        EXPECT_EQ(ads::ParseAdPolicy(adPolicy, settings.adPolicy), std::nullopt);
        settings.seed = 3;
        settings.quiet = true;
        session_.reset();  // its services go before the next session installs its own
        session_ = std::make_unique<app::Session>(settings, nullptr);
        EXPECT_EQ(session_->Start("MainMenu"), std::nullopt);
        story_ = std::make_unique<selfplay::StoryPlayer>(*session_, 1.0f / 60.0f, nullptr, 3,
                                                         [this](const std::string& line) { lines_.push_back(line); });
    }

    selfplay::StoryPlayer& Story() { return *story_; }
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

    /// The index of the first line from `from` on that starts with text; the end if none does.
    std::size_t Find(const std::string& text, std::size_t from = 0) const {
        for (std::size_t i = from; i < lines_.size(); ++i) {
            if (lines_[i].rfind(text, 0) == 0) return i;
        }
        return lines_.size();
    }

private:
    testing_support::TempFolder folder_;
    std::unique_ptr<app::Session> session_;
    std::unique_ptr<selfplay::StoryPlayer> story_;
    std::vector<std::string> lines_;
};

// From the menu (a daily reward due, claimed when an ad fills, else left for later) through the
// last cutscene, the ending, the end-of-game message and the save deletion, then a second
// playthrough from the intro, jumped ahead again once it reaches the oven, to its own ending.
struct AdsCase {
    const char* name;
    const char* adPolicy;
    int dailyRewardAds;
};

void PrintTo(const AdsCase& c, std::ostream* out) { *out << "ads \"" << c.adPolicy << "\""; }

class ShortenedStory : public ::testing::TestWithParam<AdsCase> {};

TEST_P(ShortenedStory, ReachesBothEndingsThroughTheDeletion) {
    StoryRun run(GetParam().adPolicy);
    JumpAhead();
    StartTheStreakADayAgo();
    bool jumpedAgain = false;
    // Far more steps than the scenes of two shortened playthroughs.
    for (int step = 0; step < 200 && run.Story().EndingsReached() < 2; ++step) {
        if (run.Story().Playthrough() == 2 && !jumpedAgain && run.Story().Scene() == "PreLevel") {
            JumpAhead();
            jumpedAgain = true;
        }
        const auto problem = run.Story().Step();
        ASSERT_EQ(problem, std::nullopt) << "after: " << (run.Lines().empty() ? "" : run.Lines().back());
    }
    ASSERT_EQ(run.Story().EndingsReached(), 2);
    EXPECT_EQ(run.Story().Scene(), "EndOfGameDeleteMessage");

    // In order: the last cutscene, the ending, the message, the menu, the deletion, the new story.
    const std::size_t sixth = run.Find("scene: NextSceneManager -> Cutscene6-en-us");
    const std::size_t ending = run.Find("scene: NextSceneManager -> Cutscene7-", sixth);
    const std::size_t message = run.Find("scene: PostEnding -> EndOfGameDeleteMessage", ending);
    const std::size_t menu = run.Find("scene: EndOfGameDeleteMessage -> MainMenu", message);
    const std::size_t deleted = run.Find("save deleted", menu);
    const std::size_t intro = run.Find("scene: NextSceneManager -> CutsceneIntro-en-us", deleted);
    const std::size_t disclaimer = run.Find("scene: NextSceneManager -> Disclaimer", intro);
    const std::size_t secondEnding = run.Find("scene: NextSceneManager -> Cutscene7-", disclaimer);
    EXPECT_LT(secondEnding, run.Lines().size()) << "each step found after the one before";
    EXPECT_NE(run.Find("cycle "), run.Lines().size()) << "the oven was played";

    const selfplay::StorySummary summary = run.Story().Summary();
    ASSERT_EQ(summary.endings.size(), 2u);
    for (const std::string& name : summary.endings) EXPECT_EQ(name.rfind("Cutscene7-", 0), 0u) << name;
    EXPECT_GT(summary.ovenRuns, 0);
    EXPECT_EQ(summary.dailyRewardAds, GetParam().dailyRewardAds);
    EXPECT_GT(summary.gameSeconds, 0.0);

    // The last unlock and both endings are milestones of their playthroughs.
    const auto& milestones = run.Story().Balance().Milestones();
    for (const int playthrough : {1, 2}) {
        SCOPED_TRACE("playthrough " + std::to_string(playthrough));
        const auto has = [&](const std::string& name) {
            return std::any_of(milestones.begin(), milestones.end(), [&](const auto& m) {
                return m.playthrough == playthrough && m.name.rfind(name, 0) == 0;
            });
        };
        EXPECT_TRUE(has("item 10"));
        EXPECT_TRUE(has("Cutscene6-en-us"));
        EXPECT_TRUE(has("Cutscene7-"));
    }

    const std::filesystem::path csv = run.Folder() / "balance.csv";
    ASSERT_EQ(selfplay::WriteReportFile(csv, run.Story().Balance()), std::nullopt);
    std::ifstream in(csv);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "section,playthrough,name,oven_runs,days,money,runs_measured,coins_per_run,net_per_run");
    const std::string rows((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(rows.find("cutscene,2,Cutscene6-en-us,"), std::string::npos) << rows;
    EXPECT_NE(rows.find("\nitem,,"), std::string::npos) << rows;
}

INSTANTIATE_TEST_SUITE_P(Ads, ShortenedStory, ::testing::Values(AdsCase{"Filled", "", 1}, AdsCase{"None", "fill=0", 0}),
                         [](const ::testing::TestParamInfo<AdsCase>& test) { return std::string(test.param.name); });

// A router that never decides leaves the story stuck in it; the run ends naming the scene.
TEST(StoryPlayer, AStuckSceneEndsTheRunNamingIt) {
    testing_support::TempFolder content;
    std::filesystem::copy(MICROWAVE_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    std::ofstream(content.Path() / "scenes" / "NextSceneManager.json") << R"({"objects": [{"name": "Camera"}]})";
    StoryRun run("", content.Path().string());
    const auto problem = run.Story().PlayUntilEndings(1);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("in scene \"NextSceneManager\": the scene did not change within"), std::string::npos)
        << *problem;
}

TEST(BalanceReport, AFileThatCannotBeWrittenIsNamedBeforeTheRunAndAWritableOneIsLeftAlone) {
    testing_support::TempFolder folder;
    const std::filesystem::path link = folder.Path() / "link.csv";
    std::filesystem::create_symlink(folder.Path() / "elsewhere.csv", link);
    for (const std::filesystem::path& bad : {folder.Path(), folder.Path() / "missing" / "balance.csv", link}) {
        const auto problem = selfplay::CheckReportFile(bad);
        ASSERT_TRUE(problem) << bad;
        EXPECT_NE(problem->find("\"" + bad.string() + "\""), std::string::npos) << *problem;
    }
    const std::filesystem::path fresh = folder.Path() / "fresh.csv";
    EXPECT_EQ(selfplay::CheckReportFile(fresh), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "checking makes no file";
    const std::filesystem::path kept = folder.Path() / "kept.csv";
    std::ofstream(kept) << "an earlier report\n";
    EXPECT_EQ(selfplay::CheckReportFile(kept), std::nullopt);
    std::ifstream in(kept);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "an earlier report");
}

// Written at the end of a long run: it never lands in the file a link names, nor half-written on a full disk.
TEST(BalanceReport, AReportIsNotWrittenThroughALinkNorLeftCutShort) {
    testing_support::TempFolder folder;
    const std::filesystem::path elsewhere = folder.Path() / "elsewhere.csv";
    const std::filesystem::path link = folder.Path() / "link.csv";
    testing_support::WriteFile(elsewhere, "someone else's\n");
    std::filesystem::create_symlink(elsewhere, link);
    const auto linked = selfplay::WriteReportFile(link, selfplay::BalanceReport());
    ASSERT_TRUE(linked);
    EXPECT_NE(linked->find("symbolic link"), std::string::npos) << *linked;
    EXPECT_EQ(testing_support::ReadFile(elsewhere), "someone else's\n");

    const std::filesystem::path kept = folder.Path() / "kept.csv";
    testing_support::WriteFile(kept, "an earlier report\n");
    engine::Problem full;
    {
        const testing_support::FileSizeLimit limit(16);
        full = selfplay::WriteReportFile(kept, selfplay::BalanceReport());
    }
    ASSERT_TRUE(full);
    EXPECT_NE(full->find("\"" + kept.string() + "\" cannot be written"), std::string::npos) << *full;
    EXPECT_EQ(testing_support::ReadFile(kept), "an earlier report\n");
    EXPECT_FALSE(std::filesystem::exists(kept.string() + ".tmp"));
}

}  // namespace
