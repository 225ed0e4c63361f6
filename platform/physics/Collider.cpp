/*
 * Ties collider components to the physics world and checks their fields. Enabling a collider adds
 * it to the PhysicsWorld, which sets physics_ and reads Shape() at its steps; disabling removes it
 * through that pointer. The Validate methods test a shape's own fields before the shared ones and
 * return the first problem found.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics {

namespace {

engine::Problem RequirePositive(float value, const char* field) {
    // Negated so that NaN, for which every comparison is false, is refused as well.
    if (!(value > 0.0f)) {
        return std::string("field \"") + field + "\": must be above 0, not " + std::to_string(value);
    }
    return std::nullopt;
}

}  // namespace

engine::Problem Collider::ValidateCommon() const {
    if (!(friction >= 0.0f)) {
        return "field \"friction\": must be 0 or more, not " + std::to_string(friction);
    }
    if (!(bounciness >= 0.0f && bounciness <= 1.0f)) {
        return "field \"bounciness\": must be between 0 and 1, not " + std::to_string(bounciness);
    }
    return std::nullopt;
}

void Collider::OnEnable() {
    if (auto* physics = GetWorld().FindSystem<PhysicsWorld>()) {
        physics->Add(*this);
    }
}

void Collider::OnDisable() {
    // Null when the world had no physics at enabling, or when the PhysicsWorld was destroyed first
    // and cleared it.
    if (physics_ != nullptr) {
        physics_->Remove(*this);
    }
}

void BoxCollider::Describe(engine::TypeBuilder<BoxCollider>& type) {
    DescribeCommon(type);
    type.Field("size", &BoxCollider::size).Validation(&BoxCollider::Validate);
}

ColliderShape BoxCollider::Shape() const { return {.kind = ColliderShape::Kind::Box, .size = size}; }

engine::Problem BoxCollider::Validate() const {
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) {
        return "field \"size\": every edge must be above 0";
    }
    return ValidateCommon();
}

void SphereCollider::Describe(engine::TypeBuilder<SphereCollider>& type) {
    DescribeCommon(type);
    type.Field("radius", &SphereCollider::radius).Validation(&SphereCollider::Validate);
}

// Members left out keep their defaults, so the physics world's comparison with the built shape
// reacts to the radius alone.
ColliderShape SphereCollider::Shape() const { return {.kind = ColliderShape::Kind::Sphere, .radius = radius}; }

engine::Problem SphereCollider::Validate() const {
    if (auto problem = RequirePositive(radius, "radius")) {
        return problem;
    }
    return ValidateCommon();
}

void CapsuleCollider::Describe(engine::TypeBuilder<CapsuleCollider>& type) {
    DescribeCommon(type);
    type.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Validation(&CapsuleCollider::Validate);
}

ColliderShape CapsuleCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Capsule, .radius = radius, .height = height};
}

engine::Problem CapsuleCollider::Validate() const {
    // Comes first because the height limit below is derived from the radius.
    if (auto problem = RequirePositive(radius, "radius")) {
        return problem;
    }
    // A radius of 0.5 needs a height of at least 1; at exactly 1 the straight part between the
    // caps has length 0.
    if (!(height >= 2.0f * radius)) {
        return "field \"height\": must be at least twice the radius (" + std::to_string(2.0f * radius) + "), not " +
               std::to_string(height);
    }
    return ValidateCommon();
}

}  // namespace physics
