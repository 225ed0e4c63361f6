#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace game {

/// Marks an object whose hits the coin target may ignore; the target reads it, it does nothing itself.
class CollisionIgnore final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "CollisionIgnore";
    static void Describe(engine::TypeBuilder<CollisionIgnore>& type);

    /// Probability (0..1) that a hit of this object on the target is ignored.
    float chance = 0.0f;
    /// How many of the target's following hits to ignore after a hit of this object.
    int ignoreNextCollisions = 0;
};

}  // namespace game
