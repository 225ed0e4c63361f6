/*
 * Puts named JSON text into an in-memory source, loads scenes and templates from it, and runs or
 * searches the resulting world for a test. Content has to be added before it is asked for by name.
 * Failed lookups are recorded as GoogleTest failures, while LoadScene hands its message back to
 * the caller.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <variant>

namespace testing_support {

TestWorld::TestWorld() = default;

void TestWorld::AddScene(std::string name, std::string json) {
    files_.Add(content::ContentKind::Scene, std::move(name), std::move(json));
}

void TestWorld::AddTemplate(std::string name, std::string json) {
    files_.Add(content::ContentKind::Template, std::move(name), std::move(json));
}

std::string TestWorld::LoadScene(std::string_view name) {
    auto error = world_.LoadScene(name);
    return error.Message();
}

void TestWorld::LoadSceneJson(std::string json) {
    // Counting up gives "Inline1", then "Inline2", so one world can load several inline scenes
    // without reusing a name.
    const std::string name = "Inline" + std::to_string(++inlineScenes_);
    AddScene(name, std::move(json));
    const std::string error = LoadScene(name);
    ASSERT_EQ(error, "");
}

engine::TemplateRef TestWorld::Template(std::string_view name) {
    auto loaded = library_.LoadTemplate(name);
    if (auto* error = std::get_if<std::string>(&loaded)) {
        ADD_FAILURE() << *error;
        return nullptr;
    }
    return std::get<engine::TemplateRef>(loaded);
}

void TestWorld::Step(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) {
        world_.Frame(frameTime);
    }
}

engine::GameObject& TestWorld::Find(std::string_view path) {
    engine::GameObject* found = world_.Find(path);
    if (found == nullptr) {
        ADD_FAILURE() << "no object \"" << path << "\"";
        // A reference must refer to something, so misses share one static placeholder, and changes
        // made to it last into later misses.
        static engine::GameObject missing("missing");
        return missing;
    }
    return *found;
}

}  // namespace testing_support
