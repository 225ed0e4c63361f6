#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace ui {
class Text;
}

namespace game {

/// States how much the daily reward grows each day, in the text label on its own object, e.g.
/// (increases by 20 coins every day).
class DailyRewardIncreaseAmountText final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "DailyRewardIncreaseAmountText";
    static void Describe(engine::TypeBuilder<DailyRewardIncreaseAmountText>& type);

    /// Text-table entries around the amount.
    std::int32_t prefixIndex = 40;
    std::int32_t postfixIndex = 41;

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
};

/// The wait until the next daily reward as hours:minutes:seconds between a prefix and a postfix
/// entry of the text table (negative for none), e.g. Next day rewards in: 5:7:09. Hours are not
/// folded into days.
std::string FormatNextRewardCountdown(engine::Ticks ticksLeft, std::int32_t prefixStringIndex,
                                      std::int32_t postfixStringIndex);

/// The countdown to the next daily reward in the text label on its own object. The calendar is read
/// before the first frame and when told; in between the label counts down by frame time and stops at 0.
class TextPostDailyRewardsNextRewardsDuration final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "TextPostDailyRewardsNextRewardsDuration";
    static void Describe(engine::TypeBuilder<TextPostDailyRewardsNextRewardsDuration>& type);

    std::int32_t prefixStringIndex = 46;
    std::int32_t postfixStringIndex = 47;

    /// Reads the wait from the calendar again.
    void RefreshData();

    engine::Ticks TicksLeft() const { return ticksLeft_; }

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void RefreshText();

    engine::Ref<ui::Text> text_;
    engine::Ticks ticksLeft_ = 0;
};

}  // namespace game
