// Headless runner: plays a scene with no window and no sound card, for tests, demos and benchmarks.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/demo/DemoTypes.h"
#include "app/headless/RunnerOptions.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Services.h"
#include "platform/engine/World.h"

namespace {

std::filesystem::path ContentFolder(const headless::RunnerOptions& options) {
    if (!options.contentDir.empty()) {
        return options.contentDir;
    }
    if (const char* fromEnvironment = std::getenv("MICROWAVE_CONTENT_DIR"); fromEnvironment != nullptr) {
        return fromEnvironment;
    }
    return MICROWAVE_CONTENT_DIR;
}

/// Loads every scene of the folder; returns how many failed.
int CheckContent(const std::filesystem::path& folder, content::ContentLibrary& library) {
    int failures = 0;
    int scenes = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "scenes", error)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        ++scenes;
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        if (auto problem = library.BuildScene(entry.path().stem().string(), roots)) {
            std::printf("FAIL %s\n", problem->c_str());
            ++failures;
        } else {
            std::printf("ok   %s\n", entry.path().string().c_str());
        }
    }
    if (error) {
        std::printf("FAIL %s: %s\n", (folder / "scenes").string().c_str(), error.message().c_str());
        return 1;
    }
    std::printf("%d scenes checked, %d failed\n", scenes, failures);
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    headless::RunnerOptions options;
    if (auto problem = headless::ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "microwave-headless: %s\n\n%s", problem->c_str(), headless::kUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(headless::kUsage, stdout);
        return 0;
    }

    demo::RegisterDemoTypes();

    const std::filesystem::path folder = ContentFolder(options);
    content::DirectoryContentSource files(folder);
    content::ContentLibrary library(files);
    if (options.check) {
        return CheckContent(folder, library) == 0 ? 0 : 1;
    }

    engine::Log log(stdout);
    engine::SeededRandom random(options.seed.value_or(std::random_device{}()));
    engine::ScopedServices services(&log, &random, nullptr);

    engine::World world(&library);
    if (auto problem = world.LoadScene(options.scene)) {
        std::fprintf(stderr, "microwave-headless: %s\n", problem->c_str());
        return 1;
    }
    log.Write("Running scene \"" + options.scene + "\" from " + folder.string());

    long frame = 0;
    while (frame < options.frames && !world.QuitRequested()) {
        world.Frame(options.frameTime);
        ++frame;
    }
    std::printf("Ran %ld frames, %.2f s of game time, in scene \"%s\"%s\n", frame, world.Time().time,
                world.SceneName().c_str(), world.QuitRequested() ? "; the scene ended the run" : "");
    return 0;
}
