#pragma once

namespace game {

/// Makes the sound-settings and music-player component types known to content files.
void RegisterSoundTypes();

}  // namespace game
