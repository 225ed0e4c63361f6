/*
 * Animates a money label from initialAmount to finalAmount while a sound loops. Both amounts must
 * be set before StartAnimation, which resets the time and sets run_; OnFrame then interpolates
 * until the duration has passed and hands over to EndAnimation.
 */
#include "game/rewards/TextPostDailyRewardsCoinAmount.h"

#include <algorithm>

#include "game/effects/EffectChecks.h"
#include "game/text/NumberFormat.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace game {

void TextPostDailyRewardsCoinAmount::Describe(engine::TypeBuilder<TextPostDailyRewardsCoinAmount>& type) {
    type.Field("initialAmount", &TextPostDailyRewardsCoinAmount::initialAmount)
        .Field("finalAmount", &TextPostDailyRewardsCoinAmount::finalAmount)
        .Field("duration", &TextPostDailyRewardsCoinAmount::duration)
        .Operation("StartAnimation", &TextPostDailyRewardsCoinAmount::StartAnimation)
        .Operation("EndAnimation", &TextPostDailyRewardsCoinAmount::EndAnimation)
        .Validation(&TextPostDailyRewardsCoinAmount::Validate);
}

engine::Problem TextPostDailyRewardsCoinAmount::Validate() const {
    return checks::First({checks::Positive(duration, "duration"), checks::OnObject<ui::Text>(*this),
                          checks::OnObject<audio::AudioSource>(*this)});
}

void TextPostDailyRewardsCoinAmount::StartAnimation() {
    // The operation may be called before OnFirstFrame has looked up the label and the sound, so
    // they are fetched here if still empty.
    TakeWidgets();
    Show(initialAmount);
    // Starting again during a count restarts it from initialAmount.
    elapsed_ = 0.0f;
    if (audioSource_) {
        audioSource_->loop = true;
        audioSource_->Play();
    }
    run_ = true;
}

void TextPostDailyRewardsCoinAmount::EndAnimation() {
    Show(finalAmount);
    run_ = false;
    if (audioSource_) audioSource_->Stop();
}

void TextPostDailyRewardsCoinAmount::OnFirstFrame() {
    text_ = Object().GetComponent<ui::Text>();
    audioSource_ = Object().GetComponent<audio::AudioSource>();
}

void TextPostDailyRewardsCoinAmount::OnEnable() {
    TakeWidgets();
    Show(initialAmount);
}

void TextPostDailyRewardsCoinAmount::OnFrame() {
    if (!run_) return;
    // Tested before the division below, so a duration of 0 ends the count at once and is never
    // divided by. EndAnimation writes finalAmount itself, so the last value does not depend on
    // frame times.
    if (elapsed_ >= duration) {
        EndAnimation();
        return;
    }
    const float t = std::clamp(elapsed_ / duration, 0.0f, 1.0f);
    // From 100 to 150 over 1 second, an elapsed time of 0.5 shows 125.
    Show(initialAmount + t * (finalAmount - initialAmount));
    elapsed_ += GetWorld().Time().deltaTime;
}

void TextPostDailyRewardsCoinAmount::TakeWidgets() {
    if (!text_) text_ = Object().GetComponent<ui::Text>();
    if (!audioSource_) audioSource_ = Object().GetComponent<audio::AudioSource>();
}

void TextPostDailyRewardsCoinAmount::Show(float amount) {
    if (text_) text_->text = FormatN0(amount);
}

}  // namespace game
