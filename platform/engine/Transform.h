#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

/// Where an object is in the world, as its transform's chain places it.
struct WorldPlacement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;  ///< as LossyScale
};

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
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        moved_ = ++lastStamp_;
    }
    void SetLocalRotation(Quaternion rotation) {
        localRotation_ = rotation.Normalized();
        moved_ = ++lastStamp_;
    }
    void SetLocalScale(Vector3 scale) {
        localScale_ = scale;
        reshaped_ = ++lastStamp_;
    }

    Vector3 Position() const;
    Quaternion Rotation() const;
    /// World scale as the product of the chain's scales (rotation-induced skew is ignored).
    Vector3 LossyScale() const;
    /// All three at once, in one walk up the chain.
    WorldPlacement World() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    /// Both at once, in one walk up the chain.
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    /// Turns about the object's own axes by Euler angles in degrees.
    void Rotate(Vector3 eulerDegrees);
    /// Turns about the object's own axes by a unit quaternion: a turn repeated every step is built once.
    void RotateBy(Quaternion turn);
    /// Turns position and orientation about a world axis through a world point.
    void RotateAround(Vector3 point, Vector3 axis, float degrees);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    /// When the local position or rotation last changed, and when the local scale or the parent
    /// did, as stamps that only grow across all transforms. A world placement stays as it was while
    /// no stamp of its transform or an ancestor is newer, so watchers compare stamps instead of
    /// placements.
    std::uint64_t MovedStamp() const { return moved_; }
    std::uint64_t ReshapedStamp() const { return reshaped_; }
    /// Called when the object moves to another parent.
    void ParentChanged() { reshaped_ = ++lastStamp_; }

private:
    const Transform* ParentTransform() const;

    GameObject* owner_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    std::uint64_t moved_ = 0;
    std::uint64_t reshaped_ = 0;
    static inline std::uint64_t lastStamp_ = 0;
};

}  // namespace engine
