#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace ui {
class Graphic;
class Text;
}  // namespace ui

namespace game {

/// A short message that appears at a point of the screen, rises and fades out,
/// then hides its object: why a tap or a swipe did nothing, next to the finger
/// that made it. Its object is a widget anchored at one point of its parent and
/// waits inactive; the first text label on it or its children gets the message.
/// Runs in real time.
class FloatingNotice final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "FloatingNotice";
    static void Describe(engine::TypeBuilder<FloatingNotice>& type);

    /// Seconds from showing to gone.
    float duration = 1.4f;
    /// Canvas units it rises over that time.
    float rise = 120.0f;
    /// Fraction of the duration it stays fully visible before it fades.
    float holdFraction = 0.5f;
    /// Canvas units above the point where it first shows, so the finger does not
    /// cover it.
    float above = 90.0f;

    /// Shows the message over a point of the screen in pixels, kept inside the
    /// parent; a notice still showing starts again with the new message.
    void ShowAt(engine::Vector3 screenPoint, const std::string& message);

    engine::Problem Validate() const;

protected:
    void OnFrame() override;

private:
    void TakeGraphics();
    void Place(float t);

    std::vector<std::pair<engine::Ref<ui::Graphic>, engine::Color>> graphics_;
    engine::Ref<ui::Text> label_;
    bool taken_ = false;
    engine::Vector3 start_{};
    float elapsed_ = 0.0f;
};

}  // namespace game
