/*
 * Shows a running countdown to the next energy unit in a text label. The wait comes from the meter
 * into countdown_ through RefreshData, is lowered by each frame's time in OnFrame, and reaches the
 * label through RefreshText. Between reads the shown time is the local copy's.
 */
#include "game/energy/EnergyTimeToRefillTextUI.h"

#include "game/effects/EffectChecks.h"
#include "game/energy/EnergyTextUI.h"
#include "game/text/CountdownText.h"
#include "game/text/TextEntries.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace game {

std::string FormatRefillCountdown(engine::Ticks ticksLeft, std::int32_t prefixStringIndex,
                                  std::int32_t postfixStringIndex) {
    // An empty result leaves out the prefix and postfix too. At a full meter CountDown asks for no
    // new read, so the wait can stay below zero for many frames.
    if (ticksLeft <= 0) return {};
    return FormatCountdown(ticksLeft, CountdownLead::Minutes, prefixStringIndex, postfixStringIndex);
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
        // The count label keeps no countdown of its own; without this call it would show the old
        // count until something else refreshed it.
        if (energyTextUIToRefresh) energyTextUIToRefresh->RefreshData();
    }
    // Needed on every frame because CountDown has just changed the wait.
    RefreshText();
}

void EnergyTimeToRefillTextUI::OnAppPause(bool paused) {
    if (!paused && text_) RefreshData();
}

void EnergyTimeToRefillTextUI::RefreshText() {
    if (text_) text_->text = FormatRefillCountdown(countdown_.TicksLeft(), prefixStringIndex, postfixStringIndex);
}

}  // namespace game
