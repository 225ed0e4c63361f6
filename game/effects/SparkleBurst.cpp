/*
 * Plays a ring-shaped burst on the object's child images. OnCreate records each child's authored
 * offsets and colour once; Show computes every pose from those records and a progress t, so
 * nothing accumulates between frames or activations. OnEnable rewinds to t = 0, and OnFrame
 * advances t until it switches the object off.
 */
#include "game/effects/SparkleBurst.h"

#include <cmath>
#include <numbers>

#include "game/effects/EffectChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

void SparkleBurst::Describe(engine::TypeBuilder<SparkleBurst>& type) {
    type.Field("duration", &SparkleBurst::duration)
        .Field("distance", &SparkleBurst::distance)
        .Validation(&SparkleBurst::Validate);
}

engine::Problem SparkleBurst::Validate() const {
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        const engine::GameObject& child = Object().Child(i);
        if (child.GetComponent<ui::RectTransform>() == nullptr || child.GetComponent<ui::Image>() == nullptr) {
            return "child \"" + child.Name() + "\" needs a RectTransform and an Image to be a sparkle";
        }
    }
    return checks::Positive(duration, "duration");
}

void SparkleBurst::OnCreate() {
    const std::size_t count = Object().ChildCount();
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject& child = Object().Child(i);
        auto* rect = child.GetComponent<ui::RectTransform>();
        auto* image = child.GetComponent<ui::Image>();
        // A skipped child still uses up its index, so it leaves a gap in the ring.
        if (rect == nullptr || image == nullptr) {
            continue;
        }
        // Evenly round the ring, the first straight up.
        const float angle =
            std::numbers::pi_v<float> * (0.5f + 2.0f * static_cast<float>(i) / static_cast<float>(count));
        // With four children the angles are 90, 180, 270 and 360 degrees and the reaches 1, 2/3, 1
        // and 2/3.
        const float reach = i % 2 == 0 ? 1.0f : 2.0f / 3.0f;
        sparkles_.push_back({rect, image, rect->offsetMin, rect->offsetMax, image->color,
                             engine::Vector3{std::cos(angle), std::sin(angle), 0.0f} * reach});
    }
}

void SparkleBurst::OnEnable() {
    elapsed_ = 0.0f;
    // Without this the last pose of the previous run would stay until the next OnFrame.
    Show(0.0f);
}

void SparkleBurst::OnFrame() {
    elapsed_ += GetWorld().Time().realDeltaTime;
    if (elapsed_ >= duration) {
        Object().SetActive(false);
        return;
    }
    Show(elapsed_ / duration);
}

void SparkleBurst::Show(float t) {
    // Fast at first, then slowing: at t = 0.5 it is 0.75 of distance, 127.5 for a distance of 170.
    const float out = distance * (1.0f - (1.0f - t) * (1.0f - t));
    // Half a sine wave: 0 at the start, full size at t = 0.5, back to 0 at the end.
    const float size = std::sin(std::numbers::pi_v<float> * t);
    for (Sparkle& sparkle : sparkles_) {
        if (!sparkle.rect || !sparkle.image) {
            continue;
        }
        const engine::Vector3 shift = sparkle.direction * out;
        // Both offsets get the same shift, which moves the rect without resizing it.
        sparkle.rect->offsetMin = sparkle.offsetMin + shift;
        sparkle.rect->offsetMax = sparkle.offsetMax + shift;
        sparkle.rect->Object().GetTransform().SetLocalScale({size, size, 1.0f});
        sparkle.image->color = {sparkle.color.r, sparkle.color.g, sparkle.color.b, sparkle.color.a * (1.0f - t * t)};
    }
}

}  // namespace game
