#include "app/runtime/ContentCheck.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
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
    std::vector<std::pair<std::string, std::string>> named{
        {std::string(game::scenes::kMainMenu), "the start of the game"},
        {std::string(game::scenes::kRouter), "SkipCutscene and a scene that does not load"},
        {std::string(game::scenes::kEndOfGameDeleteMessage), "PostEnding"}};
    for (std::string& scene : game::NextSceneManager::Destinations()) {
        named.emplace_back(std::move(scene), "NextSceneManager");
    }
    return named;
}

}  // namespace

int CheckContent(const std::filesystem::path& folder, content::ContentLibrary& library, std::ostream& out) {
    int failures = 0;
    int checked = 0;
    std::set<std::string, std::less<>> scenes;
    std::error_code listed;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "scenes", listed)) {
        if (entry.path().extension() == ".json") scenes.insert(entry.path().stem().string());
    }
    library.RequireSceneNames(scenes);
    // Model names are held to the models folder where there is one.
    if (std::error_code missing; std::filesystem::is_directory(folder / "models", missing)) {
        std::set<std::string, std::less<>> models;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "models", listed)) {
            if (entry.path().extension() == ".glb") models.insert(entry.path().stem().string());
        }
        library.RequireModelNames(std::move(models));
    }
    for (const std::string kind : {"scenes", "templates"}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder / kind, error)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            ++checked;
            const std::string name = entry.path().stem().string();
            std::optional<std::string> problem;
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
        if (error) {
            out << "FAIL " << (folder / kind).string() << ": " << error.message() << "\n";
            ++failures;
        }
    }
    for (const auto& [scene, loader] : ScenesNamedByCode()) {
        ++checked;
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
    out << checked << " scenes, templates, scene names of the code and house ads checked, " << failures
        << " failed\n";
    return failures;
}

}  // namespace app
