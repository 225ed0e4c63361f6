#include "game/play/MicrowavePlate.h"

#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace game {

void MicrowavePlate::Describe(engine::TypeBuilder<MicrowavePlate>& type) {
    type.Field("rotationSpeed", &MicrowavePlate::rotationSpeed);
}

void MicrowavePlate::OnPhysicsStep() {
    // Per step of game time, so double speed turns it twice as fast in real time.
    GetTransform().Rotate({0.0f, rotationSpeed * engine::FrameTime::kPhysicsStep * 50.0f, 0.0f});
}

void SpinOnMicrowavePlate::OnTriggerStay(engine::Collider& other) {
    if (other.Object().Tag() == kPlateTag) {
        Object().SetParent(other.Object().Parent());
    }
}

void SpinOnMicrowavePlate::OnTriggerExit(engine::Collider& other) {
    if (other.Object().Tag() == kPlateTag) {
        Object().SetParent(nullptr);
    }
}

}  // namespace game
