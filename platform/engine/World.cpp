/*
 * Owns the object tree and drives the component hooks, the fixed physics steps and the scene
 * changes of a game. Trees enter through Adopt or ReplaceScene, which attach and register them
 * first and run hooks afterwards, with Reconcile bringing each component to the state its flags
 * ask for. Frame walks lists of raw component pointers kept in creation order, using a number
 * given at registration to leave out newcomers. Destroy only marks and queues; ProcessDestroys
 * later runs the last hooks and then frees the memory, so pointers held by a running walk stay
 * valid until then.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Service.h"
#include "platform/engine/Template.h"
#include "platform/engine/WorldSystem.h"

namespace engine {

World::World(SceneSource* scenes) : scenes_(scenes) {}

// The round limit keeps hooks that create new objects each time from holding up the destructor for
// ever. Roots left after the eighth round are freed without their last hooks.
World::~World() {
    // Every component gets its last hooks; objects those hooks create get theirs in a further round.
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        for (std::size_t i = 0; i < roots_.size(); ++i) {
            Destroy(*roots_[i]);
        }
        ProcessDestroys();
    }
    // These lists hold raw pointers into the trees, so they are emptied before roots_ frees the
    // components themselves.
    components_.clear();
    componentsByType_.clear();
    unstarted_.clear();
    steppers_.clear();
    framers_.clear();
    roots_.clear();
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

// The order matters: the tree is linked and registered before any hook runs, so OnCreate and
// OnEnable already find the object in the world with its parent set. Those hooks run inside this
// call, before the caller gets the reference.
GameObject& World::Adopt(std::unique_ptr<GameObject> root, GameObject* parent) {
    GameObject& adopted = *root;
    AttachTo(std::move(root), parent);
    Register(adopted);
    // A child of a doomed parent is doomed too. Marking it before the reconcile means none of its
    // hooks run, and it is freed along with the parent.
    if (parent != nullptr && parent->destroyed_) {
        MarkDestroyed(adopted);
    }
    adopted.RefreshActiveInHierarchy();
    ReconcileSubtree(adopted);
    return adopted;
}

GameObject* World::Instantiate(const Template& source, Vector3 position, Quaternion rotation) {
    if (!MayCopy(source)) {
        return nullptr;
    }
    std::unique_ptr<GameObject> copy = CloneHierarchy(source.Root());
    // The placement is set while the copy is still dormant, so its OnCreate and OnEnable see the
    // final position and rotation.
    copy->GetTransform().SetLocalPosition(position);
    copy->GetTransform().SetLocalRotation(rotation);
    // Adopt runs the copy's hooks, and those may call Instantiate again. The counter spans that
    // call and so measures how deep such copies nest.
    ++copyNesting_;
    GameObject& adopted = Adopt(std::move(copy));
    --copyNesting_;
    return &adopted;
}

GameObject* World::Instantiate(const Template& source, GameObject& parent) {
    if (!MayCopy(source)) {
        return nullptr;
    }
    ++copyNesting_;
    GameObject& adopted = Adopt(CloneHierarchy(source.Root()), &parent);
    --copyNesting_;
    return &adopted;
}

// Checks both limits before anything is cloned. With 19,990 objects in the world, a template of 10
// just fits, at exactly 20,000, while one of 11 is refused. For nesting, a copy begun inside 31
// others passes and one begun inside 32 does not.
bool World::MayCopy(const Template& source) {
    std::size_t size = 0;
    source.Root().VisitSubtree(true, [&](const GameObject&) { ++size; });
    const bool tooMany = objectCount_ + size > kMaxObjects;
    if (!tooMany && copyNesting_ < kMaxCopyNesting) {
        return true;
    }
    // insert reports true only for a name not yet in the set, which keeps a template refused every
    // frame from flooding the log. ReplaceScene empties the set.
    if (refusedCopies_.insert(source.Name()).second) {
        const std::string why =
            tooMany ? "the scene would hold more than " + std::to_string(kMaxObjects) + " objects"
                    : "copies are being made " + std::to_string(kMaxCopyNesting) + " deep inside each other";
        Service<Log>::Get().Write("Template \"" + source.Name() + "\" was not copied: " + why +
                                  " (said once a scene; does it create itself?)");
    }
    return false;
}

// Visits an object before its children, so components are numbered in tree order. No hook runs
// here; callers reconcile once the whole tree is registered.
void World::Register(GameObject& root) {
    root.world_ = this;
    ++objectCount_;
    for (const auto& component : root.components_) {
        Track(*component);
    }
    for (const auto& child : root.children_) {
        Register(*child);
    }
}

// Changes ownership and the parent link only. Registration, the active state and hooks are left to
// the caller.
void World::AttachTo(std::unique_ptr<GameObject> object, GameObject* parent) {
    object->parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
}

// Takes the object out of its parent's list, or out of the roots, and hands ownership to the
// caller. Its world_, the object count and the component lists stay untouched, so the tree still
// counts as part of this world while detached.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    auto& siblings = object.parent_ != nullptr ? object.parent_->children_ : roots_;
    auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == &object; });
    MICROWAVE_ASSERT(found != siblings.end());
    std::unique_ptr<GameObject> owned = std::move(*found);
    siblings.erase(found);
    object.parent_ = nullptr;
    return owned;
}

// Each flag is set before its hook is called, so a nested call for the same component doesn't run
// that hook twice. A new, active and enabled component takes three passes: OnCreate, then
// OnEnable, then a pass that finds nothing to do. An inactive object's component gets no OnCreate
// until the object becomes active, while a disabled component on an active object gets OnCreate
// but not OnEnable.
void World::Reconcile(Component& component) {
    // One step at a time: a hook may change the very state this looks at, and the next pass sees it.
    for (;;) {
        const GameObject& object = *component.owner_;
        if (object.world_ != this) {
            return;
        }
        const bool active = object.activeInHierarchy_ && !component.destroyed_;
        if (active && !component.created_) {
            component.created_ = true;
            component.OnCreate();
            continue;
        }
        const bool wanted = active && component.enabled_;
        if (wanted && !component.live_) {
            component.live_ = true;
            if (!component.started_ && !component.awaitingStart_) {
                // Only a live component can start; the walk keeps creation order.
                component.awaitingStart_ = true;
                // Components can go live in a different order from their creation, so the place is
                // searched for rather than appended. With 4 and 9 waiting, number 6 goes between
                // them. RunFirstFrameHooks relies on this order to stop early.
                unstarted_.insert(std::upper_bound(unstarted_.begin(), unstarted_.end(), component.tracked_,
                                                   [](std::uint64_t tracked, const Component* other) {
                                                       return tracked < other->tracked_;
                                                   }),
                                  &component);
            }
            component.OnEnable();
            continue;
        }
        if (!wanted && component.live_) {
            component.live_ = false;
            component.OnDisable();
            continue;
        }
        return;
    }
}

// The objects are gathered first because hooks may reshape the tree during the walk. Objects that
// hooks add are reconciled by their own Adopt. Components are reached by index since a hook may
// lengthen the list.
void World::ReconcileSubtree(GameObject& root) {
    std::vector<GameObject*> objects;
    root.VisitSubtree(true, [&](const GameObject& object) { objects.push_back(const_cast<GameObject*>(&object)); });
    for (GameObject* object : objects) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Reconcile(*object->components_[i]);
        }
    }
}

// A second request, or one for a child of an already destroyed object, is ignored because the
// whole subtree was marked the first time. A child requested before its parent does end up queued
// beside it, and FreeDestroyed sorts that out.
void World::Destroy(GameObject& object) {
    if (object.destroyed_ || object.world_ != this) {
        return;
    }
    MarkDestroyed(object);
    pendingObjects_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyed_ || component.owner_->world_ != this) {
        return;
    }
    component.destroyed_ = true;
    pendingComponents_.push_back(&component);
}

// Marks every node and component below the object, inactive ones included. Running it again does
// no harm, and ProcessDestroys depends on that.
void World::MarkDestroyed(GameObject& object) {
    object.VisitSubtree(true, [](const GameObject& node) {
        auto& mutableNode = const_cast<GameObject&>(node);
        mutableNode.destroyed_ = true;
        for (const auto& component : mutableNode.components_) {
            component->destroyed_ = true;
        }
    });
}

// Nothing is freed until no wave is left, so hooks can still reach the objects and components of
// earlier waves.
void World::ProcessDestroys() {
    if (pendingObjects_.empty() && pendingComponents_.empty()) {
        return;
    }
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    // In waves: the hooks of one wave may destroy more, which forms the next.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        std::vector<Component*> wave;
        // exchange leaves an empty queue behind, so requests made by hooks collect there for the
        // next wave instead of altering the list being walked.
        for (GameObject* object : std::exchange(pendingObjects_, {})) {
            objects.push_back(object);
            MarkDestroyed(*object);  // children added since the request go too
            object->VisitSubtree(true, [&](const GameObject& node) {
                for (const auto& component : node.components_) {
                    wave.push_back(component.get());
                }
            });
        }
        for (Component* component : std::exchange(pendingComponents_, {})) {
            components.push_back(component);
            wave.push_back(component);
        }
        // The whole wave is disabled before any of it gets OnDestroy, so no component is still
        // live when a neighbour in the same wave is torn down.
        for (Component* component : wave) {
            if (component->live_) {
                component->live_ = false;
                component->OnDisable();
            }
        }
        for (Component* component : wave) {
            // A component that never had OnCreate gets no OnDestroy. The second flag covers
            // components listed twice, as when a child and later its parent were both destroyed.
            if (component->created_ && !component->destroyHookRun_) {
                component->destroyHookRun_ = true;
                component->OnDestroy();
            }
        }
    }
    FreeDestroyed(objects, components);
}

void World::FreeDestroyed(std::vector<GameObject*>& objects, std::vector<Component*>& components) {
    // Decide everything before freeing anything: freeing an object frees its subtree.
    std::erase_if(objects,
                  [](const GameObject* object) { return object->parent_ != nullptr && object->parent_->destroyed_; });
    // A component whose owner is going is freed with that owner; only those removed from surviving
    // objects need the erase further down.
    std::erase_if(components, [](const Component* component) { return component->owner_->destroyed_; });
    // This follows the filtering so that each node is subtracted once. If a parent and its only
    // child were both requested, just the parent remains in the list and its walk takes off 2.
    for (const GameObject* object : objects) {
        object->VisitSubtree(true, [&](const GameObject&) { --objectCount_; });
    }
    const auto destroyed = [](const Component* component) { return component->destroyed_; };
    // The sweeps read destroyed_ through the raw pointers, so they must finish before the
    // components are freed below.
    std::erase_if(components_, destroyed);
    for (auto* walk : {&unstarted_, &steppers_, &framers_}) {
        std::erase_if(*walk, destroyed);
    }
    for (auto& [type, ofType] : componentsByType_) {
        std::erase_if(ofType, destroyed);
    }

    // One pass over each list that loses members, not one per member: closing a big world stays linear.
    const std::unordered_set<const Component*> freedComponents(components.begin(), components.end());
    // Several components may leave the same owner; insert succeeds for the first of them only, and
    // that single erase removes them all.
    std::unordered_set<GameObject*> owners;
    for (Component* component : components) {
        if (owners.insert(component->owner_).second) {
            std::erase_if(component->owner_->components_,
                          [&](const auto& owned) { return freedComponents.contains(owned.get()); });
        }
    }
    const std::unordered_set<const GameObject*> freedObjects(objects.begin(), objects.end());
    const auto freed = [&](const std::unique_ptr<GameObject>& object) { return freedObjects.contains(object.get()); };
    // Every parent is found before any child is freed: siblings go in one erase, after which they are gone.
    std::unordered_set<GameObject*> seen;
    std::vector<GameObject*> parents;
    bool freesRoots = false;
    for (GameObject* object : objects) {
        if (object->parent_ == nullptr) {
            freesRoots = true;
        } else if (seen.insert(object->parent_).second) {
            parents.push_back(object->parent_);
        }
    }
    for (GameObject* parent : parents) {
        std::erase_if(parent->children_, freed);
    }
    if (freesRoots) {
        std::erase_if(roots_, freed);
    }
}

// Numbers start at 1, only grow and are never reused in a world. Appending therefore keeps these
// lists sorted, which lets the frame's walks stop at the first component newer than their limit.
// unstarted_ is filled later, when a component first goes live.
void World::Track(Component& component) {
    component.tracked_ = ++lastTracked_;
    components_.push_back(&component);
    steppers_.push_back(&component);
    framers_.push_back(&component);
    componentsByType_[&component.Type()].push_back(&component);
}

const std::vector<Component*>& World::ComponentsOfType(const TypeInfo& type) const {
    // Gives callers a valid empty list to refer to when no component of the type has been
    // registered.
    static const std::vector<Component*> none;
    const auto found = componentsByType_.find(&type);
    return found != componentsByType_.end() ? found->second : none;
}

// ReplaceScene looks at the flag on roots only, so a child has to leave its parent or it would go
// down with it.
void World::KeepAcrossLoads(GameObject& object) {
    if (object.parent_ != nullptr) {
        object.SetParent(nullptr);
    }
    object.keptAcrossLoads_ = true;
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& root : roots_) {
        root->VisitSubtree(false, [&](const GameObject& object) {
            // Destroyed objects stay in the tree until ProcessDestroys frees them, so they have to
            // be passed over here.
            if (!object.destroyed_ && object.tag_ == tag) {
                found.push_back(const_cast<GameObject*>(&object));
            }
        });
    }
    return found;
}

GameObject* World::FindObjectWithTag(std::string_view tag) const {
    auto found = FindObjectsWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

// For "A/B/C" the root named A is found here and "B/C" is left to its own Find. The first
// undestroyed root with the name decides the result, even if another root shares it.
GameObject* World::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name_ == rootName && !root->destroyed_) {
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

// Only notes the name, which makes it usable from hooks. A later request replaces an earlier one
// that has not been carried out yet.
void World::RequestSceneLoad(std::string name) { pendingScene_ = std::move(name); }

Problem World::LoadScene(std::string_view name) {
    if (runningHooks_) {
        // Replacing the tree now would free objects the running loop still walks.
        return "scene \"" + std::string(name) + "\" cannot be loaded while hooks run; use RequestSceneLoad";
    }
    if (scenes_ == nullptr) {
        return "no scene source to load \"" + std::string(name) + "\" from";
    }
    std::vector<std::unique_ptr<GameObject>> roots;
    // The new scene is built completely before the current one is touched, so a failure here
    // leaves the world as it was.
    if (auto error = scenes_->BuildScene(name, roots)) {
        return error;
    }
    ReplaceScene(name, std::move(roots));
    return std::nullopt;
}

void World::ReplaceScene(std::string_view name, std::vector<std::unique_ptr<GameObject>> roots) {
    // Roots marked as kept stay where they are, along with their subtrees and state. The rest get
    // their last hooks and are freed before the new roots are attached.
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (!roots_[i]->keptAcrossLoads_) {
            Destroy(*roots_[i]);
        }
    }
    ProcessDestroys();
    refusedCopies_.clear();
    sceneName_ = std::string(name);
    ++sceneLoads_;

    // Every object is in the world before any hook runs, so hooks can find each other.
    std::vector<GameObject*> added;
    for (auto& root : roots) {
        added.push_back(root.get());
        AttachTo(std::move(root), nullptr);
        Register(*added.back());
        added.back()->RefreshActiveInHierarchy();
    }
    // While this is set LoadScene refuses, so a new object's OnCreate or OnEnable cannot replace
    // the scene in the middle of this loop.
    runningHooks_ = true;
    for (GameObject* root : added) {
        ReconcileSubtree(*root);
    }
    runningHooks_ = false;
}

// Negative speeds become 0. At 0 frames still run and OnFrame is still called, but game time
// stands still.
void World::SetGameSpeed(float speed) { gameSpeed_ = std::max(speed, 0.0f); }

// At least one step must be allowed, or the physics loop in Frame could never run.
void World::SetMaxPhysicsStepsPerFrame(int steps) { maxPhysicsSteps_ = std::max(steps, 1); }

// Adding a system again is ignored, so it keeps its first place in the order and is not called
// twice per phase.
void World::AddSystem(WorldSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) {
        systems_.push_back(&system);
    }
}

void World::RemoveSystem(WorldSystem& system) { std::erase(systems_, &system); }

// Tells whether a component may get its step or frame hook now, running OnFirstFrame beforehand if
// that is still due. OnFirstFrame may disable or destroy its own component, hence the second look
// at the flags.
bool World::PrepareForCall(Component& component) {
    if (!component.live_ || component.destroyed_) {
        return false;
    }
    if (!component.started_) {
        component.started_ = true;
        component.OnFirstFrame();
        return component.live_ && !component.destroyed_;
    }
    return true;
}

// Gives OnFirstFrame to waiting components numbered up to before. One that is not live at the
// moment stays in the list and gets its turn once it is enabled again.
void World::RunFirstFrameHooks(std::uint64_t before) {
    // By index: a hook may add components, which wait for the next frame.
    bool started = false;
    for (std::size_t i = 0; i < unstarted_.size() && unstarted_[i]->tracked_ <= before; ++i) {
        Component& component = *unstarted_[i];
        // A hook that enables an older component inserts it ahead of i and shifts the rest, so the
        // same entry can come up twice. This check keeps it from being handled again.
        if (!component.started_) {
            PrepareForCall(component);
        }
        started = started || component.started_;  // here, or since by another hook
    }
    if (started) {
        std::erase_if(unstarted_, [](const Component* component) { return component->started_; });
    }
}

// Entries are erased only after the walk, so the index stays valid while hooks run. Once
// noPhysicsStep_ is set on a component, it leaves the list for good and costs later steps nothing.
void World::RunPhysicsStep(std::uint64_t before) {
    RunFirstFrameHooks(before);
    bool dropped = false;
    for (std::size_t i = 0; i < steppers_.size() && steppers_[i]->tracked_ <= before; ++i) {
        Component& component = *steppers_[i];
        if (!component.noPhysicsStep_ && PrepareForCall(component)) {
            component.OnPhysicsStep();
            dropped = dropped || component.noPhysicsStep_;
        }
    }
    if (dropped) {
        std::erase_if(steppers_, [](const Component* component) { return component->noPhysicsStep_; });
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->Simulate(*this, FrameTime::kPhysicsStep);
    }
}

void World::Frame(float realDeltaTime) {
    constexpr double kStep = FrameTime::kPhysicsStep;
    // A frame exactly one step long must run exactly one step despite rounding.
    constexpr double kTolerance = 1e-6;

    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->OpenFrame(*this);
    }
    const float real = std::max(realDeltaTime, 0.0f);
    time_.frameCount += 1;
    time_.realDeltaTime = real;
    // Game time per frame is capped at what the allowed steps can cover. With the default of 10, a
    // long stall advances the game by ten steps at most, while realTime still takes the full
    // duration.
    time_.deltaTime = std::min(real * gameSpeed_, FrameTime::kPhysicsStep * static_cast<float>(maxPhysicsSteps_));
    time_.time += time_.deltaTime;
    time_.realTime += real;
    physicsLag_ += time_.deltaTime;
    runningHooks_ = true;
    // Callbacks other threads handed over (the ad SDK's) run first, as hooks of this frame.
    Service<MainThreadQueue>::Get().Drain();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->BeginFrame(*this);
    }

    // Components made during this frame wait for the next one.
    const std::uint64_t before = lastTracked_;
    int steps = 0;
    // Time short of a whole step carries over: a lag of 2.5 steps runs two and leaves half a step
    // for the next frame. The tolerance may leave the lag slightly below zero, which the next
    // frame makes up.
    while (physicsLag_ >= kStep - kTolerance && steps < maxPhysicsSteps_) {
        physicsLag_ -= kStep;
        ++steps;
        RunPhysicsStep(before);
    }
    // This can happen when a hook lowers the cap during the loop. With ten steps due and the cap
    // cut to 1 in the first, nine steps of lag would remain and are discarded.
    if (physicsLag_ >= kStep) {
        physicsLag_ = 0.0;  // behind by more than the cap allows: drop it rather than spiral
    }
    time_.physicsStepsThisFrame = steps;

    // Needed even after physics steps: a frame may run no step at all, and a step may have enabled
    // components that still wait for their start.
    RunFirstFrameHooks(before);
    bool dropped = false;
    for (std::size_t i = 0; i < framers_.size() && framers_[i]->tracked_ <= before; ++i) {
        Component& component = *framers_[i];
        if (!component.noFrame_ && PrepareForCall(component)) {
            component.OnFrame();
            dropped = dropped || component.noFrame_;
        }
    }
    if (dropped) {
        std::erase_if(framers_, [](const Component* component) { return component->noFrame_; });
    }

    ProcessDestroys();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->EndFrame(*this);
    }
    // Must be cleared before the requested load below, since LoadScene refuses while it is set.
    runningHooks_ = false;
    // The fade is given real time, not game time, so a game speed of 0 does not hold up a scene
    // change.
    fade_.Advance(real, pendingScene_.has_value());
    if (pendingScene_ && fade_.Black()) {
        // The request is taken out before loading because hooks of the new scene may request
        // another one, and clearing it afterwards would lose that.
        const std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        LoadRequestedScene(name);
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->CloseFrame(*this);
    }
}

// Tries the requested scene, then the fallbacks in order, and gathers each failure into one log
// line. If none loads, the current scene stays, and the line is written all the same.
void World::LoadRequestedScene(const std::string& name) {
    auto error = LoadScene(name);
    if (!error) {
        return;
    }
    std::string line = "Scene \"" + name + "\" was not loaded: " + *error;
    for (const std::string& fallback : fallbackScenes_) {
        if (fallback == name) {
            // The requested scene has just failed, so trying it again as a fallback would only
            // repeat the error.
            continue;
        }
        if (auto failed = LoadScene(fallback)) {
            line += "; nor was \"" + fallback + "\": " + *failed;
            continue;
        }
        line += "; \"" + fallback + "\" came instead";
        break;
    }
    Service<Log>::Get().Write(line);
}

// The member pointer picks which mask to test, so one loop serves both collisions and triggers.
// Flags are read afresh for each component, so one destroyed by an earlier report in the same
// delivery gets nothing.
template <class Deliver>
void World::DeliverToComponents(GameObject& object, std::uint8_t Component::*silenced, ContactPhase phase,
                                const Deliver& deliver) {
    if (object.world_ != this) {
        return;
    }
    const std::uint8_t bit = Component::PhaseBit(phase);
    // By index: a report may add components to the object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (!component.destroyed_ && (component.*silenced & bit) == 0) {
            deliver(component);
        }
    }
}

// The phase is fixed for the whole delivery; the switch only maps it to the matching hook, and the
// collision mask decides who is called.
void World::SendCollision(GameObject& object, ContactPhase phase, const Collision& collision) {
    DeliverToComponents(object, &Component::noCollision_, phase, [&](Component& component) {
        switch (phase) {
            case ContactPhase::Enter:
                component.OnCollisionEnter(collision);
                break;
            case ContactPhase::Stay:
                component.OnCollisionStay(collision);
                break;
            case ContactPhase::Exit:
                component.OnCollisionExit(collision);
                break;
        }
    });
}

// Works like SendCollision but tests the trigger mask, so a component can be silent for one kind
// of contact and still receive the other.
void World::SendTrigger(GameObject& object, ContactPhase phase, Collider& other) {
    DeliverToComponents(object, &Component::noTrigger_, phase, [&](Component& component) {
        switch (phase) {
            case ContactPhase::Enter:
                component.OnTriggerEnter(other);
                break;
            case ContactPhase::Stay:
                component.OnTriggerStay(other);
                break;
            case ContactPhase::Exit:
                component.OnTriggerExit(other);
                break;
        }
    });
}

void World::SendAppPause(bool paused) {
    // The count is taken beforehand, so components created by these hooks are not told of this
    // change. Disabled components are told as well, since only destroyed_ is checked.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!components_[i]->destroyed_) {
            components_[i]->OnAppPause(paused);
        }
    }
}

}  // namespace engine
