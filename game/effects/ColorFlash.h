#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

/// A one-shot flash of a widget's colour: enabling it shows the flash colour at once, which fades
/// to originalColor over duration seconds of game time; then it disables itself.
template <class Widget>
class ColorFlash : public engine::Component {
public:
    engine::Color originalColor;
    float duration = 0.3f;

protected:
    explicit ColorFlash(engine::Color original) : originalColor(original) {}
    virtual engine::Color FlashColor() const = 0;
    engine::Problem ValidateFlash() const;

    /// Shows the flash colour and starts the fade.
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void TakeWidget();

    engine::Ref<Widget> widget_;
    float elapsed_ = 0.0f;
};

/// Flashes a locked item button's image red.
class ButtonEffectLocked final : public ColorFlash<ui::Image> {
public:
    static constexpr std::string_view TypeName = "ButtonEffectLocked";
    static void Describe(engine::TypeBuilder<ButtonEffectLocked>& type);

    ButtonEffectLocked();
    engine::Problem Validate() const { return ValidateFlash(); }

    engine::Color lockedColor{1.0f, 0.0f, 0.0f, 1.0f};

protected:
    engine::Color FlashColor() const override { return lockedColor; }
};

/// Flashes a text label red when the amount it shows is not enough.
class TextEffectNotEnough final : public ColorFlash<ui::Text> {
public:
    static constexpr std::string_view TypeName = "TextEffectNotEnough";
    static void Describe(engine::TypeBuilder<TextEffectNotEnough>& type);

    TextEffectNotEnough();
    engine::Problem Validate() const { return ValidateFlash(); }

    engine::Color notEnoughColor{1.0f, 0.0f, 0.0f, 1.0f};

protected:
    engine::Color FlashColor() const override { return notEnoughColor; }
};

}  // namespace game
