#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ads/AdsSdk.h"

namespace ads {

/// The consent status the offline network remembers between runs, in a small file of its own (one
/// line, "status=obtained"). The game's preferences never hold it.
class ConsentMemory {
public:
    /// An empty path remembers nothing beyond this run.
    explicit ConsentMemory(std::filesystem::path file) : file_(std::move(file)) {}

    /// The remembered status; none when there is no file. A damaged file counts as none, and
    /// problem says why so the owner can log it.
    std::optional<ConsentStatus> Load(std::string& problem) const;
    /// Replaces the file whole (a crash leaves the old or the new one); a message on failure.
    std::optional<std::string> Save(ConsentStatus status) const;

private:
    std::filesystem::path file_;
};

}  // namespace ads
