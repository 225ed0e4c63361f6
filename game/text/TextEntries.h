#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Problem.h"

namespace game {

/// A prefix or suffix entry of the text table around an amount: empty text for a negative index.
std::string EntryOrNothing(std::int32_t index);

/// For content checks of such an index: a message naming the field when it is past the table's end.
engine::Problem CheckEntryOrNothing(std::int32_t index, std::string_view field);

}  // namespace game
