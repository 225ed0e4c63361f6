/*
 * Settles broadphase pairs that involve a trigger with plain yes-or-no overlap tests when both
 * objects consist of boxes and balls. Bullet hands each pair to NearCallback, which tries
 * TestSimpleParts first and falls back to Bullet's default callback. A settled pair gets no
 * contact manifold, so its result exists only in overlaps_. That list grows until ClearOverlaps is
 * called, so it has to be emptied between steps.
 */
#include "platform/physics/TriggerDispatcher.h"

#include <cmath>

namespace physics {

namespace {

bool IsTrigger(const btCollisionObject& object) {
    return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

}  // namespace

// The separating-axis test over the 15 axes of two boxes.
bool Overlap(const OrientedBox& a, const OrientedBox& b) {
    constexpr btScalar kParallel = 1e-6f;  // keeps near-parallel edge axes from reading as separating
    const btVector3 offset = b.center - a.center;
    // Works in a's frame: r holds b's axes and t the offset between centres, both measured along
    // a's axes. The axes must be unit length and perpendicular.
    btScalar r[3][3];
    btScalar absR[3][3];
    btScalar t[3];
    for (int i = 0; i < 3; ++i) {
        const btVector3 axis = a.axes.getColumn(i);
        t[i] = axis.dot(offset);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = axis.dot(b.axes.getColumn(j));
            absR[i][j] = std::abs(r[i][j]) + kParallel;
        }
    }
    // Face axes of a: reach is b's extent along the axis. Two aligned boxes of half size 1 with
    // centres 2 apart touch and count as overlapping; at 2.1 they are separated.
    for (int i = 0; i < 3; ++i) {
        const btScalar reach = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (std::abs(t[i]) > a.half[i] + reach) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar reach = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        const btScalar distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(distance) > reach + b.half[j]) return false;
    }
    // The nine cross products of an edge of a with an edge of b. They are not normalised, because
    // both sides of the comparison scale with the same length.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const btScalar reachA = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            const btScalar reachB = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reachA + reachB) return false;
        }
    }
    return true;
}

bool Overlap(const Ball& a, const Ball& b) {
    const btScalar reach = a.radius + b.radius;
    return (b.center - a.center).length2() <= reach * reach;
}

bool Overlap(const Ball& ball, const OrientedBox& box) {
    // The box's point nearest the ball's centre, in the box's frame.
    const btVector3 offset = ball.center - box.center;
    // Sums only the axes on which the centre lies outside the box, so a centre inside gives 0.
    // With half sizes of 1 and a centre at (2, 0.5, 0), the sum is 1 and a ball of radius 1 just
    // touches.
    btScalar distance2 = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar along = box.axes.getColumn(i).dot(offset);
        const btScalar outside = std::abs(along) - box.half[i];
        if (outside > 0) distance2 += outside * outside;
    }
    return distance2 <= ball.radius * ball.radius;
}

// std::visit needs an overload for every ordering of the two shapes.
bool Overlap(const OrientedBox& box, const Ball& ball) { return Overlap(ball, box); }

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(&NearCallback);
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& base,
                                     const btDispatcherInfo& info) {
    // The cast holds because only this class's constructor installs the callback, on its own
    // instance.
    auto& self = static_cast<TriggerDispatcher&>(base);
    const auto& first = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& second = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if ((IsTrigger(first) || IsTrigger(second)) && self.TestSimpleParts(first, second)) {
        return;
    }
    defaultNearCallback(pair, base, info);
}

bool TriggerDispatcher::TestSimpleParts(const btCollisionObject& first, const btCollisionObject& second) {
    // Scratch lists kept as members to reuse their memory, so calls must not run at the same time.
    // A failed collection may leave parts behind, which this clears.
    firstParts_.clear();
    secondParts_.clear();
    if (!SimplePartsOf(first, firstParts_) || !SimplePartsOf(second, secondParts_)) {
        return false;
    }
    if (!needsCollision(&first, &second)) {
        // Settled without an overlap: the pair is filtered out, and the default callback would
        // refuse it too.
        return true;
    }
    // Records each overlapping pair of parts, so objects of 2 and 3 parts can add up to 6 entries.
    for (const SimplePart& a : firstParts_) {
        for (const SimplePart& b : secondParts_) {
            const bool overlap =
                std::visit([](const auto& x, const auto& y) { return Overlap(x, y); }, a.shape, b.shape);
            if (overlap) {
                overlaps_.push_back({&first, a.child, &second, b.child});
            }
        }
    }
    return true;
}

bool TriggerDispatcher::SimplePartsOf(const btCollisionObject& object, std::vector<SimplePart>& parts) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    const auto add = [&parts](const btCollisionShape& part, const btTransform& at, int index) {
        switch (part.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                // Bullet keeps a box's half extents shrunk by the collision margin; this gives the
                // full size.
                const btVector3 half = static_cast<const btBoxShape&>(part).getHalfExtentsWithMargin();
                parts.push_back({OrientedBox{at.getOrigin(), at.getBasis(), half}, index});
                return true;
            }
            case SPHERE_SHAPE_PROXYTYPE:
                parts.push_back({Ball{at.getOrigin(), static_cast<const btSphereShape&>(part).getRadius()}, index});
                return true;
            // Any other shape, a nested compound included, sends the whole pair to Bullet.
            default:
                return false;
        }
    };
    if (!shape.isCompound()) {
        return add(shape, pose, -1);
    }
    // A compound without children succeeds with no parts, so its pair is settled with no overlap.
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (!add(*compound.getChildShape(i), pose * compound.getChildTransform(i), i)) return false;
    }
    return true;
}

}  // namespace physics
