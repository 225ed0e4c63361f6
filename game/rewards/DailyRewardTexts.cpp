/*
 * Writes two labels about the daily reward: the daily increase, set once on the first frame, and
 * the time to the next reward, rewritten each frame. The countdown takes its start from
 * DailyCoinRewardManager in RefreshData and then runs down on frame time alone, so it learns of a
 * new reward time only when RefreshData is called again.
 */
#include "game/rewards/DailyRewardTexts.h"

#include "game/effects/EffectChecks.h"
#include "game/state/DailyCoinRewardManager.h"
#include "game/text/CountdownText.h"
#include "game/text/Language.h"
#include "game/text/NumberFormat.h"
#include "game/text/TextEntries.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace game {

void DailyRewardIncreaseAmountText::Describe(engine::TypeBuilder<DailyRewardIncreaseAmountText>& type) {
    type.Field("prefixIndex", &DailyRewardIncreaseAmountText::prefixIndex)
        .Field("postfixIndex", &DailyRewardIncreaseAmountText::postfixIndex)
        .Validation(&DailyRewardIncreaseAmountText::Validate);
}

engine::Problem DailyRewardIncreaseAmountText::Validate() const {
    return checks::First(
        {CheckEntryOrNothing(prefixIndex, "prefixIndex"), CheckEntryOrNothing(postfixIndex, "postfixIndex")});
}

// The text is built once, so a language change after the first frame does not reach this label.
void DailyRewardIncreaseAmountText::OnFirstFrame() {
    auto* label = Object().GetComponent<ui::Text>();
    if (label == nullptr) return;
    label->text = Language::GetString(prefixIndex) + FormatN0(DailyCoinRewardManager::REWARD_INCREMENT_PER_DAY) +
                  Language::GetString(postfixIndex);
}

std::string FormatNextRewardCountdown(engine::Ticks ticksLeft, std::int32_t prefixStringIndex,
                                      std::int32_t postfixStringIndex) {
    // Fixes the lead to hours, so callers choose only the wording around the time.
    return FormatCountdown(ticksLeft, CountdownLead::Hours, prefixStringIndex, postfixStringIndex);
}

void TextPostDailyRewardsNextRewardsDuration::Describe(
    engine::TypeBuilder<TextPostDailyRewardsNextRewardsDuration>& type) {
    type.Field("prefixStringIndex", &TextPostDailyRewardsNextRewardsDuration::prefixStringIndex)
        .Field("postfixStringIndex", &TextPostDailyRewardsNextRewardsDuration::postfixStringIndex)
        .Operation("RefreshData", &TextPostDailyRewardsNextRewardsDuration::RefreshData)
        .Validation(&TextPostDailyRewardsNextRewardsDuration::Validate);
}

engine::Problem TextPostDailyRewardsNextRewardsDuration::Validate() const {
    return checks::First({checks::OnObject<ui::Text>(*this),
                          CheckEntryOrNothing(prefixStringIndex, "prefixStringIndex"),
                          CheckEntryOrNothing(postfixStringIndex, "postfixStringIndex")});
}

// Replaces the running count with the manager's current value. It is registered as an operation,
// so a scene can call it once the reward time has changed; the label follows on the next frame.
void TextPostDailyRewardsNextRewardsDuration::RefreshData() {
    ticksLeft_ = DailyCoinRewardManager::GetTicksToNextReward();
}

void TextPostDailyRewardsNextRewardsDuration::OnFirstFrame() {
    // The label is looked up once and kept for the rewrite in each frame.
    text_ = Object().GetComponent<ui::Text>();
    RefreshData();
}

void TextPostDailyRewardsNextRewardsDuration::OnFrame() {
    if (ticksLeft_ > 0) {
        // Frame seconds become whole ticks; the cast drops any fraction.
        ticksLeft_ -=
            static_cast<engine::Ticks>(GetWorld().Time().deltaTime * static_cast<float>(engine::kTicksPerSecond));
    }
    // A frame can take off more than is left: 100 ticks less 160 gives -60, which becomes 0. The
    // count then rests at zero until RefreshData supplies a new value.
    if (ticksLeft_ < 0) ticksLeft_ = 0;
    RefreshText();
}

void TextPostDailyRewardsNextRewardsDuration::RefreshText() {
    if (text_) text_->text = FormatNextRewardCountdown(ticksLeft_, prefixStringIndex, postfixStringIndex);
}

}  // namespace game
