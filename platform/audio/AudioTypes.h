#pragma once

namespace audio {

/// Registers every audio component type with the global registry.
void RegisterAudioTypes();

}  // namespace audio
