#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace game {

/// The disclaimer's agree action.
class DisclaimerAgree final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "DisclaimerAgree";
    static void Describe(engine::TypeBuilder<DisclaimerAgree>& type);

    /// Gives a new player the initial energy, then records the disclaimer as shown. In this order:
    /// the energy comes only while the flag is unset, so a second tap gives nothing.
    void OnDisclaimerAgree();
};

}  // namespace game
