#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace game {

/// Orbits its object about the vertical axis through the target, speed degrees per second of game
/// time; position and orientation both turn, the distance and height stay.
class RotateAround final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "RotateAround";
    static void Describe(engine::TypeBuilder<RotateAround>& type);

    float speed = 1.0f;
    engine::Ref<engine::GameObject> target;

    engine::Problem Validate() const;

protected:
    void OnFrame() override;
};

}  // namespace game
