#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace engine {
class World;
}

namespace game {

class SoundSettingsApplier;

/// Keeps the scene's appliers, music and sound effects apart, so a switch can re-apply its setting
/// at once. Appliers find it by the tag "SoundSettingsBroadcaster".
class SoundSettingsBroadcaster final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "SoundSettingsBroadcaster";
    static constexpr std::string_view kTag = "SoundSettingsBroadcaster";
    static void Describe(engine::TypeBuilder<SoundSettingsBroadcaster>& type);

    /// Every broadcaster on the active objects tagged for it.
    static std::vector<SoundSettingsBroadcaster*> InScene(const engine::World& world);

    /// In registration order; the same applier may be listed twice.
    std::vector<engine::Ref<SoundSettingsApplier>> BGMSoundSettingsAppliers;
    std::vector<engine::Ref<SoundSettingsApplier>> SFXSoundSettingsAppliers;

    /// Lists a sound-effect applier with the effects (also when it follows music too), a music
    /// applier with the music; one with neither flag is ignored.
    void AddSoundSettingsApplier(SoundSettingsApplier& applier);
    /// Drops the first listing of the applier from its list, if there is one.
    void RemoveSoundSettingsApplier(SoundSettingsApplier& applier);
    void ApplyBGMSoundSettings();
    void ApplySFXSoundSettings();

private:
    std::vector<engine::Ref<SoundSettingsApplier>>* ListFor(const SoundSettingsApplier& applier);
};

}  // namespace game
