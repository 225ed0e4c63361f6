/*
 * Checks a content folder by loading what is in it and counting what fails. The names of the
 * scene, model and sprite files are collected first and handed to the library, because the
 * references inside scenes and templates are held to them while those load. After the files come
 * the scenes that code asks for by name, and then the house ads. Every failure is written out and
 * the check carries on, so one run shows them all.
 */
#include "app/runtime/ContentCheck.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "game/flow/NextSceneManager.h"
#include "game/flow/SceneNames.h"
#include "platform/ads/HouseAdCatalog.h"

namespace app {

namespace {

/// The scenes code loads by name, each with what loads it.
std::vector<std::pair<std::string, std::string>> ScenesNamedByCode() {
    // These three are listed by hand, so a further scene that code loads by name has to be added
    // here to be checked. The second text ends up in the failure line as what loads the scene.
    std::vector<std::pair<std::string, std::string>> named{
        {std::string(game::scenes::kMainMenu), "the start of the game"},
        {std::string(game::scenes::kRouter), "SkipCutscene and a scene that does not load"},
        {std::string(game::scenes::kEndOfGameDeleteMessage), "PostEnding"}};
    for (std::string& scene : game::NextSceneManager::Destinations()) {
        named.emplace_back(std::move(scene), "NextSceneManager");
    }
    return named;
}

/// The names of the folder's files of that extension; none when there is no such folder.
std::optional<std::set<std::string, std::less<>>> NamesIn(const std::filesystem::path& folder,
                                                          std::string_view extension) {
    // A missing folder and an empty one differ: nullopt makes the caller leave the check off,
    // while an empty set means no name at all is known.
    if (std::error_code missing; !std::filesystem::is_directory(folder, missing)) return std::nullopt;
    std::set<std::string, std::less<>> names;
    std::error_code listed;
    for (const auto& entry : std::filesystem::directory_iterator(folder, listed)) {
        // The set holds bare names: "oven.glb" gives "oven". The extension is compared exactly, so
        // "oven.GLB" is passed over.
        if (entry.path().extension() == extension) names.insert(entry.path().stem().string());
    }
    return names;
}

}  // namespace

int CheckContent(const std::filesystem::path& folder, content::ContentLibrary& library, std::ostream& out) {
    int failures = 0;
    int checked = 0;
    std::set<std::string, std::less<>> scenes;
    std::error_code listed;
    // An error in this listing is not reported here, since the loop over the kinds lists the same
    // folder again and reports it there.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "scenes", listed)) {
        if (entry.path().extension() == ".json") scenes.insert(entry.path().stem().string());
    }
    library.RequireSceneNames(scenes);
    // Model and sprite names are held to their folders where there are some.
    if (auto models = NamesIn(folder / "models", ".glb")) library.RequireModelNames(std::move(*models));
    if (auto sprites = NamesIn(folder / "sprites", ".png")) library.RequireSpriteNames(std::move(*sprites));
    for (const std::string kind : {"scenes", "templates"}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder / kind, error)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            ++checked;
            const std::string name = entry.path().stem().string();
            engine::Problem problem;
            // A scene is built in full, and its objects are dropped at the end of the block; a
            // template is only loaded. Either way problem stays empty on success.
            if (kind == "scenes") {
                std::vector<std::unique_ptr<engine::GameObject>> roots;
                problem = library.BuildScene(name, roots);
            } else if (auto loaded = library.LoadTemplate(name); std::holds_alternative<std::string>(loaded)) {
                problem = std::get<std::string>(loaded);
            }
            if (problem) {
                out << "FAIL " << *problem << "\n";
                ++failures;
            } else {
                out << "ok   " << entry.path().string() << "\n";
            }
        }
        // A folder that cannot be opened gives an empty listing, so without this test it would
        // pass unnoticed. It adds to failures but not to checked.
        if (error) {
            out << "FAIL " << (folder / kind).string() << ": " << error.message() << "\n";
            ++failures;
        }
    }
    for (const auto& [scene, loader] : ScenesNamedByCode()) {
        ++checked;
        // Looks at the file names alone: a scene that exists but failed to build is not counted
        // again here. Names that are found print no line.
        if (!scenes.contains(scene)) {
            out << "FAIL " << (folder / "scenes").string() << ": no scene \"" << scene << "\", which " << loader
                << " loads\n";
            ++failures;
        }
    }
    const std::filesystem::path houseAds = folder / ads::kHouseAdsFile;
    ++checked;
    if (auto loaded = ads::LoadHouseAds(houseAds); const auto* problem = std::get_if<std::string>(&loaded)) {
        out << "FAIL " << *problem << "\n";
        ++failures;
    } else {
        out << "ok   " << houseAds.string() << "\n";
    }
    out << checked << " scenes, templates, scene names of the code and house ads checked, " << failures << " failed\n";
    return failures;
}

}  // namespace app
