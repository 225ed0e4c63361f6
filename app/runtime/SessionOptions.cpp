#include "app/runtime/SessionOptions.h"

#include <cstdint>

#include "app/runtime/ParseNumber.h"

namespace app {

const char* const kSessionUsage =
    "  --seed N            seed of the random source, for repeatable runs\n"
    "  --content DIR       content folder (default: $MICROWAVE_CONTENT_DIR, else the source tree's)\n"
    "  --prefs FILE        preferences file (default: $MICROWAVE_PREFS_FILE, else the data folder's)\n"
    "  --help              show this text\n";

bool IsSessionOption(std::string_view option) { return option == "--seed" || option == "--content"; }

std::optional<std::string> SetSessionOption(std::string_view option, std::string_view value,
                                            SessionSettings& settings) {
    if (option == "--content") {
        settings.contentDir = value;
        return std::nullopt;
    }
    std::uint32_t seed = 0;
    if (!ParseNumber(value, seed)) {
        return "--seed needs a whole number, got \"" + std::string(value) + "\"";
    }
    settings.seed = seed;
    return std::nullopt;
}

}  // namespace app
