/*
 * Writes the energy count into a text label on the first frame, on each resume and whenever
 * RefreshData is called.
 */
#include "game/energy/EnergyTextUI.h"

#include "game/effects/EffectChecks.h"
#include "game/state/EnergyManager.h"
#include "game/text/NumberFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

void EnergyTextUI::Describe(engine::TypeBuilder<EnergyTextUI>& type) {
    type.Operation("RefreshData", &EnergyTextUI::RefreshData).Validation(&EnergyTextUI::Validate);
}

engine::Problem EnergyTextUI::Validate() const { return checks::OnObject<ui::Text>(*this); }

void EnergyTextUI::RefreshData() {
    // Comes before the read so that the count includes what is due by now.
    EnergyManager::UpdateEnergy();
    const std::int32_t energy = EnergyManager::GetEnergy();
    if (text_) text_->text = FormatN0(energy);
}

void EnergyTextUI::OnFirstFrame() {
    text_ = Object().GetComponent<ui::Text>();
    RefreshData();
}

void EnergyTextUI::OnAppPause(bool paused) {
    // Until the label is found a resume is ignored, as OnFirstFrame refreshes anyway.
    if (!paused && text_) RefreshData();
}

}  // namespace game
