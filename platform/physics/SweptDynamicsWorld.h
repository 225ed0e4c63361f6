#pragma once

// Internal to the physics module: it names Bullet types.

#include <btBulletDynamicsCommon.h>

namespace physics {

/// Sets the friction and bounciness of a new contact point between two parts; a child index of -1
/// is a lone shape.
using MaterialCombiner = void (*)(btManifoldPoint& point, const btCollisionObject* first, int firstChild,
                                  const btCollisionObject* second, int secondChild);

/// Bullet's continuous collision detection for every dynamic body with a motion threshold, compound
/// ones too (Bullet's own skips them): a body that would move further than its threshold in a step
/// sweeps a sphere of its swept-sphere radius along the way, gets a predictive contact with the first
/// solid in its path, and is stopped there if the solver did not stop it. The contact points name
/// the parts that meet, so reports can tell which colliders touched.
///
/// Each step refreshes the bounds of rigid bodies only: whoever moves a plain collision object calls
/// updateSingleAabb, so the many that rest cost nothing.
class SweptDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    SweptDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                       btCollisionConfiguration* configuration, MaterialCombiner combine);

    void updateAabbs() override;

protected:
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    struct Hit {
        const btCollisionObject* object = nullptr;
        int child = -1;  // the part of a compound that was hit
        btScalar fraction = 1;
        btVector3 normal;  // on the hit object, towards the body
    };

    /// Where the body goes this step without contacts, and the first solid its sphere meets on the
    /// way, if it moves far enough to need the sweep.
    bool Sweep(btRigidBody& body, btScalar timeStep, btTransform& predicted, Hit& hit);

    MaterialCombiner combine_;
};

}  // namespace physics
