#pragma once

#include <cstdint>
#include <string_view>

// Plain (unguarded) saved values of the static stores; every write is followed by a save.
namespace game::saved {

/// A flag is saved as 1 or 0 and reads as true only when the stored integer is exactly 1.
bool ReadFlag(std::string_view key, bool absent = false);
void WriteFlag(std::string_view key, bool value);

std::int32_t ReadInt(std::string_view key, std::int32_t absent);
void WriteInt(std::string_view key, std::int32_t value);

}  // namespace game::saved
