#include "game/audio/SoundSettingsBroadcaster.h"

#include <algorithm>

#include "game/audio/SoundSettingsApplier.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {

namespace {

// Walks the caller's list itself, not a copy, so ApplySoundSettings must not add or remove
// appliers on the way: that would invalidate the loop's iterators.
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
    // Asked as every coin's sound comes and goes: the world's broadcasters by type, not a walk of
    // the whole tree by tag. The same ones: on live, active objects with the tag.
    std::vector<SoundSettingsBroadcaster*> found;
    for (engine::Component* component :
         world.ComponentsOfType(engine::Registry::Global().Register<SoundSettingsBroadcaster>())) {
        const engine::GameObject& object = component->Object();
        if (!component->IsDestroyed() && !object.IsDestroyed() && object.ActiveInHierarchy() && object.Tag() == kTag) {
            found.push_back(static_cast<SoundSettingsBroadcaster*>(component));
        }
    }
    return found;
}

// Adding and removing both choose their list here, which keeps them in step. Effects are tested
// first, so an applier with both flags goes to the effects list only.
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
    // One call undoes one Add: an applier listed twice is still listed once afterwards.
    if (first != list->end()) list->erase(first);
}

void SoundSettingsBroadcaster::ApplyBGMSoundSettings() { ApplyAll(BGMSoundSettingsAppliers); }

void SoundSettingsBroadcaster::ApplySFXSoundSettings() { ApplyAll(SFXSoundSettingsAppliers); }

}  // namespace game
