#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace audio {
class AudioSource;
}

namespace game {

/// The one music player of the process: it survives scene loads and plays its clips one after the
/// other, in order or shuffled. The first one created wins; a copy in a later scene removes its
/// whole object. Music off only mutes it, through a SoundSettingsApplier on its object.
class SingletonBGMPlayer final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "SingletonBGMPlayer";
    static void Describe(engine::TypeBuilder<SingletonBGMPlayer>& type);

    /// The player, or null before one was created (or once its world is gone).
    static SingletonBGMPlayer* GetInstance();

    /// The playlist, by clip name; at least one.
    std::vector<std::string> audioClips;
    bool shuffle = false;

    bool IsPlaying() const { return isPlaying_; }
    bool IsPaused() const { return isPaused_; }
    /// Index in audioClips of the clip last chosen.
    int CurrentAudioClipIndex() const { return currentAudioClipIndex_; }

    /// Meant to play from now on; skips to the next clip (also when already playing).
    void Play();
    /// Chooses the next clip and puts it on the source, which starts unless the player is paused.
    void NextTrack();
    /// Not meant to play any more; the pause flag stays as it is.
    void Stop();
    void Pause();
    /// Ends the pause: a held clip goes on where it was, a source that had stopped starts the clip.
    void Unpause();

    engine::Problem Validate() const;

protected:
    /// Becomes the process's player and is kept across loads, or removes this copy's object.
    void OnCreate() override;
    /// A clip that ended is followed by the next one.
    void OnFrame() override;

private:
    static engine::Ref<SingletonBGMPlayer> instance_;

    bool isPlaying_ = false;
    bool isPaused_ = false;
    engine::Ref<audio::AudioSource> audioSource_;
    int currentAudioClipIndex_ = 0;
};

}  // namespace game
