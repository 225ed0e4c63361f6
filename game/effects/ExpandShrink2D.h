#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace game {

/// A pulse of the object's local scale x and y: up by expandRatio over expandShrinkDuration seconds,
/// then back down over the same time. z is never touched.
class ExpandShrinkPulse : public engine::Component {
public:
    float expandRatio = 0.2f;
    float expandShrinkDuration = 0.5f;

    engine::Problem Validate() const;

protected:
    /// Remembers the current scale as the resting one.
    void TakeScale();
    /// Puts the resting scale back and starts a new pulse.
    void Restart();
    /// Advances the pulse by step seconds; true when it has just shrunk back to rest.
    bool Advance(float step);
    /// Shows the pulse's current phase.
    void ApplyScale();
    void ResetScale();

private:
    float duration_ = 0.0f;  // time into the current phase, counted up while growing and down while shrinking
    bool expand_ = true;
    float originalScaleX_ = 1.0f;
    float originalScaleY_ = 1.0f;
    float targetScaleX_ = 1.0f;
    float targetScaleY_ = 1.0f;
};

/// One pulse per enable, by game time; then it disables itself. The phase carries over between
/// enables, so each enable after a finished pulse gives one more.
class ButtonEffectExpandShrink2D final : public ExpandShrinkPulse {
public:
    static constexpr std::string_view TypeName = "ButtonEffectExpandShrink2D";
    static void Describe(engine::TypeBuilder<ButtonEffectExpandShrink2D>& type);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

/// Pulses for as long as it is enabled, one pulse every 2 * expandShrinkDuration of game time, on
/// physics steps. Enabling or disabling it puts the resting scale back.
class ContinuousExpandAndShrink2D final : public ExpandShrinkPulse {
public:
    static constexpr std::string_view TypeName = "ContinuousExpandAndShrink2D";
    static void Describe(engine::TypeBuilder<ContinuousExpandAndShrink2D>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
};

}  // namespace game
