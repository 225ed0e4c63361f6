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

/// Cycles its object's image from initialColor to finalColor and back every shiftTime seconds of
/// game time while enabled; disabled, the image shows onDisableColor. The cycle resumes where it
/// stood when enabled again.
class ImageEffectColorShift final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "ImageEffectColorShift";
    static void Describe(engine::TypeBuilder<ImageEffectColorShift>& type);

    engine::Color initialColor;
    engine::Color finalColor;
    engine::Color onDisableColor{1.0f, 1.0f, 1.0f, 1.0f};
    float shiftTime = 1.0f;

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    /// Also before the first frame: a panel switched off while its screen is set up still gets
    /// the plain colour.
    void OnDisable() override;

private:
    void TakeImage();

    engine::Ref<ui::Image> image_;
    float currentTime_ = 0.0f;
    float halfShiftTime_ = 0.0f;  // taken before the first frame
};

}  // namespace game
