// Draws item templates in the looks their reactions give them, one picture each, as the item buttons'
// previews draw them, so that the contact sheet can show every item raw and cooked side by side; fails
// when a picture shows nothing of its item.
// Usage: item-looks CONTENT_DIR OUT_DIR TEMPLATE:LOOK[@TURN[,TILT]]...
//   LOOK is raw (as authored), lit (the parts its reactions switch on while it glows or rings shown),
//   cooked (its "Model" group swapped for its "Broken" one) or burnt (darkened as a burning item is,
//   half way); TURN and TILT in degrees say where it is seen from (unless told, its front and right
//   side from a little above).
// Writes OUT_DIR/TEMPLATE-LOOK[-TURN[-TILT]].png for each, the argument with ':', '@' and ',' as '-'.

#include <SDL.h>
#include "app/desktop/GlApi.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/desktop/OffscreenBuffer.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/ScreenCaptures.h"
#include "app/desktop/TemplatePreviews.h"
#include "app/desktop/Window.h"
#include "app/runtime/Session.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentSource.h"
#include "platform/engine/Template.h"
#include "platform/render/MeshRenderer.h"

namespace {

constexpr int kSize = 360;  // twice a sheet tile, so the sheet's scaling smooths the edges
// Items face +z: a camera turned half round and a little more sees their front and right side.
constexpr float kTurn = 215.0f;
constexpr float kTilt = 25.0f;  // looking down a little, as the game's camera does
constexpr float kBackground[3] = {0.42f, 0.45f, 0.5f};
// A look shows its item when at least this share of the picture is not background.
constexpr double kLeastItemShare = 0.02;

int Fail(const std::string& problem) {
    std::fprintf(stderr, "item-looks: %s\n", problem.c_str());
    return 1;
}

void ForEachRenderer(engine::GameObject& object, const auto& visit) {
    for (const auto& component : object.Components()) {
        if (auto* renderer = dynamic_cast<render::MeshRenderer*>(component.get())) visit(*renderer);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ForEachRenderer(object.Child(i), visit);
}

// Puts the look on a copy of the item's tree; a message when the item has no such look.
engine::Problem ApplyLook(engine::GameObject& root, std::string_view look) {
    engine::GameObject* model = root.Find("Model");
    if (look == "raw") return std::nullopt;
    if (look == "burnt") {
        // The burning colour at half its course, on what shows when the item is switched on.
        ForEachRenderer(root, [](render::MeshRenderer& renderer) {
            for (engine::Color& colour : renderer.materialColors) colour = {0.5f, 0.5f, 0.5f, colour.a};
        });
        return std::nullopt;
    }
    if (model == nullptr) return "no \"Model\" group";
    if (look == "lit") {
        bool changed = false;
        for (std::size_t i = 0; i < model->ChildCount(); ++i) {
            changed = changed || !model->Child(i).ActiveSelf();
            model->Child(i).SetActive(true);
        }
        ForEachRenderer(*model, [&changed](render::MeshRenderer& renderer) {
            changed = changed || !renderer.Enabled();
            renderer.SetEnabled(true);
        });
        return changed ? std::nullopt : engine::Problem("nothing in its \"Model\" group is switched off");
    }
    if (look == "cooked") {
        engine::GameObject* broken = root.Find("Broken");
        if (broken == nullptr) return "no \"Broken\" group";
        model->SetActive(false);
        broken->SetActive(true);
        return std::nullopt;
    }
    return "no look \"" + std::string(look) + "\" (raw, lit, cooked or burnt)";
}

double ItemShare(const desktop::Image& image) {
    std::size_t item = 0;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        int difference = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            difference += std::abs(image.rgba[i + c] - static_cast<int>(kBackground[c] * 255.0f + 0.5f));
        }
        if (difference > 12) ++item;
    }
    return static_cast<double>(item) / static_cast<double>(image.rgba.size() / 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: item-looks CONTENT_DIR OUT_DIR TEMPLATE:LOOK...\n");
        return 2;
    }
    const std::filesystem::path content = argv[1];
    const std::filesystem::path out = argv[2];
    desktop::SdlLibrary sdl;
    if (auto problem = sdl.StartVideo(false)) return Fail(*problem);
    desktop::WindowSettings settings;
    settings.width = kSize;
    settings.height = kSize;
    settings.visible = false;
    auto opened = desktop::Window::Open(settings);
    if (auto* problem = std::get_if<std::string>(&opened)) return Fail(*problem);

    desktop::SceneRenderer scene(content / "models", content / "sprites", false);
    if (auto problem = scene.Init()) return Fail("the OpenGL driver refused a shader: " + *problem);
    const desktop::OffscreenBuffer buffer(kSize, kSize);
    if (!buffer.Complete()) return Fail("no off-screen framebuffer");
    glViewport(0, 0, kSize, kSize);

    app::RegisterContentTypes();
    content::DirectoryContentSource files(content);
    content::ContentLibrary library(files);
    std::error_code error;
    std::filesystem::create_directories(out, error);
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const std::size_t split = argument.find(':');
        if (split == std::string_view::npos) return Fail("\"" + std::string(argument) + "\" is not TEMPLATE:LOOK");
        const std::string name(argument.substr(0, split));
        std::string_view look = argument.substr(split + 1);
        float turn = kTurn;
        float tilt = kTilt;
        if (const std::size_t at = look.find('@'); at != std::string_view::npos) {
            const std::string view(look.substr(at + 1));
            char* end = nullptr;
            turn = std::strtof(view.c_str(), &end);
            if (*end == ',') tilt = std::strtof(end + 1, &end);
            if (end == view.c_str() || *end != '\0') return Fail("\"" + view + "\" is not TURN[,TILT]");
            look = look.substr(0, at);
        }
        auto loaded = library.LoadTemplate(name);
        if (auto* problem = std::get_if<std::string>(&loaded)) return Fail(*problem);
        const std::unique_ptr<engine::GameObject> item =
            engine::CloneHierarchy(std::get<engine::TemplateRef>(loaded)->Root());
        if (auto problem = ApplyLook(*item, look)) return Fail(name + ": " + *problem);

        glClearColor(kBackground[0], kBackground[1], kBackground[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        desktop::DrawPreviewOf(*item, turn, tilt, scene);
        const desktop::Image image = buffer.Read(true);
        std::string picture = std::string(argument);
        std::replace_if(
            picture.begin(), picture.end(), [](char c) { return c == ':' || c == '@' || c == ','; }, '-');
        const std::filesystem::path file = out / (picture + ".png");
        if (auto problem = desktop::WritePng(file, image)) return Fail(*problem);
        const double share = ItemShare(image);
        if (share < kLeastItemShare) {
            std::fprintf(stderr, "item-looks: %s shows nothing of the item (%.1f%% of the picture)\n",
                         std::string(argument).c_str(), share * 100.0);
            ++failures;
        }
    }
    if (failures > 0) return 1;
    std::printf("Drew %d item looks into %s\n", argc - 3, out.string().c_str());
    return 0;
}
