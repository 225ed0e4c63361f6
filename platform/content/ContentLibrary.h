#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/content/ContentSource.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"
#include "platform/engine/World.h"

namespace content {

/// Builds scenes and templates from content files, resolving component types, fields and
/// references through the registry. A bad file stops the load with one message naming the file,
/// the object path, the component and the field; nothing of it is half-built.
class ContentLibrary final : public engine::SceneSource {
public:
    explicit ContentLibrary(const ContentSource& source) : source_(&source) {}
    /// Empties every template it loaded: templates may refer to themselves, so only this breaks the
    /// cycle. The library therefore outlives the worlds that use its templates.
    ~ContentLibrary() override;
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    /// A scene's file is read and checked once; later loads build it from the kept objects, a copy
    /// each time. The content folder does not change while the game runs.
    engine::Problem BuildScene(std::string_view name, std::vector<std::unique_ptr<engine::GameObject>>& roots) override;
    /// Drops the kept scenes, so the next load of each reads its file again.
    void ForgetScenes();
    /// From now on a file that names a scene (in a field marked so) other than these fails to load.
    /// For the content check: the running game falls back instead when a scene does not load.
    void RequireSceneNames(std::set<std::string, std::less<>> scenes) { sceneNames_ = std::move(scenes); }
    /// From now on a file that names a model (in a field marked so) other than these fails to load.
    /// For the content check: the running game draws a model that does not load as its built-in shape.
    void RequireModelNames(std::set<std::string, std::less<>> models) { modelNames_ = std::move(models); }
    /// From now on a file that names a sprite (in a field marked so) other than these fails to load.
    /// For the content check: the running game draws a sprite that does not load plainly.
    void RequireSpriteNames(std::set<std::string, std::less<>> sprites) { spriteNames_ = std::move(sprites); }

    /// A template by name, loaded on first use and shared afterwards.
    std::variant<engine::TemplateRef, std::string> LoadTemplate(std::string_view name);

    /// How deep templates may load each other (each template's file parsed while loading another's).
    static constexpr int kMaxTemplateNesting = 16;

private:
    friend class FileParser;

    /// Runs run(parser) on a parser of file; the message of a bad file instead.
    template <class Run>
    engine::Problem Parse(const ContentFile& file, const Run& run);

    const ContentSource* source_;
    std::optional<std::set<std::string, std::less<>>> sceneNames_;
    std::optional<std::set<std::string, std::less<>>> modelNames_;
    std::optional<std::set<std::string, std::less<>>> spriteNames_;
    std::map<std::string, std::vector<std::unique_ptr<engine::GameObject>>, std::less<>> scenes_;
    std::map<std::string, std::shared_ptr<engine::Template>, std::less<>> templates_;
    struct Loading {
        std::string name;
        std::string file;
    };
    /// Among the templates of the outermost load: one that can create itself, through the templates it
    /// copies, as a message naming its file and the cycle.
    engine::Problem FindSpawnCycle() const;

    std::vector<Loading> loading_;  // templates of the outermost load still under way, in order
    int nesting_ = 0;               // template files being parsed, one inside the other
};

}  // namespace content
