/*
 * Small scene components that act on the one shared music player: start or resume it, stop it, or
 * reapply its sound settings. Each looks the player up when it runs and does nothing if there is
 * none.
 */
#include "game/audio/BGMSceneControls.h"

#include "game/audio/SingletonBGMPlayer.h"
#include "game/audio/SoundSettingsApplier.h"
#include "platform/engine/GameObject.h"

namespace game {

void LevelBGMStarter::OnFirstFrame() {
    SingletonBGMPlayer* player = SingletonBGMPlayer::GetInstance();
    if (player == nullptr) return;
    // Play is kept for a player that is not playing; otherwise Unpause is enough.
    if (player->IsPlaying()) {
        player->Unpause();
    } else {
        player->Play();
    }
}

void BGMStopper::OnFirstFrame() {
    if (SingletonBGMPlayer* player = SingletonBGMPlayer::GetInstance()) player->Stop();
}

void SingletonBGMPlayerVolumeRefresher::Describe(engine::TypeBuilder<SingletonBGMPlayerVolumeRefresher>& type) {
    type.Operation("Refresh", &SingletonBGMPlayerVolumeRefresher::Refresh);
}

void SingletonBGMPlayerVolumeRefresher::Refresh() {
    const SingletonBGMPlayer* player = SingletonBGMPlayer::GetInstance();
    if (player == nullptr) return;
    if (auto* applier = player->Object().GetComponent<SoundSettingsApplier>()) applier->ApplySoundSettings();
}

}  // namespace game
