#pragma once

#include <charconv>
#include <string_view>

namespace app {

/// The whole text as a number of type T; false if it is not exactly one.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

}  // namespace app
