#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class GameObject;
class OperationInfo;
class TypeInfo;

/// The optional argument of a public operation called from content.
using OperationArgument = std::variant<std::monostate, int, float, bool, std::string>;

/// Callbacks authored on a component: each names an object, a component type on it and one of that
/// type's public operations. The code only invokes it; an empty event does nothing.
class SceneEvent {
public:
    struct Call {
        Ref<GameObject> target;
        const TypeInfo* type = nullptr;
        const OperationInfo* operation = nullptr;
        OperationArgument argument;
    };

    void AddCall(Call call) { calls_.push_back(std::move(call)); }
    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<Call>& Calls() { return calls_; }
    bool Empty() const { return calls_.empty(); }

    /// Runs every call in order; a call whose object or component is gone is logged and skipped.
    void Invoke() const;

private:
    std::vector<Call> calls_;
};

}  // namespace engine
