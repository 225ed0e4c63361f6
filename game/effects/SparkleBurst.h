#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace ui {
class Image;
class RectTransform;
}  // namespace ui

namespace game {

/// A one-shot burst of sparkles: each activation of its object sends the child
/// images out from where they were authored in a ring about the centre, each
/// growing, then shrinking and fading, over duration seconds of real time; then
/// the object deactivates itself.
class SparkleBurst final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "SparkleBurst";
    static void Describe(engine::TypeBuilder<SparkleBurst>& type);

    float duration = 0.9f;
    /// Canvas units the farthest sparkles fly; every other one flies two thirds
    /// of it.
    float distance = 170.0f;

    engine::Problem Validate() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    struct Sparkle {
        engine::Ref<ui::RectTransform> rect;
        engine::Ref<ui::Image> image;
        engine::Vector3 offsetMin;
        engine::Vector3 offsetMax;
        engine::Color color;
        engine::Vector3 direction;
    };

    void Show(float t);

    std::vector<Sparkle> sparkles_;
    float elapsed_ = 0.0f;
};

}  // namespace game
