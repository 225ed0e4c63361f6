#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Assert.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneFade.h"
#include "platform/engine/WorldSystem.h"

namespace engine {

class Template;

/// Builds the dormant objects of a scene by name; the content loader is one.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// Fills roots, or returns a message saying what is wrong and leaves roots empty.
    virtual Problem BuildScene(std::string_view name, std::vector<std::unique_ptr<GameObject>>& roots) = 0;
};

/// The live scene: owns every object, runs the frame loop and applies deferred changes.
///
/// A frame: time advances; the work other threads posted to the main-thread queue runs; as many
/// fixed physics steps run as the game time allows (each: first-frame hooks due, OnPhysicsStep, then
/// the systems' simulation and its contact reports), capped per frame; then OnFrame; then what was
/// destroyed during the frame goes; then a requested scene replaces this one.
/// Components created during a frame receive their first step or frame call in the next frame.
class World {
public:
    explicit World(SceneSource* scenes = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// A new live root object, or child of parent.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Makes a dormant tree live, as a root or under parent keeping its local placement.
    GameObject& Adopt(std::unique_ptr<GameObject> root, GameObject* parent = nullptr);
    /// A copy of a template placed in the world. Null when the copy would take the scene past
    /// kMaxObjects, or is made inside kMaxCopyNesting copies being made, so content that spawns
    /// itself cannot grow without end; the log says so once for each template in a scene.
    GameObject* Instantiate(const Template& source, Vector3 position, Quaternion rotation);
    /// A copy as a child keeping the template's local placement; null when refused, as above.
    GameObject* Instantiate(const Template& source, GameObject& parent);
    /// Far above what the game's scenes ever hold (the busiest play scene holds about 1,200).
    static constexpr std::size_t kMaxObjects = 20000;
    /// How many copies may be in the making inside one another: a placed set that places another...
    static constexpr int kMaxCopyNesting = 32;
    /// Objects in the world, counting those destroyed this frame.
    std::size_t ObjectCount() const { return objectCount_; }

    /// Deferred to the end of the frame; the target gets no further hooks but OnDisable and OnDestroy.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    /// A root object survives scene loads (a child is moved to the root first).
    void KeepAcrossLoads(GameObject& object);

    /// Active, not destroyed objects with the tag, in tree order.
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    GameObject* FindObjectWithTag(std::string_view tag) const;
    /// A live object by path from the root, or null.
    GameObject* Find(std::string_view path) const;
    std::size_t RootCount() const { return roots_.size(); }
    GameObject& Root(std::size_t index) const {
        MICROWAVE_ASSERT(index < roots_.size());
        return *roots_[index];
    }

    /// Replaces the scene at the end of the current frame (single mode), or, with a fade set, at the
    /// end of the frame where the picture has gone black. If it does not load, the first fallback
    /// scene that does comes instead, and one log line says so.
    void RequestSceneLoad(std::string name);
    /// Where a requested scene that does not load sends the player, tried in order; none (the
    /// default) keeps the current scene.
    void SetFallbackScenes(std::vector<std::string> scenes) { fallbackScenes_ = std::move(scenes); }
    /// Seconds a requested scene change takes through black; 0 (the default) changes at once.
    void SetSceneFadeTime(float seconds) { fade_.SetDuration(seconds); }
    /// How dark the picture is on its way between scenes: 0 clear to 1 black.
    float SceneFadeDarkness() const { return fade_.Darkness(); }
    /// A person watches the game (the desktop window). Moments held for them, such as a run's
    /// result, pass at once when nobody does (the default: headless runs, the bots and tests).
    void SetPlayerWatching(bool watching) { playerWatching_ = watching; }
    bool PlayerWatching() const { return playerWatching_; }
    /// Replaces the scene now; on a bad scene nothing changes and the message is returned. Hooks
    /// must use RequestSceneLoad: called while hooks run, it refuses and says so.
    Problem LoadScene(std::string_view name);
    const std::string& SceneName() const { return sceneName_; }
    /// Scenes loaded so far; a system that remembers it sees when a new scene has come.
    std::uint64_t SceneLoadCount() const { return sceneLoads_; }

    /// Runs one frame of realDeltaTime seconds.
    void Frame(float realDeltaTime);
    const FrameTime& Time() const { return time_; }
    float GameSpeed() const { return gameSpeed_; }
    void SetGameSpeed(float speed);
    int MaxPhysicsStepsPerFrame() const { return maxPhysicsSteps_; }
    void SetMaxPhysicsStepsPerFrame(int steps);

    /// The game asked to end; the front end stops after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    /// Systems are owned by whoever added them and must be removed before they die.
    void AddSystem(WorldSystem& system);
    void RemoveSystem(WorldSystem& system);
    /// The first added system of type T, or null.
    template <class T>
    T* FindSystem() const {
        for (WorldSystem* system : systems_) {
            if (auto* match = dynamic_cast<T*>(system)) {
                return match;
            }
        }
        return nullptr;
    }

    /// The components in the world whose registered type is exactly `type` (destroyed ones stay
    /// until the end of the frame), in creation order; systems reach theirs without walking the tree.
    const std::vector<Component*>& ComponentsOfType(const TypeInfo& type) const;
    /// Calls visit(T&) for every live component (active, enabled, not destroyed) registered exactly
    /// as T, in creation order.
    template <class T, class Visit>
    void ForEachLive(const Visit& visit) const {
        for (Component* component : ComponentsOfType(Registry::Global().Register<T>())) {
            if (!component->IsDestroyed() && component->IsActiveAndEnabled()) {
                visit(static_cast<T&>(*component));
            }
        }
    }

    /// Deliveries from the physics system to every component of an object, enabled or not.
    void SendCollision(GameObject& object, ContactPhase phase, const Collision& collision);
    void SendTrigger(GameObject& object, ContactPhase phase, Collider& other);
    /// The app went to the background (true) or came back (false).
    void SendAppPause(bool paused);

private:
    friend class GameObject;
    friend class Component;

    void Register(GameObject& root);
    bool MayCopy(const Template& source);
    void Track(Component& component);
    void Reconcile(Component& component);
    void ReconcileSubtree(GameObject& root);
    /// Hands a report of phase to each live component of object whose hook for it is not the default
    /// (silenced holds the phase bits of the defaults that ran).
    template <class Deliver>
    void DeliverToComponents(GameObject& object, std::uint8_t Component::*silenced, ContactPhase phase,
                             const Deliver& deliver);
    bool PrepareForCall(Component& component);
    void RunFirstFrameHooks(std::uint64_t before);
    void RunPhysicsStep(std::uint64_t before);
    void MarkDestroyed(GameObject& object);
    void ProcessDestroys();
    void FreeDestroyed(std::vector<GameObject*>& objects, std::vector<Component*>& components);
    void ReplaceScene(std::string_view name, std::vector<std::unique_ptr<GameObject>> roots);
    void LoadRequestedScene(const std::string& name);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void AttachTo(std::unique_ptr<GameObject> object, GameObject* parent);

    SceneSource* scenes_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // live components in creation order
    // The frame's walks, in creation order: those that have been live but not started yet, and those
    // whose physics-step and per-frame hooks may do something (a type without one drops out after
    // its first call).
    std::vector<Component*> unstarted_;
    std::vector<Component*> steppers_;
    std::vector<Component*> framers_;
    std::uint64_t lastTracked_ = 0;
    std::unordered_map<const TypeInfo*, std::vector<Component*>> componentsByType_;
    std::vector<GameObject*> pendingObjects_;
    std::size_t objectCount_ = 0;
    int copyNesting_ = 0;
    std::unordered_set<std::string> refusedCopies_;  // templates the log has named in this scene
    std::vector<Component*> pendingComponents_;
    std::vector<WorldSystem*> systems_;
    std::string sceneName_;
    std::uint64_t sceneLoads_ = 0;
    std::optional<std::string> pendingScene_;
    std::vector<std::string> fallbackScenes_;
    SceneFade fade_;
    FrameTime time_;
    double physicsLag_ = 0.0;  // game time not yet covered by physics steps
    float gameSpeed_ = 1.0f;
    int maxPhysicsSteps_ = 10;
    bool quitRequested_ = false;
    bool playerWatching_ = false;
    bool runningHooks_ = false;
};

}  // namespace engine
