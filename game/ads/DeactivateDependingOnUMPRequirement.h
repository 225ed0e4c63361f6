#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace game {

/// Hides its object depending on whether the ad SDK asks for consent where the player is; every
/// status but "not required" counts as required.
class DeactivateDependingOnUMPRequirement final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "DeactivateDependingOnUMPRequirement";
    static void Describe(engine::TypeBuilder<DeactivateDependingOnUMPRequirement>& type);

    bool deactivateIfUMPNotRequired = true;
    bool deactivateIfUMPRequired = false;

protected:
    /// Reads the status once, without asking the SDK to update it.
    void OnFirstFrame() override;
};

}  // namespace game
