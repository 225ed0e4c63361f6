#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"

// Checks that component types run on their authored fields (see TypeBuilder::Validation); each
// message names the field.
namespace engine::checks {

/// A reference field that must be set: "field "<field>": must name an object" when it is empty.
Problem RequireObject(const RefBase& reference, std::string_view field);

}  // namespace engine::checks
