/*
 * Makes AudioSource known to the global registry through one explicit call.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Registry.h"

namespace audio {

void RegisterAudioTypes() { engine::Registry::Global().Register<AudioSource>(); }

}  // namespace audio
