#pragma once

// Internal to the physics module: it names Bullet types.

#include <btBulletDynamicsCommon.h>

#include <variant>
#include <vector>

namespace physics {

/// A box in the world, as the separating-axis test wants it.
struct OrientedBox {
    btVector3 center;
    btMatrix3x3 axes;  // columns: the box's axes in the world
    btVector3 half;
};

struct Ball {
    btVector3 center;
    btScalar radius;
};

/// Whether two shapes overlap or touch.
bool Overlap(const OrientedBox& a, const OrientedBox& b);
bool Overlap(const Ball& a, const Ball& b);
bool Overlap(const Ball& ball, const OrientedBox& box);
bool Overlap(const OrientedBox& box, const Ball& ball);

/// Part of a trigger pair that overlaps in this step; a child index of -1 is a lone shape.
struct Overlapping {
    const btCollisionObject* first;
    int firstChild;
    const btCollisionObject* second;
    int secondChild;
};

/// A trigger only needs to know whether it overlaps, not where the shapes touch, so pairs of boxes
/// and balls with a trigger among them skip Bullet's contact generation, the bulk of a step with
/// many fire volumes. Other pairs go the usual way.
class TriggerDispatcher final : public btCollisionDispatcher {
public:
    explicit TriggerDispatcher(btCollisionConfiguration* configuration);

    /// Overlapping trigger parts found in this step's collision detection.
    const std::vector<Overlapping>& Overlaps() const { return overlaps_; }
    void ClearOverlaps() { overlaps_.clear(); }

private:
    /// A part of a collision object that the overlap test understands, with its child index.
    struct SimplePart {
        std::variant<OrientedBox, Ball> shape;
        int child;
    };

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info);
    /// The boxes and balls an object is made of; false when any part is of another kind.
    static bool SimplePartsOf(const btCollisionObject& object, std::vector<SimplePart>& parts);
    /// True when the pair was settled here: both sides are made of boxes and balls.
    bool TestSimpleParts(const btCollisionObject& first, const btCollisionObject& second);

    std::vector<Overlapping> overlaps_;
    std::vector<SimplePart> firstParts_;
    std::vector<SimplePart> secondParts_;
};

}  // namespace physics
