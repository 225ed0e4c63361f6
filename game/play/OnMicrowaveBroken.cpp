/*
 * Swaps the whole oven for its broken pieces by working through five authored lists in a single
 * pass of OnFirstFrame. The lists share no state, but their order matters where one object appears
 * in two of them. ObjectToInstantiate only holds data: it pairs a template with the object that
 * marks its place, and OnMicrowaveBroken reads it through a reference.
 */
#include "game/play/OnMicrowaveBroken.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace game {

void ObjectToInstantiate::Describe(engine::TypeBuilder<ObjectToInstantiate>& type) {
    type.Field("template", &ObjectToInstantiate::objectTemplate)
        .Field("at", &ObjectToInstantiate::at)
        .Validation(&ObjectToInstantiate::Validate);
}

// Both references are required because OnFirstFrame passes over an entry that lacks either one.
engine::Problem ObjectToInstantiate::Validate() const {
    if (!objectTemplate) {
        return std::string("field \"template\": must name the template to create");
    }
    if (!at) {
        return std::string("field \"at\": must name the object whose place the copy takes");
    }
    return std::nullopt;
}

void OnMicrowaveBroken::Describe(engine::TypeBuilder<OnMicrowaveBroken>& type) {
    type.Field("toDisable", &OnMicrowaveBroken::toDisable)
        .Field("toEnable", &OnMicrowaveBroken::toEnable)
        .Field("toNonKinematic", &OnMicrowaveBroken::toNonKinematic)
        .Field("toInstantiate", &OnMicrowaveBroken::toInstantiate)
        .Field("audioSourceToEnable", &OnMicrowaveBroken::audioSourceToEnable);
}

void OnMicrowaveBroken::OnFirstFrame() {
    // Entries whose target is gone are passed over.
    for (const auto& collider : toDisable) {
        if (collider) {
            collider->SetEnabled(false);
        }
    }
    // Runs after the disabling loop, so a collider named in both lists ends up enabled.
    for (const auto& collider : toEnable) {
        if (collider) {
            collider->SetEnabled(true);
        }
    }
    // The colliders are already switched over when the bodies stop being kinematic and start to
    // respond to forces and contacts.
    for (const auto& body : toNonKinematic) {
        if (body) {
            body->isKinematic = false;
        }
    }
    for (const auto& entry : toInstantiate) {
        if (entry && entry->objectTemplate && entry->at) {
            // Only position and rotation are taken from the marker object; its scale is not passed
            // on to the copy.
            const engine::Transform& place = entry->at->GetTransform();
            GetWorld().Instantiate(*entry->objectTemplate, place.Position(), place.Rotation());
        }
    }
    for (const auto& source : audioSourceToEnable) {
        if (source) {
            source->SetEnabled(true);
        }
    }
}

}  // namespace game
