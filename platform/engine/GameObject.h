#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Assert.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Transform.h"

namespace engine {

class World;

/// A named, tagged node of a scene with a transform, children and components. An object made on its
/// own is dormant (as templates are): its components get no hooks until a World adopts it.
class GameObject final : public Trackable {
public:
    explicit GameObject(std::string name = "Object");
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and through all its ancestors.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    GameObject* Parent() const { return parent_; }
    /// Moves the object under another parent (null: to the scene root), keeping its world placement
    /// unless told otherwise.
    void SetParent(GameObject* parent, bool keepWorldPlacement = true);
    /// Makes a child; in a world it is live (and its hooks run) at once.
    GameObject& CreateChild(std::string name);
    /// Hangs a dormant tree under this object; in a world it becomes live at once.
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    std::size_t ChildCount() const { return children_.size(); }
    GameObject& Child(std::size_t index) const {
        MICROWAVE_ASSERT(index < children_.size());
        return *children_[index];
    }
    /// A descendant by a path of names separated by '/', or null.
    GameObject* Find(std::string_view path) const;
    /// Names from the scene root down to this object, separated by '/'.
    std::string Path() const;

    /// Adds a component; on an active object in a world its create and enable hooks run at once.
    template <class T>
    T& AddComponent() {
        const TypeInfo& type = Registry::Global().Register<T>();
        auto component = std::make_unique<T>();
        T& added = *component;
        Attach(std::move(component), type);
        return added;
    }
    Component& AddComponent(std::unique_ptr<Component> component, const TypeInfo& type);

    /// Components in the order they were added; destroyed ones stay listed until the end of the frame.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->IsDestroyed()) {
                return match;
            }
        }
        return nullptr;
    }

    /// This object's and its descendants' components of type T, depth first; inactive objects are
    /// skipped unless asked for.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitSubtree(includeInactive, [&](const GameObject& object) {
            for (const auto& component : object.components_) {
                if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->IsDestroyed()) {
                    found.push_back(match);
                }
            }
        });
        return found;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    /// The world it lives in; null while dormant.
    World* GetWorld() const { return world_; }
    /// Destroy was requested; it is removed at the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

private:
    friend class World;

    void Attach(std::unique_ptr<Component> component, const TypeInfo& type);
    void RefreshActiveInHierarchy();
    template <class Visit>
    void VisitSubtree(bool includeInactive, const Visit& visit) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        visit(*this);
        for (const auto& child : children_) {
            child->VisitSubtree(includeInactive, visit);
        }
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool keptAcrossLoads_ = false;
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Activates or deactivates the referenced object; an unset reference (optional in the scene) is skipped.
inline void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace engine
