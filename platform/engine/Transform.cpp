/*
 * Derives world placement by combining local values up the parent chain, and turns world values
 * back into local ones by undoing the parent's placement. Nothing derived is stored, so reads cost
 * a walk to the root. Each setter here writes local values and then takes a fresh stamp from the
 * counter shared by all transforms.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace engine {

namespace {
// Zero gives zero, not infinity. Under a parent with zero scale on an axis, that local coordinate
// becomes 0, so the child lands at the parent's position along it.
float SafeInverse(float value) { return value != 0.0f ? 1.0f / value : 0.0f; }

// Undoes TransformPoint in reverse order: position, rotation, then scale. With position x = 10, no
// rotation and scale 2, world x = 14 becomes 4, then local x = 2.
Vector3 InversePlace(const WorldPlacement& placement, Vector3 world) {
    const Vector3 unrotated = placement.rotation.Inverse() * (world - placement.position);
    const Vector3 scale = placement.scale;
    return Scale(unrotated, {SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z)});
}
}  // namespace

const Transform* Transform::ParentTransform() const {
    const GameObject* parent = owner_->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

WorldPlacement Transform::World() const {
    const Transform* parent = ParentTransform();
    if (parent == nullptr) {
        return {localPosition_, localRotation_, localScale_};
    }
    const WorldPlacement above = parent->World();
    // The local offset is scaled, then rotated, then added: under an unrotated parent at x = 10
    // with scale 2, local x = 3 gives world x = 16.
    return {above.position + above.rotation * Scale(above.scale, localPosition_), above.rotation * localRotation_,
            Scale(above.scale, localScale_)};
}

Vector3 Transform::Position() const { return World().position; }

Quaternion Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->Rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent != nullptr ? Scale(parent->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = ParentTransform();
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    // The stamp is taken even if the position is unchanged, as nothing compares old and new.
    // Children keep their own stamps, so watchers must check ancestors too.
    moved_ = ++lastStamp_;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = ParentTransform();
    // Taking the parent's rotation off on the left leaves the local one, since World multiplies
    // parent * local.
    localRotation_ = (parent != nullptr ? parent->Rotation().Inverse() * rotation : rotation).Normalized();
    moved_ = ++lastStamp_;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    const Transform* parent = ParentTransform();
    if (parent == nullptr) {
        localPosition_ = position;
        localRotation_ = rotation.Normalized();
    } else {
        const WorldPlacement above = parent->World();
        localPosition_ = InversePlace(above, position);
        localRotation_ = (above.rotation.Inverse() * rotation).Normalized();
    }
    moved_ = ++lastStamp_;
}

void Transform::Rotate(Vector3 eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    localRotation_ = (localRotation_ * Quaternion::Euler(eulerDegrees)).Normalized();
    moved_ = ++lastStamp_;
}

void Transform::RotateBy(Quaternion turn) {
    localRotation_ = (localRotation_ * turn).Renormalized();
    moved_ = ++lastStamp_;
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    const WorldPlacement now = World();
    // Swings the offset from the point and turns the orientation by the same amount. Half a turn
    // about y through x = 1 takes an object from x = 3 to x = -1.
    SetPositionAndRotation(point + turn * (now.position - point), turn * now.rotation);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const WorldPlacement placement = World();
    return placement.position + placement.rotation * Scale(placement.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return InversePlace(World(), world); }

}  // namespace engine
