/*
 * Keeps the table of component types and answers lookups in it by content name. Registry::Register
 * fills a TypeInfo through the type's Describe and hands it to Add, which stores it; Find then
 * returns that entry, whose fields, operations, factory and validation are reached through
 * TypeInfo. Lookups that fail return null.
 */
#include "platform/engine/Registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return "an integer";
        case FieldKind::Float:
            return "a number";
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::String:
            return "a string";
        case FieldKind::Color:
            return "a colour [r, g, b, a]";
        case FieldKind::Vector3:
            return "a vector [x, y, z]";
        case FieldKind::Object:
            return "an object path";
        case FieldKind::Component:
            return "an object path to a component";
        case FieldKind::Template:
            return "a template name";
        case FieldKind::Event:
            return "a list of calls";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "?";
}

const char* ArgumentKindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None:
            return "no argument";
        case ArgumentKind::Int:
            return "an integer argument";
        case ArgumentKind::Float:
            return "a number argument";
        case ArgumentKind::Bool:
            return "a true or false argument";
        case ArgumentKind::String:
            return "a string argument";
    }
    return "?";
}

// Register sets no factory for an abstract type or one without a default constructor, so callers
// must expect null.
std::unique_ptr<Component> TypeInfo::Create() const { return create_ ? create_() : nullptr; }

// A linear search in order of declaration; the first field of that name wins. The pointer leads
// into fields_ and lasts as long as that vector is unchanged.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    auto found = std::find_if(fields_.begin(), fields_.end(), [&](const FieldInfo& f) { return f.name == name; });
    return found != fields_.end() ? &*found : nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
    auto found =
        std::find_if(operations_.begin(), operations_.end(), [&](const OperationInfo& o) { return o.name == name; });
    return found != operations_.end() ? &*found : nullptr;
}

// A type that declared no Validation has no problem to report.
Problem TypeInfo::Validate(const Component& component) const { return validate_ ? validate_(component) : std::nullopt; }

Registry& Registry::Global() {
    // Built on the first call, so types can register during static initialization in any order.
    static Registry registry;
    return registry;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    // The map's std::less<> compares a string_view with its keys directly, without building a
    // std::string.
    auto found = byName_.find(name);
    return found != byName_.end() ? found->second.get() : nullptr;
}

const TypeInfo& Registry::Add(std::type_index type, std::unique_ptr<TypeInfo> info) {
    if (byName_.contains(info->Name())) {
        // Two C++ types under one content name would make every file that names it ambiguous.
        std::fprintf(stderr, "Registry: component type name \"%s\" is registered twice\n", info->Name().c_str());
        std::abort();
    }
    // Taken before the move below empties info. The TypeInfo stays at this address while byName_
    // owns it, so byType_ can hold a plain pointer.
    const TypeInfo* entry = info.get();
    byName_.emplace(info->Name(), std::move(info));
    byType_.emplace(type, entry);
    return *entry;
}

}  // namespace engine
