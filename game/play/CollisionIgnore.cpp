/*
 * Registers the ignore chance and the follow-up count under their field names.
 */
#include "game/play/CollisionIgnore.h"

namespace game {

void CollisionIgnore::Describe(engine::TypeBuilder<CollisionIgnore>& type) {
    type.Field("chance", &CollisionIgnore::chance)
        .Field("ignoreNextCollisions", &CollisionIgnore::ignoreNextCollisions);
}

}  // namespace game
