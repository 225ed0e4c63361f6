#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace app {

/// The sounds the game plays are mono at this rate, 16-bit PCM or 4-bit IMA ADPCM in their files.
inline constexpr int kSoundRate = 22050;

/// Decoded samples of one sound file.
struct Sound {
    std::vector<std::int16_t> samples;
    float Length() const { return static_cast<float>(samples.size()) / static_cast<float>(kSoundRate); }
};

/// Decodes a WAV file held in memory; returns a message saying what is wrong with it instead.
std::variant<Sound, std::string> DecodeWav(std::span<const std::uint8_t> bytes);

/// Every .wav file of a folder, decoded, by clip name (the file name without extension).
struct SoundFolder {
    std::map<std::string, Sound, std::less<>> sounds;
    std::vector<std::string> problems;  ///< one line per file that could not be used
};
SoundFolder LoadSounds(const std::filesystem::path& folder);

/// Names and lengths of the sounds, as the audio system knows clips.
void AddClips(const SoundFolder& sounds, audio::AudioClipLibrary& clips);

}  // namespace app
