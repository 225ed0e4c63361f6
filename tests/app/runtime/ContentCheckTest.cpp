/*
 * Runs the content check on a copy of the shipped content after one deliberate change, and
 * compares the failure count and the report with what the change should cause. Each case carries a
 * function that edits, adds or removes files, and it runs before the library is created over the
 * folder. Cases cover scene, model and sprite names as well as a very long chain of messages. An
 * empty expected problem means the check must pass.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "app/runtime/ContentCheck.h"
#include "app/runtime/Session.h"
#include "platform/content/ContentSource.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using testing_support::ReadFile;
using testing_support::WriteFile;

/// Replaces the first text `from` in a content file with `to`.
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
    // Missing text fails the test, so a case cannot quietly change nothing once the shipped
    // content has moved on. ASSERT_NE returns from this function alone; the caller carries on with
    // the failure recorded.
    std::string text = ReadFile(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    WriteFile(file, text.replace(at, from.size(), to));
}

/// A scene whose flowchart starts a chain of blocks, each sending the next one's message.
std::string ChainScene(int blocks) {
    // With 20,000 blocks this makes 100 groups, G0 to G99. Block 250, for example, falls in G1 and
    // has the path Story/G1/L250.
    constexpr int kGroup = 200;  // siblings in groups, so the load is quick
    std::string children;
    std::string paths;
    for (int i = 0; i < blocks; ++i) {
        const std::string group = "G" + std::to_string(i / kGroup);
        // At each multiple of kGroup the group before is closed and a new one opened; the very
        // first has nothing to close.
        if (i % kGroup == 0)
            children += std::string(i == 0 ? "" : "] },") + R"({ "name": ")" + group + R"(", "children": [)";
        // Block 0 sends L1, block 1 sends L2 and so on. The last block gets no command, so the
        // chain ends instead of naming a block that does not exist.
        const std::string next = i + 1 == blocks ? ""
                                                 : R"({ "type": "SendMessage", "fields": { "message": "L)" +
                                                       std::to_string(i + 1) + R"(" } })";
        children += std::string(i % kGroup == 0 ? "" : ",") + R"({ "name": "L)" + std::to_string(i) +
                    R"(", "components": [)" + next + "] }";
        paths += std::string(i == 0 ? "" : ",") + R"("Story/)" + group + "/L" + std::to_string(i) + "\"";
    }
    // The closing brackets end, from the inside out, the last group, the Story object and the list
    // of objects, so at least one block is needed for the text to be valid JSON.
    return R"({ "objects": [ { "name": "Story", "components": [ { "type": "Flowchart", "fields": { "startMessage": "L0", "blocks": [)" +
           paths + R"(] } } ], "children": [)" + children + "] } ] } ] }";
}

// One change and its outcome: no failures when problem is empty, otherwise exactly one failure
// whose report contains problem.
struct CheckCase {
    const char* what;
    std::function<void(const fs::path& folder)> change;  ///< made to a copy of the shipped content
    const char* problem;                                 ///< empty: the check passes
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.what; }

class ContentCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ContentCheck, HoldsEverySceneNameToTheShippedScenes) {
    // The scenes refer to components by type name, so the types are registered before any content
    // is checked.
    app::RegisterContentTypes();
    testing_support::TempFolder folder;
    // Works on a copy, so a case may edit or delete files without touching the shipped content.
    fs::copy(app::ContentFolder({}), folder.Path(), fs::copy_options::recursive);
    // Runs before the source and the library exist, so neither can hold anything from before the
    // change.
    GetParam().change(folder.Path());

    content::DirectoryContentSource files(folder.Path());
    content::ContentLibrary library(files);
    std::ostringstream out;
    const int failures = app::CheckContent(folder.Path(), library, out);
    if (*GetParam().problem == '\0') {
        EXPECT_EQ(failures, 0) << out.str();
    } else {
        // One mistake must count once; a second failure would mean the change was reported twice
        // or broke something else.
        EXPECT_EQ(failures, 1) << out.str();
        EXPECT_THAT(out.str(), HasSubstr(GetParam().problem));
    }
}

// Where a near name exists, the expected text includes the suggestion, as with Duk and Duck. The
// last case has 20,000 blocks each calling the next, so a check that followed messages by
// recursion would go that many levels deep.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentCheck,
    ::testing::Values(
        CheckCase{"shipped content", [](const fs::path&) {}, ""},
        CheckCase{"misspelt skip target",
                  [](const fs::path& folder) {
                      Edit(folder / "scenes/Cutscene7-good-en-us.json", R"("targetScene": "PostEnding")",
                           R"("targetScene": "PostEnidng")");
                  },
                  "Cutscene7-good-en-us.json: object \"UI/Skip\", component \"SkipCutscene\", field \"targetScene\": "
                  "no scene is called \"PostEnidng\" (did you mean \"PostEnding\"?)"},
        CheckCase{"LoadScene naming a missing scene",
                  [](const fs::path& folder) {
                      Edit(folder / "scenes/PreLevel.json", R"("scene": "Play")", R"("scene": "Arcade")");
                  },
                  "PreLevel.json: object \"Flowchart/Play\", component \"LoadScene\", field \"scene\": "
                  "no scene is called \"Arcade\""},
        CheckCase{"router target missing",
                  [](const fs::path& folder) { fs::remove(folder / "scenes/Cutscene3-en-us.json"); },
                  "no scene \"Cutscene3-en-us\", which NextSceneManager loads"},
        CheckCase{"model from the models folder",
                  [](const fs::path& folder) {
                      fs::create_directories(folder / "models");
                      // An empty file is enough, since the case passes on the model's name alone:
                      // Duck.glb makes the name Duck known.
                      WriteFile(folder / "models/Duck.glb", "");
                      WriteFile(
                          folder / "templates/Shown.json",
                          R"({"object": {"components": [{"type": "MeshRenderer", "fields": {"model": "Duck"}}]}})");
                  },
                  ""},
        CheckCase{"misspelt model",
                  [](const fs::path& folder) {
                      fs::create_directories(folder / "models");
                      WriteFile(folder / "models/Duck.glb", "");
                      WriteFile(
                          folder / "templates/Shown.json",
                          R"({"object": {"components": [{"type": "MeshRenderer", "fields": {"model": "Duk"}}]}})");
                  },
                  "Shown.json: object \"Shown\", component \"MeshRenderer\", field \"model\": "
                  "no model is called \"Duk\" (did you mean \"Duck\"?)"},
        CheckCase{"misspelt particle sprite",
                  [](const fs::path& folder) {
                      // The template gives its object no name, and the report is expected to call
                      // it Puff after the file.
                      WriteFile(
                          folder / "templates/Puff.json",
                          R"({"object": {"components": [{"type": "ParticleSystem", "fields": {"sprite": "smok"}}]}})");
                  },
                  "Puff.json: object \"Puff\", component \"ParticleSystem\", field \"sprite\": "
                  "no sprite is called \"smok\" (did you mean \"smoke\"?)"},
        CheckCase{"chain of 20,000 blocks",
                  [](const fs::path& folder) { WriteFile(folder / "scenes/Chain.json", ChainScene(20000)); }, ""}));

}  // namespace
