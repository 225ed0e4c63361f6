#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace game {

/// Shakes the scene's camera (the first live CameraShake) when its object comes alive: carried by
/// the bursts of things that explode. A scene without a camera shake is left still.
class ShakeCamera final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "ShakeCamera";
    static void Describe(engine::TypeBuilder<ShakeCamera>& type);

    /// How hard, 1 being the camera shake's full amplitude.
    float strength = 1.0f;

    engine::Problem Validate() const;

protected:
    void OnEnable() override;
};

}  // namespace game
