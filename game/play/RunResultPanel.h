#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/GameProgress.h"
#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneEvent.h"

namespace render {
class TemplatePreview;
}
namespace ui {
class Text;
}

namespace game {

class GameMaster;
class ItemNames;
class TextPostDailyRewardsCoinAmount;
class Thrower;

/// The payoff of an oven run, shown before the play scene hands over to the
/// router: the money counted up from before the run to its new total, the item
/// whose hits made the most coins, and what the money buys next and how far off
/// that is. A tap (Continue) or holdSeconds of real time moves on through
/// onContinue. Nobody watching (headless runs, the bots), it moves on at once.
///
/// The coin target tells it which object's hit made each coin; a thrown copy
/// keeps its template's name, and the pieces an item makes are its children, so
/// each coin is put down to a thrown item.
///
/// Wording is authored: {coins} reads as a number with its coin word, {item} as
/// the item's name, {capacity} as the capacity the next upgrade gives.
class RunResultPanel final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "RunResultPanel";
    static void Describe(engine::TypeBuilder<RunResultPanel>& type);

    /// For the next unlockable item and the item buttons' previews.
    engine::Ref<GameMaster> gameMaster;
    /// Its templates tell which item a thrown copy is.
    engine::Ref<Thrower> thrower;
    engine::Ref<ItemNames> itemNames;
    /// Shown with the result; it carries the tap-anywhere button bound to
    /// Continue.
    engine::Ref<engine::GameObject> panel;
    /// The big number counting up, with its counting sound.
    engine::Ref<TextPostDailyRewardsCoinAmount> total;
    engine::Ref<ui::Text> earnedText;
    /// The best moment's row, hidden when the run credited nothing.
    engine::Ref<engine::GameObject> best;
    engine::Ref<render::TemplatePreview> bestPicture;
    engine::Ref<ui::Text> bestText;
    engine::Ref<ui::Text> nextText;
    /// Real seconds before the result moves on by itself.
    float holdSeconds = 4.0f;
    engine::SceneEvent onContinue;

    std::string coinWord = "coin";
    std::string coinsWord = "coins";
    std::string earnedFormat = "+{coins} this run";
    std::string noCoinsText;
    std::string bestFormat = "{item}: {coins}";
    std::string nextUnlockFormat = "Next: {item} in {coins}";
    std::string unlockNowFormat = "You can unlock the {item} now!";
    std::string nextCapacityFormat = "Next: capacity {capacity} in {coins}";
    std::string capacityNowFormat = "You can buy capacity {capacity} now!";

    /// The coin target counted a coin for a hit by this object; null when no hit
    /// made it.
    void CoinCounted(const engine::GameObject* hitBy);
    /// For the end of the run: shows the result, or moves on at once when nobody
    /// watches.
    void ShowResult();
    /// Moves on, once: hides nothing, so the picture stays until the scene goes.
    void Continue();

    bool Showing() const { return showing_; }
    /// Coins this run's hits by thrown copies of the item made.
    int CoinsOf(int item) const;

    engine::Problem Validate() const;

protected:
    /// Counts the hold down while shown.
    void OnFrame() override;

private:
    int ItemThatThrew(const engine::GameObject* hitBy) const;
    /// The item with the most coins, -1 when none made any; a tie goes to the
    /// later item.
    int BestItem() const;
    std::string Coins(float amount) const;
    std::string NextGoalText(float money) const;

    std::array<int, GameProgress::kItemCount> coins_{};
    std::optional<float> moneyBeforeCoins_;
    float shownFor_ = 0.0f;
    bool showing_ = false;
    bool continued_ = false;
};

}  // namespace game
