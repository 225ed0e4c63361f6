#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace physics {

class PhysicsWorld;
struct ColliderEntry;

/// The geometry a collider asks the physics world to build, in its object's own units (before scale).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    engine::Vector3 size{1.0f, 1.0f, 1.0f};  ///< box: full edge lengths
    float radius = 0.5f;                     ///< sphere and capsule
    float height = 2.0f;                     ///< capsule: end to end, along the object's y axis

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

/// A solid or trigger volume. It moves with the nearest rigid body at or above its object (several
/// colliders of one body form one compound); with no body above it, it is static. Changes of its
/// fields, its object's scale or its place under the body take effect at the next physics step.
class Collider : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Collider";

    /// Reports overlaps (trigger enter, stay, exit) instead of pushing back.
    bool isTrigger = false;
    /// Two touching colliders use the average of their frictions, and of their bouncinesses.
    float friction = 0.6f;
    /// 0 keeps none of the approach speed, 1 all of it.
    float bounciness = 0.0f;
    /// Where the shape sits in the object's own space.
    engine::Vector3 center{};

    virtual ColliderShape Shape() const = 0;

protected:
    /// Fields every collider type shares.
    template <class T>
    static void DescribeCommon(engine::TypeBuilder<T>& type) {
        type.Field("isTrigger", &Collider::isTrigger)
            .Field("friction", &Collider::friction)
            .Field("bounciness", &Collider::bounciness)
            .Field("center", &Collider::center);
    }
    engine::Problem ValidateCommon() const;

    /// Joins the physics world of the object's world, if it has one.
    void OnEnable() override;
    /// Leaves it; its contacts end with exit reports unless it was destroyed.
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    ColliderEntry* entry_ = nullptr;
    std::uint64_t serial_ = 0;  // when it first joined: the order of its contact reports
};

class BoxCollider final : public Collider {
public:
    static constexpr std::string_view TypeName = "BoxCollider";
    static void Describe(engine::TypeBuilder<BoxCollider>& type);

    engine::Vector3 size{1.0f, 1.0f, 1.0f};

    ColliderShape Shape() const override;
    engine::Problem Validate() const;
};

class SphereCollider final : public Collider {
public:
    static constexpr std::string_view TypeName = "SphereCollider";
    static void Describe(engine::TypeBuilder<SphereCollider>& type);

    float radius = 0.5f;

    ColliderShape Shape() const override;
    engine::Problem Validate() const;
};

/// Upright along the object's y axis; height runs from the tip of one cap to the other.
class CapsuleCollider final : public Collider {
public:
    static constexpr std::string_view TypeName = "CapsuleCollider";
    static void Describe(engine::TypeBuilder<CapsuleCollider>& type);

    float radius = 0.5f;
    float height = 2.0f;

    ColliderShape Shape() const override;
    engine::Problem Validate() const;
};

}  // namespace physics
