/*
 * Turns hits on the target into coins and, when one is due, a special item. OnCollisionEnter
 * filters each hit by enabled state, tag, pending skips and impulse, then calls SpawnObject once
 * or twice and SpawnDueSpecialItem last. Two members carry state between hits: objectSpawnCount_,
 * which holds the coins under their cap, and specialItemToSpawnIndex_, where a negative value
 * means nothing is pending. OnFirstFrame sets both, so the special item is decided before scoring
 * hits can bring it.
 */
#include "game/play/MicrowaveableTarget.h"

#include <algorithm>

#include "game/effects/CoinFlights.h"
#include "game/play/CollisionIgnore.h"
#include "game/play/GameMaster.h"
#include "game/play/RunResultPanel.h"
#include "game/state/SpecialItemManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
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
        .Field("runResult", &MicrowaveableTarget::runResult)
        .Field("coinFlights", &MicrowaveableTarget::coinFlights)
        .Field("specialItemsToSpawn", &MicrowaveableTarget::specialItemsToSpawn)
        .Field("specialItemsSpawnChance", &MicrowaveableTarget::specialItemsSpawnChance)
        .Operation("SpawnObject", &MicrowaveableTarget::SpawnObject)
        .Operation("SpecialItemSpawned", &MicrowaveableTarget::SpecialItemSpawned)
        .Validation(&MicrowaveableTarget::Validate);
}

engine::Problem MicrowaveableTarget::Validate() const {
    // The first problem found is returned and nullopt means none. The result panel and the coin
    // flights are not checked here because SpawnObject works without them.
    if (!objectToSpawn) {
        return std::string("field \"objectToSpawn\": must name the coin template");
    }
    if (!gameMaster) {
        return std::string("field \"gameMaster\": must name the play controller that counts the coins");
    }
    // Checked before the loop, which reads both lists with the same index.
    if (specialItemsSpawnChance.size() != specialItemsToSpawn.size()) {
        return "field \"specialItemsSpawnChance\": must give one chance per special item (" +
               std::to_string(specialItemsToSpawn.size()) + "), got " + std::to_string(specialItemsSpawnChance.size());
    }
    for (std::size_t i = 0; i < specialItemsToSpawn.size(); ++i) {
        if (!specialItemsToSpawn[i]) {
            return "field \"specialItemsToSpawn[" + std::to_string(i) + "]\": must name a template";
        }
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well.
        if (!(specialItemsSpawnChance[i] >= 0.0f && specialItemsSpawnChance[i] <= 1.0f)) {
            return "field \"specialItemsSpawnChance[" + std::to_string(i) + "]\": must be from 0 to 1, got " +
                   std::to_string(specialItemsSpawnChance[i]);
        }
    }
    return std::nullopt;
}

void MicrowaveableTarget::OnFirstFrame() {
    objectSpawnCount_ = 0;
    // The controller first enables the target when the oven starts: one decision per run.
    specialItemToSpawnIndex_ = SpecialItemManager::SpecialItemIndexToSpawn();
}

void MicrowaveableTarget::OnCollisionEnter(const engine::Collision& collision) {
    if (!Enabled()) {
        return;
    }
    // Coins neither score nor use up the ignore count.
    if (collision.object->Tag() == kCoinTag) {
        return;
    }
    // A pending skip is spent before the impulse is looked at, so a light touch uses one up too:
    // with 2 pending, the next two hits by anything but a coin are dropped, however hard they are.
    if (ignoreCollisions > 0) {
        --ignoreCollisions;
        return;
    }
    if (const auto* ignore = collision.object->GetComponent<CollisionIgnore>()) {
        // The count is at most zero here, so this takes over the object's number for the hits that
        // follow; max keeps a negative number from lowering it. The present hit is decided by the
        // roll below.
        ignoreCollisions = std::max(ignoreCollisions, ignore->ignoreNextCollisions);
        // With a chance of 0.3, a draw of 0.2 drops this hit and a draw of 0.5 lets it go on to
        // the impulse test.
        if (ignore->chance >= engine::Service<engine::RandomSource>::Get().Range(0.0f, 1.0f)) {
            return;
        }
    }
    if (collision.impulse.Length() >= collisionImpulsePerSpawn) {
        // SpawnObject takes no argument, so the hitting object reaches the result panel through
        // this member. It is cleared after both coins; otherwise a later call from outside a
        // collision would credit its coin to this object.
        scoringHit_ = collision.object;
        SpawnObject();
        // The strict comparison means that an extra chance of 0 never gives a second coin. The
        // second coin goes through the same cap, so it is dropped when the first one took the last
        // place.
        if (engine::Service<engine::RandomSource>::Get().Range(0.0f, 1.0f) < extraSpawnChance) {
            SpawnObject();
        }
        scoringHit_ = nullptr;
        // Not tied to the coins: a scoring hit can still bring the special item when the cap has
        // stopped SpawnObject.
        SpawnDueSpecialItem();
    }
}

void MicrowaveableTarget::SpawnDueSpecialItem() {
    if (specialItemToSpawnIndex_ < 0) {
        return;
    }
    // A level without a template here never comes in this scene.
    const auto index = static_cast<std::size_t>(specialItemToSpawnIndex_);
    if (index >= specialItemsToSpawn.size() || index >= specialItemsSpawnChance.size() || !specialItemsToSpawn[index]) {
        return;
    }
    // A failed roll leaves the index as it is, so the item stays due and the next scoring hit
    // rolls again. With a chance of 0.25, a draw of 0.6 ends here and a draw of 0.1 creates the
    // item.
    if (engine::Service<engine::RandomSource>::Get().Range(0.0f, 1.0f) >= specialItemsSpawnChance[index]) {
        return;
    }
    // Only an item the player sees counts as found.
    if (GetWorld().Instantiate(*specialItemsToSpawn[index], GetTransform().Position(),
                               engine::Service<engine::RandomSource>::Get().Orientation()) != nullptr) {
        SpecialItemSpawned();
    }
}

void MicrowaveableTarget::SpawnObject() {
    // With a cap of 100, the call that finds 99 coins still creates one and the next call returns.
    if (objectSpawnCount_ >= maxObjectSpawnCount || !objectToSpawn) {
        return;
    }
    // A coin the scene has no room for is neither seen nor counted.
    const engine::GameObject* coin = GetWorld().Instantiate(*objectToSpawn, GetTransform().Position(),
                                                            engine::Service<engine::RandomSource>::Get().Orientation());
    if (coin == nullptr) {
        return;
    }
    ++objectSpawnCount_;
    if (gameMaster) {
        gameMaster->CoinSpawned();
    }
    if (runResult) {
        runResult->CoinCounted(scoringHit_);
    }
    if (coinFlights) {
        coinFlights->Launch(coin->GetTransform().Position());
    }
}

void MicrowaveableTarget::SpecialItemSpawned() {
    // The store needs the index, so it is told before the reset. The -1 then makes
    // SpawnDueSpecialItem return at its first test, which limits the run to one special item.
    SpecialItemManager::SpecialItemSpawned(specialItemToSpawnIndex_);
    specialItemToSpawnIndex_ = -1;
    if (gameMaster) {
        gameMaster->SpecialItemSpawned();
    }
}

}  // namespace game
