#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace game {

/// A one-shot trip: once enabled, moves its object in a straight line from where it stood when
/// first enabled to the target's current position over duration seconds of game time, lands on
/// the target and disables itself. Enabling it again repeats the trip from the same start.
class MoveTo final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "MoveTo";
    static void Describe(engine::TypeBuilder<MoveTo>& type);

    engine::Ref<engine::GameObject> target;
    float duration = 1.5f;

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Vector3 originalPosition_{};
    float elapsed_ = 0.0f;
};

}  // namespace game
