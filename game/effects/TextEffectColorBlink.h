#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Text.h"

namespace game {

/// Switches its object's text label between the colour it started with and blinkColor every
/// blinkDelay seconds of game time while enabled. Any other colour counts as not the starting one,
/// so the next switch puts the starting colour back.
class TextEffectColorBlink final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "TextEffectColorBlink";
    static void Describe(engine::TypeBuilder<TextEffectColorBlink>& type);

    engine::Color blinkColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    float blinkDelay = 0.1f;

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<ui::Text> textObject_;
    engine::Color originalTextColor_;
    float elapsedBlinkDelay_ = 0.0f;
};

}  // namespace game
