#include "app/selfplay/SelfPlayer.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/runtime/Session.h"
#include "app/runtime/WidgetClick.h"
#include "game/play/CapacityUpgradeUI.h"
#include "game/ads/AdmobUMPManager.h"
#include "game/effects/ExpandShrink2D.h"
#include "game/energy/PreLevelEnergyMonitor.h"
#include "game/play/FireManager.h"
#include "game/play/GameMaster.h"
#include "game/play/Thrower.h"
#include "game/rewards/DailyRewardUI.h"
#include "game/rewards/TextPostDailyRewardsCoinAmount.h"
#include "game/state/DailyCoinRewardManager.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "platform/ads/Sdk.h"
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
// An oven run takes 18.5 s of game time; a scene that has not ended after this long is stuck.
constexpr double kRunLimitSeconds = 60.0;
// The capacity prompt's price after its third discount ad.
constexpr float kDeepestCapacityDiscount = 0.05f;
// A discount ad lasts seconds of real time; one that has not ended after this long is stuck.
constexpr double kAdLimitSeconds = 60.0;
// How long the bot waits in the pre-level scene for the free-energy offer, and for a scene change.
constexpr double kOfferWaitSeconds = 3.0;
constexpr double kSceneChangeSeconds = 5.0;
constexpr engine::Ticks kTicksPerMinute = 60 * engine::kTicksPerSecond;

engine::Ticks SecondsToTicks(float seconds) {
    return static_cast<engine::Ticks>(std::llround(static_cast<double>(seconds) * engine::kTicksPerSecond));
}

int UnlockedItems() {
    int unlocked = 0;
    for (int i = 0; i < GameProgress::itemCount; ++i) {
        unlocked += GameProgress::GetMicrowaveableUnlocked(i) ? 1 : 0;
    }
    return unlocked;
}

/// The shown button under within whose click runs the operation.
const ui::Button* FindButtonFor(const engine::GameObject& within, const std::string& operation) {
    for (const ui::Button* button : within.GetComponentsInChildren<ui::Button>()) {
        for (const auto& call : button->onClick.Calls()) {
            if (call.operation != nullptr && call.operation->name == operation) {
                return button;
            }
        }
    }
    return nullptr;
}

bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->ActiveInHierarchy(); }

template <class T>
T* FindInScene(const engine::World& world) {
    for (std::size_t i = 0; i < world.RootCount(); ++i) {
        if (auto* found = world.Root(i).GetComponentInChildren<T>()) {
            return found;
        }
    }
    return nullptr;
}

/// A new player would have been through the intro (10 money) and the disclaimer (the first energy)
/// before reaching the oven; the bot starts where they would.
void StartAsANewPlayerWould() {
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
    char bought[96] = "";
    if (report.capacityPrice > 0.0f) {
        std::snprintf(bought, sizeof bought, " (bought for %.0f after %d discount ads)",
                      static_cast<double>(report.capacityPrice), report.discountAds);
    }
    char line[420];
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
        std::snprintf(reward, sizeof reward, "; daily reward %.0f coins for an ad", static_cast<double>(report.dailyReward));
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

SelfPlayer::SelfPlayer(app::Session& session, float frameTime, const app::PhysicsStopwatch* stopwatch)
    : session_(session),
      // Started at the pre-level scene, the bot's oven is the one its play button leads to.
      playScene_(session.World().SceneName() == "PreLevel" ? "Play" : session.World().SceneName()),
      frameTime_(frameTime),
      stopwatch_(stopwatch),
      clock_(engine::SystemClock().UtcNow()),
      clockServices_(nullptr, nullptr, &clock_),
      watch_(std::make_unique<Watch>(*this)) {
    session_.World().AddSystem(*watch_);
    StartAsANewPlayerWould();
    AskConsentAsTheMenuDoes();
}

SelfPlayer::~SelfPlayer() { session_.World().RemoveSystem(*watch_); }

void SelfPlayer::Frame() {
    clock_.Advance(SecondsToTicks(frameTime_));
    session_.World().Frame(frameTime_);
}

void SelfPlayer::AskConsentAsTheMenuDoes() {
    // Held by the callbacks, which may outlive a network that never answers.
    auto done = std::make_shared<bool>(false);
    ads::Sdk().UpdateConsentInfo({}, [done](std::optional<ads::AdError> error) {
        if (error) {
            *done = true;
            return;
        }
        game::AdmobUMPManager::UpdateEUCookieConsentManager();
        ads::Sdk().LoadAndShowConsentFormIfRequired([done](std::optional<ads::AdError> dismissal) {
            if (!dismissal) game::AdmobUMPManager::UpdateEUCookieConsentManager();
            *done = true;
        });
    });
    // The network's answers (the form's too, by its policy) without frames of the scene, which the
    // bot has not begun to play.
    for (double waited = 0.0; !*done && waited < kSceneChangeSeconds; waited += static_cast<double>(frameTime_)) {
        session_.AdNetwork().Advance(static_cast<double>(frameTime_));
        engine::Services::MainThread().Drain();
    }
}

std::optional<std::string> SelfPlayer::ClaimDailyRewardWhenOffered(CycleReport& report) {
    if (!game::DailyCoinRewardManager::RewardAvailable()) return std::nullopt;
    engine::World& world = session_.World();
    const auto framesFor = [this](double seconds) {
        return static_cast<long>(seconds / static_cast<double>(frameTime_));
    };
    if (auto problem = world.LoadScene("MainMenu")) return problem;
    const auto shows = [&world](const std::string& operation) {
        for (std::size_t i = 0; i < world.RootCount(); ++i) {
            if (FindButtonFor(world.Root(i), operation) != nullptr) return true;
        }
        return false;
    };
    // The menu settles consent first, then shows its play button.
    for (long frame = 0; !shows("GoToGameOrShowDailyRewards") && frame < framesFor(kSceneChangeSeconds); ++frame) {
        Frame();
    }
    // A rating prompt in front of play is declined.
    if (shows("HideRateAfterAsked")) {
        if (auto problem = ClickAnywhere("HideRateAfterAsked")) return problem;
    }
    if (auto problem = ClickAnywhere("GoToGameOrShowDailyRewards")) return problem;
    engine::Ref<game::DailyRewardUI> screen = FindInScene<game::DailyRewardUI>(world);
    if (!screen || !screen->Object().ActiveInHierarchy()) {
        return std::string("with a daily reward due, the menu's play did not show the rewards screen");
    }
    const float before = GameProgress::GetMoney();
    if (auto problem = ClickOperation(screen->Object(), "ClaimReward")) return problem;
    // Until the after-claim view, or the error view (claim offered again) when no ad could be had, or
    // an ad closed before its reward has been gone long enough for a late one.
    const auto settled = [&screen] {
        const auto* count = screen->textPostDailyRewardsCoinAmount.Get();
        return (count != nullptr && count->Object().ActiveInHierarchy()) ||
               FindButtonFor(screen->Object(), "ClaimReward") != nullptr;
    };
    bool adSeen = false;
    long offScreen = 0;
    for (long frame = 0; !settled() && offScreen < framesFor(1.0) && frame < framesFor(kAdLimitSeconds); ++frame) {
        Frame();
        const bool showing = session_.AdNetwork().FullScreenAdShowing();
        adSeen = adSeen || showing;
        offScreen = adSeen && !showing ? offScreen + 1 : 0;
    }
    report.dailyReward = GameProgress::GetMoney() - before;
    if (report.dailyReward > 0.0f) return std::nullopt;
    // Not had this time: cancelling leaves the reward for another visit.
    if (auto problem = ClickOperation(screen->Object(), "CancelClaiming")) return problem;
    return std::nullopt;
}

std::optional<std::string> SelfPlayer::ReachPlayWithEnergy(CycleReport& report) {
    engine::World& world = session_.World();
    if (world.SceneName() == "PreLevel") {
        if (auto problem = PassPreLevel(report)) return problem;
    }
    if (auto problem = WaitForController()) return problem;
    if (game::EnergyManager::GetEnergy() > 0) return std::nullopt;
    if (!gameMaster_->startButton) return std::string("the GameMaster has no start button");
    // Started with nothing thrown, so nothing is paid for, the scene hands over to the pre-level scene.
    if (auto problem = Click(gameMaster_->startButton->Object(), "the start button")) return problem;
    const auto frameLimit = static_cast<long>(kSceneChangeSeconds / static_cast<double>(frameTime_));
    for (long frame = 0; world.SceneName() != "PreLevel" && frame < frameLimit; ++frame) Frame();
    if (world.SceneName() != "PreLevel") {
        return "out of energy, the play scene did not lead to the pre-level scene but to \"" + world.SceneName() +
               "\"";
    }
    if (auto problem = PassPreLevel(report)) return problem;
    return WaitForController();
}

std::optional<std::string> SelfPlayer::PassPreLevel(CycleReport& report) {
    engine::World& world = session_.World();
    const auto framesFor = [this](double seconds) {
        return static_cast<long>(seconds / static_cast<double>(frameTime_));
    };
    // Its first frames choose the view and set the buttons.
    Frame();
    Frame();
    engine::Ref<game::PreLevelEnergyMonitor> monitor = FindInScene<game::PreLevelEnergyMonitor>(world);
    if (!monitor || !monitor->buttonPlay || !monitor->freeEnergyButton) {
        return "scene \"" + world.SceneName() + "\" has no energy monitor with its play and free-energy buttons";
    }
    engine::Ref<ui::Button> play = monitor->buttonPlay;
    engine::Ref<ui::Button> freeEnergy = monitor->freeEnergyButton;
    const auto* offer = freeEnergy->Object().GetComponent<game::ContinuousExpandAndShrink2D>();
    if (!play->interactable && offer != nullptr) {
        // The offer pulses once an ad is ready for it.
        for (long frame = 0; !offer->Enabled() && frame < framesFor(kOfferWaitSeconds); ++frame) Frame();
        if (offer->Enabled()) {
            if (auto problem = Click(freeEnergy->Object(), "the free-energy button")) return problem;
            // Until the reward has come, or the ad has been gone long enough for a late one.
            long offScreen = 0;
            const long limit = framesFor(kRunLimitSeconds);
            for (long frame = 0; !play->interactable && offScreen < framesFor(1.0) && frame < limit; ++frame) {
                Frame();
                offScreen = session_.AdNetwork().FullScreenAdShowing() ? 0 : offScreen + 1;
            }
            if (play->interactable) {
                ++report.freeEnergyAds;
            } else {
                // Closed early: a tap takes the notice away.
                const engine::Vector3 centre{static_cast<float>(session_.Input().ScreenWidth()) * 0.5f,
                                             static_cast<float>(session_.Input().ScreenHeight()) * 0.5f, 0.0f};
                session_.Input().PressPointer(centre);
                Frame();
                session_.Input().ReleasePointer(centre);
                Frame();
            }
        }
    }
    if (!play->interactable) {
        const engine::Ticks wait = game::EnergyManager::GetTicksToNextEnergy();
        app::SpendTimeInBackground(world, clock_, wait);
        report.minutesAway += static_cast<double>(wait) / static_cast<double>(kTicksPerMinute);
    }
    if (!play->interactable) {
        return std::string("the play button of the pre-level scene stays off with energy to play");
    }
    if (auto problem = Click(play->Object(), "the play button")) return problem;
    for (long frame = 0; world.SceneName() == "PreLevel" && frame < framesFor(kSceneChangeSeconds); ++frame) Frame();
    if (world.SceneName() != "Play") {
        return "the play button led to \"" + world.SceneName() + "\", not to the play scene";
    }
    return std::nullopt;
}

std::optional<std::string> SelfPlayer::WaitForController() {
    engine::World& world = session_.World();
    // The router the last run handed over to has not decided yet: nothing of the story changes.
    if (world.SceneName() != playScene_) {
        if (auto problem = world.LoadScene(playScene_)) return problem;
    }
    gameMaster_ = FindInScene<game::GameMaster>(world);
    if (!gameMaster_) {
        return "scene \"" + world.SceneName() + "\" has no GameMaster to play with";
    }
    // Its first frame draws the buttons and labels.
    Frame();
    Frame();
    if (!gameMaster_) {
        return std::string("the play scene ended before anything was thrown");
    }
    thrownThisVisit_.assign(static_cast<std::size_t>(GameProgress::itemCount), 0);
    return std::nullopt;
}

std::optional<std::string> SelfPlayer::Click(const engine::GameObject& widget, const std::string& what) {
    if (auto problem = app::WhyNotClickable(session_, widget, what)) {
        return problem;
    }
    const engine::Vector3 at = app::WidgetCentre(session_, widget);
    session_.Input().PressPointer(at);
    Frame();
    session_.Input().ReleasePointer(at);
    Frame();
    return std::nullopt;
}

std::optional<std::string> SelfPlayer::ClickOperation(const engine::GameObject& within, const std::string& operation) {
    if (const ui::Button* button = FindButtonFor(within, operation)) {
        return Click(button->Object(), "the button for " + operation);
    }
    return "\"" + within.Path() + "\" shows no button for " + operation;
}

std::optional<std::string> SelfPlayer::ClickAnywhere(const std::string& operation) {
    const engine::World& world = session_.World();
    for (std::size_t i = 0; i < world.RootCount(); ++i) {
        if (const ui::Button* button = FindButtonFor(world.Root(i), operation)) {
            return Click(button->Object(), "the button for " + operation);
        }
    }
    return "the scene shows no button for " + operation;
}

std::optional<std::string> SelfPlayer::UnlockWhatIsAffordable() {
    for (;;) {
        game::GameMaster& gameMaster = *gameMaster_;
        const int next = gameMaster.unlockableIndex;
        if (next < 0 || next >= GameProgress::itemCount || GameProgress::GetMicrowaveableUnlocked(next) ||
            !GameProgress::CanAfford(GameProgress::microwaveablesUnlockPrice[static_cast<std::size_t>(next)]) ||
            static_cast<std::size_t>(next) >= gameMaster.microwaveableButton.size()) {
            return std::nullopt;
        }
        if (auto problem = Click(gameMaster.microwaveableButton[static_cast<std::size_t>(next)]->Object(),
                                 "item button " + std::to_string(next))) {
            return problem;
        }
        if (!gameMaster.unlockPromptPanel || !gameMaster.unlockPromptPanel->ActiveInHierarchy()) {
            return "item button " + std::to_string(next) + " did not open the unlock dialog";
        }
        if (auto problem = ClickOperation(*gameMaster.unlockPromptPanel, "UnlockDialogOnConfirm")) {
            return problem;
        }
        if (!GameProgress::GetMicrowaveableUnlocked(next)) {
            return "confirming the unlock dialog did not unlock item " + std::to_string(next);
        }
    }
}

std::optional<std::string> SelfPlayer::BuyCapacityWhenAffordable(CycleReport& report) {
    game::CapacityUpgradeUI* prompt = gameMaster_->capacityUpgradeUI.Get();
    const float cost = GameProgress::GetIncrementCapacityCost();
    if (prompt == nullptr || !GameProgress::CanAfford(cost - kDeepestCapacityDiscount * cost)) {
        return std::nullopt;
    }
    if (auto problem = ClickAnywhere("ShowPrompt")) {
        return problem;
    }
    // Each ad watched takes a step off; one the network does not fill, or that fails, ends the
    // hunt for discounts at what was earned so far.
    while (Shown(prompt->upgradeDiscountPanel)) {
        const int level = prompt->DiscountLevel();
        if (auto problem = WatchDiscountAd(*prompt)) {
            return problem;
        }
        if (prompt->DiscountLevel() == level) {
            break;
        }
        ++report.discountAds;
    }
    if (Shown(prompt->wideModalDialogPanel)) {
        // The dialog closes the prompt but keeps the discount earned.
        if (auto problem = ClickOperation(*prompt->wideModalDialogPanel, "HidePrompt")) {
            return problem;
        }
        if (auto problem = ClickAnywhere("ShowPrompt")) {
            return problem;
        }
    }
    const engine::Ref<engine::GameObject>& panel =
        Shown(prompt->upgradeDiscountPanel) ? prompt->upgradeDiscountPanel : prompt->upgradeNoDiscountPanel;
    if (!Shown(panel)) {
        return std::string("the capacity button did not open the prompt");
    }
    const float price = prompt->GetUpgradePrice();
    if (!GameProgress::CanAfford(price)) {
        return ClickOperation(*panel, "CancelButtonPressed");
    }
    const int capacity = GameProgress::GetCapacity();
    if (auto problem = ClickOperation(*panel, "UpgradeButtonPressed")) {
        return problem;
    }
    if (GameProgress::GetCapacity() != capacity + 1) {
        return "buying capacity for " + std::to_string(price) + " did not raise it from " + std::to_string(capacity);
    }
    report.capacityPrice = price;
    return std::nullopt;
}

std::optional<std::string> SelfPlayer::WatchDiscountAd(game::CapacityUpgradeUI& prompt) {
    const int level = prompt.DiscountLevel();
    if (auto problem = ClickOperation(*prompt.upgradeDiscountPanel, "DiscountButtonPressed")) {
        return problem;
    }
    const auto frameLimit = static_cast<long>(kAdLimitSeconds / static_cast<double>(frameTime_));
    for (long frame = 0; frame < frameLimit; ++frame) {
        if (Shown(prompt.wideModalDialogPanel)) {
            return std::nullopt;
        }
        if (prompt.DiscountLevel() != level && !session_.AdNetwork().FullScreenAdShowing()) {
            Frame();  // the prompt shows the new price from the frame after the reward
            return std::nullopt;
        }
        Frame();
    }
    return "the discount ad did not end within " + std::to_string(static_cast<int>(kAdLimitSeconds)) + " s";
}

int SelfPlayer::ChooseItem() const {
    if (onlyItem_) {
        return *onlyItem_;
    }
    std::vector<bool> unlocked;
    for (int item = 0; item < GameProgress::itemCount; ++item) {
        unlocked.push_back(GameProgress::GetMicrowaveableUnlocked(item));
    }
    return chooser_.Choose(unlocked, GameProgress::GetMoney(), GameProgress::GetCapacity());
}

bool SelfPlayer::CanPayNextThrow(int item) const {
    const auto i = static_cast<std::size_t>(item);
    return thrownThisVisit_[i] < GameProgress::microwaveablesFreeAmount[i] ||
           GameProgress::CanAfford(GameProgress::microwaveablesUsePrice[i]);
}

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

std::optional<std::string> SelfPlayer::ThrowUntilRefused(CycleReport& report) {
    engine::World& world = session_.World();
    const float width = static_cast<float>(session_.Input().ScreenWidth());
    const float height = static_cast<float>(session_.Input().ScreenHeight());
    report.capacity = GameProgress::GetCapacity();
    const int item = ChooseItem();
    if (item < 0 || item >= GameProgress::itemCount) {
        return "there is no item " + std::to_string(item) + " to throw";
    }
    // Every throw but the refused one fits; the bound only guards against a scene that never refuses.
    for (int attempt = 0; attempt <= report.capacity; ++attempt) {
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
            if (gameMaster.throwObjectIndex != item) {
                return "item button " + std::to_string(item) + " did not select its item";
            }
        }

        // Heavier items get a longer swipe, so that every item lands on the turntable.
        engine::RandomSource& random = engine::Services::Random();
        const float length = kThrowSpeed * random.Range(0.9f, 1.1f) * ThrowMass(item) /
                             (game::Thrower::swipeDistanceMultiplier * engine::FrameTime::kPhysicsStep);
        const float angle = random.Range(-0.35f, 0.35f);
        const engine::Vector3 from{width * (kSwipeStartX + random.Range(-0.04f, 0.04f)), height * kSwipeStartY, 0.0f};
        const engine::Vector3 to = from + engine::Vector3{std::sin(angle) * length * width,
                                                          std::cos(angle) * length * height, 0.0f};
        if (!session_.Events().RaycastAll(from).empty()) {
            return "swipes cannot start: \"" + session_.Events().RaycastAll(from).front().object->Path() +
                   "\" lies under the oven";
        }

        const std::size_t before = world.FindObjectsWithTag("Microwaveable").size();
        session_.Input().PressPointer(from);
        Frame();
        session_.Input().ReleasePointer(to);
        Frame();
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
        ++thrownThisVisit_[static_cast<std::size_t>(item)];
    }
    return "the oven took more than its capacity of " + std::to_string(report.capacity) + " items";
}

std::optional<std::string> SelfPlayer::RunOven(CycleReport& report) {
    engine::World& world = session_.World();
    report.energyBefore = game::EnergyManager::GetEnergy();
    if (!gameMaster_->startButton) {
        return std::string("the GameMaster has no start button");
    }

    const auto started = std::chrono::steady_clock::now();
    const double startedGameTime = world.Time().time;
    const double physicsBefore = stopwatch_ != nullptr ? stopwatch_->Seconds() : 0.0;
    if (auto problem = Click(gameMaster_->startButton->Object(), "the start button")) {
        return problem;
    }
    report.moneyAtStart = GameProgress::GetMoney();
    const auto frameLimit = static_cast<long>(kRunLimitSeconds / static_cast<double>(frameTime_));
    for (long frame = 0; gameMaster_ && frame < frameLimit; ++frame) {
        Frame();
    }
    if (gameMaster_) {
        return "the oven ran for " + std::to_string(static_cast<int>(kRunLimitSeconds)) +
               " s of game time without the scene ending";
    }
    report.runMs = Milliseconds(std::chrono::steady_clock::now() - started).count();
    report.runGameSeconds = world.Time().time - startedGameTime;
    if (stopwatch_ != nullptr) {
        report.runPhysicsMs = (stopwatch_->Seconds() - physicsBefore) * 1000.0;
    }
    report.money = GameProgress::GetMoney();
    report.coinsCredited = static_cast<int>(std::lround(report.money - report.moneyAtStart));
    report.energyAfter = game::EnergyManager::GetEnergy();
    return std::nullopt;
}

std::optional<std::string> SelfPlayer::PlayCycle(CycleReport& report) {
    report = CycleReport{};
    report.cycle = ++cycles_;
    current_ = &report;
    const auto started = std::chrono::steady_clock::now();
    std::optional<std::string> problem;
    // Measuring an item leaves the money to the oven alone.
    if (!onlyItem_) problem = ClaimDailyRewardWhenOffered(report);
    if (!problem) problem = ReachPlayWithEnergy(report);
    if (!problem && !onlyItem_) problem = UnlockWhatIsAffordable();
    if (!problem && !onlyItem_) problem = BuyCapacityWhenAffordable(report);
    if (!problem) problem = ThrowUntilRefused(report);
    if (!problem) problem = RunOven(report);
    current_ = nullptr;
    // Only a full oven of one item says what that item earns.
    if (!problem && report.throws == report.capacity && report.lastItem >= 0) {
        chooser_.Record(report.lastItem, report.coinsCredited);
    }
    report.unlockedItems = UnlockedItems();
    report.realMs = Milliseconds(std::chrono::steady_clock::now() - started).count();
    return problem;
}

}  // namespace selfplay
