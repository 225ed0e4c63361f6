/*
 * Plays the game from the first scene through its endings by choosing, from the current scene's
 * name, what to press or how long to wait. Input and frames go through the oven's SelfPlayer,
 * which plays the visits themselves, while this code handles the menu, cutscenes and messages
 * around them. Each step is expected to leave its scene or change what the next step will do
 * there, and a problem at any depth stops the story with the scene's name in front. Scene changes
 * are noted both between steps and at the start of frames, and feed the log, the balance
 * milestones and the count of endings.
 */
#include "app/selfplay/StoryPlayer.h"

#include <cstdio>

#include "app/runtime/Session.h"
#include "app/selfplay/ItemChoice.h"
#include "game/flow/SceneNames.h"
#include "game/state/DailyCoinRewardManager.h"
#include "game/state/GameProgress.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldSystem.h"

namespace selfplay {

namespace {

using game::GameProgress;

using game::scenes::kMainMenu;
using game::scenes::kPlay;
using game::scenes::kPostEnding;
constexpr std::string_view kCutscene = "Cutscene";
// An ending also matches kCutscene, so its scene becomes a cutscene milestone as well as an entry
// in the summary's endings.
constexpr std::string_view kEnding = "Cutscene7-";

}  // namespace

/// Notes the scene at the start of every frame, so that the changes inside an oven visit are told too.
class StoryPlayer::SceneWatch final : public engine::WorldSystem {
public:
    explicit SceneWatch(StoryPlayer& player) : player_(player) {}
    void BeginFrame(engine::World&) override { player_.NoteScene(); }

private:
    StoryPlayer& player_;
};

// Members are initialised in the order the class declares them: oven_ must come before
// firstLaunch_, which reads its clock, and firstLaunch_ before playthroughStart_, which copies it.
StoryPlayer::StoryPlayer(app::Session& session, float frameTime, const app::PhysicsStopwatch* stopwatch,
                         std::uint32_t seed, Lines lines)
    : session_(session),
      stopwatch_(stopwatch),
      lines_(std::move(lines)),
      oven_(session, frameTime, stopwatch, Visits::WithinTheStory),
      choices_(seed),
      sceneWatch_(std::make_unique<SceneWatch>(*this)),
      started_(std::chrono::steady_clock::now()),
      firstLaunch_(oven_.Clock().UtcNow()),
      playthroughStart_(firstLaunch_),
      physicsAtStart_(stopwatch != nullptr ? stopwatch->Seconds() : 0.0) {
    session_.World().AddSystem(*sceneWatch_);
}

// The world must let go of the watch before the members are destroyed, since the watch calls back
// into this player.
StoryPlayer::~StoryPlayer() { session_.World().RemoveSystem(*sceneWatch_); }

const std::string& StoryPlayer::Scene() const { return session_.World().SceneName(); }

// Counts days on the bot's stepped clock, not real ones. Both sides are made double before
// dividing, so 36 hours give 1.5 rather than 1.
double StoryPlayer::DaysSince(engine::Ticks start) const {
    return static_cast<double>(oven_.Clock().UtcNow() - start) / static_cast<double>(engine::kTicksPerDay);
}

void StoryPlayer::Tell(const std::string& line) const {
    if (lines_) lines_(line);
}

// May be called any number of times: only a name that differs from shownScene_ is told and
// counted. A scene reloaded under its own name therefore goes unnoticed.
void StoryPlayer::NoteScene() {
    const std::string& scene = Scene();
    if (scene == shownScene_) return;
    char line[240];
    std::snprintf(line, sizeof line, "scene: %s -> %s (game time %.1f s, money %.0f, day %.2f)",
                  shownScene_.empty() ? "start" : shownScene_.c_str(), scene.c_str(), session_.World().Time().time,
                  static_cast<double>(GameProgress::GetMoney()), DaysSince(firstLaunch_));
    Tell(line);
    shownScene_ = scene;
    if (scene.starts_with(kCutscene)) {
        balance_.AddMilestone({BalanceReport::Milestone::Kind::Cutscene, playthrough_, scene, playthroughRuns_,
                               DaysSince(playthroughStart_), GameProgress::GetMoney()});
    }
    if (scene.starts_with(kEnding)) summary_.endings.push_back(scene);
    // Counted when the message after the ending appears, not at the ending's cutscene.
    if (scene == game::scenes::kEndOfGameDeleteMessage) ++endingsReached_;
}

// The count runs over the player's whole life and is checked between steps. With endings = 2, the
// first delete message makes it 1 and the story goes on through the deletion; the second makes it
// 2 and the loop stops, leaving that last save undeleted.
engine::Problem StoryPlayer::PlayUntilEndings(int endings) {
    NoteScene();
    while (endingsReached_ < endings) {
        if (auto problem = Step()) return problem;
    }
    return std::nullopt;
}

engine::Problem StoryPlayer::Step() {
    NoteScene();
    // A copy, because Scene() refers to the world's current name: the waits below compare against
    // the old name, and the problem text needs it after the scene has moved on.
    const std::string scene = Scene();
    if (auto problem = PlayScene(scene)) return "in scene \"" + scene + "\": " + *problem;
    // The scene it led to counts from now, before a frame of it has run.
    NoteScene();
    return std::nullopt;
}

engine::Problem StoryPlayer::PlayScene(const std::string& scene) {
    if (scene == kMainMenu) return PlayMenu();
    // No input here: these scenes are expected to move on by themselves.
    if (scene == game::scenes::kRouter || scene == kPostEnding) return WaitForSceneChange(scene, kSceneChangeSeconds);
    if (scene == game::scenes::kDisclaimer) {
        // Its first frame draws the button.
        oven_.Frame();
        if (auto problem = oven_.ClickAnywhere("OnDisclaimerAgree")) return problem;
        return WaitForSceneChange(scene, kSceneChangeSeconds);
    }
    if (scene.starts_with(kCutscene)) return PlayCutscene();
    if (scene == game::scenes::kPreLevel || scene == kPlay) return VisitOven();
    if (scene == game::scenes::kEndOfGameDeleteMessage) {
        oven_.Frame();
        if (auto problem = oven_.ClickAnywhere("SendMessage", "BackToMenu")) return problem;
        // Makes the next step in the menu delete the save instead of pressing play.
        deletionDue_ = true;
        return WaitForSceneChange(scene, kSceneChangeSeconds);
    }
    return std::string("the story has no way through this scene");
}

engine::Problem StoryPlayer::PlayMenu() {
    if (auto problem = oven_.WaitForMenu()) return problem;
    // DeleteSave stays in the menu, so the following step comes back here with deletionDue_
    // cleared and presses play on the new save.
    if (deletionDue_) return DeleteSave();
    CycleReport claim;
    if (auto problem = oven_.PressPlayInMenu(claim)) return problem;
    if (claim.dailyReward > 0.0f) {
        ++summary_.dailyRewardAds;
        summary_.dailyRewardCoins += claim.dailyReward;
        char line[96];
        std::snprintf(line, sizeof line, "daily reward: %.0f coins for an ad", static_cast<double>(claim.dailyReward));
        Tell(line);
    }
    // On the rewards screen: on to the game after a claim; not had, it waits for the next play.
    if (oven_.Shows("SendMessage", "GoToGame")) {
        if (auto problem = oven_.ClickAnywhere("SendMessage", "GoToGame")) return problem;
    } else if (oven_.Shows("SkipReward")) {
        if (auto problem = oven_.ClickAnywhere("SkipReward")) return problem;
    }
    return WaitForSceneChange(std::string(kMainMenu), kSceneChangeSeconds);
}

engine::Problem StoryPlayer::DeleteSave() {
    if (auto problem = oven_.ClickAnywhere("SendMessage", "ShowDelete")) return problem;
    if (auto problem = oven_.ClickAnywhere("DeleteSaveFile")) return problem;
    // A finished story has its intro behind it, so the flag still being set means the save was not
    // reset.
    if (GameProgress::IntroCutscenePlayed()) return std::string("confirming the save deletion left the save as it was");
    deletionDue_ = false;
    Tell("save deleted through the trash can: playthrough " + std::to_string(playthrough_ + 1) + " begins");
    ++playthrough_;
    // Only the playthrough's own run count and start time begin again; the totals in summary_
    // carry on.
    playthroughRuns_ = 0;
    playthroughStart_ = oven_.Clock().UtcNow();
    // The confirmation reloads the menu.
    for (long frame = 0; frame < oven_.FramesFor(kSceneChangeSeconds) && oven_.Shows("DeleteSaveFile"); ++frame) {
        oven_.Frame();
    }
    return std::nullopt;
}

// Half the cutscenes are watched to the end, the others skipped after 0.5 to 3 seconds. The second
// draw from the seeded choices_ is made only when skipping, so adding or reordering draws changes
// every later choice for a seed.
engine::Problem StoryPlayer::PlayCutscene() {
    const std::string scene = Scene();
    if (std::bernoulli_distribution(0.5)(choices_)) {
        return WaitForSceneChange(scene, kCutsceneLimitSeconds);
    }
    // A moment of it first, as a player reading the opening line would.
    const long watched = oven_.FramesFor(std::uniform_real_distribution<double>(0.5, 3.0)(choices_));
    for (long frame = 0; frame < watched && Scene() == scene; ++frame) oven_.Frame();
    // The cutscene may have ended by itself during that moment, and then there is no Skip button
    // left to click.
    if (Scene() != scene) return std::nullopt;
    if (auto problem = oven_.ClickAnywhere("Skip")) return problem;
    return WaitForSceneChange(scene, kSceneChangeSeconds);
}

engine::Problem StoryPlayer::VisitOven() {
    // Days pass while the bot waits for energy; a player coming back for the day's reward starts at the menu.
    // One not had (no ad filled) is tried again a day later.
    const engine::Ticks now = oven_.Clock().UtcNow();
    if (game::DailyCoinRewardManager::RewardAvailable() &&
        (!rewardTriedAt_ || now - *rewardTriedAt_ >= engine::kTicksPerDay)) {
        // Noted before the attempt: otherwise a reward that stays available without an ad would
        // send the bot between menu and oven forever. Tried at day 3.2 and not had, it is tried
        // again from day 4.2. This step only loads the menu and counts no run.
        rewardTriedAt_ = now;
        return session_.World().LoadScene(kMainMenu);
    }
    // Keeps a story that makes no progress from running endlessly; DeleteSave sets the count back
    // to zero.
    if (playthroughRuns_ >= kMostOvenRunsPerPlaythrough) {
        return "no ending after " + std::to_string(kMostOvenRunsPerPlaythrough) + " oven runs";
    }
    // Taken before the cycle, because the bot unlocks items within it.
    const std::vector<bool> before = SavedUnlocks();
    CycleReport report;
    if (auto problem = oven_.PlayCycle(report)) return problem;
    ++summary_.ovenRuns;
    // Raised before the unlocks are recorded, so an item unlocked during the first visit is listed
    // under run 1.
    ++playthroughRuns_;
    summary_.discountAds += report.discountAds;
    summary_.freeEnergyAds += report.freeEnergyAds;
    Tell(FormatCycle(report));
    balance_.AddRun(report);
    const std::vector<bool> after = SavedUnlocks();
    for (std::size_t item = 0; item < after.size(); ++item) {
        // The report names only the last item thrown, so an unlocked item gets its name only if it
        // was that one; otherwise the milestone says just "item 4", for example. The money is what
        // was left after the run, not at the purchase.
        if (after[item] && !before[item]) {
            balance_.AddMilestone({BalanceReport::Milestone::Kind::Unlock, playthrough_,
                                   "item " + std::to_string(item) +
                                       (report.lastItem == static_cast<int>(item) ? " " + report.lastItemName : ""),
                                   playthroughRuns_, DaysSince(playthroughStart_), report.money});
        }
    }
    return std::nullopt;
}

engine::Problem StoryPlayer::WaitForSceneChange(const std::string& scene, double seconds) {
    for (long frame = 0; Scene() == scene && frame < oven_.FramesFor(seconds); ++frame) oven_.Frame();
    // Looks at the scene once more rather than at the frame count, since the last allowed frame
    // may have changed it.
    if (Scene() == scene) {
        return "the scene did not change within " + std::to_string(static_cast<int>(seconds)) + " s";
    }
    return std::nullopt;
}

// Can be asked for mid-story: the counters are copied and the times measured now. Physics time
// leaves out what the stopwatch had gathered before this player was made, while game time is the
// world's own reading.
StorySummary StoryPlayer::Summary() const {
    StorySummary summary = summary_;
    summary.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    summary.gameSeconds = session_.World().Time().time;
    summary.physicsSeconds = stopwatch_ != nullptr ? stopwatch_->Seconds() - physicsAtStart_ : 0.0;
    summary.days = DaysSince(firstLaunch_);
    return summary;
}

std::string FormatSummary(const StorySummary& summary) {
    char line[400];
    std::snprintf(line, sizeof line,
                  "Story: %ld oven runs in %.1f s of real time (physics %.0f%%), %.1f min of game time, %.2f days "
                  "simulated\nAds watched: %d capacity discount, %d free energy, %d daily reward (%.0f coins)\n",
                  summary.ovenRuns, summary.realSeconds, summary.PhysicsPercent(), summary.gameSeconds / 60.0,
                  summary.days, summary.discountAds, summary.freeEnergyAds, summary.dailyRewardAds,
                  static_cast<double>(summary.dailyRewardCoins));
    std::string text = line;
    for (std::size_t i = 0; i < summary.endings.size(); ++i) {
        // Appended outside the fixed buffer, so the number of endings is not limited by it. The
        // playthrough number is the ending's place in the list, not a stored value.
        text += "Playthrough " + std::to_string(i + 1) + " ending: " + summary.endings[i] + "\n";
    }
    return text;
}

}  // namespace selfplay
