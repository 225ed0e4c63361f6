#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace ui {
class Text;
}

namespace game {

/// Shows the energy count in the text label on its own object.
class EnergyTextUI final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "EnergyTextUI";
    static void Describe(engine::TypeBuilder<EnergyTextUI>& type);

    /// Reads the meter (crediting what is due) and shows the count.
    void RefreshData();

    engine::Problem Validate() const;

protected:
    /// Finds its label and shows the count.
    void OnFirstFrame() override;
    /// Coming back from the background shows what the meter earned meanwhile.
    void OnAppPause(bool paused) override;

private:
    engine::Ref<ui::Text> text_;
};

}  // namespace game
