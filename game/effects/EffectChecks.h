#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Problem.h"

// Checks the content loader runs on authored effects; each message names the field or widget.
namespace game::checks {

engine::Problem Positive(float value, std::string_view field);
/// The upper end of a range of two fields: "field "<upper>": must not be below "<lower>" (...), got ...".
engine::Problem NotBelow(float upper, std::string_view upperField, float lower, std::string_view lowerField);
/// The first problem found, if any.
engine::Problem First(std::initializer_list<engine::Problem> problems);

engine::Problem MissingOnObject(std::string_view typeName);

/// The effect works on a widget of type W on its own object.
template <class W>
engine::Problem OnObject(const engine::Component& effect) {
    if (effect.Object().GetComponent<W>() == nullptr) {
        return MissingOnObject(W::TypeName);
    }
    return std::nullopt;
}

}  // namespace game::checks
