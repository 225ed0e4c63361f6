#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace game {

/// Pops its object in: each enable shrinks it to nothing, waits startDelay seconds, then grows it
/// linearly to the scale it was created with over duration seconds. Runs in real time, so a pop-in
/// looks the same at any game speed.
class LinearGrowEffect final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "LinearGrowEffect";
    static void Describe(engine::TypeBuilder<LinearGrowEffect>& type);

    float startDelay = 0.0f;
    float duration = 0.2f;
    /// When grown: disable this component.
    bool disableScriptOnFinish = false;
    /// When grown: deactivate the whole object.
    bool deactivateObjectOnFinish = false;

    engine::Problem Validate() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    engine::Vector3 originalScale_{1.0f, 1.0f, 1.0f};
    float elapsedStartDelay_ = 0.0f;
    float elapsed_ = 0.0f;
};

}  // namespace game
