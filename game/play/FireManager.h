#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace game {

/// The scene's fire tally: every item that catches fire adds its fire amount. The thrower hands the
/// scene's instance to each item it throws; the scene may read the tally.
class FireManager final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "FireManager";
    static void Describe(engine::TypeBuilder<FireManager>& type);

    float fireAmount = 0.0f;

protected:
    /// Every scene starts with no fire.
    void OnFirstFrame() override;
};

}  // namespace game
