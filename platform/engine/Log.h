#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The debug log: plain lines, echoed to a stream and optionally kept for tests to read.
class Log {
public:
    /// echo may be null (silent); keepLines makes Lines() return everything written.
    explicit Log(std::FILE* echo = stderr, bool keepLines = false) : echo_(echo), keepLines_(keepLines) {}

    void Write(std::string_view line);
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::FILE* echo_;
    bool keepLines_;
    std::vector<std::string> lines_;
};

}  // namespace engine
