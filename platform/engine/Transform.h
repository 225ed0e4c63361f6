#pragma once

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

/// Placement of an object relative to its parent. World values are derived through the parent chain
/// on every read, so moving a parent moves its children at once.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    void SetLocalRotation(Quaternion rotation) { localRotation_ = rotation.Normalized(); }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }

    Vector3 Position() const;
    Quaternion Rotation() const;
    /// World scale as the product of the chain's scales (rotation-induced skew is ignored).
    Vector3 LossyScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);

    /// Turns about the object's own axes by Euler angles in degrees.
    void Rotate(Vector3 eulerDegrees);
    /// Turns position and orientation about a world axis through a world point.
    void RotateAround(Vector3 point, Vector3 axis, float degrees);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    const Transform* ParentTransform() const;

    GameObject* owner_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
