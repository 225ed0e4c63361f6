/*
 * Enters the sound components in the global registry, one call for each type; a new sound
 * component needs its header and its own line here before content can name it.
 */
#include "game/audio/SoundTypes.h"

#include "game/audio/BGMSceneControls.h"
#include "game/audio/SingletonBGMPlayer.h"
#include "game/audio/SoundSettingsApplier.h"
#include "game/audio/SoundSettingsBroadcaster.h"
#include "game/audio/SoundSettingsToggleButton.h"
#include "platform/engine/Registry.h"

namespace game {

void RegisterSoundTypes() {
    engine::Registry& registry = engine::Registry::Global();
    registry.Register<SoundSettingsApplier>();
    registry.Register<SoundSettingsBroadcaster>();
    registry.Register<SoundSettingsToggleButton>();
    registry.Register<SingletonBGMPlayer>();
    registry.Register<LevelBGMStarter>();
    registry.Register<BGMStopper>();
    registry.Register<SingletonBGMPlayerVolumeRefresher>();
}

}  // namespace game
