#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/runtime/Session.h"
#include "app/runtime/WidgetClick.h"
#include "app/selfplay/SelfPlayer.h"
#include "game/play/CapacityUpgradeUI.h"
#include "game/play/CollisionSound.h"
#include "game/play/GameMaster.h"
#include "game/play/MicrowavePlate.h"
#include "game/play/Microwaveable.h"
#include "game/play/Thrower.h"
#include "game/state/DailyCoinRewardManager.h"
#include "game/state/EUCookieConsentManager.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "game/state/SpecialItemManager.h"
#include "platform/ads/AdPolicy.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/flowchart/Commands.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"

namespace {

using game::GameProgress;

/// A session on the shipped content with a save of its own, fresh for each test.
class ShippedPlayScene : public ::testing::Test {
protected:
    ShippedPlayScene() {
        prefsFile_ = std::filesystem::temp_directory_path() /
                     ("microwave-selfplay-test-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    }
    ~ShippedPlayScene() override {
        session_.reset();
        app::RemoveSavedGame(prefsFile_);
    }

    /// A session on a fresh save, the ad network answering by adPolicy.
    app::Session& Session(std::uint32_t seed = 7, const std::string& adPolicy = "") {
        session_.reset();
        app::RemoveSavedGame(prefsFile_);
        app::SessionSettings settings;
        settings.prefsFile = prefsFile_.string();
        settings.seed = seed;
        EXPECT_EQ(ads::ParseAdPolicy(adPolicy, settings.adPolicy), std::nullopt);
        session_.reset();  // its services go before the next session installs its own
        session_ = std::make_unique<app::Session>(settings, nullptr);
        return *session_;
    }

    /// Plays cycles of the play scene from a fresh save; fails the test on the first problem.
    /// prepare, if given, runs before each cycle.
    std::vector<selfplay::CycleReport> Play(int cycles, std::uint32_t seed = 7,
                                            const std::function<void()>& prepare = nullptr,
                                            const std::string& adPolicy = "") {
        app::Session& session = Session(seed, adPolicy);
        std::vector<selfplay::CycleReport> reports;
        if (auto problem = session.Start("Play")) {
            ADD_FAILURE() << *problem;
            return reports;
        }
        selfplay::SelfPlayer player(session, 1.0f / 60.0f, nullptr);
        for (int i = 0; i < cycles; ++i) {
            if (prepare) {
                prepare();
            }
            selfplay::CycleReport report;
            if (auto problem = player.PlayCycle(report)) {
                ADD_FAILURE() << "cycle " << report.cycle << ": " << *problem;
                break;
            }
            reports.push_back(report);
        }
        return reports;
    }

private:
    std::filesystem::path prefsFile_;
    std::unique_ptr<app::Session> session_;
};

TEST_F(ShippedPlayScene, ThreeCyclesPayTheCountedCoinsAndEndOnTheReload) {
    const std::vector<selfplay::CycleReport> reports = Play(3);
    ASSERT_EQ(reports.size(), 3u);
    float money = 10.0f;  // what a player brings from the intro
    int energy = 7;       // and from the disclaimer
    int coins = 0;
    for (const selfplay::CycleReport& report : reports) {
        SCOPED_TRACE("cycle " + std::to_string(report.cycle));
        // Full, and the swipe after the last throw was refused although there was money for it.
        EXPECT_EQ(report.capacity, GameProgress::defaultCapacity);
        EXPECT_EQ(report.throws, report.capacity);
        EXPECT_TRUE(report.refusedAfterThrows);
        EXPECT_GE(report.moneyAtStart, GameProgress::microwaveablesUsePrice[0]);
        // Throws are paid before the start; the run adds exactly the coins it counted.
        EXPECT_LE(report.moneyAtStart, money);
        EXPECT_EQ(report.coinsCredited, report.coinsCounted);
        EXPECT_FLOAT_EQ(report.money, report.moneyAtStart + static_cast<float>(report.coinsCounted));
        EXPECT_EQ(report.energyBefore, energy);
        EXPECT_EQ(report.energyAfter, energy - 1);
        EXPECT_EQ(report.lastMessage, "LeaveAfterRunResult");
        EXPECT_GE(report.runGameSeconds, 18.5);
        // One write for the energy the start used, one for the coins credited with their cumulative
        // sum; the first run of a save also unlocks the speed button for good as its scene ends.
        EXPECT_EQ(report.runSaves, report.cycle == 1 ? 3 : 2);
        money = report.money;
        energy = report.energyAfter;
        coins += report.coinsCounted;
    }
    EXPECT_GT(coins, 0) << "three runs of the oven paid nothing";
    EXPECT_FLOAT_EQ(GameProgress::GetMoney(), money);
}

TEST_F(ShippedPlayScene, TheSameSeedPlaysTheSameCycle) {
    const std::vector<selfplay::CycleReport> first = Play(1, 42);
    const std::vector<selfplay::CycleReport> second = Play(1, 42);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].coinsCounted, second[0].coinsCounted);
    EXPECT_EQ(first[0].throws, second[0].throws);
    EXPECT_FLOAT_EQ(first[0].money, second[0].money);
    EXPECT_FLOAT_EQ(first[0].fire, second[0].fire);
}

TEST_F(ShippedPlayScene, OutOfEnergyTheBotGoesThroughThePreLevelSceneForMore) {
    struct Case {
        const char* adPolicy;
        int energyBefore;  // of the eighth run
        int freeEnergyAds;
        bool waited;
    };
    // An ad that fills and is watched gives two units; without fill the bot waits out the next unit.
    for (const Case c : {Case{"", 2, 1, false}, Case{"fill=0", 1, 0, true}}) {
        SCOPED_TRACE(std::string("ads: ") + c.adPolicy);
        const std::vector<selfplay::CycleReport> reports = Play(8, 7, nullptr, c.adPolicy);
        ASSERT_EQ(reports.size(), 8u);
        // 7 units to begin with.
        EXPECT_EQ(reports[6].energyAfter, 0);
        EXPECT_EQ(reports[6].freeEnergyAds, 0);
        const selfplay::CycleReport& eighth = reports[7];
        EXPECT_EQ(eighth.energyBefore, c.energyBefore);
        EXPECT_EQ(eighth.energyAfter, c.energyBefore - 1);
        EXPECT_EQ(eighth.freeEnergyAds, c.freeEnergyAds);
        if (c.waited) {
            EXPECT_GT(eighth.minutesAway, 20.0);
            EXPECT_LE(eighth.minutesAway, 30.0);
        } else {
            EXPECT_EQ(eighth.minutesAway, 0.0);
        }
        EXPECT_EQ(eighth.throws, eighth.capacity) << "nothing was thrown away on the start that found no energy";
        EXPECT_EQ(eighth.lastMessage, "LeaveAfterRunResult");
    }
}

// A unit that comes back while the free-energy ad is on screen turns the play button on before the
// ad has closed; the bot waits for the screen to be its own again before it presses play.
TEST_F(ShippedPlayScene, AUnitRefilledUnderTheFreeEnergyAdDoesNotLoseThePressOnPlay) {
    app::Session& session = Session();
    ASSERT_EQ(session.Start("Play"), std::nullopt);
    selfplay::SelfPlayer player(session, 1.0f / 60.0f, nullptr);
    selfplay::CycleReport report;
    while (game::EnergyManager::GetEnergy() > 0) ASSERT_EQ(player.PlayCycle(report), std::nullopt);
    // The next unit falls due in the middle of the 5 s ad, which begins some 3 s on: the start that
    // found no energy hands over to the pre-level scene after 2.5 s.
    player.Clock().Advance(game::EnergyManager::GetTicksToNextEnergy() - 5 * engine::kTicksPerSecond);
    ASSERT_EQ(player.PlayCycle(report), std::nullopt);
    EXPECT_EQ(report.freeEnergyAds, 1);
    EXPECT_EQ(report.lastMessage, "LeaveAfterRunResult");
}

/// Starts the daily calendar 25 hours before the bot's clock, once, so the day-2 reward is due.
void StartTheStreakADayAgo() {
    if (game::DailyCoinRewardManager::GetCompletedDays() > 0) return;
    const engine::Ticks dayAndHourAgo =
        engine::Service<const engine::Clock>::Get().UtcNow() - 25 * 3600 * engine::kTicksPerSecond;
    app::SteppedClock then(dayAndHourAgo);
    engine::ScopedService<const engine::Clock> installed(then);
    game::DailyCoinRewardManager::InitializeToNow();
}

/// The same with the third item unlocked, so the menu puts its rating prompt in front of play.
void StartTheStreakADayAgoWithTheRatingDue() {
    StartTheStreakADayAgo();
    GameProgress::SetMicrowaveableUnlocked(2, true);
}

TEST_F(ShippedPlayScene, ADueDailyRewardIsClaimedThroughTheMenuAndItsAdBeforeTheVisit) {
    struct Case {
        const char* adPolicy;
        void (*prepare)();
        float reward;
        int completedDays;
    };
    // The interstitial stands in for a rewarded ad the network does not fill; without any fill the
    // claim gives up, and the bot leaves the reward for later and plays on.
    for (const Case c :
         {Case{"", StartTheStreakADayAgo, 20.0f, 2}, Case{"", StartTheStreakADayAgoWithTheRatingDue, 20.0f, 2},
          Case{"rewardedFill=0", StartTheStreakADayAgo, 20.0f, 2}, Case{"fill=0", StartTheStreakADayAgo, 0.0f, 1}}) {
        SCOPED_TRACE(std::string("ads: ") + c.adPolicy);
        const std::vector<selfplay::CycleReport> reports = Play(2, 7, c.prepare, c.adPolicy);
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[0].dailyReward, c.reward);
        EXPECT_EQ(reports[1].dailyReward, 0.0f) << "one reward a day";
        EXPECT_EQ(game::DailyCoinRewardManager::GetCompletedDays(), c.completedDays);
        for (const selfplay::CycleReport& report : reports) {
            EXPECT_EQ(report.throws, report.capacity);
            EXPECT_EQ(report.lastMessage, "LeaveAfterRunResult");
        }
    }
}

TEST_F(ShippedPlayScene, ADailyRewardRunningOutAsPlayIsPressedLeavesTheMenuForTheGame) {
    // The reward's two-day slot closes a few frames after the bot first sees it due: before its press
    // on play, between the press and the menu's own look, while the claim's ad plays (the after-claim
    // view then counts nothing up), and after the claim.
    constexpr engine::Ticks kFrame = engine::kTicksPerSecond / 60;
    for (engine::Ticks frames = 1; frames <= 8; ++frames) {
        SCOPED_TRACE("slot closing " + std::to_string(frames) + ".5 frames in");
        bool prepared = false;
        const std::vector<selfplay::CycleReport> reports = Play(1, 7, [&] {
            if (std::exchange(prepared, true)) return;
            const engine::Ticks slotEnd =
                engine::Service<const engine::Clock>::Get().UtcNow() + frames * kFrame + kFrame / 2;
            app::SteppedClock then(slotEnd - game::DailyCoinRewardManager::TWO_DAYS);
            engine::ScopedService<const engine::Clock> installed(then);
            game::DailyCoinRewardManager::InitializeToNow();
        });
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].throws, reports[0].capacity);
    }
}

TEST_F(ShippedPlayScene, TheBotBuysCapacityWithTheDiscountTheNetworkFills) {
    struct Case {
        const char* adPolicy;
        float money;
        float price;  // 0: nothing bought
        int discountAds;
    };
    const Case cases[] = {
        {"latency=0", 4800.0f, 4750.0f, 3},
        {"latency=0,rewardedFill=0", 5200.0f, 5000.0f, 0},
        {"latency=0,rewardedFill=0", 4800.0f, 0.0f, 0},
        {"latency=0,rewardedFill=ynn", 4900.0f, 4850.0f, 1},
        {"latency=0,rewardedFill=ynn", 4800.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.adPolicy << ", " << c.money << " money");
        static float money;
        money = c.money;
        // Until capacity was bought each visit brings the money, with nothing left to unlock.
        const auto prepare = [] {
            if (GameProgress::GetCapacityLevel() > 0) {
                return;
            }
            for (int i = 1; i < GameProgress::kItemCount; ++i) {
                GameProgress::SetMicrowaveableUnlocked(i, true);
            }
            GameProgress::SetMoney(money);
        };
        const std::vector<selfplay::CycleReport> reports = Play(2, 7, prepare, c.adPolicy);
        ASSERT_EQ(reports.size(), 2u);
        const int capacity = GameProgress::defaultCapacity + (c.price > 0.0f ? 1 : 0);
        EXPECT_FLOAT_EQ(reports[0].capacityPrice, c.price);
        EXPECT_EQ(reports[0].discountAds, c.discountAds);
        EXPECT_EQ(reports[0].capacity, capacity);
        EXPECT_EQ(reports[0].throws, capacity) << "the bought capacity is filled at once";
        EXPECT_EQ(reports[1].capacity, capacity);
        EXPECT_FLOAT_EQ(reports[1].capacityPrice, 0.0f);
        EXPECT_EQ(GameProgress::GetCapacity(), capacity);
    }
}

/// A player's clicks on the shipped scene: a press and a release at the centre of a widget.
class PlayersClicks {
public:
    explicit PlayersClicks(app::Session& session) : session_(session) {}

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            session_.World().Frame(1.0f / 60.0f);
        }
    }
    engine::GameObject& Find(std::string_view path) {
        engine::GameObject* found = session_.World().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    void Click(std::string_view path) {
        const engine::GameObject& widget = Find(path);
        EXPECT_EQ(app::WhyNotClickable(session_, widget, "the widget"), std::nullopt);
        const engine::Vector3 at = app::WidgetCentre(session_, widget);
        session_.Input().PressPointer(at);
        Frames(1);
        session_.Input().ReleasePointer(at);
        Frames(1);
    }
    std::string Text(std::string_view path) { return Find(path).GetComponent<ui::Text>()->text; }
    /// Runs frames until the shown ad has ended and the prompt has been drawn again.
    void WatchAd(const game::CapacityUpgradeUI& prompt) {
        const int level = prompt.DiscountLevel();
        for (int frame = 0;
             frame < 1200 && (prompt.DiscountLevel() == level || session_.AdNetwork().FullScreenAdShowing()); ++frame) {
            Frames(1);
        }
        Frames(1);
    }

private:
    app::Session& session_;
};

TEST_F(ShippedPlayScene, TwoDiscountAdsThenTheUpgradeBuyCapacityThatTheNextVisitShows) {
    app::Session& session = Session(7, "latency=0,canRequestAds=yes");
    GameProgress::SetIntroCutscenePlayed(true);
    GameProgress::SetDisclaimerShown(true);
    game::EUCookieConsentManager::SetPersonalizedAdsConsent();
    GameProgress::SetMoney(10000.0f);
    ASSERT_EQ(session.Start("Play"), std::nullopt);
    PlayersClicks player(session);
    player.Frames(3);
    auto& prompt = *player.Find("CapacityUpgradeUI").GetComponent<game::CapacityUpgradeUI>();

    player.Click("UI/CapacityUpgrade");
    EXPECT_EQ(player.Text("UI/CapacityPrompt/Box/Text"), "Increase capacity to 6 for $5,000?");
    for (const char* price : {"$4,850", "$4,800"}) {
        player.Click("UI/CapacityPrompt/Box/Discount");
        ASSERT_TRUE(session.AdNetwork().FullScreenAdShowing()) << "the discount button shows an ad";
        player.WatchAd(prompt);
        EXPECT_EQ(player.Text("UI/CapacityPrompt/Box/Text"), "Increase capacity to 6 for " + std::string(price) + "?");
    }
    player.Click("UI/CapacityPrompt/Box/Upgrade");
    EXPECT_FALSE(player.Find("UI/CapacityPrompt").ActiveInHierarchy());
    EXPECT_FLOAT_EQ(GameProgress::GetMoney(), 5200.0f);
    EXPECT_EQ(GameProgress::GetCapacity(), 6);
    EXPECT_EQ(player.Text("UI/Money/Amount"), "5,200");
    EXPECT_EQ(player.Text("UI/Capacity"), "Capacity: 6");

    ASSERT_EQ(session.World().LoadScene("Play"), std::nullopt);
    player.Frames(3);
    EXPECT_EQ(player.Text("UI/Capacity"), "Capacity: 6");
    player.Click("UI/CapacityUpgrade");
    EXPECT_EQ(player.Text("UI/CapacityPrompt/Box/Text"), "Increase capacity to 7 for $17,500?")
        << "the next level, at its full price";
}

/// Each item in its own run at full capacity: everything it does (fire, sparks, pieces, messages to
/// its flowchart) plays through, and the run still pays what it counted.
class EachItem : public ShippedPlayScene, public ::testing::WithParamInterface<int> {
protected:
    /// The bot throws the best item it has and can pay for: unlock up to this one and keep the money
    /// below the next unlock, but above what the throws cost.
    static void UpToTheItem() {
        const int item = GetParam();
        for (int i = 1; i <= item; ++i) {
            GameProgress::SetMicrowaveableUnlocked(i, true);
        }
        const bool last = item + 1 >= GameProgress::kItemCount;
        GameProgress::SetMoney(
            last ? 100000.0f : GameProgress::microwaveablesUnlockPrice[static_cast<std::size_t>(item + 1)] - 1.0f);
    }
};

TEST_P(EachItem, PlaysAFullRun) {
    const std::vector<selfplay::CycleReport> reports = Play(1, 11, &EachItem::UpToTheItem);
    ASSERT_EQ(reports.size(), 1u);
    const selfplay::CycleReport& report = reports.front();
    EXPECT_EQ(report.lastItem, GetParam());
    EXPECT_EQ(report.throws, report.capacity);
    EXPECT_EQ(report.coinsCredited, report.coinsCounted);
    EXPECT_EQ(report.lastMessage, "LeaveAfterRunResult");
}

INSTANTIATE_TEST_SUITE_P(Items, EachItem, ::testing::Range(0, GameProgress::kItemCount));

TEST_F(ShippedPlayScene, ASpecialItemDueAfterTheFirstCutsceneComesAndTheRunsStillPay) {
    const auto storyBegun = [] {
        GameProgress::SetCompletedCutsceneLevel(0);
        game::SpecialItemManager::UnlockSpecialItemLevel(0);
    };
    app::Session& session = Session();
    ASSERT_EQ(session.Start("Play"), std::nullopt);
    selfplay::SelfPlayer player(session, 1.0f / 60.0f, nullptr);
    // Whether a run brings it is a draw (is it due this run, which hit brings it), so play on until one has.
    constexpr int kMostRuns = 12;
    for (int run = 0; run < kMostRuns && game::SpecialItemManager::GetCompletedSpecialItemLevel() < 0; ++run) {
        storyBegun();
        selfplay::CycleReport report;
        ASSERT_EQ(player.PlayCycle(report), std::nullopt) << "cycle " << report.cycle;
        EXPECT_EQ(report.coinsCredited, report.coinsCounted) << "cycle " << report.cycle;
    }
    EXPECT_EQ(game::SpecialItemManager::GetCompletedSpecialItemLevel(), 0);
}

// --- What the scene and its items are made of -------------------------------------------------------

TEST_F(ShippedPlayScene, TheControllerHasEveryReferenceSet) {
    app::Session& session = Session();
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    ASSERT_EQ(session.Library().BuildScene("Play", roots), std::nullopt);
    game::GameMaster* gameMaster = nullptr;
    for (const auto& root : roots) {
        gameMaster = gameMaster != nullptr ? gameMaster : root->GetComponentInChildren<game::GameMaster>(true);
    }
    ASSERT_NE(gameMaster, nullptr);

    for (const engine::FieldInfo& field : gameMaster->Type().Fields()) {
        const bool reference = field.kind == engine::FieldKind::Object || field.kind == engine::FieldKind::Component;
        if (!reference) {
            continue;
        }
        const std::size_t count = field.isArray ? field.size(*gameMaster) : 1;
        EXPECT_GT(count, 0u) << field.name << " is empty";
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_NE(field.At<engine::RefBase>(*gameMaster, i).GetTrackable(), nullptr)
                << field.name << "[" << i << "] is not set";
        }
    }
    EXPECT_EQ(gameMaster->microwaveableButton.size(), static_cast<std::size_t>(GameProgress::kItemCount));
    for (const std::string& sound : {gameMaster->microwaveSound, gameMaster->postMicrowaveSound,
                                     gameMaster->startMicrowaveButtonSound, gameMaster->notEnoughSound}) {
        EXPECT_TRUE(session.Audio().Clips().Find(sound) != nullptr) << "no sound file for \"" << sound << "\"";
    }
}

/// The thrower of a built scene, which holds every item's template.
const game::Thrower* FindThrower(const std::vector<std::unique_ptr<engine::GameObject>>& roots) {
    for (const auto& root : roots) {
        if (const auto* thrower = root->GetComponentInChildren<game::Thrower>(true)) {
            return thrower;
        }
    }
    return nullptr;
}

TEST_F(ShippedPlayScene, EveryItemIsThrowableCookableAndDifferent) {
    app::Session& session = Session();
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    ASSERT_EQ(session.Library().BuildScene("Play", roots), std::nullopt);
    const game::Thrower* thrower = FindThrower(roots);
    ASSERT_NE(thrower, nullptr);
    ASSERT_EQ(thrower->objectsToThrow.size(), static_cast<std::size_t>(GameProgress::kItemCount));

    std::set<std::string> names;
    for (std::size_t i = 0; i < thrower->objectsToThrow.size(); ++i) {
        ASSERT_TRUE(thrower->objectsToThrow[i]) << "no template for item " << i;
        const engine::GameObject& item = thrower->objectsToThrow[i]->Root();
        SCOPED_TRACE("item " + std::to_string(i) + " " + item.Name());
        names.insert(item.Name());
        EXPECT_EQ(item.Tag(), "Microwaveable");
        const auto* microwaveable = item.GetComponent<game::Microwaveable>();
        ASSERT_NE(microwaveable, nullptr);
        // Inert until the oven has warmed up.
        EXPECT_FALSE(microwaveable->Enabled());
        EXPECT_FALSE(microwaveable->parameters.empty());
        EXPECT_NE(item.GetComponent<physics::RigidBody>(), nullptr);
        EXPECT_NE(item.GetComponent<game::SpinOnMicrowavePlate>(), nullptr);
        EXPECT_NE(item.GetComponent<audio::AudioSource>(), nullptr);
        EXPECT_NE(item.GetComponent<game::CollisionSound>(), nullptr);
        int solids = 0;
        int triggers = 0;
        for (const physics::Collider* collider : item.GetComponentsInChildren<physics::Collider>(true)) {
            (collider->isTrigger ? triggers : solids) += 1;
        }
        EXPECT_GE(solids, 1);
        EXPECT_EQ(triggers, 1) << "the fire volume";
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(GameProgress::kItemCount));
}

/// How long each block of an item's flowchart keeps running once started, by block name.
std::map<std::string, float> BlockRunningTimes(const engine::GameObject& item) {
    std::map<std::string, float> times;
    const auto* chart = item.GetComponent<flowchart::Flowchart>();
    if (chart == nullptr) {
        return times;
    }
    for (const auto& block : chart->blocks) {
        float waits = 0.0f;
        for (const auto& command : block->Components()) {
            if (const auto* wait = dynamic_cast<const flowchart::WaitCommand*>(command.get())) {
                waits += wait->duration;
            }
        }
        times[block->Name()] = waits;
    }
    return times;
}

TEST_F(ShippedPlayScene, NoItemMessagesABlockThatIsStillRunning) {
    // A block finishes on the first frame after its waits: at 20 frames a second and double speed
    // that is up to 0.1 s of game time late.
    constexpr float kFrameLate = 0.1f;
    app::Session& session = Session();
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    ASSERT_EQ(session.Library().BuildScene("Play", roots), std::nullopt);
    const game::Thrower* thrower = FindThrower(roots);
    ASSERT_NE(thrower, nullptr);

    for (const auto& source : thrower->objectsToThrow) {
        ASSERT_TRUE(source);
        const engine::GameObject& item = source->Root();
        SCOPED_TRACE(item.Name());
        const auto* microwaveable = item.GetComponent<game::Microwaveable>();
        ASSERT_NE(microwaveable, nullptr);
        for (const auto& blockTime : BlockRunningTimes(item)) {
            // Named apart from the pair, so that the lambda below may capture it.
            const auto& block = blockTime.first;
            const float running = blockTime.second;
            if (running <= 0.0f) {
                continue;
            }
            // A neighbour's fire comes at any time, so it may not share a block with the reactions.
            const auto& onFire = microwaveable->onFireMessagesToSend;
            const bool sentOnFire = std::find(onFire.begin(), onFire.end(), block) != onFire.end();
            std::vector<std::pair<float, float>> windows;
            for (const auto& reaction : microwaveable->parameters) {
                const bool sends = std::any_of(reaction->toDos.begin(), reaction->toDos.end(), [&](const auto& toDo) {
                    return std::find(toDo->messagesToSend.begin(), toDo->messagesToSend.end(), block) !=
                           toDo->messagesToSend.end();
                });
                if (sends) {
                    windows.emplace_back(reaction->minDuration, reaction->maxDuration);
                }
            }
            EXPECT_FALSE(sentOnFire && !windows.empty()) << "\"" << block << "\" is sent on fire and by reactions";
            std::sort(windows.begin(), windows.end());
            for (std::size_t i = 1; i < windows.size(); ++i) {
                EXPECT_GT(windows[i].first, windows[i - 1].second + running + kFrameLate)
                    << "\"" << block << "\": a reaction from " << windows[i].first << " s may come while the one up to "
                    << windows[i - 1].second << " s still runs";
            }
        }
    }
}

}  // namespace
