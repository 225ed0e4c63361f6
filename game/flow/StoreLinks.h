#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/Problem.h"

namespace game {

/// The app's page in the store, for the rating prompt: the store app's link and the store's web
/// page as the fallback, both built from a settings file's package identifier and web host. The
/// prompt only ever opens these two links; until a file is loaded there are none.
class StoreLinks {
public:
    StoreLinks() = delete;

    /// "market://details?id=" and the package; empty until loaded.
    static const std::string& StoreAppLink() { return links_.app; }
    /// "https://" host "/store/apps/details?id=" and the package; empty until loaded.
    static const std::string& StoreWebLink() { return links_.web; }

    /// Reads {"packageId": ..., "webStoreHost": ...}. The package is dot-separated names of letters,
    /// digits and underscores, each starting with a letter; the host dot-separated labels of letters,
    /// digits and inner hyphens. On a problem nothing changes and the message names file and field.
    static engine::Problem LoadSettings(const std::filesystem::path& file);
    /// The same from text already read; fileName is the name messages use.
    static engine::Problem ParseSettings(std::string_view text, std::string_view fileName);

private:
    struct Links {
        std::string app;
        std::string web;
    };
    static inline Links links_;
};

}  // namespace game
