/*
 * Keeps a consent status on disk as one line of text and reads it back. NameOf supplies the words
 * for both directions, so what Save writes is a name Load looks for. With an empty path Load finds
 * nothing and Save does nothing, neither reporting a problem. Trouble with the file comes back as
 * text for the caller to log.
 */
#include "platform/ads/ConsentMemory.h"

#include <string_view>

#include "platform/prefs/RegularFile.h"

namespace ads {

namespace {

constexpr std::string_view kPrefix = "status=";

std::string_view NameOf(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "unknown";
        case ConsentStatus::NotRequired:
            return "not-required";
        case ConsentStatus::Required:
            return "required";
        case ConsentStatus::Obtained:
            return "obtained";
    }
    return "unknown";
}

}  // namespace

std::optional<ConsentStatus> ConsentMemory::Load(std::string& problem) const {
    problem.clear();
    if (file_.empty()) return std::nullopt;
    const prefs::FileRead read = prefs::ReadRegularFile(file_, false, kMaxFileBytes);
    if (read.state == prefs::FileRead::State::Missing) return std::nullopt;
    if (read.state != prefs::FileRead::State::Read) {
        problem = "ignoring the consent file " + file_.string() + ": " + read.reason;
        return std::nullopt;
    }
    // With no newline, find returns npos and substr takes the whole text. Anything after the first
    // line is ignored.
    const std::string_view line = std::string_view(read.bytes).substr(0, read.bytes.find('\n'));
    if (line.starts_with(kPrefix)) {
        const std::string_view name = line.substr(kPrefix.size());
        // A new ConsentStatus value has to join this list as well as NameOf, or a file holding it
        // is reported as damaged.
        for (ConsentStatus status :
             {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required, ConsentStatus::Obtained}) {
            if (name == NameOf(status)) return status;
        }
    }
    problem = "ignoring the damaged consent file " + file_.string() + ": expected \"status=...\", found \"" +
              std::string(line.substr(0, 40)) + "\"";
    return std::nullopt;
}

engine::Problem ConsentMemory::Save(ConsentStatus status) const {
    if (file_.empty()) return std::nullopt;
    // On a first launch the answer can come before the game's first save has made the folder.
    if (auto problem = prefs::ReplaceRegularFile(file_, std::string(kPrefix) + std::string(NameOf(status)) + "\n")) {
        return "the consent answer is not remembered: " + *problem;
    }
    return std::nullopt;
}

}  // namespace ads
