/*
 * Plays visits to the oven by feeding pointer presses to the session and stepping the world, and
 * fills a CycleReport for each. PlayCycle runs the steps of a visit in order and skips the rest
 * once one returns a problem. The steps share gameMaster_, which goes empty when the play scene
 * ends: RunOven waits for that, while the earlier steps treat it as a failure. Watch copies the
 * controller's figures into the current report at each frame's end, since they cannot be read once
 * the scene is replaced.
 */
#include "app/selfplay/SelfPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/runtime/Session.h"
#include "app/runtime/WidgetClick.h"
#include "app/selfplay/SceneQueries.h"
#include "game/flow/SceneNames.h"
#include "game/play/FireManager.h"
#include "game/play/GameMaster.h"
#include "game/play/Thrower.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"

namespace selfplay {

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;
using game::GameProgress;

// Where swipes start, as fractions of the screen: under the oven, above the item buttons.
constexpr float kSwipeStartX = 0.5f;
constexpr float kSwipeStartY = 0.46f;
// Speed the bot aims to give a throw, forward and up, which lands it on the turntable.
constexpr float kThrowSpeed = 2.7f;

engine::Ticks SecondsToTicks(float seconds) {
    return static_cast<engine::Ticks>(std::llround(static_cast<double>(seconds) * engine::kTicksPerSecond));
}

/// A new player would have been through the intro (10 money) and the disclaimer (the first energy)
/// before reaching the oven; the bot starts where they would.
void StartAsANewPlayerWould() {
    // The saved flag makes this happen once per save, so a second player on the same save does not
    // add another 10 money.
    if (GameProgress::IntroCutscenePlayed()) {
        return;
    }
    GameProgress::SetIntroCutscenePlayed(true);
    GameProgress::SetMoney(GameProgress::GetMoney() + 10.0f);
    game::EnergyManager::InitializeEnergy();
    GameProgress::SetDisclaimerShown(true);
}

}  // namespace

/// Keeps what the controller shows at the end of every frame, before a requested scene load
/// replaces it: the frame that ends the scene is the one that sends its last message.
class SelfPlayer::Watch final : public engine::WorldSystem {
public:
    explicit Watch(SelfPlayer& player) : player_(player) {}

    void EndFrame(engine::World&) override {
        game::GameMaster* gameMaster = player_.gameMaster_.Get();
        // There is no report outside PlayCycle and no controller after the scene ends. Returning
        // here leaves the last values copied as the visit's final ones.
        if (gameMaster == nullptr || player_.current_ == nullptr) {
            return;
        }
        CycleReport& report = *player_.current_;
        report.coinsCounted = gameMaster->spawnedCoinCount;
        if (gameMaster->flowchart && !gameMaster->flowchart->ReceivedMessages().empty()) {
            report.lastMessage = gameMaster->flowchart->ReceivedMessages().back();
        }
        if (const auto* thrower = gameMaster->thrower ? gameMaster->thrower->GetComponent<game::Thrower>() : nullptr;
            thrower != nullptr && thrower->fireManager) {
            report.fire = thrower->fireManager->fireAmount;
        }
    }

private:
    SelfPlayer& player_;
};

std::string FormatCycle(const CycleReport& report) {
    // Left empty when no capacity was bought, so that its place in the line below prints nothing.
    char bought[96] = "";
    if (report.capacityPrice > 0.0f) {
        std::snprintf(bought, sizeof bought, " (bought for %.0f after %d discount ads)",
                      static_cast<double>(report.capacityPrice), report.discountAds);
    }
    char line[420];
    // Physics time as a percentage of the run's real time: 50 ms of 200 ms gives 25. A report
    // whose oven never ran has runMs 0 and shows 0 instead of dividing by it.
    const double physicsShare = report.runMs > 0.0 ? 100.0 * report.runPhysicsMs / report.runMs : 0.0;
    std::snprintf(line, sizeof line,
                  "cycle %d: coins %d counted, %d credited; money %.0f; unlocked items %d; capacity %d%s; "
                  "throws %d; fire %.1f; %.1f ms (oven run %.1f ms for %.1f s of game time, physics %.0f%%)",
                  report.cycle, report.coinsCounted, report.coinsCredited, static_cast<double>(report.money),
                  report.unlockedItems, report.capacity, bought, report.throws, static_cast<double>(report.fire),
                  report.realMs, report.runMs, report.runGameSeconds, physicsShare);
    std::string text = line;
    if (report.dailyReward > 0.0f) {
        char reward[96];
        std::snprintf(reward, sizeof reward, "; daily reward %.0f coins for an ad",
                      static_cast<double>(report.dailyReward));
        text += reward;
    }
    if (report.freeEnergyAds > 0 || report.minutesAway > 0.0) {
        char preLevel[160];
        std::snprintf(preLevel, sizeof preLevel, "; out of energy: %d free-energy ad%s, %.0f min in the background",
                      report.freeEnergyAds, report.freeEnergyAds == 1 ? "" : "s", report.minutesAway);
        text += preLevel;
    }
    return text;
}

SelfPlayer::SelfPlayer(app::Session& session, float frameTime, const app::PhysicsStopwatch* stopwatch, Visits visits)
    : session_(session),
      visits_(visits),
      // Started elsewhere than in an oven, the bot's oven is the one the pre-level scene leads to.
      playScene_(visits == Visits::WithinTheStory || session.World().SceneName() == game::scenes::kPreLevel
                     ? std::string(game::scenes::kPlay)
                     : session.World().SceneName()),
      frameTime_(frameTime),
      stopwatch_(stopwatch),
      clock_(engine::SystemClock().UtcNow()),
      clockServices_(clock_),
      watch_(std::make_unique<Watch>(*this)) {
    // Watch keeps a reference to this player, so the player must stay at its address while it is
    // registered.
    session_.World().AddSystem(*watch_);
    // A player within the story goes on from the save as it stands, without the opening money,
    // first energy or consent step.
    if (visits_ == Visits::OnTheirOwn) {
        StartAsANewPlayerWould();
        AskConsentAsTheMenuDoes();
    }
}

// The world must let go of Watch before the member that owns it is destroyed, which happens right
// after this body.
SelfPlayer::~SelfPlayer() { session_.World().RemoveSystem(*watch_); }

void SelfPlayer::Frame() {
    // The clock moves before the world does, so code that reads it during the frame sees the time
    // at the frame's end.
    clock_.Advance(SecondsToTicks(frameTime_));
    session_.World().Frame(frameTime_);
}

// On success gameMaster_ is set and the throw counts are zero. ThrowUntilRefused and RunOven rely
// on this and use gameMaster_ at first without checking it.
engine::Problem SelfPlayer::WaitForController() {
    engine::World& world = session_.World();
    if (world.SceneName() != playScene_) {
        if (visits_ == Visits::WithinTheStory) {
            return "the visit began in \"" + world.SceneName() + "\", not in the pre-level or the play scene";
        }
        // The router the last run handed over to has not decided yet: nothing of the story changes.
        if (auto problem = world.LoadScene(playScene_)) return problem;
    }
    gameMaster_ = FindInScene<game::GameMaster>(world);
    if (!gameMaster_) {
        return "scene \"" + world.SceneName() + "\" has no GameMaster to play with";
    }
    // Its first frame draws the buttons and labels.
    Frame();
    Frame();
    // Either frame may have replaced the scene, which empties the reference found above.
    if (!gameMaster_) {
        return std::string("the play scene ended before anything was thrown");
    }
    // Free throws are counted per visit, so every item starts again at zero. CanPayNextThrow
    // indexes this list and needs it at full size.
    thrownThisVisit_.assign(static_cast<std::size_t>(GameProgress::kItemCount), 0);
    return std::nullopt;
}

long SelfPlayer::FramesFor(double seconds) const {
    // The cast drops a partial frame: 1.1 s at 0.25 s a frame is 4.4, so 4 frames.
    return static_cast<long>(seconds / static_cast<double>(frameTime_));
}

// No problem means the press and release were delivered to a widget that could take them, not that
// the click had its effect. Callers that depend on the effect check it themselves, as the item
// selection in ThrowUntilRefused does.
engine::Problem SelfPlayer::Click(const engine::GameObject& widget, const std::string& what) {
    // The input layer ignores the pointer under a full-screen ad: the press would be lost.
    if (session_.AdNetwork().FullScreenAdShowing()) {
        return what + " (\"" + widget.Path() + "\") cannot be clicked: a full-screen ad holds the screen";
    }
    if (auto problem = app::WhyNotClickable(session_, widget, what)) {
        return problem;
    }
    const engine::Vector3 at = app::WidgetCentre(session_, widget);
    // Press and release each get a frame of their own, so the world sees the pointer go down and
    // then up. The position is taken once, so both fall on the same point even if the widget moves
    // in between.
    session_.Input().PressPointer(at);
    Frame();
    session_.Input().ReleasePointer(at);
    Frame();
    return std::nullopt;
}

engine::Problem SelfPlayer::ClickOperation(const engine::GameObject& within, const std::string& operation) {
    if (const ui::Button* button = FindButtonFor(within, operation)) {
        return Click(button->Object(), "the button for " + operation);
    }
    return "\"" + within.Path() + "\" shows no button for " + operation;
}

engine::Problem SelfPlayer::ClickAnywhere(const std::string& operation, std::string_view message) {
    const engine::World& world = session_.World();
    const std::string what =
        "the button for " + operation + (message.empty() ? "" : " \"" + std::string(message) + "\"");
    if (const ui::Button* button = FindButtonInScene(world, operation, message)) {
        return Click(button->Object(), what);
    }
    // Dropping the first four characters, "the ", turns the description into "shows no button for
    // ...".
    return "scene \"" + world.SceneName() + "\" shows no " + what.substr(4);
}

bool SelfPlayer::Shows(const std::string& operation, std::string_view message) const {
    return FindButtonInScene(session_.World(), operation, message) != nullptr;
}

int SelfPlayer::ChooseItem() const {
    // A fixed item bypasses the chooser along with its unlock and money checks, so whoever sets it
    // has to make the item playable, as FundOneOven does.
    if (onlyItem_) {
        return *onlyItem_;
    }
    return chooser_.Choose(SavedUnlocks(), GameProgress::GetMoney(), GameProgress::GetCapacity());
}

// With 3 free throws, the first three pass on the count alone and the fourth needs the use price
// in hand. The item must be a valid index; ThrowUntilRefused checks that first.
bool SelfPlayer::CanPayNextThrow(int item) const {
    const auto i = static_cast<std::size_t>(item);
    return thrownThisVisit_[i] < GameProgress::microwaveablesFreeAmount[i] ||
           GameProgress::CanAfford(GameProgress::microwaveablesUsePrice[i]);
}

// Null when the thrower, the item's slot or its template is absent. ThrowMass then falls back to a
// mass of 1 and ItemName to the item's number.
const engine::GameObject* SelfPlayer::ItemTemplate(int item) const {
    const auto* thrower = gameMaster_->thrower ? gameMaster_->thrower->GetComponent<game::Thrower>() : nullptr;
    const auto i = static_cast<std::size_t>(item);
    if (thrower == nullptr || i >= thrower->objectsToThrow.size() || !thrower->objectsToThrow[i]) {
        return nullptr;
    }
    return &thrower->objectsToThrow[i]->Root();
}

float SelfPlayer::ThrowMass(int item) const {
    const engine::GameObject* found = ItemTemplate(item);
    const auto* body = found != nullptr ? found->GetComponent<physics::RigidBody>() : nullptr;
    return body != nullptr ? body->mass : 1.0f;
}

std::string SelfPlayer::ItemName(int item) const {
    const engine::GameObject* found = ItemTemplate(item);
    return found != nullptr ? found->Name() : "item " + std::to_string(item);
}

// Throws one item, chosen once, until the money runs out or the oven refuses. Both endings return
// no problem, and only a refusal sets refusedAfterThrows.
engine::Problem SelfPlayer::ThrowUntilRefused(CycleReport& report) {
    engine::World& world = session_.World();
    const float width = static_cast<float>(session_.Input().ScreenWidth());
    const float height = static_cast<float>(session_.Input().ScreenHeight());
    report.capacity = GameProgress::GetCapacity();
    const int item = ChooseItem();
    if (item < 0 || item >= GameProgress::kItemCount) {
        return "there is no item " + std::to_string(item) + " to throw";
    }
    // Every throw but the refused one fits; the bound only guards against a scene that never refuses.
    for (int attempt = 0; attempt <= report.capacity; ++attempt) {
        // Asked before swiping, so that lack of money is not mistaken for a full oven.
        if (!CanPayNextThrow(item)) {
            return std::nullopt;
        }
        game::GameMaster& gameMaster = *gameMaster_;
        if (gameMaster.throwObjectIndex != item) {
            if (static_cast<std::size_t>(item) >= gameMaster.microwaveableButton.size()) {
                return "the scene has no button for item " + std::to_string(item);
            }
            if (auto problem = Click(gameMaster.microwaveableButton[static_cast<std::size_t>(item)]->Object(),
                                     "item button " + std::to_string(item))) {
                return problem;
            }
            // A delivered click does not prove the selection changed, and a throw with the wrong
            // item would be counted for this one.
            if (gameMaster.throwObjectIndex != item) {
                return "item button " + std::to_string(item) + " did not select its item";
            }
        }

        // Heavier items get a longer swipe, so that every item lands on the turntable.
        engine::RandomSource& random = engine::Service<engine::RandomSource>::Get();
        // Solves speed = length * multiplier * step / mass for the length, which is a fraction of
        // the screen. An item of mass 2 thus gets twice the swipe of one of mass 1. The random
        // factor spreads the aimed speed between 2.43 and 2.97.
        const float length = kThrowSpeed * random.Range(0.9f, 1.1f) * ThrowMass(item) /
                             (game::Thrower::swipeDistanceMultiplier * engine::FrameTime::kPhysicsStep);
        // Measured from straight up, in radians, so a swipe leans at most about 20 degrees to
        // either side. The draws share one random source, so adding or reordering them changes the
        // throws that follow.
        const float angle = random.Range(-0.35f, 0.35f);
        const engine::Vector3 from{width * (kSwipeStartX + random.Range(-0.04f, 0.04f)), height * kSwipeStartY, 0.0f};
        const engine::Vector3 to =
            from + engine::Vector3{std::sin(angle) * length * width, std::cos(angle) * length * height, 0.0f};
        // A widget at the starting point is reported here, because a swipe that throws nothing
        // would otherwise pass for a refusal.
        if (!session_.Events().RaycastAll(from).empty()) {
            return "swipes cannot start: \"" + session_.Events().RaycastAll(from).front().object->Path() +
                   "\" lies under the oven";
        }

        // The number of tagged objects tells whether the throw happened: if it is the same after
        // the swipe, the oven refused.
        const std::size_t before = world.FindObjectsWithTag("Microwaveable").size();
        session_.Input().PressPointer(from);
        Frame();
        session_.Input().ReleasePointer(to);
        Frame();
        // The frames above can end the scene, and the next attempt would use the controller again.
        if (!gameMaster_) {
            return std::string("the play scene ended while throwing");
        }
        if (world.FindObjectsWithTag("Microwaveable").size() == before) {
            report.refusedAfterThrows = true;
            return std::nullopt;
        }
        ++report.throws;
        report.lastItem = item;
        report.lastItemName = ItemName(item);
        // Counted only once the object has appeared, so a refused swipe does not use up a free
        // throw.
        ++thrownThisVisit_[static_cast<std::size_t>(item)];
    }
    // Reached when one more throw than the capacity went in: with capacity 10, the eleventh
    // attempt should have been refused.
    return "the oven took more than its capacity of " + std::to_string(report.capacity) + " items";
}

// Presses start and steps frames until the play scene is gone, then fills in the run's times and
// earnings. If it returns a problem, those figures are not filled in.
engine::Problem SelfPlayer::RunOven(CycleReport& report) {
    engine::World& world = session_.World();
    report.energyBefore = game::EnergyManager::GetEnergy();
    if (!gameMaster_->startButton) {
        return std::string("the GameMaster has no start button");
    }

    // The starting values are read before the click, so the two frames it takes belong to the
    // measured run.
    const auto started = std::chrono::steady_clock::now();
    const std::clock_t startedCpu = std::clock();
    const double startedGameTime = world.Time().time;
    const double physicsBefore = stopwatch_ != nullptr ? stopwatch_->Seconds() : 0.0;
    const int savesBefore = session_.Preferences().SaveCount();
    if (auto problem = Click(gameMaster_->startButton->Object(), "the start button")) {
        return problem;
    }
    // Read after the click, so money that changes during the click itself does not count as coins
    // earned.
    report.moneyAtStart = GameProgress::GetMoney();
    const long frameLimit = FramesFor(kRunLimitSeconds);
    // The scene's end empties gameMaster_ and stops the loop; the frame limit stops a run that
    // would not end by itself.
    for (long frame = 0; gameMaster_ && frame < frameLimit; ++frame) {
        Frame();
    }
    if (gameMaster_) {
        return "the oven ran for " + std::to_string(static_cast<int>(kRunLimitSeconds)) +
               " s of game time without the scene ending";
    }
    report.runMs = Milliseconds(std::chrono::steady_clock::now() - started).count();
    // Processor time of the whole process, converted from clock ticks to milliseconds, beside the
    // elapsed time in runMs.
    report.runCpuMs = 1000.0 * static_cast<double>(std::clock() - startedCpu) / CLOCKS_PER_SEC;
    report.runGameSeconds = world.Time().time - startedGameTime;
    report.runSaves = session_.Preferences().SaveCount() - savesBefore;
    if (stopwatch_ != nullptr) {
        report.runPhysicsMs = (stopwatch_->Seconds() - physicsBefore) * 1000.0;
    }
    report.money = GameProgress::GetMoney();
    // Money is a float, so the difference is rounded: 29.999 counts as 30 coins, where a plain
    // cast would give 29.
    report.coinsCredited = static_cast<int>(std::lround(report.money - report.moneyAtStart));
    report.energyAfter = game::EnergyManager::GetEnergy();
    return std::nullopt;
}

engine::Problem SelfPlayer::PlayCycle(CycleReport& report) {
    // Whatever the caller's report held is discarded. The cycle number goes up even if this visit
    // fails.
    report = CycleReport{};
    report.cycle = ++cycles_;
    // From here on Watch writes into the caller's report. The pointer is cleared after the last
    // step, so later frames cannot write to a report that may be gone.
    current_ = &report;
    const auto started = std::chrono::steady_clock::now();
    engine::Problem problem;
    // Measuring an item leaves the money to the oven alone.
    if (!onlyItem_ && visits_ == Visits::OnTheirOwn) problem = ClaimDailyRewardWhenOffered(report);
    if (!problem) problem = ReachPlayWithEnergy(report);
    // Unlocks get the money first, then capacity. Both come before the throws, which choose the
    // item from the saved unlocks and the money left and read the capacity only once.
    if (!problem && !onlyItem_) problem = UnlockWhatIsAffordable();
    if (!problem && !onlyItem_) problem = BuyCapacityWhenAffordable(report);
    if (!problem) problem = ThrowUntilRefused(report);
    if (!problem) problem = RunOven(report);
    current_ = nullptr;
    // Only a full oven of one item says what that item earns.
    if (!problem && FilledWithOneItem(report)) {
        chooser_.Record(report.lastItem, report.coinsCredited);
    }
    // These last figures are filled in after a failure too, so a failed visit still reports its
    // unlocks and real time.
    const std::vector<bool> unlocked = SavedUnlocks();
    report.unlockedItems = static_cast<int>(std::count(unlocked.begin(), unlocked.end(), true));
    report.realMs = Milliseconds(std::chrono::steady_clock::now() - started).count();
    return problem;
}

}  // namespace selfplay
