#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace audio {
class AudioSource;
}
namespace ui {
class Text;
}

namespace game {

/// The money label of the after-claim view: counts from the money before the claim to the money
/// after it over `duration` seconds of game time, with the looping sound of its own audio source.
class TextPostDailyRewardsCoinAmount final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "TextPostDailyRewardsCoinAmount";
    static void Describe(engine::TypeBuilder<TextPostDailyRewardsCoinAmount>& type);

    float initialAmount = 0.0f;
    float finalAmount = 0.0f;
    float duration = 1.0f;

    /// Shows the money before the claim and starts counting, the sound looping.
    void StartAnimation();
    /// Shows the money after the claim and stops the count and its sound.
    void EndAnimation();

    bool Running() const { return run_; }

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    /// Shows the money before the claim.
    void OnEnable() override;
    /// Shows the amount for the time at the start of the frame, then moves the time on.
    void OnFrame() override;

private:
    void TakeWidgets();
    void Show(float amount);

    engine::Ref<ui::Text> text_;
    engine::Ref<audio::AudioSource> audioSource_;
    float elapsed_ = 0.0f;
    bool run_ = false;
};

}  // namespace game
