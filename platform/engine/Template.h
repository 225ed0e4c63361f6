#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

/// An authored object tree that is never live itself; the world makes copies of it.
class Template {
public:
    explicit Template(std::string name);
    Template(std::string name, std::unique_ptr<GameObject> root);

    const std::string& Name() const { return name_; }
    GameObject& Root() { return *root_; }
    const GameObject& Root() const { return *root_; }
    void SetRoot(std::unique_ptr<GameObject> root) { root_ = std::move(root); }

private:
    std::string name_;
    std::unique_ptr<GameObject> root_;
};

/// The templates the tree's components put copies of in the world (not those they only show), each
/// once, in tree order.
std::vector<const Template*> CopiedTemplates(const GameObject& root);

/// A dormant deep copy of an object tree: public fields, enabled flags and placement are copied,
/// and references into the copied tree are redirected to the copy.
std::unique_ptr<GameObject> CloneHierarchy(const GameObject& source);
/// Dormant copies of several trees at once, such as the roots of a scene: references from one
/// tree into another are redirected to the copies too.
std::vector<std::unique_ptr<GameObject>> CloneHierarchies(std::span<const std::unique_ptr<GameObject>> sources);

}  // namespace engine
