#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace engine {

namespace {
float SafeInverse(float value) { return value != 0.0f ? 1.0f / value : 0.0f; }
}  // namespace

const Transform* Transform::ParentTransform() const {
    const GameObject* parent = owner_->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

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
    moved_ = ++lastStamp_;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = ParentTransform();
    localRotation_ = (parent != nullptr ? parent->Rotation().Inverse() * rotation : rotation).Normalized();
    moved_ = ++lastStamp_;
}

void Transform::Rotate(Vector3 eulerDegrees) {
    localRotation_ = (localRotation_ * Quaternion::Euler(eulerDegrees)).Normalized();
    moved_ = ++lastStamp_;
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Position() + Rotation() * Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 scale = LossyScale();
    const Vector3 unrotated = Rotation().Inverse() * (world - Position());
    return Scale(unrotated, {SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z)});
}

}  // namespace engine
