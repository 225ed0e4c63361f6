/*
 * Stores sounds by name for lookup, replacing same-named entries.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace audio {

void AudioClipLibrary::Add(AudioClip clip) {
    clip.length = std::max(clip.length, 0.0f);
    // The key is a separate copy, so the stored clip keeps its own name.
    std::string name = clip.name;
    clips_.insert_or_assign(std::move(name), std::move(clip));
}

const AudioClip* AudioClipLibrary::Find(std::string_view name) const {
    const auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : &found->second;
}

}  // namespace audio
