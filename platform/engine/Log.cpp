/*
 * Writes each line to the echo stream, if there is one, and stores it only when lines are kept;
 * otherwise Contains() has nothing to search.
 */
#include "platform/engine/Log.h"

#include <algorithm>

namespace engine {

void Log::Write(std::string_view line) {
    if (echo_ != nullptr) {
        std::fwrite(line.data(), 1, line.size(), echo_);
        std::fputc('\n', echo_);
    }
    if (keepLines_) {
        lines_.emplace_back(line);
    }
}

bool Log::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

}  // namespace engine
