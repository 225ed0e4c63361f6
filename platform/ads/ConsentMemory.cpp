/*
 * Keeps one consent status in a one-line text file. Save writes a temporary file and renames it
 * over the real one, and Load reads the first line back, accepting only what Save can write. With
 * an empty path both do nothing and report no problem.
 */
#include "platform/ads/ConsentMemory.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace ads {

namespace {

constexpr std::string_view kPrefix = "status=";

std::string_view NameOf(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "unknown";
        case ConsentStatus::NotRequired: return "not-required";
        case ConsentStatus::Required: return "required";
        case ConsentStatus::Obtained: return "obtained";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}

}  // namespace

std::optional<ConsentStatus> ConsentMemory::Load(std::string& problem) const {
    problem.clear();
    if (file_.empty()) return std::nullopt;
    std::ifstream in(file_);
    // A file that cannot be opened counts as nothing remembered and leaves problem empty, as on a
    // first run.
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    if (line.starts_with(kPrefix)) {
        const std::string_view name = std::string_view(line).substr(kPrefix.size());
        // Comparing against NameOf keeps reading and writing on one set of names. The match is
        // exact, so "status=obtained " with a trailing space counts as damaged.
        for (ConsentStatus status : {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required,
                                     ConsentStatus::Obtained}) {
            if (name == NameOf(status)) return status;
        }
    }
    // The quoted part is cut to 40 characters to keep the message short.
    problem = "ignoring the damaged consent file " + file_.string() + ": expected \"status=...\", found \"" +
              line.substr(0, 40) + "\"";
    return std::nullopt;
}

std::optional<std::string> ConsentMemory::Save(ConsentStatus status) const {
    if (file_.empty()) return std::nullopt;
    // The temporary file sits beside the real one, so the rename stays within one folder.
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    // On a first launch the answer can come before the game's first save has made the folder.
    if (file_.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file_.parent_path(), error);
        if (error) return "could not make the folder of the consent file " + file_.string() + ": " + error.message();
    }
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << kPrefix << NameOf(status) << '\n';
        // Output is buffered, so a failed write may show only after the flush. The enclosing block
        // then closes the file before the rename.
        out.flush();
        if (!out) return "could not write the consent file " + temporary.string();
    }
    std::error_code error;
    std::filesystem::rename(temporary, file_, error);
    if (error) return "could not replace the consent file " + file_.string() + ": " + error.message();
    return std::nullopt;
}

}  // namespace ads
