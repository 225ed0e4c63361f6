#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Image.h"

namespace game {

/// Fades its object's image from maxAlpha to minAlpha and back every duration seconds of game time
/// while enabled, keeping the image's own red, green and blue.
class ImageEffectFadeInFadeOut final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "ImageEffectFadeInFadeOut";
    static void Describe(engine::TypeBuilder<ImageEffectFadeInFadeOut>& type);

    float duration = 1.0f;
    float minAlpha = 0.5f;
    float maxAlpha = 1.0f;

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<ui::Image> image_;
    engine::Color originalColor_;
    float elapsed_ = 0.0f;
};

}  // namespace game
