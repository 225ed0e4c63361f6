/*
 * Reaches the transform and world through the owning object, and passes changes of the enabled
 * flag on to that world.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Assert.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

World& Component::GetWorld() const {
    MICROWAVE_ASSERT(owner_->GetWorld() != nullptr);  // a template's component has no world
    return *owner_->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Set before Reconcile, so the world sees the new value; without a world only the flag
    // changes.
    enabled_ = enabled;
    if (owner_ != nullptr && owner_->GetWorld() != nullptr) {
        owner_->GetWorld()->Reconcile(*this);
    }
}

}  // namespace engine
