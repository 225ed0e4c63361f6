/*
 * Keeps one music player across scene loads and moves it through its playlist. OnCreate claims the
 * shared instance_ or removes the duplicate, and OnFrame polls the source to notice that a clip
 * has ended. Two independent flags steer this: isPlaying_ says music is wanted, isPaused_ holds it
 * back. Play and OnFrame both go through NextTrack, which alone changes the clip.
 */
#include "game/audio/SingletonBGMPlayer.h"

#include "game/effects/EffectChecks.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"

namespace game {

engine::Ref<SingletonBGMPlayer> SingletonBGMPlayer::instance_;

void SingletonBGMPlayer::Describe(engine::TypeBuilder<SingletonBGMPlayer>& type) {
    type.Field("audioClips", &SingletonBGMPlayer::audioClips)
        .Field("shuffle", &SingletonBGMPlayer::shuffle)
        .Operation("Play", &SingletonBGMPlayer::Play)
        .Operation("NextTrack", &SingletonBGMPlayer::NextTrack)
        .Operation("Stop", &SingletonBGMPlayer::Stop)
        .Operation("Pause", &SingletonBGMPlayer::Pause)
        .Operation("Unpause", &SingletonBGMPlayer::Unpause)
        .Validation(&SingletonBGMPlayer::Validate);
}

engine::Problem SingletonBGMPlayer::Validate() const {
    if (audioClips.empty()) return "field \"audioClips\": must name at least one clip";
    return checks::OnObject<audio::AudioSource>(*this);
}

SingletonBGMPlayer* SingletonBGMPlayer::GetInstance() { return instance_.Get(); }

void SingletonBGMPlayer::OnCreate() {
    // A duplicate returns before it looks up its source, so its OnFrame and NextTrack find
    // audioSource_ unset and stay idle until the object is gone.
    if (instance_ && instance_.Get() != this) {
        GetWorld().Destroy(Object());
        return;
    }
    instance_ = this;
    audioSource_ = Object().GetComponent<audio::AudioSource>();
    GetWorld().KeepAcrossLoads(Object());
}

void SingletonBGMPlayer::OnFrame() {
    // Both flags are needed: a source silent because of Stop or Pause must not be taken for a clip
    // that ended.
    if (isPlaying_ && !isPaused_ && audioSource_ && !audioSource_->IsPlaying()) NextTrack();
}

void SingletonBGMPlayer::Play() {
    isPlaying_ = true;
    NextTrack();
}

void SingletonBGMPlayer::NextTrack() {
    const int count = static_cast<int>(audioClips.size());
    if (count == 0 || !audioSource_) return;
    if (shuffle) {
        // Never the same clip twice in a row: a draw of the last one moves on by one.
        int next = engine::Service<engine::RandomSource>::Get().Range(0, count);
        // With three clips, drawing 2 after 2 gives (2 + 1) % 3 = 0. With a single clip the result
        // is 0 again, so that clip repeats.
        if (next == currentAudioClipIndex_) next = (next + 1) % count;
        currentAudioClipIndex_ = next;
    } else {
        currentAudioClipIndex_ = (currentAudioClipIndex_ + 1) % count;
    }
    audioSource_->clip = audioClips[static_cast<std::size_t>(currentAudioClipIndex_)];
    // While paused, the clip is only put on the source; sound waits for Unpause.
    if (!isPaused_) audioSource_->Play();
}

void SingletonBGMPlayer::Stop() {
    // Cleared so that the next OnFrame does not answer the silence with another track.
    isPlaying_ = false;
    if (audioSource_) audioSource_->Stop();
}

void SingletonBGMPlayer::Pause() {
    isPaused_ = true;
    if (audioSource_) audioSource_->Pause();
}

void SingletonBGMPlayer::Unpause() {
    isPaused_ = false;
    if (!audioSource_) return;
    // A held clip goes on where it was; only a source with nothing under way starts a clip.
    if (audioSource_->IsPaused()) {
        audioSource_->UnPause();
    } else if (!audioSource_->IsPlaying()) {
        audioSource_->Play();
    }
}

}  // namespace game
