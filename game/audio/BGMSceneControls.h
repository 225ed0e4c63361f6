#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

// Scene pieces that steer the process's music player; each does nothing while there is no player.
namespace game {

/// Where a scene wants the player's music: resumes it if it is meant to play, else starts the next clip.
class LevelBGMStarter final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "LevelBGMStarter";

protected:
    void OnFirstFrame() override;
};

/// Where a scene wants silence or music of its own: stops the player.
class BGMStopper final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "BGMStopper";

protected:
    void OnFirstFrame() override;
};

/// Re-applies the music switch to the player, whose applier only joined the broadcasters of its
/// first scene; a scene calls Refresh after its music switch.
class SingletonBGMPlayerVolumeRefresher final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "SingletonBGMPlayerVolumeRefresher";
    static void Describe(engine::TypeBuilder<SingletonBGMPlayerVolumeRefresher>& type);

    void Refresh();
};

}  // namespace game
