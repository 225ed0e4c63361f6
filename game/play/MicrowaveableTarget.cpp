#include "game/play/MicrowaveableTarget.h"

#include <algorithm>

#include "game/play/CollisionIgnore.h"
#include "game/play/GameMaster.h"
#include "game/state/SpecialItemManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Services.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

void MicrowaveableTarget::Describe(engine::TypeBuilder<MicrowaveableTarget>& type) {
    type.Field("objectToSpawn", &MicrowaveableTarget::objectToSpawn)
        .Field("extraSpawnChance", &MicrowaveableTarget::extraSpawnChance)
        .Field("maxObjectSpawnCount", &MicrowaveableTarget::maxObjectSpawnCount)
        .Field("collisionImpulsePerSpawn", &MicrowaveableTarget::collisionImpulsePerSpawn)
        .Field("ignoreCollisions", &MicrowaveableTarget::ignoreCollisions)
        .Field("gameMaster", &MicrowaveableTarget::gameMaster)
        .Field("specialItemsToSpawn", &MicrowaveableTarget::specialItemsToSpawn)
        .Field("specialItemsSpawnChance", &MicrowaveableTarget::specialItemsSpawnChance)
        .Operation("SpawnObject", &MicrowaveableTarget::SpawnObject)
        .Operation("SpecialItemSpawned", &MicrowaveableTarget::SpecialItemSpawned)
        .Validation(&MicrowaveableTarget::Validate);
}

std::optional<std::string> MicrowaveableTarget::Validate() const {
    if (!objectToSpawn) {
        return std::string("field \"objectToSpawn\": must name the coin template");
    }
    if (!gameMaster) {
        return std::string("field \"gameMaster\": must name the play controller that counts the coins");
    }
    return std::nullopt;
}

void MicrowaveableTarget::OnFirstFrame() {
    objectSpawnCount_ = 0;
    specialItemToSpawnIndex_ = -1;
}

void MicrowaveableTarget::OnCollisionEnter(const engine::Collision& collision) {
    if (!Enabled()) {
        return;
    }
    // Coins neither score nor use up the ignore count.
    if (collision.object->Tag() == coinTag) {
        return;
    }
    if (ignoreCollisions > 0) {
        --ignoreCollisions;
        return;
    }
    if (const auto* ignore = collision.object->GetComponent<CollisionIgnore>()) {
        ignoreCollisions = std::max(ignoreCollisions, ignore->ignoreNextCollisions);
        if (ignore->chance >= engine::Services::Random().Range(0.0f, 1.0f)) {
            return;
        }
    }
    if (collision.impulse.Length() >= collisionImpulsePerSpawn) {
        SpawnObject();
        if (engine::Services::Random().Range(0.0f, 1.0f) < extraSpawnChance) {
            SpawnObject();
        }
    }
}

void MicrowaveableTarget::SpawnObject() {
    if (objectSpawnCount_ >= maxObjectSpawnCount || !objectToSpawn) {
        return;
    }
    GetWorld().Instantiate(*objectToSpawn, GetTransform().Position(), engine::Services::Random().Orientation());
    ++objectSpawnCount_;
    if (gameMaster) {
        gameMaster->CoinSpawned();
    }
}

void MicrowaveableTarget::SpecialItemSpawned() {
    SpecialItemManager::SpecialItemSpawned(specialItemToSpawnIndex_);
    specialItemToSpawnIndex_ = -1;
    if (gameMaster) {
        gameMaster->SpecialItemSpawned();
    }
}

}  // namespace game
