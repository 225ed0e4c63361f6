#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace game {

/// The names the player reads for the items, in item order, for the prompts and
/// notices that speak of an item.
class ItemNames final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "ItemNames";
    static void Describe(engine::TypeBuilder<ItemNames>& type);

    std::vector<std::string> names;

    /// The item's name; empty for an item without one.
    std::string Of(int item) const;

    /// One name for each item, none empty.
    engine::Problem Validate() const;
};

}  // namespace game
