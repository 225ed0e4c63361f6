/*
 * Fills the five panels of the daily rewards screen from the reward calendar and passes the
 * player's choices on as flowchart messages. OnEnable runs LayOut, which derives each panel's day,
 * coins, picture and highlight from the current day. No day is cached here, so a change in the
 * calendar shows only after the next layout. VendReward is the one path here that credits coins;
 * the other operations credit nothing themselves.
 */
#include "game/rewards/DailyRewardUI.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/effects/ImageEffectColorShift.h"
#include "game/rewards/TextPostDailyRewardsCoinAmount.h"
#include "game/state/DailyCoinRewardManager.h"
#include "game/state/GameProgress.h"
#include "game/text/Language.h"
#include "game/text/NumberFormat.h"
#include "platform/engine/FieldChecks.h"
#include "platform/flowchart/Flowchart.h"

namespace game {

namespace {

// Text-table entries around a day number.
constexpr int kDayPrefixIndex = 42;
constexpr int kDayPostfixIndex = 43;
// From this day on the window scrolls with the current day in its middle.
constexpr std::int32_t kFirstScrollingDay = 4;
// LayOut's current - 2 has to agree with this: both put the current day at index 2.
constexpr std::size_t kMiddlePanel = 2;
// The saved day count is bounded, so the window's last day, two after the current one, still fits.
static_assert(DailyCoinRewardManager::kMostCompletedDays + 1 + 2 <= std::numeric_limits<std::int32_t>::max());

// Extra entries pass, since LayOut stops at kShownDays; too few are reported with the field's name
// and the count found.
template <class List>
engine::Problem FiveOrMore(const List& list, std::string_view field) {
    if (list.size() >= DailyRewardUI::kShownDays) return std::nullopt;
    return "field \"" + std::string(field) + "\": needs " + std::to_string(DailyRewardUI::kShownDays) +
           " entries, has " + std::to_string(list.size());
}

}  // namespace

void DailyRewardUI::Describe(engine::TypeBuilder<DailyRewardUI>& type) {
    type.Field("textPostDailyRewardsCoinAmount", &DailyRewardUI::textPostDailyRewardsCoinAmount)
        .Field("flowchart", &DailyRewardUI::flowchart)
        .Field("textDays", &DailyRewardUI::textDays)
        .Field("textAmounts", &DailyRewardUI::textAmounts)
        .Field("panelDays", &DailyRewardUI::panelDays)
        .Field("imageRewards", &DailyRewardUI::imageRewards)
        .Field("imageNoReward", &DailyRewardUI::imageNoReward)
        .Field("imageReward", &DailyRewardUI::imageReward)
        .Operation("ClaimReward", &DailyRewardUI::ClaimReward)
        .Operation("CancelClaiming", &DailyRewardUI::CancelClaiming)
        .Operation("SkipReward", &DailyRewardUI::SkipReward)
        .Validation(&DailyRewardUI::Validate);
}

engine::Problem DailyRewardUI::Validate() const {
    for (const auto& problem :
         {engine::checks::RequireObject(textPostDailyRewardsCoinAmount, "textPostDailyRewardsCoinAmount"),
          engine::checks::RequireObject(flowchart, "flowchart"), FiveOrMore(textDays, "textDays"),
          FiveOrMore(textAmounts, "textAmounts"), FiveOrMore(panelDays, "panelDays"),
          FiveOrMore(imageRewards, "imageRewards")}) {
        if (problem) return problem;
    }
    // Indexing is in range because the checks above have already returned on a short list. Each
    // panel's object is checked before GetComponent is called on it.
    for (std::size_t i = 0; i < kShownDays; ++i) {
        const std::string element = "[" + std::to_string(i) + "]";
        if (auto problem = engine::checks::RequireObject(textDays[i], "textDays" + element)) return problem;
        if (auto problem = engine::checks::RequireObject(textAmounts[i], "textAmounts" + element)) return problem;
        if (auto problem = engine::checks::RequireObject(imageRewards[i], "imageRewards" + element)) return problem;
        if (auto problem = engine::checks::RequireObject(panelDays[i], "panelDays" + element)) return problem;
        if (panelDays[i]->GetComponent<ImageEffectColorShift>() == nullptr) {
            return "field \"panelDays" + element + "\": the panel has no ImageEffectColorShift";
        }
    }
    return std::nullopt;
}

void DailyRewardUI::ClaimReward() { Send("DailyRewardsOnClaim"); }

void DailyRewardUI::CancelClaiming() { Send("DailyRewardsOnCancel"); }

void DailyRewardUI::SkipReward() {
    Send("DailyRewardsOnSkip");
    // Only the color shifts go off; the next OnEnable sets the highlight again from the calendar.
    for (std::size_t panel = 0; panel < kShownDays; ++panel) SetHighlight(panel, false);
}

// The money is read on both sides of the claim, so the label's count covers what was credited: 500
// before and a reward of 60 give 500 and 560. When nothing is due, both amounts are equal and the
// message is still sent. It goes last so that the label holds both amounts before the flowchart
// reacts.
void DailyRewardUI::VendReward() {
    TextPostDailyRewardsCoinAmount* count = textPostDailyRewardsCoinAmount.Get();
    if (count != nullptr) count->initialAmount = GameProgress::GetMoney();
    DailyCoinRewardManager::ClaimReward();
    if (count != nullptr) count->finalAmount = GameProgress::GetMoney();
    Send("DailyRewardsOnClaimed");
}

void DailyRewardUI::OnAdError() { Send("DailyRewardsOnError"); }

void DailyRewardUI::OnEnable() { LayOut(); }

void DailyRewardUI::LayOut() {
    const std::int32_t current = DailyCoinRewardManager::GetCurrentDay();
    const bool scrolling = current >= kFirstScrollingDay;
    const std::size_t panels =
        std::min({kShownDays, textDays.size(), textAmounts.size(), panelDays.size(), imageRewards.size()});
    for (std::size_t panel = 0; panel < panels; ++panel) {
        const auto offset = static_cast<std::int32_t>(panel);
        // Day 3 shows days 1 to 5, day 4 shows 2 to 6 and day 10 shows 8 to 12. Panel 2 is lit in
        // all three, so the window starts to scroll without a jump.
        const std::int32_t day = scrolling ? current - 2 + offset : offset + 1;
        if (ui::Text* caption = textDays[panel].Get()) {
            caption->text =
                Language::GetString(kDayPrefixIndex) + FormatN0(day) + Language::GetString(kDayPostfixIndex);
        }
        if (ui::Text* amount = textAmounts[panel].Get()) {
            amount->text = FormatN0(DailyCoinRewardManager::GetRewardOnDay(day));
        }
        SetHighlight(panel, scrolling ? panel == kMiddlePanel : day == current);
        if (ui::Image* picture = imageRewards[panel].Get()) {
            // The first panel of the fixed window is day 1, the only one to get the no-reward
            // picture.
            picture->sprite = !scrolling && panel == 0 ? imageNoReward : imageReward;
        }
    }
}

void DailyRewardUI::SetHighlight(std::size_t panel, bool on) {
    // SkipReward passes all five indexes whatever the list's size, so the bound is checked here.
    if (panel >= panelDays.size() || !panelDays[panel]) return;
    if (auto* shift = panelDays[panel]->GetComponent<ImageEffectColorShift>()) shift->SetEnabled(on);
}

void DailyRewardUI::Send(const std::string& message) {
    if (flowchart) flowchart->SendMessage(message);
}

}  // namespace game
