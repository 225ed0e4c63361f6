/*
 * Copies object trees in two passes. The first walks the source tree, builds a matching object and
 * component for each one it copies and records which copy belongs to which source; the second uses
 * that record to turn references between sources into references between copies. A separate walk
 * gathers the templates that a tree's components copy into the world.
 */
#include "platform/engine/Template.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

namespace engine {

// name_ is declared before root_ and so is filled first; the root must take its name from the
// member, since the parameter has been moved from by then.
Template::Template(std::string name) : name_(std::move(name)), root_(std::make_unique<GameObject>(name_)) {}

Template::Template(std::string name, std::unique_ptr<GameObject> root)
    : name_(std::move(name)), root_(std::move(root)) {}

namespace {

// The record shared by both passes of one cloning run. Objects and components sit in the same map,
// keyed by source address; the pointers own nothing.
struct CloneState {
    std::unordered_map<const Trackable*, Trackable*> copyOf;
    std::vector<Component*> copies;
};

// Fields are copied as they are here, so references still point at the sources until
// RedirectReferences has run.
void CopyInto(const GameObject& source, GameObject& copy, CloneState& state) {
    state.copyOf[&source] = &copy;
    copy.SetTag(source.Tag());
    copy.SetActive(source.ActiveSelf());
    const Transform& from = source.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());

    for (const auto& component : source.Components()) {
        if (component->IsDestroyed()) {
            continue;
        }
        const TypeInfo& type = component->Type();
        std::unique_ptr<Component> fresh = type.Create();
        // A component left out here gets no entry in copyOf, so references to it are not
        // redirected.
        if (fresh == nullptr) {
            Service<Log>::Get().Write("Copy: " + type.Name() + " on \"" + source.Path() +
                                      "\" cannot be created by name and is left out");
            continue;
        }
        for (const FieldInfo& field : type.Fields()) {
            field.copy(*component, *fresh);
        }
        fresh->SetEnabled(component->Enabled());
        Component& added = copy.AddComponent(std::move(fresh), type);
        state.copyOf[component.get()] = &added;
        state.copies.push_back(&added);
    }
    for (std::size_t i = 0; i < source.ChildCount(); ++i) {
        const GameObject& child = source.Child(i);
        CopyInto(child, copy.CreateChild(child.Name()), state);
    }
}

void Redirect(RefBase& reference, const CloneState& state) {
    // A target without an entry, such as an object outside the copied trees, keeps the reference
    // as it was copied, so a copy can go on sharing it.
    if (auto found = state.copyOf.find(reference.GetTrackable()); found != state.copyOf.end()) {
        reference.Reset(found->second);
    }
}

// Must wait until every tree is copied: a component on the first child may refer to the second
// child, whose copy does not exist while the first is being filled.
void RedirectReferences(const CloneState& state) {
    for (Component* copy : state.copies) {
        for (const FieldInfo& field : copy->Type().Fields()) {
            const std::size_t count = field.size(*copy);
            for (std::size_t i = 0; i < count; ++i) {
                if (field.kind == FieldKind::Object || field.kind == FieldKind::Component) {
                    Redirect(field.At<RefBase>(*copy, i), state);
                } else if (field.kind == FieldKind::Event) {
                    // An event keeps its targets inside its calls, so each call's target needs
                    // redirecting separately; type, operation and argument do not depend on the
                    // tree.
                    for (SceneEvent::Call& call : field.At<SceneEvent>(*copy, i).Calls()) {
                        Redirect(call.target, state);
                    }
                }
            }
        }
    }
}

// Visits an object's own components before its children. It does not go on into the templates it
// finds, so what those copy in turn is not listed.
void CollectCopied(const GameObject& object, std::vector<const Template*>& found) {
    for (const auto& component : object.Components()) {
        for (const FieldInfo& field : component->Type().Fields()) {
            if (field.kind != FieldKind::Template || field.templateUse != TemplateUse::Copies) {
                continue;
            }
            const std::size_t count = field.size(*component);
            for (std::size_t i = 0; i < count; ++i) {
                const Template* copied = field.At<TemplateRef>(*component, i).get();
                // Null entries are skipped and repeats dropped: fields holding A, B, null, A give
                // A, B. The linear search keeps the order of first appearance.
                if (copied != nullptr && std::find(found.begin(), found.end(), copied) == found.end()) {
                    found.push_back(copied);
                }
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectCopied(object.Child(i), found);
    }
}

}  // namespace

std::vector<const Template*> CopiedTemplates(const GameObject& root) {
    std::vector<const Template*> found;
    CollectCopied(root, found);
    return found;
}

std::unique_ptr<GameObject> CloneHierarchy(const GameObject& source) {
    auto root = std::make_unique<GameObject>(source.Name());
    CloneState state;
    CopyInto(source, *root, state);
    RedirectReferences(state);
    return root;
}

std::vector<std::unique_ptr<GameObject>> CloneHierarchies(std::span<const std::unique_ptr<GameObject>> sources) {
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.reserve(sources.size());
    // One record serves all the sources. With one per tree, a reference from the first root into
    // the second would find no entry and stay on the source.
    CloneState state;
    for (const auto& source : sources) {
        roots.push_back(std::make_unique<GameObject>(source->Name()));
        CopyInto(*source, *roots.back(), state);
    }
    RedirectReferences(state);
    return roots;
}

}  // namespace engine
