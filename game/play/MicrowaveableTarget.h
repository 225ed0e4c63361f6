#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace game {

class CoinFlights;
class GameMaster;
class RunResultPanel;

/// The coin target inside the oven. While enabled (the play controller switches it on with the items
/// and off with the oven) every hard enough hit creates a coin, sometimes two, and reports each to
/// the controller. Coins never score, and objects with a CollisionIgnore can make it skip hits.
/// When the oven starts it asks the special-item store whether a special item is due; if one is,
/// each scoring hit may bring it (its chance per hit), once, and the controller celebrates.
class MicrowaveableTarget final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "MicrowaveableTarget";
    static void Describe(engine::TypeBuilder<MicrowaveableTarget>& type);
    static constexpr std::string_view kCoinTag = "Coin";

    /// The coin; its copies must carry the tag "Coin", which the crediting counts.
    engine::TemplateRef objectToSpawn;
    /// Probability (0..1) of a second coin for a scoring hit.
    float extraSpawnChance = 0.0f;
    /// Most coins created in one scene.
    int maxObjectSpawnCount = 100;
    /// Smallest impulse, by magnitude, that scores.
    float collisionImpulsePerSpawn = 2.0f;
    /// Coming hits to ignore.
    int ignoreCollisions = 0;
    engine::Ref<GameMaster> gameMaster;
    /// Told which object's hit made each coin, for the run's result; optional.
    engine::Ref<RunResultPanel> runResult;
    /// Shows each counted coin flying to the coin counter; optional.
    engine::Ref<CoinFlights> coinFlights;
    /// One template per special-item level, and the chance (0..1) of each per scoring hit while due.
    std::vector<engine::TemplateRef> specialItemsToSpawn;
    std::vector<float> specialItemsSpawnChance;

    /// Creates a coin and reports it, while below the cap. At the cap it creates and counts nothing,
    /// so the cycle's count always matches the coins that exist and the cycle still pays.
    void SpawnObject();
    /// Reports the pending special item to the store and lets the controller celebrate.
    void SpecialItemSpawned();

    int ObjectSpawnCount() const { return objectSpawnCount_; }

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    /// The hit rule; collisions arrive while disabled too and are dropped then.
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    /// On a scoring hit: creates the due special item by its chance, then reports it.
    void SpawnDueSpecialItem();

    int objectSpawnCount_ = 0;
    // The object whose hit is being scored; null for a coin the scene asks for.
    const engine::GameObject* scoringHit_ = nullptr;
    int specialItemToSpawnIndex_ = -1;
};

}  // namespace game
