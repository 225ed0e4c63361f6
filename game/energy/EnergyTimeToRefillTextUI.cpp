#include "game/energy/EnergyTimeToRefillTextUI.h"

#include "game/effects/EffectChecks.h"
#include "game/energy/EnergyTextUI.h"
#include "game/text/Language.h"
#include "game/text/NumberFormat.h"
#include "game/text/TextEntries.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr engine::Ticks kTicksPerMinute = 600'000'000;
constexpr engine::Ticks kTicksPerSecond = 10'000'000;
// Text-table entry between the minutes and the seconds.
constexpr int kClockSeparatorIndex = 25;

}  // namespace

std::string FormatRefillCountdown(engine::Ticks ticksLeft, std::int32_t prefixStringIndex,
                                  std::int32_t postfixStringIndex) {
    if (ticksLeft <= 0) return {};
    const engine::Ticks minutes = ticksLeft / kTicksPerMinute;
    const engine::Ticks seconds = (ticksLeft / kTicksPerSecond) % 60;
    return EntryOrNothing(prefixStringIndex) + FormatN0(minutes) + Language::GetString(kClockSeparatorIndex) +
           FormatD2(seconds) + EntryOrNothing(postfixStringIndex);
}

void EnergyTimeToRefillTextUI::Describe(engine::TypeBuilder<EnergyTimeToRefillTextUI>& type) {
    type.Field("prefixStringIndex", &EnergyTimeToRefillTextUI::prefixStringIndex)
        .Field("postfixStringIndex", &EnergyTimeToRefillTextUI::postfixStringIndex)
        .Field("energyTextUIToRefresh", &EnergyTimeToRefillTextUI::energyTextUIToRefresh)
        .Operation("RefreshData", &EnergyTimeToRefillTextUI::RefreshData)
        .Validation(&EnergyTimeToRefillTextUI::Validate);
}

engine::Problem EnergyTimeToRefillTextUI::Validate() const {
    return checks::First({checks::OnObject<ui::Text>(*this),
                          CheckEntryOrNothing(prefixStringIndex, "prefixStringIndex"),
                          CheckEntryOrNothing(postfixStringIndex, "postfixStringIndex")});
}

void EnergyTimeToRefillTextUI::RefreshData() {
    countdown_.Read();
    RefreshText();
}

void EnergyTimeToRefillTextUI::OnFirstFrame() {
    text_ = Object().GetComponent<ui::Text>();
    RefreshData();
}

void EnergyTimeToRefillTextUI::OnFrame() {
    if (countdown_.CountDown(GetWorld().Time().deltaTime)) {
        RefreshData();
        if (energyTextUIToRefresh) energyTextUIToRefresh->RefreshData();
    }
    RefreshText();
}

void EnergyTimeToRefillTextUI::OnAppPause(bool paused) {
    if (!paused && text_) RefreshData();
}

void EnergyTimeToRefillTextUI::RefreshText() {
    if (text_) text_->text = FormatRefillCountdown(countdown_.TicksLeft(), prefixStringIndex, postfixStringIndex);
}

}  // namespace game
