/*
 * Keeps the object tree, its cached active flags and its component lists in step. Changes to the
 * tree or to activity first update the structure, then refresh the flags downwards, and only then
 * let the world reconcile the subtree. Objects in a world leave moves and adoption to it, while
 * dormant ones edit the children lists directly.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (world_ != nullptr) {
        world_->ReconcileSubtree(*this);
    }
}

void GameObject::RefreshActiveInHierarchy() {
    // Relies on the parent's cached flag, so a refresh must run from the top down. Under an
    // inactive parent a child keeps activeSelf_ true and becomes active again with the parent.
    activeInHierarchy_ = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    for (const auto& child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPlacement) {
    if (parent == parent_) {
        return;
    }
    // Starts at the new parent itself, so moving an object under itself is refused too. A cycle
    // would make the walks up and down the tree endless.
    for (const GameObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == this) {
            Service<Log>::Get().Write("SetParent: \"" + Path() + "\" cannot move under its own descendant");
            return;
        }
    }
    // Both sides must share a world. Without one, both the old and the new parent must exist,
    // because a dormant root is owned by a pointer outside the tree that cannot be reached from
    // here.
    if ((parent != nullptr && parent->world_ != world_) ||
        (world_ == nullptr && (parent == nullptr || parent_ == nullptr))) {
        Service<Log>::Get().Write("SetParent: \"" + Path() + "\" and its new parent are not in one scene");
        return;
    }

    // Read before the move, while the old ancestors still determine the world placement.
    const Vector3 position = transform_.Position();
    const Quaternion rotation = transform_.Rotation();
    const Vector3 scale = transform_.LossyScale();

    if (world_ != nullptr) {
        world_->AttachTo(world_->Detach(*this), parent);
    } else {
        auto& siblings = parent_->children_;
        auto self = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        MICROWAVE_ASSERT(self != siblings.end());
        // Ownership is taken out before the erase, which would otherwise destroy this object.
        std::unique_ptr<GameObject> owned = std::move(*self);
        siblings.erase(self);
        parent->children_.push_back(std::move(owned));
        parent_ = parent;
    }
    transform_.ParentChanged();

    if (keepWorldPlacement) {
        transform_.SetPositionAndRotation(position, rotation);
        const Vector3 parentScale = parent_ != nullptr ? parent_->transform_.LossyScale() : Vector3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 becomes a local 3; an axis where the parent
        // is 0 keeps the world value, avoiding a division by zero.
        transform_.SetLocalScale({parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                  parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                  parentScale.z != 0 ? scale.z / parentScale.z : scale.z});
    }

    RefreshActiveInHierarchy();
    if (world_ != nullptr) {
        world_->ReconcileSubtree(*this);
    }
}

GameObject& GameObject::CreateChild(std::string name) {
    return AddChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    if (world_ != nullptr) {
        return world_->Adopt(std::move(child), this);
    }
    // Taken before the pointer is moved away; the object itself stays where it is.
    GameObject& added = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    added.RefreshActiveInHierarchy();
    return added;
}

// For "a/b" the first round looks for "a" and leaves "b". The first child with a matching name
// wins, and a same-named sibling is not tried if the rest of the path fails.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : node->children_) {
            if (child->name_ == name) {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null.
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

std::string GameObject::Path() const { return parent_ != nullptr ? parent_->Path() + "/" + name_ : name_; }

Component& GameObject::AddComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component& added = *component;
    Attach(std::move(component), type);
    return added;
}

void GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component* added = component.get();
    // Owner and type are set before the world hears of the component, as its hooks may use both.
    added->owner_ = this;
    added->type_ = &type;
    components_.push_back(std::move(component));
    if (world_ != nullptr) {
        world_->Track(*added);
        // A component added to an object already marked for destruction shares that mark before it
        // is reconciled.
        if (destroyed_) {
            added->destroyed_ = true;
        }
        world_->Reconcile(*added);
    }
}

}  // namespace engine
