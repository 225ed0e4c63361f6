/*
 * Finds content text by kind and name, either in a folder on disk or in a map in memory. Both
 * sources use the same folder names and ".json" suffix, so their messages look alike. Neither
 * checks the name; callers run IsValidContentName first.
 */
#include "platform/content/ContentSource.h"

#include <fstream>
#include <sstream>

namespace content {

namespace {
const char* FolderOf(ContentKind kind) { return kind == ContentKind::Scene ? "scenes" : "templates"; }
}  // namespace

// Accepts "level-1.2" and refuses "", "..", ".hidden" and "a/b". With no separators and no leading
// dot, a name stays a single file name inside its folder.
bool IsValidContentName(std::string_view name) {
    if (name.empty() || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return true;
}

ContentSource::Lookup DirectoryContentSource::Find(ContentKind kind, std::string_view name) const {
    // The suffix is appended as text, so a dot in the name survives: "a.b" becomes "a.b.json".
    const std::filesystem::path path = root_ / FolderOf(kind) / (std::string(name) + ".json");
    std::error_code error;
    // The error_code overloads return false instead of throwing when the query itself fails.
    if (!std::filesystem::exists(path, error)) {
        return {std::nullopt, path.string() + " does not exist"};
    }
    if (!std::filesystem::is_regular_file(path, error)) {
        return {std::nullopt, path.string() + " is not a regular file"};
    }
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // A failed open sets failbit without eofbit, so it ends up here.
    if (!stream.good() && !stream.eof()) {
        return {std::nullopt, path.string() + " cannot be read"};
    }
    return {ContentFile{path.string(), text.str()}, {}};
}

void MemoryContentSource::Add(ContentKind kind, std::string name, std::string text) {
    // Adding the same kind and name again replaces the earlier text.
    files_[{kind, std::move(name)}] = std::move(text);
}

ContentSource::Lookup MemoryContentSource::Find(ContentKind kind, std::string_view name) const {
    const std::string path = std::string(FolderOf(kind)) + "/" + std::string(name) + ".json";
    auto found = files_.find(std::pair{kind, std::string(name)});
    if (found == files_.end()) {
        return {std::nullopt, path + " does not exist"};
    }
    return {ContentFile{path, found->second}, {}};
}

}  // namespace content
