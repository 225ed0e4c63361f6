#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/ads/AdsSdk.h"
#include "platform/engine/Problem.h"

namespace ads {

/// The consent status the offline network remembers between runs, in a small file of its own (one
/// line, "status=obtained"). The game's preferences never hold it.
class ConsentMemory {
public:
    /// An empty path remembers nothing beyond this run.
    explicit ConsentMemory(std::filesystem::path file) : file_(std::move(file)) {}

    /// Far more than the one line needs; a larger file is not ours and is not read.
    static constexpr std::size_t kMaxFileBytes = 1024;

    /// The remembered status; none when there is no file. A damaged file, a larger one or anything
    /// but a regular file in its place (a link is not followed) counts as none, and problem says
    /// why so the owner can log it.
    std::optional<ConsentStatus> Load(std::string& problem) const;
    /// Replaces the file whole as the save's files are (a crash leaves the old or the new one, a
    /// failure leaves no temporary file); a message naming the file on failure.
    engine::Problem Save(ConsentStatus status) const;

private:
    std::filesystem::path file_;
};

}  // namespace ads
