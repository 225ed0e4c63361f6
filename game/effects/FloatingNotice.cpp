/*
 * ShowAt turns a screen point into a start offset, resets the clock and activates the object;
 * OnFrame then advances the clock and has Place turn it into a position and an opacity, until the
 * duration is over and the object is deactivated. The three share start_, elapsed_ and the
 * graphics, whose authored colours are recorded at the first showing.
 */
#include "game/effects/FloatingNotice.h"

#include <algorithm>

#include "game/effects/EffectChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

void FloatingNotice::Describe(engine::TypeBuilder<FloatingNotice>& type) {
    type.Field("duration", &FloatingNotice::duration)
        .Field("rise", &FloatingNotice::rise)
        .Field("holdFraction", &FloatingNotice::holdFraction)
        .Field("above", &FloatingNotice::above)
        .Validation(&FloatingNotice::Validate);
}

engine::Problem FloatingNotice::Validate() const {
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    // Exactly 1 is refused because Place divides by 1 - holdFraction.
    if (!(holdFraction >= 0.0f && holdFraction < 1.0f)) {
        return "field \"holdFraction\": must be from 0 to below 1, got " + std::to_string(holdFraction);
    }
    if (Object().GetComponentInChildren<ui::Text>(true) == nullptr) {
        return std::string("neither its object nor a child has a Text for the message");
    }
    return checks::First({checks::OnObject<ui::RectTransform>(*this), checks::Positive(duration, "duration")});
}

// Runs its body once, before the first Place writes faded colours into the graphics. Taking the
// colours again on a later showing would record the faded alpha as the full one.
void FloatingNotice::TakeGraphics() {
    if (taken_) {
        return;
    }
    taken_ = true;
    for (ui::Graphic* graphic : Object().GetComponentsInChildren<ui::Graphic>(true)) {
        graphics_.emplace_back(graphic, graphic->color);
    }
    label_ = Object().GetComponentInChildren<ui::Text>(true);
}

void FloatingNotice::ShowAt(engine::Vector3 screenPoint, const std::string& message) {
    TakeGraphics();
    if (label_) {
        label_->text = message;
    }
    const auto* events = GetWorld().FindSystem<ui::EventSystem>();
    const auto* rect = Object().GetComponent<ui::RectTransform>();
    if (events == nullptr || rect == nullptr) {
        return;
    }
    const ui::ScreenSize screen = events->Screen();
    start_ = ui::AnchorOffsetAt(Object(), screenPoint, screen);
    start_.y += above;
    // Kept inside the parent, so a tap at the screen's edge still shows the whole
    // message.
    if (const engine::GameObject* parent = Object().Parent()) {
        const ui::Rect bounds = ui::ScreenRect(*parent, screen);
        const engine::Vector3 low = ui::AnchorOffsetAt(Object(), {bounds.xMin, bounds.yMin, 0.0f}, screen);
        const engine::Vector3 high = ui::AnchorOffsetAt(Object(), {bounds.xMax, bounds.yMax, 0.0f}, screen);
        const engine::Vector3 half = (rect->offsetMax - rect->offsetMin) * 0.5f;
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires; a notice wider than its parent is held at the low edge.
        start_.x = std::clamp(start_.x, low.x + half.x, std::max(low.x + half.x, high.x - half.x));
        // The top bound also leaves room for the rise: with parent offsets from -500 to 500, half
        // a height of 50 and a rise of 120, the start lies between -450 and 330.
        start_.y = std::clamp(start_.y, low.y + half.y, std::max(low.y + half.y, high.y - half.y - rise));
    }
    elapsed_ = 0.0f;
    // Placed before activation, so the object does not appear at the place and opacity where the
    // last showing ended.
    Place(0.0f);
    Object().SetActive(true);
}

void FloatingNotice::Place(float t) {
    auto* rect = Object().GetComponent<ui::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // Eased out: a quick start that settles.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    rect->MoveOffsetCentreTo(start_ + engine::Vector3{0.0f, rise * eased, 0.0f});
    // With holdFraction 0.5, t = 0.75 gives 1 - 0.25 / 0.5 = 0.5, half of each graphic's own
    // alpha.
    const float fade = t <= holdFraction ? 1.0f : 1.0f - (t - holdFraction) / (1.0f - holdFraction);
    for (auto& [graphic, color] : graphics_) {
        if (graphic) {
            graphic->color = {color.r, color.g, color.b, color.a * std::clamp(fade, 0.0f, 1.0f)};
        }
    }
}

void FloatingNotice::OnFrame() {
    elapsed_ += GetWorld().Time().realDeltaTime;
    if (elapsed_ >= duration) {
        Object().SetActive(false);
        return;
    }
    Place(elapsed_ / duration);
}

}  // namespace game
