#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime/Background.h"
#include "app/runtime/PhysicsStopwatch.h"
#include "app/selfplay/ItemChoice.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Service.h"

namespace app {
class Session;
}
namespace engine {
class GameObject;
}
namespace game {
class CapacityUpgradeUI;
class GameMaster;
}  // namespace game

namespace selfplay {

/// What one visit of the play scene did.
struct CycleReport {
    int cycle = 0;
    int throws = 0;
    int capacity = 0;
    /// What the capacity bought before the throws cost (0: none bought), and the discount ads
    /// watched for it.
    float capacityPrice = 0.0f;
    int discountAds = 0;
    /// The item of the last accepted throw, and its template's name; -1 before the first.
    int lastItem = -1;
    std::string lastItemName;
    /// A swipe after the last accepted throw was refused.
    bool refusedAfterThrows = false;
    int coinsCounted = 0;
    int coinsCredited = 0;
    /// Money just after start was pressed (throws are paid by then) and after the scene ended.
    float moneyAtStart = 0.0f;
    float money = 0.0f;
    int unlockedItems = 0;
    int energyBefore = 0;
    int energyAfter = 0;
    /// Out of energy, the bot went through the pre-level scene: free energy from watched ads, and
    /// minutes spent in the background waiting for a unit.
    int freeEnergyAds = 0;
    double minutesAway = 0.0;
    /// Coins of the daily reward claimed through its ad in the main menu before this visit (0: none).
    float dailyReward = 0.0f;
    float fire = 0.0f;
    /// The flowchart's last message before the scene was replaced.
    std::string lastMessage;
    /// Real time of the whole visit, of the oven's run (start pressed to scene replaced), and of the
    /// physics steps during the run.
    double realMs = 0.0;
    double runMs = 0.0;
    double runPhysicsMs = 0.0;
    /// The process's processor time during the run, which other programs on the machine barely sway.
    double runCpuMs = 0.0;
    /// Game time from start pressed to the scene replaced.
    double runGameSeconds = 0.0;
    /// Writes of the saved game (each one disk flush) from start pressed to the scene replaced.
    int runSaves = 0;
};

/// One line for the log.
std::string FormatCycle(const CycleReport& report);

/// The visit filled the oven with one item, so its coins say what that item earns.
inline bool FilledWithOneItem(const CycleReport& report) {
    return report.throws == report.capacity && report.lastItem >= 0;
}

/// Whether the bot's oven visits stand on their own or are part of the story played scene by scene.
enum class Visits {
    /// A new save starts where the intro and the disclaimer would leave it, consent is asked as the
    /// menu would, a due daily reward is claimed in the menu before a visit, and after each run the
    /// bot goes straight back to the oven, past the router and the cutscenes.
    OnTheirOwn,
    /// Each visit starts in the pre-level or the play scene the router led to and ends where the
    /// play scene hands over; the scenes around it are the caller's (see StoryPlayer).
    WithinTheStory,
};

/// Plays the play scene with real input: pointer presses and releases at screen positions, for
/// button clicks (at the centre of a button's rectangle) and swipes (from below the oven, upwards).
/// Each cycle it unlocks the next item when the money allows, buys one more unit of capacity when
/// the money covers its price with the deepest discount (watching the discount ads the network
/// fills, and buying only if the price it got to is covered), selects the item with the best
/// expected net gain it can pay a full oven of (see ItemChooser), throws it until a throw is refused,
/// presses start and lets the oven run until the scene ends. With no energy left it presses start
/// before throwing anything, which sends it to the pre-level scene; there it takes the free-energy
/// ad when one is offered, else spends the time to the next unit in the background, and plays on.
/// Before a visit, when a daily reward is due (days pass while it waits for energy), it goes to
/// the main menu, presses play, claims the reward on the rewards screen and lets the ad network's
/// viewer watch the ad. It never quits the scene. The play scene hands over to the router when it ends; the bot goes
/// straight back to the oven, past the router and the cutscenes.
/// A save that has not been through the intro starts where a new player would be after the intro
/// and the disclaimer: 10 money and the first energy. Consent is asked as the main menu asks it; a
/// consent form, where one is required, gets the answer of the ad network's policy.
/// Within the story (see Visits) it does none of that: the story's scenes do it.
class SelfPlayer {
public:
    /// stopwatch, if given, brackets the session's physics world; both must outlive the player.
    SelfPlayer(app::Session& session, float frameTime, const app::PhysicsStopwatch* stopwatch,
               Visits visits = Visits::OnTheirOwn);
    ~SelfPlayer();
    SelfPlayer(const SelfPlayer&) = delete;
    SelfPlayer& operator=(const SelfPlayer&) = delete;

    /// Plays one visit of the play scene, which must be loaded when the player is made (or the
    /// pre-level scene that leads to it; later cycles load it again); returns what went wrong instead.
    engine::Problem PlayCycle(CycleReport& report);

    /// From now on fills every oven with this item and unlocks nothing, to measure what it earns.
    void ThrowOnly(int item) { onlyItem_ = item; }

    app::SteppedClock& Clock() { return clock_; }
    const app::SteppedClock& Clock() const { return clock_; }

    /// One frame of the session, the bot's clock moved on by the frame's real time.
    void Frame();
    /// How many frames last that many seconds.
    long FramesFor(double seconds) const;
    /// Presses and releases the pointer at the widget's centre; what names it in the problem when
    /// the press would not reach it.
    engine::Problem Click(const engine::GameObject& widget, const std::string& what);
    /// Clicks the shown button of the scene whose click runs the operation (for a flowchart's
    /// SendMessage, with that message).
    engine::Problem ClickAnywhere(const std::string& operation, std::string_view message = {});
    /// The scene shows a button whose click runs the operation (with that message).
    bool Shows(const std::string& operation, std::string_view message = {}) const;

    /// In the main menu: waits for its play button (the menu settles consent first) and declines a
    /// rating prompt in front of it.
    engine::Problem WaitForMenu();
    /// In the main menu: presses play and, on the rewards screen it opens when a reward is due,
    /// claims the reward through its ad (its coins in report.dailyReward), cancelling the claim
    /// when no ad could be had. The rewards screen stays open.
    engine::Problem PressPlayInMenu(CycleReport& report);

private:
    // An oven run takes 18.5 s of game time; a scene that has not ended after this long is stuck.
    static constexpr double kRunLimitSeconds = 60.0;
    // An ad lasts seconds of real time; one that has not ended after this long is stuck.
    static constexpr double kAdLimitSeconds = 60.0;
    // How long the bot waits in the pre-level scene for the free-energy offer, and for a scene change.
    static constexpr double kOfferWaitSeconds = 3.0;
    static constexpr double kSceneChangeSeconds = 5.0;

    void AskConsentAsTheMenuDoes();
    engine::Problem ClaimDailyRewardWhenOffered(CycleReport& report);
    engine::Problem ReachPlayWithEnergy(CycleReport& report);
    engine::Problem PassPreLevel(CycleReport& report);
    engine::Problem WaitForController();
    engine::Problem ClickOperation(const engine::GameObject& within, const std::string& operation);
    engine::Problem UnlockWhatIsAffordable();
    engine::Problem BuyCapacityWhenAffordable(CycleReport& report);
    engine::Problem WatchDiscountAd(game::CapacityUpgradeUI& prompt);
    engine::Problem ThrowUntilRefused(CycleReport& report);
    engine::Problem RunOven(CycleReport& report);
    int ChooseItem() const;
    bool CanPayNextThrow(int item) const;
    const engine::GameObject* ItemTemplate(int item) const;
    float ThrowMass(int item) const;
    std::string ItemName(int item) const;

    app::Session& session_;
    Visits visits_;
    std::string playScene_;
    float frameTime_;
    const app::PhysicsStopwatch* stopwatch_;
    app::SteppedClock clock_;
    engine::ScopedService<const engine::Clock> clockServices_;
    class Watch;

    engine::Ref<game::GameMaster> gameMaster_;
    ItemChooser chooser_;
    std::optional<int> onlyItem_;
    std::vector<int> thrownThisVisit_;
    int cycles_ = 0;
    CycleReport* current_ = nullptr;  // the cycle being played, which the watch fills in
    std::unique_ptr<Watch> watch_;
};

}  // namespace selfplay
