#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

// Checks the content loader runs on authored effects; each message names the field or widget.
namespace game::checks {

std::optional<std::string> Positive(float value, std::string_view field);
/// The upper end of a range of two fields: "field "<upper>": must not be below "<lower>" (...), got ...".
std::optional<std::string> NotBelow(float upper, std::string_view upperField, float lower, std::string_view lowerField);
/// The first problem found, or nullopt.
std::optional<std::string> First(std::initializer_list<std::optional<std::string>> problems);

std::optional<std::string> MissingOnObject(std::string_view typeName);

/// The effect works on a widget of type W on its own object.
template <class W>
std::optional<std::string> OnObject(const engine::Component& effect) {
    if (effect.Object().GetComponent<W>() == nullptr) {
        return MissingOnObject(W::TypeName);
    }
    return std::nullopt;
}

}  // namespace game::checks
