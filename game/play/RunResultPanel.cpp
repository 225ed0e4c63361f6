/*
 * Counts coins per thrown item during a run, then turns that tally and the money into the texts of
 * a result panel. CoinCounted fills coins_ and fixes the starting money on its first call;
 * ShowResult reads both, fills the labels, starts the count-up and arms the hold; OnFrame or a
 * call to Continue then ends it. The flags showing_ and continued_ go one way only and the tally
 * is not cleared, so one component serves one run.
 */
#include "game/play/RunResultPanel.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "game/play/GameMaster.h"
#include "game/play/ItemNames.h"
#include "game/play/ItemPicture.h"
#include "game/play/Thrower.h"
#include "game/rewards/TextPostDailyRewardsCoinAmount.h"
#include "game/text/NumberFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/render/TemplatePreview.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// ItemThatThrew stops its climb at this tag, so an object whose chain of parents lacks it is put
// down to no item.
constexpr std::string_view kThrownTag = "Microwaveable";

/// The format with each placeholder replaced by its value.
std::string Fill(std::string format, std::initializer_list<std::pair<std::string_view, std::string>> values) {
    // Pairs are applied in turn to the whole string, so a later placeholder is also replaced
    // inside a value put in earlier.
    for (const auto& [placeholder, value] : values) {
        // The search goes on behind the inserted value; from the same place, a value holding its
        // own placeholder would never end. In "{item}: {coins}" with "Egg", the match at 0 is
        // replaced and the search resumes at 3.
        for (std::size_t at = format.find(placeholder); at != std::string::npos;
             at = format.find(placeholder, at + value.size())) {
            format.replace(at, placeholder.size(), value);
        }
    }
    return format;
}

void SetText(const engine::Ref<ui::Text>& label, std::string text) {
    // Labels are optional: an unset one is skipped, which is why Validate does not ask for them.
    if (label) label->text = std::move(text);
}

}  // namespace

void RunResultPanel::Describe(engine::TypeBuilder<RunResultPanel>& type) {
    type.Field("gameMaster", &RunResultPanel::gameMaster)
        .Field("thrower", &RunResultPanel::thrower)
        .Field("panel", &RunResultPanel::panel)
        .Field("total", &RunResultPanel::total)
        .Field("earnedText", &RunResultPanel::earnedText)
        .Field("best", &RunResultPanel::best)
        .Field("bestPicture", &RunResultPanel::bestPicture)
        .Field("bestText", &RunResultPanel::bestText)
        .Field("nextText", &RunResultPanel::nextText)
        .Field("holdSeconds", &RunResultPanel::holdSeconds)
        .Field("onContinue", &RunResultPanel::onContinue)
        .Field("itemNames", &RunResultPanel::itemNames)
        .Field("coinWord", &RunResultPanel::coinWord)
        .Field("coinsWord", &RunResultPanel::coinsWord)
        .Field("earnedFormat", &RunResultPanel::earnedFormat)
        .Field("noCoinsText", &RunResultPanel::noCoinsText)
        .Field("bestFormat", &RunResultPanel::bestFormat)
        .Field("nextUnlockFormat", &RunResultPanel::nextUnlockFormat)
        .Field("unlockNowFormat", &RunResultPanel::unlockNowFormat)
        .Field("nextCapacityFormat", &RunResultPanel::nextCapacityFormat)
        .Field("capacityNowFormat", &RunResultPanel::capacityNowFormat)
        .Operation("ShowResult", &RunResultPanel::ShowResult)
        .Operation("Continue", &RunResultPanel::Continue)
        .Validation(&RunResultPanel::Validate);
}

engine::Problem RunResultPanel::Validate() const {
    if (!gameMaster) return std::string("field \"gameMaster\": must name the play controller");
    if (!thrower) return std::string("field \"thrower\": must name the thrower whose items are counted");
    if (!panel) return std::string("field \"panel\": must name the panel that shows the result");
    if (!total) return std::string("field \"total\": must name the label that counts the money up");
    // Written as a negated comparison so that NaN is refused too; with NaN the test in OnFrame
    // would never come true.
    if (!(holdSeconds > 0.0f)) return "field \"holdSeconds\": must be above 0, got " + std::to_string(holdSeconds);
    if (!itemNames) return std::string("field \"itemNames\": must name the item names the result speaks of");
    return std::nullopt;
}

// The first call must come before that coin's money is credited, because ShowResult subtracts this
// snapshot and would miss anything already added. The snapshot is taken even when the hit belongs
// to no item, so such coins count as earned but appear in no item's tally.
void RunResultPanel::CoinCounted(const engine::GameObject* hitBy) {
    // Nothing is paid for during a run, so the money at its first coin is the
    // money it started with.
    if (!moneyBeforeCoins_) moneyBeforeCoins_ = GameProgress::GetMoney();
    if (const int item = ItemThatThrew(hitBy); item >= 0) ++coins_[static_cast<std::size_t>(item)];
}

int RunResultPanel::CoinsOf(int item) const {
    return item >= 0 && item < GameProgress::kItemCount ? coins_[static_cast<std::size_t>(item)] : 0;
}

void RunResultPanel::ShowResult() {
    // A second call would restart the count while it shows, or reopen the panel after the run has
    // moved on.
    if (showing_ || continued_) return;
    if (!GetWorld().PlayerWatching()) {
        Continue();
        return;
    }
    const float money = GameProgress::GetMoney();
    // A cycle whose coins were not credited leaves the money where it was.
    const float before = moneyBeforeCoins_.value_or(money);
    const float earned = money - before;
    // Tallied coins alone name no best item; the money must have risen as well. With 120 before
    // and 135 now, 15 is earned and BestItem is asked; with no coin counted, before equals money
    // and the row stays hidden.
    const int bestItem = earned > 0.0f ? BestItem() : -1;

    SetText(earnedText, earned > 0.0f ? Fill(earnedFormat, {{"{coins}", Coins(earned)}}) : noCoinsText);
    engine::SetActive(best, bestItem >= 0);
    if (bestItem >= 0) {
        const auto index = static_cast<std::size_t>(bestItem);
        SetText(bestText, Fill(bestFormat, {{"{item}", itemNames->Of(bestItem)},
                                            {"{coins}", Coins(static_cast<float>(coins_[index]))}}));
        if (bestPicture) ShowItemPicture(*gameMaster, bestItem, *bestPicture);
    }
    SetText(nextText, NextGoalText(money));

    // The label shows where the count starts as soon as its panel appears.
    total->initialAmount = before;
    total->finalAmount = money;
    engine::SetActive(panel, true);
    total->StartAnimation();
    shownFor_ = 0.0f;
    showing_ = true;
}

// Ends the result by tap, by timeout or directly from ShowResult. The flag is set before the event
// goes out, so a listener that calls back in, or a tap after the timeout, cannot fire onContinue
// twice. Once it has run, ShowResult does nothing.
void RunResultPanel::Continue() {
    if (continued_) return;
    continued_ = true;
    showing_ = false;
    if (total && total->Running()) total->EndAnimation();
    onContinue.Invoke();
}

void RunResultPanel::OnFrame() {
    if (!showing_) return;
    shownFor_ += GetWorld().Time().realDeltaTime;
    // With holdSeconds at 4 and frames of 0.5 s, the eighth frame reaches 4.0 and moves on.
    if (shownFor_ >= holdSeconds) Continue();
}

int RunResultPanel::ItemThatThrew(const engine::GameObject* hitBy) const {
    // A piece an item made hangs below it; the item itself is the nearest thrown
    // ancestor.
    const engine::GameObject* item = hitBy;
    while (item != nullptr && item->Tag() != kThrownTag) item = item->Parent();
    if (item == nullptr || !thrower) return -1;
    const auto& templates = thrower->objectsToThrow;
    // Slots pair with coins_ by index, so the loop stops at the shorter of the two. The first slot
    // whose root name matches wins, so templates need distinct root names to be told apart.
    for (std::size_t i = 0; i < templates.size() && i < coins_.size(); ++i) {
        if (templates[i] && templates[i]->Root().Name() == item->Name()) return static_cast<int>(i);
    }
    return -1;
}

int RunResultPanel::BestItem() const {
    int bestItem = -1;
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        // The test for a negative bestItem comes first and keeps -1 from being used as an index.
        // For tallies 3, 5, 5, 0 the choice goes 0, 1, 2, as >= lets the later 5 replace the
        // earlier.
        if (coins_[i] > 0 && (bestItem < 0 || coins_[i] >= coins_[static_cast<std::size_t>(bestItem)])) {
            bestItem = static_cast<int>(i);
        }
    }
    return bestItem;
}

std::string RunResultPanel::Coins(float amount) const {
    // The word follows the rounded amount: 1.4 rounds to 1 and takes coinWord, 1.5 rounds to 2 and
    // takes coinsWord, as does 0.
    return FormatN0(amount) + " " + (std::lround(amount) == 1 ? coinWord : coinsWord);
}

// Picks one goal from the next unlock and the next capacity step. Item 0 never counts as an unlock
// goal, and the price table is read only once the index is known to be in range.
std::string RunResultPanel::NextGoalText(float money) const {
    const int item = gameMaster->unlockableIndex;
    const bool unlockLeft =
        item > 0 && item < GameProgress::kItemCount && !GameProgress::GetMicrowaveableUnlocked(item);
    const float unlockPrice =
        unlockLeft ? GameProgress::microwaveablesUnlockPrice[static_cast<std::size_t>(item)] : 0.0f;
    const bool capacityLeft = GameProgress::GetCapacityLevel() < GameProgress::kMaxLevel;
    const float capacityPrice = GameProgress::GetIncrementCapacityCost();
    // Widened to 64 bits before adding, so the sum cannot overflow an int.
    const std::string capacity = FormatN0(std::int64_t{GameProgress::GetCapacity()} + GameProgress::capacityIncrement);
    // What the money buys now comes first; else the nearer of the two goals.
    if (unlockLeft && money >= unlockPrice) return Fill(unlockNowFormat, {{"{item}", itemNames->Of(item)}});
    if (capacityLeft && money >= capacityPrice) return Fill(capacityNowFormat, {{"{capacity}", capacity}});
    // Equal prices favour the unlock. With 100 in hand, an unlock at 250 and capacity at 180, this
    // test fails and the capacity line below reports 80 to go. Whatever was affordable has
    // returned already, so the difference is above zero.
    if (unlockLeft && (!capacityLeft || unlockPrice <= capacityPrice)) {
        return Fill(nextUnlockFormat, {{"{item}", itemNames->Of(item)}, {"{coins}", Coins(unlockPrice - money)}});
    }
    if (capacityLeft) {
        return Fill(nextCapacityFormat, {{"{capacity}", capacity}, {"{coins}", Coins(capacityPrice - money)}});
    }
    // Everything is unlocked and upgraded, so the label is emptied.
    return {};
}

}  // namespace game
