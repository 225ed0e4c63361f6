#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace game {

/// Lets the light on its object shine for duration seconds of game time from its first frame, then
/// switches the light off and disables itself: a flash.
class LightDisabler final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "LightDisabler";
    static void Describe(engine::TypeBuilder<LightDisabler>& type);

    float duration = 0.1f;

    engine::Problem Validate() const;

protected:
    void OnFrame() override;

private:
    float elapsed_ = 0.0f;
};

}  // namespace game
