#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/energy/EnergyCountdown.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace ui {
class Text;
}

namespace game {

class EnergyTextUI;

/// The wait for the next energy unit as "minutes:seconds" between a prefix and a postfix entry of
/// the text table, e.g. (29:05); text-table index -1 leaves the part out. The text is empty when
/// nothing is to wait for.
std::string FormatRefillCountdown(engine::Ticks ticksLeft, std::int32_t prefixStringIndex,
                                  std::int32_t postfixStringIndex);

/// A live countdown to the next energy unit in the text label on its own object. It counts down by
/// frame time and reads the meter again only when the countdown runs out, on resume and when told.
class EnergyTimeToRefillTextUI final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "EnergyTimeToRefillTextUI";
    static void Describe(engine::TypeBuilder<EnergyTimeToRefillTextUI>& type);

    /// Text-table entries around the time; negative for none.
    std::int32_t prefixStringIndex = 27;
    std::int32_t postfixStringIndex = 28;
    /// A count label refreshed together with this one when the countdown runs out; optional.
    engine::Ref<EnergyTextUI> energyTextUIToRefresh;

    /// Reads the meter (crediting what is due) and shows the wait.
    void RefreshData();

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    /// Counts down; once the wait runs out while the meter refills, reads it again.
    void OnFrame() override;
    /// Coming back from the background takes the time that passed there from the meter.
    void OnAppPause(bool paused) override;

private:
    void RefreshText();

    engine::Ref<ui::Text> text_;
    EnergyCountdown countdown_;
};

}  // namespace game
