#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace content {

enum class ContentKind { Scene, Template };

/// One content file's text, with the name messages use for it.
struct ContentFile {
    std::string path;
    std::string text;
};

/// Where scene and template files come from.
class ContentSource {
public:
    virtual ~ContentSource() = default;
    /// The file for a kind and name; nullopt if there is none, or an error message if it cannot be read.
    struct Lookup {
        std::optional<ContentFile> file;
        std::string error;  ///< set when no file was returned
    };
    virtual Lookup Find(ContentKind kind, std::string_view name) const = 0;
};

/// Files under a folder: scenes/<name>.json and templates/<name>.json.
class DirectoryContentSource final : public ContentSource {
public:
    explicit DirectoryContentSource(std::filesystem::path root) : root_(std::move(root)) {}
    Lookup Find(ContentKind kind, std::string_view name) const override;

private:
    std::filesystem::path root_;
};

/// Files held in memory, for tests.
class MemoryContentSource final : public ContentSource {
public:
    void Add(ContentKind kind, std::string name, std::string text);
    Lookup Find(ContentKind kind, std::string_view name) const override;

private:
    std::map<std::pair<ContentKind, std::string>, std::string, std::less<>> files_;
};

/// Content names are plain file names: letters, digits, '-', '_' and '.', not starting with '.'.
bool IsValidContentName(std::string_view name);

}  // namespace content
