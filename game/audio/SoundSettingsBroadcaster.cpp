#include "game/audio/SoundSettingsBroadcaster.h"

#include <algorithm>

#include "game/audio/SoundSettingsApplier.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {

namespace {

void ApplyAll(const std::vector<engine::Ref<SoundSettingsApplier>>& appliers) {
    // An applier destroyed this frame reads null until it has left the list.
    for (const engine::Ref<SoundSettingsApplier>& applier : appliers) {
        if (applier) applier->ApplySoundSettings();
    }
}

}  // namespace

void SoundSettingsBroadcaster::Describe(engine::TypeBuilder<SoundSettingsBroadcaster>& type) {
    type.Operation("ApplyBGMSoundSettings", &SoundSettingsBroadcaster::ApplyBGMSoundSettings)
        .Operation("ApplySFXSoundSettings", &SoundSettingsBroadcaster::ApplySFXSoundSettings);
}

std::vector<SoundSettingsBroadcaster*> SoundSettingsBroadcaster::InScene(const engine::World& world) {
    std::vector<SoundSettingsBroadcaster*> found;
    for (const engine::GameObject* object : world.FindObjectsWithTag(kTag)) {
        for (const auto& component : object->Components()) {
            if (auto* broadcaster = dynamic_cast<SoundSettingsBroadcaster*>(component.get());
                broadcaster != nullptr && !broadcaster->IsDestroyed()) {
                found.push_back(broadcaster);
            }
        }
    }
    return found;
}

std::vector<engine::Ref<SoundSettingsApplier>>* SoundSettingsBroadcaster::ListFor(const SoundSettingsApplier& applier) {
    if (applier.isSFX) return &SFXSoundSettingsAppliers;
    if (applier.isBGM) return &BGMSoundSettingsAppliers;
    return nullptr;
}

void SoundSettingsBroadcaster::AddSoundSettingsApplier(SoundSettingsApplier& applier) {
    if (auto* list = ListFor(applier)) list->emplace_back(applier);
}

void SoundSettingsBroadcaster::RemoveSoundSettingsApplier(SoundSettingsApplier& applier) {
    auto* list = ListFor(applier);
    if (list == nullptr) return;
    const auto first = std::find(list->begin(), list->end(), &applier);
    if (first != list->end()) list->erase(first);
}

void SoundSettingsBroadcaster::ApplyBGMSoundSettings() { ApplyAll(BGMSoundSettingsAppliers); }

void SoundSettingsBroadcaster::ApplySFXSoundSettings() { ApplyAll(SFXSoundSettingsAppliers); }

}  // namespace game
