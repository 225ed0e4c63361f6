/*
 * Keeps fast bodies from tunnelling by sweeping a sphere along the path predicted for the step.
 * The sweep runs twice: before the solver, where a hit becomes a predictive contact that limits
 * the approach, and after it, where a remaining hit cuts the body's motion short at the solid.
 * Both passes share Sweep, which takes the body's current velocities, so the second sees what the
 * solver changed.
 */
#include "platform/physics/SweptDynamicsWorld.h"

namespace physics {

namespace {

/// The first solid the sphere would meet that the body collides with and moves towards.
class FirstSolidInPath final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    FirstSolidInPath(btRigidBody& body, const btVector3& from, const btVector3& to, btOverlappingPairCache& pairs,
                     btDispatcher& dispatcher, btScalar allowedPenetration)
        : ClosestConvexResultCallback(from, to),
          body_(body),
          pairs_(pairs),
          dispatcher_(dispatcher),
          allowedPenetration_(allowedPenetration) {
        // The base callback starts with Bullet's default group and mask, so the body's own are
        // copied in. This needs a broadphase proxy, which a body has only while it is in a world.
        m_collisionFilterGroup = body.getBroadphaseProxy()->m_collisionFilterGroup;
        m_collisionFilterMask = body.getBroadphaseProxy()->m_collisionFilterMask;
    }

    int child = -1;

    // Applies the filters a normal contact would meet, so the sweep does not stop a body at
    // something it otherwise passes through: group and mask, then the pair cache's rule, then the
    // dispatcher's response rule.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &body_ && ClosestConvexResultCallback::needsCollision(proxy) &&
               pairs_.needsBroadphaseCollision(proxy, body_.getBroadphaseHandle()) &&
               dispatcher_.needsResponse(&body_, other);
    }

    // Returning 1 without calling the base leaves the closest fraction as it was, so a rejected
    // surface does not hide a solid further along the path.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject& other = *result.m_hitCollisionObject;
        if (&other == &body_ || !other.hasContactResponse()) {
            return 1;
        }
        // The normal points from the solid towards the sphere, so moving in gives a negative dot
        // product. With travel (0, -0.5, 0), normal (0, 1, 0) and an allowance of 0.04, -0.5 is
        // below -0.04 and the hit counts.
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : other.getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Sliding along it, or leaving it: not in the way.
        if (normal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration_) {
            return 1;
        }
        // For a compound, Bullet passes the child's index as the triangle index. Accepted hits
        // only get closer, so the last value stored belongs to the final hit.
        child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    btRigidBody& body_;
    btOverlappingPairCache& pairs_;
    btDispatcher& dispatcher_;
    btScalar allowedPenetration_;
};

/// The part of a compound body nearest to a point; -1 for a lone shape.
int NearestPart(const btCollisionObject& body, const btVector3& point) {
    // Distance is measured to the origins of the children, not their surfaces. On a tie the lower
    // index wins, and a compound without children gives -1.
    const btCollisionShape& shape = *body.getCollisionShape();
    if (!shape.isCompound()) {
        return -1;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    int nearest = -1;
    btScalar nearestDistance2 = 0;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btVector3 centre = body.getWorldTransform() * compound.getChildTransform(i).getOrigin();
        const btScalar distance2 = (centre - point).length2();
        if (nearest < 0 || distance2 < nearestDistance2) {
            nearest = i;
            nearestDistance2 = distance2;
        }
    }
    return nearest;
}

}  // namespace

SweptDynamicsWorld::SweptDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                       btConstraintSolver* solver, btCollisionConfiguration* configuration,
                                       MaterialCombiner combine)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), combine_(combine) {}

// Sleeping bodies and objects that are not rigid bodies keep their old box, so code that moves one
// must refresh its box itself.
void SweptDynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (object->getInternalType() == btCollisionObject::CO_RIGID_BODY && object->isActive()) {
            updateSingleAabb(object);
        }
    }
}

// Writes predicted even when it returns false, and integrateTransforms relies on that; hit is
// written only on true.
bool SweptDynamicsWorld::Sweep(btRigidBody& body, btScalar timeStep, btTransform& predicted, Hit& hit) {
    body.predictIntegratedTransform(timeStep, predicted);
    const btTransform& from = body.getWorldTransform();
    // Both sides of the test are squared: with a threshold of 0.5, a move of 0.4 (0.16 against
    // 0.25) is not swept and one of 0.6 (0.36) is. A threshold of 0 turns sweeping off for the
    // body.
    const btScalar motion2 = (predicted.getOrigin() - from.getOrigin()).length2();
    if (!getDispatchInfo().m_useContinuous || body.getCcdSquareMotionThreshold() == 0 ||
        motion2 <= body.getCcdSquareMotionThreshold()) {
        return false;
    }
    FirstSolidInPath path(body, from.getOrigin(), predicted.getOrigin(), *getBroadphase()->getOverlappingPairCache(),
                          *getDispatcher(), getDispatchInfo().m_allowedCcdPenetration);
    const btSphereShape sphere(body.getCcdSweptSphereRadius());
    // The sphere only travels; it does not turn.
    convexSweepTest(&sphere, from, btTransform(from.getBasis(), predicted.getOrigin()), path);
    if (!path.hasHit() || path.m_closestHitFraction >= 1) {
        return false;
    }
    hit = {path.m_hitCollisionObject, path.child, path.m_closestHitFraction, path.m_hitNormalWorld};
    return true;
}

void SweptDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    // Last step's predictive manifolds go back to the dispatcher first, or they would pile up and
    // still be solved.
    releasePredictiveContacts();
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        Hit hit;
        // Sweep comes last because it is the costly test, and hit is filled only when it succeeds.
        if (!body.isActive() || body.isStaticOrKinematicObject() || !Sweep(body, timeStep, predicted, hit)) {
            continue;
        }
        const btVector3 travel = (predicted.getOrigin() - body.getWorldTransform().getOrigin()) * hit.fraction;
        const btVector3 contact = body.getWorldTransform().getOrigin() + travel;
        btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, hit.object);
        m_predictiveManifolds.push_back(manifold);
        // The distance is the gap still open along the normal, so the solver may let the body
        // close it but go no further. A predicted fall of 2 onto a floor, hit at fraction 0.25,
        // gives travel (0, -0.5, 0) and a distance of 0.5.
        btManifoldPoint point(btVector3(0, 0, 0), hit.object->getWorldTransform().inverse() * contact, hit.normal,
                              travel.dot(-hit.normal));
        point.m_index0 = NearestPart(body, contact);
        point.m_index1 = hit.child;
        point.m_positionWorldOnA = body.getWorldTransform().getOrigin();
        point.m_positionWorldOnB = contact;
        // This point bypasses the narrow phase, which would otherwise fill in friction and
        // restitution. The combiner is given both part indices, so they must be set before it
        // runs, and the restitution is cleared after it so that its value does not stay.
        combine_(point, &body, point.m_index0, hit.object, point.m_index1);
        // A contact that may not happen gives no bounce; the real one next step does.
        point.m_combinedRestitution = 0;
        manifold->addManifoldPoint(point, true);
    }
}

void SweptDynamicsWorld::integrateTransforms(btScalar timeStep) {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) {
            continue;
        }
        Hit hit;
        if (Sweep(body, timeStep, predicted, hit)) {
            // The solver did not stop it in time: stop at the first solid; the contact follows next step.
            body.setHitFraction(hit.fraction);
            // Predicts again over the shortened time, which cuts the turn as well as the travel: a
            // step of 0.02 with a hit at 0.25 moves the body for 0.005. Its velocity is not
            // changed here.
            body.predictIntegratedTransform(timeStep * hit.fraction, predicted);
            body.setHitFraction(0);
        }
        body.proceedToTransform(predicted);
    }
}

}  // namespace physics
