#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/engine/Assert.h"
#include "platform/engine/Contact.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SweptDynamicsWorld.h"
#include "platform/physics/TriggerDispatcher.h"

namespace physics {

namespace {

constexpr int kBodyObject = 1;          // user pointer is a BodyEntry
constexpr int kColliderObject = 2;      // user pointer is a ColliderEntry
constexpr btScalar kBoxMargin = 0.04f;  // Bullet's default; it must stay inside the box
// Bullet reads a mass of 0 as immovable, so a dynamic body is built with at least this much.
constexpr float kMinimumMass = 1e-4f;

// Serials order contact reports; they only grow, across every physics world of the process.
std::uint64_t nextSerial = 1;

btVector3 ToBullet(engine::Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }
engine::Vector3 FromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
engine::Quaternion FromBullet(const btQuaternion& q) {
    return {static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z())};
}

// Equality is exact, with no tolerance: a pose is compared with one stored from the same
// calculation, so any difference counts as movement.
struct Pose {
    engine::Vector3 position{};
    engine::Quaternion rotation{};
    friend bool operator==(const Pose&, const Pose&) = default;
};

btTransform ToBullet(const Pose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }

Pose WorldPose(const engine::Transform& transform) {
    const engine::WorldPlacement placement = transform.World();
    return {placement.position, placement.rotation};
}

/// Where a static or trigger collider's shape sits in the world.
Pose ColliderWorldPose(const Collider& collider) {
    const engine::WorldPlacement placement = collider.GetTransform().World();
    return {placement.position + placement.rotation * engine::Scale(placement.scale, collider.center),
            placement.rotation};
}

/// Where a collider's shape sits in its body's space, from the local placements in between, so that
/// it stays bit-identical while nothing between them moves.
Pose PoseInBody(const Collider& collider, const engine::GameObject& bodyObject) {
    engine::Vector3 position = collider.center;
    engine::Quaternion rotation{};
    // Carries the point up through each node's scale, rotation and offset, in that order. The
    // body's object must be the collider's own or an ancestor, as NearestBody ensures, because the
    // walk stops nowhere else.
    for (const engine::GameObject* node = &collider.Object(); node != &bodyObject; node = node->Parent()) {
        const engine::Transform& local = node->GetTransform();
        position = local.LocalRotation() * engine::Scale(local.LocalScale(), position) + local.LocalPosition();
        rotation = local.LocalRotation() * rotation;
    }
    // Bullet bodies have no scale, so the body's own is folded into the offset here, while Bullet
    // applies its position and rotation. Center (0, 1, 0) on a child at (2, 0, 0) with scale 3
    // gives (2, 3, 0); a body scale of 2 makes it (4, 6, 0).
    return {engine::Scale(bodyObject.GetTransform().LossyScale(), position), rotation};
}

/// The newest changes along an object's chain of transforms up to the root.
struct ChainChanges {
    std::uint64_t reshaped = 0;    // a new scale or parent anywhere
    std::uint64_t moved = 0;       // a move anywhere
    std::uint64_t movedBelow = 0;  // a move of the object or an ancestor below the given one
};

ChainChanges Changes(const engine::GameObject& object, const engine::GameObject* below = nullptr) {
    ChainChanges changes;
    bool under = true;
    for (const engine::GameObject* node = &object; node != nullptr; node = node->Parent()) {
        const engine::Transform& transform = node->GetTransform();
        under = under && node != below;
        changes.reshaped = std::max(changes.reshaped, transform.ReshapedStamp());
        changes.moved = std::max(changes.moved, transform.MovedStamp());
        changes.movedBelow = under ? changes.moved : changes.movedBelow;
    }
    return changes;
}

/// The newest change that can have moved an object in the world.
std::uint64_t NewestChange(const engine::GameObject& object) {
    const ChainChanges changes = Changes(object);
    return std::max(changes.reshaped, changes.moved);
}

int Depth(const engine::GameObject& object) {
    int depth = 0;
    for (const engine::GameObject* node = object.Parent(); node != nullptr; node = node->Parent()) {
        ++depth;
    }
    return depth;
}

/// Bullet damping per second that slows by 1 / (1 + drag·step) every step.
btScalar DampingFor(float drag, float step) {
    // Bullet multiplies velocity by (1 - damping)^step, and the exponent here cancels that power.
    // Drag 2 with step 0.5 gives 1 - 2^-2 = 0.75, and 0.25^0.5 = 0.5, which is 1 / (1 + 2 * 0.5).
    return drag > 0.0f ? 1.0f - std::pow(1.0f + drag * step, -1.0f / step) : 0.0f;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, engine::Vector3 scale) {
    // A mirrored object has a negative scale, which must not reach the extents.
    const engine::Vector3 size{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const engine::Vector3 half = engine::Scale(shape.size, size) * 0.5f;
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            // Boxes with a half extent under 0.05 get a smaller margin, so that it cannot swallow
            // them: a half extent of 0.01 gives 0.008.
            const btScalar margin = std::min(kBoxMargin, 0.8f * std::min({half.x, half.y, half.z}));
            if (margin != box->getMargin()) {
                box->setMargin(margin);
            }
            return box;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 at scale
            // (1, 3, 2) becomes 1.5.
            return std::make_unique<btSphereShape>(shape.radius * std::max({size.x, size.y, size.z}));
        case ColliderShape::Kind::Capsule: {
            const float radius = shape.radius * std::max(size.x, size.z);
            // Bullet's capsule height leaves out the caps, so both radii come off: height 2 with
            // radius 0.5 leaves 1. A capsule shorter than its two caps ends up as a sphere instead
            // of getting a negative height.
            return std::make_unique<btCapsuleShape>(radius, std::max(shape.height * size.y - 2.0f * radius, 0.0f));
        }
    }
    return nullptr;
}

}  // namespace

struct ColliderEntry;

struct BodyEntry {
    RigidBody* body = nullptr;
    std::uint64_t serial = 0;
    std::unique_ptr<btRigidBody> rigid;         // made at the first build, kept while registered
    std::unique_ptr<btCompoundShape> compound;  // for several parts, or one off the body's origin
    std::vector<ColliderEntry*> parts;          // solid colliders built into it, by serial
    bool dirty = true;                          // shape, mass or kind changed: rebuild before the step
    bool kinematic = false;                     // as built
    float mass = 0.0f;                          // as built
    bool continuous = false;                    // as built
    float drag = -1.0f;                         // as applied to Bullet
    float angularDrag = -1.0f;
    Pose written;                        // the transform's pose after the last placement or write-back
    std::uint64_t seen = 0;              // the newest transform change as of written
    engine::Vector3 approachVelocity{};  // before this step resolved its contacts
    int depth = 0;                       // ancestors of its object: parents write back first

    bool InSimulation() const { return rigid != nullptr && rigid->isInWorld(); }
};

/// What a collider's Bullet side was made from; any difference rebuilds it.
struct ColliderBuild {
    // Friction and bounciness are not part of the record: CombineMaterials reads them from the
    // collider when a contact point is added, so changing them needs no rebuild.
    ColliderShape shape;
    engine::Vector3 center{};
    engine::Vector3 scale{};
    bool trigger = false;
    BodyEntry* owner = nullptr;  // the body it moves with; null when static
    Pose inBody;                 // solid parts only

    friend bool operator==(const ColliderBuild&, const ColliderBuild&) = default;
};

struct ColliderEntry {
    Collider* collider = nullptr;
    std::uint64_t serial = 0;
    std::uint32_t rank = 0;  // its place by serial as of the last Sync, for a cheap sort key
    bool built = false;
    ColliderBuild build;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static and trigger colliders have their own
    Pose placed;                                // where object was last put
    std::uint64_t builtAt = 0;                  // the newest transform change build was made from
    std::uint64_t placedAt = 0;                 // and placed

    // A trigger keeps its own object even under a body, so it adds nothing to that body's shape or
    // mass. The answer comes from the build record and so means something once Build has filled
    // it.
    bool OwnObject() const { return build.trigger || build.owner == nullptr; }
};

namespace {

/// The newest changes of what a collider is built from, and of where its own object is placed. A
/// solid part moves with its body, so only moves between the two change it.
struct ColliderChanges {
    std::uint64_t build = 0;
    std::uint64_t placement = 0;
};

ColliderChanges Changes(const ColliderEntry& entry) {
    const engine::GameObject* body = entry.build.owner != nullptr ? &entry.build.owner->body->Object() : nullptr;
    const ChainChanges changes = Changes(entry.collider->Object(), body);
    if (entry.OwnObject()) {
        return {changes.reshaped, std::max(changes.reshaped, changes.moved)};
    }
    return {std::max(changes.reshaped, changes.movedBelow), 0};
}

/// Entries stay in serial order, the order their components were first added, so that every step
/// visits them alike, run after run.
template <class Entry>
void InsertBySerial(std::vector<std::unique_ptr<Entry>>& list, std::unique_ptr<Entry> entry) {
    auto at = std::lower_bound(list.begin(), list.end(), entry->serial,
                               [](const auto& other, std::uint64_t serial) { return other->serial < serial; });
    list.insert(at, std::move(entry));
}

}  // namespace

namespace {

// Finds the collider behind one side of a contact. With a compound, the child index is also the
// index into parts, because Rebuild adds the children in that order; without one, the body has at
// most a single part and the index is ignored. Returns null when the index fits no part.
ColliderEntry* EntryAt(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kColliderObject) {
        return static_cast<ColliderEntry*>(object->getUserPointer());
    }
    auto* body = static_cast<BodyEntry*>(object->getUserPointer());
    if (body->compound == nullptr) {
        return body->parts.empty() ? nullptr : body->parts.front();
    }
    const auto index = static_cast<std::size_t>(childIndex);
    return childIndex >= 0 && index < body->parts.size() ? body->parts[index] : nullptr;
}

/// Touching colliders combine their materials by average.
void CombineMaterials(btManifoldPoint& point, const btCollisionObject* first, int firstChild,
                      const btCollisionObject* second, int secondChild) {
    const ColliderEntry* a = EntryAt(first, firstChild);
    const ColliderEntry* b = EntryAt(second, secondChild);
    // Without a collider on both sides, the values Bullet combined itself stay in place.
    if (a == nullptr || b == nullptr) {
        return;
    }
    point.m_combinedFriction = 0.5f * (a->collider->friction + b->collider->friction);
    point.m_combinedRestitution = 0.5f * (a->collider->bounciness + b->collider->bounciness);
}

// Bullet calls this for objects that carry CF_CUSTOM_MATERIAL_CALLBACK, which Build and Rebuild
// both set. The wrapper's m_index is the child's index in a compound, and -1 outside one.
bool CombineMaterialsOnContact(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                               const btCollisionObjectWrapper* second, int, int) {
    CombineMaterials(point, first->getCollisionObject(), first->m_index, second->getCollisionObject(), second->m_index);
    return true;
}

/// Half the thinnest extent of a body's solid parts: a sphere this size fits in it, and a body that
/// moves further than this in one step could pass through a thin solid between two steps.
btScalar ThinnestHalfExtent(const btCollisionShape& shape) {
    btVector3 min;
    btVector3 max;
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        // An empty compound would return this huge value, so Rebuild asks only for bodies that
        // have parts.
        btScalar thinnest = BT_LARGE_FLOAT;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            thinnest = std::min(thinnest, ThinnestHalfExtent(*compound.getChildShape(i)));
        }
        return thinnest;
    }
    // Measured in the shape's own frame, so a part's rotation inside the compound does not inflate
    // its box. Half extents (1, 0.05, 1) give 0.05.
    shape.getAabb(btTransform::getIdentity(), min, max);
    const btVector3 half = (max - min) * 0.5f;
    return half[half.minAxis()];
}

// What the pair filter needs to know of one object; the owner is null for a collider that no body
// carries.
struct Side {
    const BodyEntry* owner = nullptr;
    bool trigger = false;
    bool dynamic = false;
};

Side SideOf(const btCollisionObject* object) {
    if (object->getUserIndex() == kColliderObject) {
        const auto* entry = static_cast<const ColliderEntry*>(object->getUserPointer());
        // A trigger is not dynamic even when a dynamic body carries it; its trigger flag is enough
        // to let its pairs through.
        return {entry->build.owner, entry->build.trigger, false};
    }
    const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
    return {body, false, !body->kinematic};
}

/// A pair needs a body on one side and is not within one body; two solids need a dynamic one.
struct PairFilter final : btOverlapFilterCallback {
    // Bullet asks this when it is about to add a pair, not at every step, so a body whose kind
    // changes has to leave the world and join again. While this callback is installed, it replaces
    // Bullet's own group and mask test.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const Side a = SideOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const Side b = SideOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        // Equal owners mean a body against its own triggers, but also two colliders without a
        // body, since both owners are null. A static trigger therefore does not report static
        // solids.
        if (a.owner == b.owner) {
            return false;
        }
        return a.trigger || b.trigger || a.dynamic || b.dynamic;
    }
};

/// A pair that was entered and has not exited yet; a holds the lower serial.
struct OpenPair {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    bool trigger = false;
    // Held as Refs rather than entries: Remove frees the entry while the pair is still open, and
    // the exit report needs the collider itself.
    engine::Ref<Collider> a;
    engine::Ref<Collider> b;
    bool entered = true;  // false once its enter could not be delivered

    auto Key() const { return std::tie(first, second, trigger); }
};

/// This step's contact between two colliders, summed over their contact points.
struct Touch {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    bool trigger = false;
    // Raw pointers are enough, because Gather uses them up before any game hook can remove a
    // collider.
    ColliderEntry* a = nullptr;
    ColliderEntry* b = nullptr;
    engine::Vector3 impulse{};  // on a

    auto Key() const { return std::tie(first, second, trigger); }
};

/// Where a touch goes in the step's order: a key from the two colliders' ranks and the kind, which
/// sorts as Touch::Key does, then the order the touches were found in. Smaller than a touch, so
/// that the sort moves little.
struct TouchOrder {
    std::uint64_t key = 0;
    std::uint32_t index = 0;

    friend bool operator<(const TouchOrder& x, const TouchOrder& y) {
        return x.key != y.key ? x.key < y.key : x.index < y.index;
    }
};

/// One contact report waiting for delivery, about a pair of the open or the ended list.
struct Report {
    engine::ContactPhase phase = engine::ContactPhase::Enter;
    std::size_t pair = 0;
    engine::Vector3 impulse{};   // on a
    engine::Vector3 velocity{};  // a's relative to b's
};

bool Alive(const engine::Ref<Collider>& collider) { return collider && !collider->IsDestroyed(); }

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    TriggerDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SweptDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration, &CombineMaterials};
    PairFilter filter;
    std::vector<std::unique_ptr<BodyEntry>> bodies;         // by serial
    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // by serial
    std::vector<OpenPair> open;                             // by key
    // Scratch of Gather and Deliver, kept to reuse their memory.
    std::vector<Touch> touches;
    std::vector<TouchOrder> touchOrder;
    std::vector<TouchOrder> sortedOrder;
    std::vector<std::uint32_t> runStarts;  // of sortedOrder, by the first collider's rank
    std::vector<OpenPair> ended;
    std::vector<OpenPair> stillOpen;
    std::vector<Report> reports;
    std::vector<BodyEntry*> order;  // of WriteBack
    // A body joined or left: every collider looks for its body again.
    bool rebind = false;

    Impl() { world.getPairCache()->setOverlapFilterCallback(&filter); }

    static BodyEntry* NearestBody(const Collider& collider);
    void Withdraw(BodyEntry& body);
    void Unbuild(ColliderEntry& entry);
    void Build(ColliderEntry& entry, const ColliderBuild& build);
    void Rebuild(BodyEntry& body, engine::Vector3 gravity);
    void Place(ColliderEntry& entry);
    void Sync(engine::Vector3 gravity, float step);
    void WriteBack();
    void AddTouch(ColliderEntry* first, ColliderEntry* second, engine::Vector3 impulse);
    /// Puts touchOrder in order into sortedOrder.
    void SortTouches();
    void Gather();
    void Deliver(engine::World& world);
};

BodyEntry* PhysicsWorld::Impl::NearestBody(const Collider& collider) {
    // GetComponent passes over destroyed bodies, so their colliders fall to the next one up.
    for (const engine::GameObject* node = &collider.Object(); node != nullptr; node = node->Parent()) {
        // A body that has not joined a physics world has no entry, and the search goes on above
        // it.
        if (const RigidBody* body = node->GetComponent<RigidBody>(); body != nullptr && body->entry_ != nullptr) {
            return body->entry_;
        }
    }
    return nullptr;
}

// Keeps the btRigidBody itself for a later Rebuild, and does nothing when it is already out.
void PhysicsWorld::Impl::Withdraw(BodyEntry& body) {
    if (body.InSimulation()) {
        world.removeRigidBody(body.rigid.get());
    }
}

// Undoes Build, and does nothing for an entry that is not built. For a solid part, the owner in
// the build record must still exist, which is why a body's removal unbuilds its colliders first.
void PhysicsWorld::Impl::Unbuild(ColliderEntry& entry) {
    if (!entry.built) {
        return;
    }
    if (entry.object != nullptr) {
        world.removeCollisionObject(entry.object.get());
        entry.object.reset();
    } else if (BodyEntry* owner = entry.build.owner) {
        // The owner still points at the shape freed below. It stays out of the simulation until
        // Rebuild gives it a new one.
        Withdraw(*owner);
        owner->dirty = true;
        std::erase(owner->parts, &entry);
    }
    entry.shape.reset();
    entry.built = false;
}

void PhysicsWorld::Impl::Build(ColliderEntry& entry, const ColliderBuild& build) {
    entry.build = build;
    entry.shape = MakeShape(build.shape, build.scale);
    entry.built = true;
    if (!entry.OwnObject()) {
        BodyEntry& owner = *build.owner;
        auto at =
            std::lower_bound(owner.parts.begin(), owner.parts.end(), entry.serial,
                             [](const ColliderEntry* part, std::uint64_t serial) { return part->serial < serial; });
        owner.parts.insert(at, &entry);
        Withdraw(owner);
        owner.dirty = true;
        return;
    }
    entry.object = std::make_unique<btCollisionObject>();
    entry.object->setCollisionShape(entry.shape.get());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= build.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    flags |= build.owner != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    entry.object->setCollisionFlags(flags);
    entry.object->forceActivationState(DISABLE_DEACTIVATION);
    entry.object->setUserPointer(&entry);
    entry.object->setUserIndex(kColliderObject);
    entry.placed = ColliderWorldPose(*entry.collider);
    entry.object->setWorldTransform(ToBullet(entry.placed));
    world.addCollisionObject(entry.object.get());
}

void PhysicsWorld::Impl::Rebuild(BodyEntry& entry, engine::Vector3 gravity) {
    Withdraw(entry);
    RigidBody& body = *entry.body;
    entry.kinematic = body.isKinematic;
    entry.mass = body.mass;
    entry.continuous = body.continuousCollision;

    btCollisionShape* shape = nullptr;
    if (entry.parts.size() == 1 && entry.parts.front()->build.inBody == Pose{}) {
        entry.compound.reset();
        shape = entry.parts.front()->shape.get();
    } else {
        entry.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(entry.parts.size()));
        for (const ColliderEntry* part : entry.parts) {
            entry.compound->addChildShape(ToBullet(part->build.inBody), part->shape.get());
        }
        shape = entry.compound.get();
    }

    const btScalar mass = entry.kinematic ? 0.0f : std::max(body.mass, kMinimumMass);
    btVector3 inertia(0, 0, 0);
    if (!entry.kinematic && !entry.parts.empty()) {
        shape->calculateLocalInertia(mass, inertia);
    }
    if (entry.rigid == nullptr) {
        entry.rigid =
            std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        entry.rigid->setUserPointer(&entry);
        entry.rigid->setUserIndex(kBodyObject);
        entry.rigid->setFlags(entry.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        entry.rigid->forceActivationState(DISABLE_DEACTIVATION);  // contacts report every step
    } else {
        entry.rigid->setCollisionShape(shape);
        entry.rigid->setMassProps(mass, inertia);
    }
    int flags = entry.rigid->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= entry.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0;
    entry.rigid->setCollisionFlags(flags);
    entry.rigid->updateInertiaTensor();
    const btScalar thinnest = entry.continuous && !entry.parts.empty() ? ThinnestHalfExtent(*shape) : 0.0f;
    entry.rigid->setCcdMotionThreshold(thinnest);
    entry.rigid->setCcdSweptSphereRadius(thinnest);
    entry.rigid->setGravity(body.useGravity ? ToBullet(gravity) : btVector3(0, 0, 0));

    entry.written = WorldPose(body.GetTransform());
    entry.seen = NewestChange(body.Object());
    entry.depth = Depth(body.Object());
    entry.rigid->setWorldTransform(ToBullet(entry.written));
    entry.rigid->setInterpolationWorldTransform(ToBullet(entry.written));
    entry.rigid->setLinearVelocity(entry.kinematic ? btVector3(0, 0, 0) : ToBullet(body.velocity_));
    entry.rigid->setAngularVelocity(entry.kinematic ? btVector3(0, 0, 0) : ToBullet(body.angularVelocity_));
    entry.rigid->setInterpolationLinearVelocity(entry.rigid->getLinearVelocity());
    entry.rigid->setInterpolationAngularVelocity(entry.rigid->getAngularVelocity());
    world.addRigidBody(entry.rigid.get());
    entry.dirty = false;
}

void PhysicsWorld::Impl::Place(ColliderEntry& entry) {
    const Pose now = ColliderWorldPose(*entry.collider);
    if (now != entry.placed) {
        entry.object->setWorldTransform(ToBullet(now));
        world.updateSingleAabb(entry.object.get());
        entry.placed = now;
    }
}

void PhysicsWorld::Impl::Sync(engine::Vector3 gravity, float step) {
    for (const auto& entry : bodies) {
        const RigidBody& body = *entry->body;
        if (body.IsDestroyed()) {
            Withdraw(*entry);
            rebind = true;  // its colliders fall to the next body up
            continue;
        }
        if (entry->kinematic != body.isKinematic || entry->mass != body.mass ||
            entry->continuous != body.continuousCollision) {
            entry->dirty = true;
        }
    }

    std::uint32_t rank = 0;
    for (const auto& entry : colliders) {
        entry->rank = rank++;
        const Collider& collider = *entry->collider;
        if (collider.IsDestroyed()) {
            Unbuild(*entry);
            continue;
        }
        const ColliderShape shape = collider.Shape();
        const bool sameFields = entry->built && entry->build.shape == shape && entry->build.center == collider.center &&
                                entry->build.trigger == collider.isTrigger;
        if (sameFields && !rebind) {
            const ColliderChanges changes = Changes(*entry);
            if (changes.build <= entry->builtAt) {
                if (changes.placement > entry->placedAt) {
                    Place(*entry);
                    entry->placedAt = changes.placement;
                }
                continue;
            }
        }
        ColliderBuild build;
        build.shape = shape;
        build.center = collider.center;
        build.scale = collider.GetTransform().LossyScale();
        build.trigger = collider.isTrigger;
        build.owner = NearestBody(collider);
        if (build.owner != nullptr && !build.trigger) {
            build.inBody = PoseInBody(collider, build.owner->body->Object());
        }
        if (!entry->built || entry->build != build) {
            Unbuild(*entry);
            Build(*entry, build);
        } else if (entry->object != nullptr) {
            Place(*entry);
        }
        const ColliderChanges changes = Changes(*entry);
        entry->builtAt = changes.build;
        entry->placedAt = changes.placement;
    }
    rebind = false;

    for (const auto& entry : bodies) {
        if (entry->dirty && !entry->body->IsDestroyed()) {
            Rebuild(*entry, gravity);
        }
    }

    for (const auto& entry : bodies) {
        if (!entry->InSimulation()) {
            continue;
        }
        RigidBody& body = *entry->body;
        btRigidBody& rigid = *entry->rigid;
        if (const std::uint64_t change = NewestChange(body.Object()); change > entry->seen) {
            const Pose now = WorldPose(body.GetTransform());
            if (now != entry->written) {
                // The game moved it, or a parent it hangs from: a teleport. A dynamic body keeps its
                // velocity; a kinematic one gains none, so what rides on it must hang from it to follow.
                rigid.setWorldTransform(ToBullet(now));
                rigid.setInterpolationWorldTransform(ToBullet(now));
                entry->written = now;
            }
            entry->depth = Depth(body.Object());
            entry->seen = change;
        }
        if (entry->drag != body.drag || entry->angularDrag != body.angularDrag) {
            entry->drag = body.drag;
            entry->angularDrag = body.angularDrag;
            rigid.setDamping(DampingFor(body.drag, step), DampingFor(body.angularDrag, step));
        }
        const btVector3 wantedGravity = body.useGravity ? ToBullet(gravity) : btVector3(0, 0, 0);
        if (rigid.getGravity() != wantedGravity) {
            rigid.setGravity(wantedGravity);
        }
        if (entry->kinematic) {
            body.velocity_ = {};
            body.angularVelocity_ = {};
        } else {
            if (body.velocitySet_) {
                rigid.setLinearVelocity(ToBullet(body.velocity_));
                rigid.setAngularVelocity(ToBullet(body.angularVelocity_));
            }
            if (body.force_ != engine::Vector3{}) {
                rigid.applyCentralForce(ToBullet(body.force_));
            }
            entry->approachVelocity = FromBullet(rigid.getLinearVelocity());
        }
        body.velocitySet_ = false;
        body.force_ = {};
    }
}

void PhysicsWorld::Impl::WriteBack() {
    order.clear();
    bool nested = false;
    for (const auto& entry : bodies) {
        if (!entry->InSimulation()) {
            continue;
        }
        if (entry->kinematic) {
            continue;
        }
        RigidBody& body = *entry->body;
        body.velocity_ = FromBullet(entry->rigid->getLinearVelocity());
        body.angularVelocity_ = FromBullet(entry->rigid->getAngularVelocity());
        order.push_back(entry.get());
        nested = nested || entry->depth > 0;
    }
    if (nested) {
        std::stable_sort(order.begin(), order.end(),
                         [](const BodyEntry* a, const BodyEntry* b) { return a->depth < b->depth; });
    }
    for (BodyEntry* entry : order) {
        const btTransform& pose = entry->rigid->getWorldTransform();
        entry->body->GetTransform().SetPositionAndRotation(FromBullet(pose.getOrigin()),
                                                           FromBullet(pose.getRotation()));
    }
    // Read back once all have moved: a body's pose also moves its children's.
    for (BodyEntry* entry : order) {
        entry->written = WorldPose(entry->body->GetTransform());
        entry->seen = NewestChange(entry->body->Object());
    }
}

namespace {

// The linear velocity of the carrying body, without any part from its spin; zero for a static
// collider.
engine::Vector3 ApproachVelocity(const ColliderEntry& entry) {
    return entry.build.owner != nullptr ? entry.build.owner->approachVelocity : engine::Vector3{};
}

/// The impulse body 0 of the manifold received at a point: the normal points from body 1 to body 0.
engine::Vector3 ImpulseOnBody0(const btManifoldPoint& point) {
    // The applied impulse is the one along the normal, so friction is not part of it.
    return FromBullet(point.m_normalWorldOnB * point.getAppliedImpulse());
}

}  // namespace

void PhysicsWorld::Impl::AddTouch(ColliderEntry* first, ColliderEntry* second, engine::Vector3 impulse) {
    if (first->serial > second->serial) {
        std::swap(first, second);
        impulse = -impulse;
    }
    const bool trigger = first->build.trigger || second->build.trigger;
    const std::uint64_t key = (std::uint64_t{first->rank} << 32) | (std::uint64_t{second->rank} << 1) | trigger;
    touchOrder.push_back({key, static_cast<std::uint32_t>(touches.size())});
    touches.push_back({first->serial, second->serial, trigger, first, second, impulse});
}

void PhysicsWorld::Impl::SortTouches() {
    // By the first collider's rank in one counting pass, then each collider's few touches by the rest.
    runStarts.assign(colliders.size() + 1, 0);
    const auto firstRank = [](const TouchOrder& touch) { return static_cast<std::size_t>(touch.key >> 32); };
    for (const TouchOrder& touch : touchOrder) {
        ++runStarts[firstRank(touch) + 1];
    }
    for (std::size_t rank = 1; rank < runStarts.size(); ++rank) {
        runStarts[rank] += runStarts[rank - 1];
    }
    sortedOrder.resize(touchOrder.size());
    for (const TouchOrder& touch : touchOrder) {
        sortedOrder[runStarts[firstRank(touch)]++] = touch;
    }
    // Each run start has moved to where the next run starts.
    auto start = sortedOrder.begin();
    for (std::size_t rank = 0; rank + 1 < runStarts.size(); ++rank) {
        const auto end = sortedOrder.begin() + static_cast<std::ptrdiff_t>(runStarts[rank]);
        if (end - start > 1) {
            std::sort(start, end);
        }
        start = end;
    }
}

void PhysicsWorld::Impl::Gather() {
    touches.clear();
    touchOrder.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold.getNumContacts();
        if (points == 0) {
            continue;
        }
        const auto* body0 = manifold.getBody0();
        const auto* body1 = manifold.getBody1();
        const bool compound = body0->getCollisionShape()->isCompound() || body1->getCollisionShape()->isCompound();
        if (!compound) {
            // One collider on each side: sum the points at once.
            engine::Vector3 impulse{};
            for (int p = 0; p < points; ++p) {
                impulse += ImpulseOnBody0(manifold.getContactPoint(p));
            }
            ColliderEntry* first = EntryAt(body0, -1);
            ColliderEntry* second = EntryAt(body1, -1);
            if (first != nullptr && second != nullptr) {
                AddTouch(first, second, impulse);
            }
            continue;
        }
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            ColliderEntry* first = EntryAt(body0, point.m_index0);
            ColliderEntry* second = EntryAt(body1, point.m_index1);
            if (first != nullptr && second != nullptr) {
                AddTouch(first, second, ImpulseOnBody0(point));
            }
        }
    }
    for (const Overlapping& overlap : dispatcher.Overlaps()) {
        ColliderEntry* first = EntryAt(overlap.first, overlap.firstChild);
        ColliderEntry* second = EntryAt(overlap.second, overlap.secondChild);
        if (first != nullptr && second != nullptr) {
            AddTouch(first, second, {});
        }
    }
    dispatcher.ClearOverlaps();
    SortTouches();

    // Walk this step's touches against the open pairs, both sorted by key.
    reports.clear();
    ended.clear();
    stillOpen.clear();
    auto current = sortedOrder.begin();
    auto previous = open.begin();
    while (current != sortedOrder.end() || previous != open.end()) {
        if (current == sortedOrder.end() ||
            (previous != open.end() && previous->Key() < touches[current->index].Key())) {
            reports.push_back({engine::ContactPhase::Exit, ended.size(), {}, {}});
            ended.push_back(std::move(*previous));
            ++previous;
            continue;
        }
        Touch touch = touches[current->index];
        const std::uint64_t key = current->key;
        for (++current; current != sortedOrder.end() && current->key == key; ++current) {
            touch.impulse += touches[current->index].impulse;  // more points of one pair, from a compound
        }
        const bool continues = previous != open.end() && previous->Key() == touch.Key();
        reports.push_back({continues ? engine::ContactPhase::Stay : engine::ContactPhase::Enter, stillOpen.size(),
                           touch.trigger ? engine::Vector3{} : touch.impulse,
                           ApproachVelocity(*touch.a) - ApproachVelocity(*touch.b)});
        if (continues) {
            stillOpen.push_back(std::move(*previous));
            ++previous;
        } else {
            stillOpen.push_back({touch.first, touch.second, touch.trigger, touch.a->collider, touch.b->collider});
        }
    }
    std::swap(open, stillOpen);
}

// Sends the reports in the order of their pairs' serials. Hooks may remove colliders or bodies, as
// that leaves the lists walked here alone; a hook must not start another step, which would refill
// them.
void PhysicsWorld::Impl::Deliver(engine::World& engineWorld) {
    for (const Report& report : reports) {
        const bool exit = report.phase == engine::ContactPhase::Exit;
        OpenPair& pair = exit ? ended[report.pair] : open[report.pair];
        // Checked before each report: an earlier one may have disabled or destroyed either collider.
        bool deliverable = Alive(pair.a) && Alive(pair.b);
        // An exit still goes out to a disabled collider, since disabling one is a way to end a
        // contact; enter and stay need both sides active.
        if (!exit) {
            deliverable = deliverable && pair.a->IsActiveAndEnabled() && pair.b->IsActiveAndEnabled();
        }
        if (!deliverable) {
            if (report.phase == engine::ContactPhase::Enter) {
                // If the two touch in a later step, that counts as a fresh enter. A stay that
                // cannot be delivered keeps its pair open, so its exit can still follow.
                pair.entered = false;  // never entered, so it must not stay or exit later
            }
            continue;
        }
        const auto send = [&](Collider& self, Collider& other, engine::Vector3 impulse, engine::Vector3 velocity) {
            if (pair.trigger) {
                engineWorld.SendTrigger(self.Object(), report.phase, other);
            } else {
                engineWorld.SendCollision(self.Object(), report.phase, {&other, &other.Object(), impulse, velocity});
            }
        };
        send(*pair.a, *pair.b, report.impulse, report.velocity);
        // The other side hears of it too, even if the first side's hooks disabled either collider.
        if (Alive(pair.a) && Alive(pair.b)) {
            // Both values are negated so that each side reads them from its own point of view.
            send(*pair.b, *pair.a, -report.impulse, -report.velocity);
        }
    }
    // Left until after the loop, because the reports refer to pairs by index and erasing would
    // shift them.
    std::erase_if(open, [](const OpenPair& pair) { return !pair.entered; });
}

// The callback is a global of Bullet's that all physics worlds share; each constructor installs
// the same function, which keeps no state of its own.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { gContactAddedCallback = &CombineMaterialsOnContact; }

// Takes everything out of Bullet before the entries are freed, and clears the components'
// pointers, as the components may live on. Colliders go first, because Unbuild still uses their
// owners' entries.
PhysicsWorld::~PhysicsWorld() {
    for (const auto& entry : impl_->colliders) {
        impl_->Unbuild(*entry);
        entry->collider->physics_ = nullptr;
        entry->collider->entry_ = nullptr;
    }
    for (const auto& entry : impl_->bodies) {
        impl_->Withdraw(*entry);
        entry->body->physics_ = nullptr;
        entry->body->entry_ = nullptr;
    }
}

void PhysicsWorld::SetGravity(engine::Vector3 gravity) { gravity_ = gravity; }

// Runs one step. Poses are written back before the reports go out, so hooks see where the bodies
// ended up.
void PhysicsWorld::Simulate(engine::World& world, float step) {
    impl_->Sync(gravity_, step);
    // With zero sub-steps Bullet advances by the whole step at once and carries no leftover time
    // over.
    impl_->world.stepSimulation(step, 0);
    impl_->WriteBack();
    impl_->Gather();
    impl_->Deliver(world);
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.serial_ == 0) {
        collider.serial_ = nextSerial++;
    }
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->serial = collider.serial_;
    collider.physics_ = this;
    collider.entry_ = entry.get();
    InsertBySerial(impl_->colliders, std::move(entry));
}

void PhysicsWorld::Remove(Collider& collider) {
    MICROWAVE_ASSERT(collider.physics_ == this && collider.entry_ != nullptr);
    ColliderEntry* entry = collider.entry_;
    impl_->Unbuild(*entry);
    std::erase_if(impl_->colliders, [&](const auto& owned) { return owned.get() == entry; });
    collider.physics_ = nullptr;
    collider.entry_ = nullptr;
}

void PhysicsWorld::Add(RigidBody& body) {
    if (body.serial_ == 0) {
        body.serial_ = nextSerial++;
    }
    auto entry = std::make_unique<BodyEntry>();
    entry->body = &body;
    entry->serial = body.serial_;
    body.physics_ = this;
    body.entry_ = entry.get();
    InsertBySerial(impl_->bodies, std::move(entry));
    impl_->rebind = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
    MICROWAVE_ASSERT(body.physics_ == this && body.entry_ != nullptr);
    BodyEntry* entry = body.entry_;
    // Its colliders find their next body, or turn static, at the next step.
    for (const auto& collider : impl_->colliders) {
        if (collider->built && collider->build.owner == entry) {
            impl_->Unbuild(*collider);
        }
    }
    impl_->Withdraw(*entry);
    std::erase_if(impl_->bodies, [&](const auto& owned) { return owned.get() == entry; });
    impl_->rebind = true;
    body.physics_ = nullptr;
    body.entry_ = nullptr;
}

}  // namespace physics
