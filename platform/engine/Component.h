#pragma once

#include <cstdint>

#include "platform/engine/Contact.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;
class World;

/// A behaviour attached to an object. Every type that authored content can name declares
///   static constexpr std::string_view TypeName = "...";
/// and, if it has public fields or operations, static void Describe(TypeBuilder<Self>&).
/// Hooks may create, destroy, activate and deactivate objects and enable and disable components;
/// the world applies structural changes so that no hook is skipped or run twice.
class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& Object() const { return *owner_; }
    Transform& GetTransform() const;
    /// The world the object lives in; only valid while the object is in one (not for templates).
    World& GetWorld() const;
    const TypeInfo& Type() const { return *type_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and told so through OnEnable.
    bool IsActiveAndEnabled() const { return live_; }
    /// Destroy was requested for it or its object; it receives no further hooks but the last two.
    bool IsDestroyed() const { return destroyed_; }

protected:
    /// Once, when its object first becomes active in a world; also for a disabled component.
    virtual void OnCreate() {}
    /// Each time it becomes enabled on an active object (after OnCreate the first time).
    virtual void OnEnable() {}
    /// Once, before its first OnPhysicsStep or OnFrame; only while enabled.
    virtual void OnFirstFrame() {}
    /// Every fixed physics step, before the simulation; enabled components of active objects only.
    /// These two defaults tell the world that the type has no such hook, so it stops calling them;
    /// an override therefore never calls them.
    virtual void OnPhysicsStep() { noPhysicsStep_ = true; }
    /// Every frame, after the frame's physics steps; enabled components of active objects only.
    virtual void OnFrame() { noFrame_ = true; }
    /// When it stops being enabled on an active object; also before OnDestroy.
    virtual void OnDisable() {}
    /// At the end of the frame in which it or its object was destroyed, if OnCreate ran.
    virtual void OnDestroy() {}

    /// Contact reports reach every component of the object, enabled or not. The defaults, as the
    /// two above, tell the world to stop calling them.
    virtual void OnCollisionEnter(const Collision&) { noCollision_ |= PhaseBit(ContactPhase::Enter); }
    virtual void OnCollisionStay(const Collision&) { noCollision_ |= PhaseBit(ContactPhase::Stay); }
    virtual void OnCollisionExit(const Collision&) { noCollision_ |= PhaseBit(ContactPhase::Exit); }
    virtual void OnTriggerEnter(Collider&) { noTrigger_ |= PhaseBit(ContactPhase::Enter); }
    virtual void OnTriggerStay(Collider&) { noTrigger_ |= PhaseBit(ContactPhase::Stay); }
    virtual void OnTriggerExit(Collider&) { noTrigger_ |= PhaseBit(ContactPhase::Exit); }

    /// The app lost (true) or regained (false) the foreground; reaches every component.
    virtual void OnAppPause(bool) {}

private:
    friend class GameObject;
    friend class World;

    static constexpr std::uint8_t PhaseBit(ContactPhase phase) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(phase));
    }

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool destroyHookRun_ = false;
    bool awaitingStart_ = false;  // listed for its first-frame hook
    bool noPhysicsStep_ = false;
    bool noFrame_ = false;
    std::uint8_t noCollision_ = 0;  // a PhaseBit for each default collision hook
    std::uint8_t noTrigger_ = 0;
    std::uint64_t tracked_ = 0;  // when the world took it in: a frame's hooks reach those before it began
};

}  // namespace engine
