#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/runtime/Session.h"

namespace app {

/// The usage lines of the options every executable takes for its session, and of --help.
extern const char* const kSessionUsage;

/// Whether the option sets something of the session (its value follows it on the command line).
bool IsSessionOption(std::string_view option);
/// Sets the session option from its value; a message for the user when the value is bad.
std::optional<std::string> SetSessionOption(std::string_view option, std::string_view value,
                                            SessionSettings& settings);

}  // namespace app
