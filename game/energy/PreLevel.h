#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace flowchart {
class Flowchart;
}

namespace game {

/// The pre-level scene's gate: tells the flowchart once, as the scene starts, whether the player has
/// energy to play, so it shows the play offer or the out-of-energy view.
class PreLevel final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "PreLevel";
    static void Describe(engine::TypeBuilder<PreLevel>& type);

    engine::Ref<flowchart::Flowchart> flowchart;

    engine::Problem Validate() const;

protected:
    /// Sends "StartSceneOnSufficientEnergy" or "StartSceneOnInsufficientEnergy".
    void OnFirstFrame() override;
};

}  // namespace game
