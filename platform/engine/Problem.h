#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>

namespace engine {

/// What went wrong, or nothing: what an operation that can fail returns. It is [[nodiscard]], so a
/// call that drops one does not compile; a caller with truly nothing to do about it casts it to void
/// and says why beside it. `{}` or `std::nullopt` is no problem, a message is one, and it tests like
/// a pointer:
///     if (auto problem = Load(file)) { Log(*problem); }
class [[nodiscard]] Problem {
public:
    Problem() = default;
    Problem(std::nullopt_t) {}
    Problem(std::string message) : message_(std::move(message)) {}
    Problem(const char* message) : message_(std::string(message)) {}

    explicit operator bool() const { return message_.has_value(); }
    const std::string& operator*() const { return *message_; }
    const std::string* operator->() const { return &*message_; }
    /// The message, or an empty text when there is no problem.
    std::string Message() const { return message_.value_or(""); }

    friend bool operator==(const Problem& problem, std::nullopt_t) { return !problem; }

private:
    std::optional<std::string> message_;
};

/// The message, or "no problem": what a failed test check shows.
std::ostream& operator<<(std::ostream& out, const Problem& problem);

}  // namespace engine
