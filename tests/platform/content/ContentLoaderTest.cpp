/*
 * Loads scenes and templates from JSON and checks both the objects that get built and the messages
 * that refuse a bad file. Tests add files by name to a TestWorld, register the component types
 * those files use, then load; LoadScene gives an empty string on success and the message
 * otherwise. Tables of cases cover malformed scenes and templates that would create themselves,
 * and single tests cover nesting limits, reloads and a type's own validation. The last test goes
 * through a real folder on disk instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using testing::HasSubstr;
using testing_support::Probe;

class ContentLoaderTest : public ::testing::Test {
protected:
    // The registry is global and outlives a test, so this runs again for a type that is already
    // registered. Without it, "type": "Probe" in the JSON would be an unknown component type.
    void SetUp() override { engine::Registry::Global().Register<Probe>(); }

    testing_support::TestWorld test;
};

TEST_F(ContentLoaderTest, ASceneSetsPlacementAndEveryKindOfField) {
    test.AddTemplate("Coin", R"({ "object": { "tag": "Coin" } })");
    // Object references are paths from a root object, such as "Oven/Door". The template named by
    // "spawn" is added beforehand, because it is looked up while the scene loads.
    test.LoadSceneJson(R"({ "objects": [
        { "name": "Oven", "tag": "Oven", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
          "children": [ { "name": "Door", "active": false, "components": [ { "type": "Probe" } ] } ] },
        { "name": "Master", "components": [ { "type": "Probe", "enabled": false, "fields": {
            "count": -4, "speed": 2.5, "flag": true, "text": "hot", "tint": [1, 0.5, 0], "offset": [0, 1, 0],
            "target": "Oven", "peer": "Oven/Door", "spawn": "Coin", "numbers": [3, 1, 2],
            "targets": ["Oven", "Oven/Door", null],
            "onPoke": [ { "target": "Oven/Door", "component": "Probe", "operation": "Say", "argument": "open" } ] } } ] }
    ] })");

    GameObject& oven = test.Find("Oven");
    EXPECT_EQ(oven.Tag(), "Oven");
    EXPECT_EQ(oven.GetTransform().Position(), (Vector3{1, 2, 3}));
    EXPECT_NEAR(oven.GetTransform().Rotation().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(test.World().Find("Oven/Door")->ActiveSelf());

    Probe& probe = *test.Find("Master").GetComponent<Probe>();
    EXPECT_FALSE(probe.Enabled());
    EXPECT_EQ(probe.count, -4);
    EXPECT_FLOAT_EQ(probe.speed, 2.5f);
    EXPECT_TRUE(probe.flag);
    EXPECT_EQ(probe.text, "hot");
    // The file gives three numbers for the tint; the missing alpha becomes 1.
    EXPECT_EQ(probe.tint, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(probe.offset, (Vector3{0, 1, 0}));
    EXPECT_EQ(probe.target.Get(), &oven);
    // The same path, "Oven/Door", serves both kinds of reference: an object field takes the
    // object, a component field takes the Probe found on it.
    EXPECT_EQ(probe.peer.Get(), test.Find("Oven/Door").GetComponent<Probe>());
    ASSERT_NE(probe.spawn, nullptr);
    EXPECT_EQ(probe.spawn->Root().Tag(), "Coin");
    EXPECT_EQ(probe.numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(probe.targets.size(), 3u);
    // A null element keeps its place as an empty reference, so the list still has three entries.
    EXPECT_FALSE(probe.targets[2]);

    // The event reaches Door's Probe although Door is inactive and the Probe that fires it is
    // disabled.
    probe.Poke();
    EXPECT_THAT(test.Find("Oven/Door").GetComponent<Probe>()->calls, testing::ElementsAre("Say open"));
}

// One file that must be refused; message is the part of the error that has to appear, not the
// whole of it.
struct BadFile {
    const char* what;
    const char* json;
    const char* message;
};

// GoogleTest finds this by name and uses it to print the parameter; without it a failing case
// would be shown as raw bytes.
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.what; }

class BadSceneFile : public ::testing::TestWithParam<BadFile> {};

// Each message names the file, where in it, and what is wrong.
TEST_P(BadSceneFile, IsRejectedWithAMessageThatSaysWhere) {
    engine::Registry::Global().Register<Probe>();
    testing_support::TestWorld test;
    // Gives the world something to lose: a load that fails must leave this scene untouched.
    test.LoadSceneJson(R"({ "objects": [ { "name": "Before" } ] })");
    test.AddScene("Bad", GetParam().json);

    EXPECT_THAT(test.LoadScene("Bad"), HasSubstr(GetParam().message));
    EXPECT_NE(test.World().Find("Before"), nullptr) << "the current scene stays";
}

// The number rows sit at the edges of their types. 3000000000 and 2147483648 pass the int maximum
// of 2147483647, and 18446744073709551615 fits only an unsigned 64-bit value. 1e400 is too large
// even for a double, so the parser itself refuses it, with a line and column, while -1e300 and
// 1e39 parse but exceed a float's range of about 3.4e38. The column in the 1e400 row counts the
// raw string's own indentation: 20 spaces and 40 characters come before the number, hence 61.
// Indenting that row differently changes the expected message.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneFile,
    ::testing::Values(
        BadFile{"not JSON", R"({ "objects": [ )", "scenes/Bad.json"},
        BadFile{"unknown key", R"({ "objects": [ { "name": "A", "colour": 1 } ] })", "unknown object key \"colour\""},
        BadFile{"missing name", R"({ "objects": [ { "tag": "A" } ] })", "every object needs a \"name\""},
        BadFile{"duplicate name", R"({ "objects": [ { "name": "A" }, { "name": "A" } ] })", "duplicate name"},
        BadFile{"unknown type", R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
                "object \"A\", component \"Nope\": unknown component type"},
        BadFile{"unknown field",
                R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "components": [
                    { "type": "Probe", "fields": { "cuont": 1 } } ] } ] } ] })",
                "object \"A/B\", component \"Probe\", field \"cuont\": unknown field"},
        BadFile{"wrong kind", R"({ "objects": [ { "name": "A", "components": [
                    { "type": "Probe", "fields": { "count": 1.5 } } ] } ] })",
                "field \"count\": expected"},
        BadFile{"int out of range", R"({ "objects": [ { "name": "A", "components": [
                    { "type": "Probe", "fields": { "count": 3000000000 } } ] } ] })",
                "field \"count\": expected"},
        BadFile{"bad array element", R"({ "objects": [ { "name": "A", "components": [
                    { "type": "Probe", "fields": { "numbers": [1, "two"] } } ] } ] })",
                "field \"numbers[1]\""},
        BadFile{"missing object", R"({ "objects": [ { "name": "A", "components": [
                    { "type": "Probe", "fields": { "target": "A/Nowhere" } } ] } ] })",
                "no object \"A/Nowhere\""},
        BadFile{"object without the component", R"({ "objects": [ { "name": "A" }, { "name": "B", "components": [
                    { "type": "Probe", "fields": { "peer": "A" } } ] } ] })",
                "object \"A\" has no Probe"},
        BadFile{"ambiguous component", R"({ "objects": [ { "name": "A", "components": [
                    { "type": "Probe" }, { "type": "Probe", "fields": { "peer": "A" } } ] } ] })",
                "has 2 components that fit Probe"},
        BadFile{"missing template", R"({ "objects": [ { "name": "A", "components": [
                    { "type": "Probe", "fields": { "spawn": "Ghost" } } ] } ] })",
                "template \"Ghost\" did not load"},
        BadFile{"unknown operation", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": {
                    "onPoke": [ { "target": "A", "component": "Probe", "operation": "Explode" } ] } } ] } ] })",
                "Probe has no operation \"Explode\""},
        BadFile{"argument of the wrong kind", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe",
                    "fields": { "onPoke": [ { "target": "A", "component": "Probe", "operation": "Add",
                    "argument": "many" } ] } } ] } ] })",
                "field \"onPoke[0]\": Add takes"},
        BadFile{"number too large for a double", R"({ "objects": [ { "name": "A", "components": [
                    { "type": "Probe", "fields": { "speed": 1e400 } } ] } ] })",
                "scenes/Bad.json: malformed JSON: line 2, column 61: number overflow parsing '1e400'"},
        BadFile{"number too large for a float", R"({ "objects": [ { "name": "A", "components": [
                    { "type": "Probe", "fields": { "speed": -1e300 } } ] } ] })",
                "field \"speed\": expected a number within the range of a 32-bit float"},
        BadFile{"placement too large for a float", R"({ "objects": [ { "name": "A", "position": [0, 1e39, 0] } ] })",
                "object \"A\": expected a number within the range of a 32-bit float"},
        BadFile{"int that only fits unsigned 64 bits", R"({ "objects": [ { "name": "A", "components": [
                    { "type": "Probe", "fields": { "count": 18446744073709551615 } } ] } ] })",
                "field \"count\": expected an integer, got number 18446744073709551615"},
        BadFile{"int argument out of range", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe",
                    "fields": { "onPoke": [ { "target": "A", "component": "Probe", "operation": "Add",
                    "argument": 2147483648 } ] } } ] } ] })",
                "field \"onPoke[0]\": Add takes"},
        BadFile{"argument where none is taken", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe",
                    "fields": { "onPoke": [ { "target": "A", "component": "Probe", "operation": "Poke",
                    "argument": 1 } ] } } ] } ] })",
                "Poke takes"}));

std::string Repeat(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// Thousands of levels would overflow the stack in any walk of the tree; the limit stops the load first.
TEST_F(ContentLoaderTest, DeepNestingIsRefusedByName) {
    const int deep = 5000;
    // The brackets are balanced in both texts, so depth alone is the reason for refusal. This one
    // nests objects, the next one nests plain arrays inside a field.
    const std::string children =
        R"({ "objects": [ )" + Repeat(R"({ "name": "A", "children": [ )", deep) + Repeat(" ] }", deep) + " ] }";
    const std::string arrays = R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": {
        "numbers": )" + Repeat("[", 100000) +
                               Repeat("]", 100000) + " } } ] } ] }";
    for (const std::string& json : {children, arrays}) {
        test.AddScene("Deep", json);
        // Both texts give the same message, whether the depth lies in the object tree or in a
        // field's value.
        EXPECT_EQ(test.LoadScene("Deep"), "scenes/Deep.json: malformed JSON: nested deeper than 100 levels");
    }

    // Each template here needs the next one, so each file is parsed inside the one before.
    for (int i = 0; i < 40; ++i) {
        // Link0 needs Link1, and so on until Link39 needs Link40. No single file is deeply nested,
        // so the limit on JSON levels does not catch this chain.
        test.AddTemplate("Link" + std::to_string(i), R"({ "object": { "components": [ { "type": "Probe", "fields": {
            "spawn": "Link)" + std::to_string(i + 1) + R"(" } } ] } })");
    }
    // Ends the chain with a template that exists, so that the long load cannot fail for a missing
    // one instead.
    test.AddTemplate("Link40", R"({ "object": {} })");
    test.AddScene("Chain", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": {
        "spawn": "Link0" } } ] } ] })");
    EXPECT_THAT(test.LoadScene("Chain"), HasSubstr("templates load each other more than 16 deep"));
    // A chain within the limit loads.
    test.AddScene("ShortChain", R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "fields": {
        "spawn": "Link30" } } ] } ] })");
    // Link30 to Link40 is eleven templates, which stays under the limit of sixteen.
    EXPECT_EQ(test.LoadScene("ShortChain"), "");
}

TEST_F(ContentLoaderTest, AReloadBuildsFreshObjectsFromTheKeptSceneWithoutReadingItAgain) {
    test.AddScene("Kitchen", R"({ "objects": [
        { "name": "Oven", "children": [ { "name": "Door" } ] },
        { "name": "Cook", "components": [ { "type": "Probe", "fields": { "count": 3, "target": "Oven/Door",
            "onPoke": [ { "target": "Oven", "component": "Probe", "operation": "Say", "argument": "hot" } ] } } ] },
        { "name": "Listener", "components": [ { "type": "Probe" } ] }
    ] })");
    ASSERT_EQ(test.LoadScene("Kitchen"), "");
    Probe* first = test.Find("Cook").GetComponent<Probe>();
    first->count = 99;  // play changes the live copy, never the kept scene

    // Puts different content under the same name, so that a second read of the file would show up
    // as Elsewhere.
    test.AddScene("Kitchen", R"({ "objects": [ { "name": "Elsewhere" } ] })");
    ASSERT_EQ(test.LoadScene("Kitchen"), "");
    EXPECT_EQ(test.World().Find("Elsewhere"), nullptr) << "the file is not read again";
    // Looked up afresh, because the reload replaced the objects that the earlier pointer belonged
    // to.
    Probe& cook = *test.Find("Cook").GetComponent<Probe>();
    EXPECT_EQ(cook.count, 3);
    EXPECT_EQ(cook.target.Get(), &test.Find("Oven/Door")) << "references point into the new copy";
    ASSERT_EQ(cook.onPoke.Calls().size(), 1u);
    // Event targets must be moved to the new copy just like the reference fields; a stale one
    // would point at an object of the previous load.
    EXPECT_EQ(cook.onPoke.Calls()[0].target.Get(), &test.Find("Oven"));

    // Drops the kept scenes, so the next load has to read the text that was swapped in above.
    test.Library().ForgetScenes();
    ASSERT_EQ(test.LoadScene("Kitchen"), "");
    EXPECT_NE(test.World().Find("Elsewhere"), nullptr);
}

// Only pictures may cycle: a template that copies itself is refused below.
TEST_F(ContentLoaderTest, TemplatesMayReferToThemselvesAndEachOtherAndAreLoadedOnce) {
    // The template names itself, so the reference has to resolve while Egg is still being loaded.
    test.AddTemplate("Egg",
                     R"({ "object": { "components": [ { "type": "Probe", "fields": { "picture": "Egg" } } ] } })");
    // Hen spawns Chick and Chick only shows a picture of Hen. The circle has just one copying
    // step, so making a Hen comes to an end.
    test.AddTemplate("Hen",
                     R"({ "object": { "components": [ { "type": "Probe", "fields": { "spawn": "Chick" } } ] } })");
    test.AddTemplate("Chick",
                     R"({ "object": { "components": [ { "type": "Probe", "fields": { "picture": "Hen" } } ] } })");

    engine::TemplateRef egg = test.Template("Egg");
    EXPECT_EQ(egg->Root().GetComponent<Probe>()->picture, egg);
    // The root object has no "name" in the file and takes the template's name.
    EXPECT_EQ(egg->Root().Name(), "Egg");
    engine::TemplateRef hen = test.Template("Hen");
    EXPECT_EQ(hen->Root().GetComponent<Probe>()->spawn->Root().GetComponent<Probe>()->picture, hen);
    EXPECT_EQ(test.Template("Hen"), hen);

    GameObject& laid = *test.World().Instantiate(*egg, {}, engine::Quaternion::Identity());
    // A copy's template reference still means the shared template. It is not redirected to the
    // copy, as a reference to an object inside the copied tree would be.
    EXPECT_EQ(laid.GetComponent<Probe>()->picture, egg);
}

// A set of templates, the one to load first, and the message expected from that load.
struct SpawnCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> templates;
    const char* loaded;
    const char* message;  // empty: it loads
};

void PrintTo(const SpawnCase& c, std::ostream* out) { *out << c.what; }

class SpawnCycle : public ::testing::TestWithParam<SpawnCase> {};

// JSON for one Probe component whose "spawn" field names the given template, the kind of reference
// that counts towards a cycle.
std::string Spawning(std::string_view what) {
    return R"({ "type": "Probe", "fields": { "spawn": ")" + std::string(what) + R"(" } })";
}

// A template whose copies copy it again would grow until the machine gives up.
TEST_P(SpawnCycle, IsRefusedNamingTheFileAndTheWayRound) {
    engine::Registry::Global().Register<Probe>();
    testing_support::TestWorld test;
    for (const auto& [name, json] : GetParam().templates) {
        test.AddTemplate(name, json);
    }
    // Reaches the same template through a scene object, since the check has to hold on that way in
    // too.
    test.AddScene("Kitchen",
                  R"({ "objects": [ { "name": "A", "components": [ )" + Spawning(GetParam().loaded) + " ] } ] }");
    for (int attempt = 0; attempt < 2; ++attempt) {  // a refused template is not kept half-checked
        auto loaded = test.Library().LoadTemplate(GetParam().loaded);
        // The result holds either the template or an error text; a null pointer here means it
        // loaded, which is compared as an empty message.
        const auto* error = std::get_if<std::string>(&loaded);
        EXPECT_EQ(error != nullptr ? *error : "", GetParam().message);
    }
    const std::string message = GetParam().message;
    // HasSubstr with an empty string matches any text, so a case that should load needs Eq("") or
    // it would pass on an error as well.
    EXPECT_THAT(test.LoadScene("Kitchen"),
                message.empty() ? testing::Matcher<std::string>(testing::Eq("")) : HasSubstr(message));
}

// The message names a template on the cycle, not the one asked for: loading Bag reports Kernels ->
// Popcorn -> Kernels, because Bag leads to the circle but is not part of it. In the Tray case
// Crumb is reached twice, through Cup and through Bowl. That is sharing and must load, so a check
// that refused every template it met a second time would be wrong. Button refers to itself only
// through "picture", which makes no copies.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnCycle,
    ::testing::Values(
        SpawnCase{"direct",
                  {{"Popcorn", R"({ "object": { "components": [ )" + Spawning("Popcorn") + " ] } }"}},
                  "Popcorn",
                  R"(templates/Popcorn.json: template "Popcorn" can create itself: Popcorn -> Popcorn)"},
        SpawnCase{"through a child and another template",
                  {{"Popcorn", R"({ "object": { "children": [ { "name": "Pan", "components": [ )" +
                                   Spawning("Kernels") + " ] } ] } }"},
                   {"Kernels", R"({ "object": { "components": [ )" + Spawning("Popcorn") + " ] } }"}},
                  "Popcorn",
                  R"(templates/Popcorn.json: template "Popcorn" can create itself: Popcorn -> Kernels -> Popcorn)"},
        SpawnCase{"a cycle further down",
                  {{"Bag", R"({ "object": { "components": [ )" + Spawning("Kernels") + " ] } }"},
                   {"Kernels", R"({ "object": { "components": [ )" + Spawning("Popcorn") + " ] } }"},
                   {"Popcorn", R"({ "object": { "components": [ )" + Spawning("Kernels") + " ] } }"}},
                  "Bag",
                  R"(templates/Kernels.json: template "Kernels" can create itself: Kernels -> Popcorn -> Kernels)"},
        SpawnCase{"two ways to one template",
                  {{"Tray", R"({ "object": { "children": [ { "name": "Left", "components": [ )" + Spawning("Cup") +
                                R"( ] }, { "name": "Right", "components": [ )" + Spawning("Bowl") + " ] } ] } }"},
                   {"Cup", R"({ "object": { "components": [ )" + Spawning("Crumb") + " ] } }"},
                   {"Bowl", R"({ "object": { "components": [ )" + Spawning("Crumb") + " ] } }"},
                   {"Crumb", R"({ "object": {} })"}},
                  "Tray",
                  ""},
        SpawnCase{"a picture of itself",
                  {{"Button", R"({ "object": { "components": [ { "type": "Probe", "fields": {
                                  "picture": "Button", "spawn": "Crumb" } } ] } })"},
                   {"Crumb", R"({ "object": {} })"}},
                  "Button",
                  ""}));

TEST_F(ContentLoaderTest, ATemplateThatFailsTakesWithItTheOnesThatReferToIt) {
    // The text in "count" is what makes Hen fail, while Hen and Chick refer to each other through
    // "spawn".
    test.AddTemplate("Hen", R"({ "object": { "components": [ { "type": "Probe", "fields": {
        "spawn": "Chick", "count": "oops" } } ] } })");
    // Chick also refers to itself: dropping it must not leak the cycle.
    test.AddTemplate("Chick", R"({ "object": {
        "components": [ { "type": "Probe", "fields": { "spawn": "Hen" } } ],
        "children": [ { "name": "Egg", "components": [ { "type": "Probe", "fields": { "spawn": "Chick" } } ] } ] } })");
    test.AddScene("UsesChick", R"({ "objects": [ { "name": "A", "components": [
        { "type": "Probe", "fields": { "spawn": "Chick" } } ] } ] })");

    // The scene asks for Chick, yet the message must name Hen's file, where the mistake is.
    EXPECT_THAT(test.LoadScene("UsesChick"), HasSubstr("templates/Hen.json"));
    // Chick was complete but held Hen's empty shell: it must not be served from the cache.
    EXPECT_THAT(test.LoadScene("UsesChick"), HasSubstr("templates/Hen.json"));
}

// A type with a rule across two fields, which only its own check can express.
class Range final : public engine::Component {
public:
    // The name that files give as "type" and that error messages show.
    static constexpr std::string_view TypeName = "Range";
    static void Describe(engine::TypeBuilder<Range>& type) {
        // Ties the JSON field names to the members and hands over the check that the loader runs
        // on the filled-in component.
        type.Field("low", &Range::low).Field("high", &Range::high).Validation(&Range::Validate);
    }
    // Returns nothing when the pair is acceptable, and equal bounds are. With low 5 and high 2 the
    // text is: "high" (2) is below "low". It need not say where, because the loader puts the file,
    // object and component in front.
    engine::Problem Validate() const {
        if (high < low) return "\"high\" (" + std::to_string(high) + ") is below \"low\"";
        return std::nullopt;
    }
    // The defaults satisfy the check by themselves; the object Good gives no fields and relies on
    // that.
    int low = 0;
    int high = 0;
};

TEST_F(ContentLoaderTest, ATypesOwnCheckStopsTheLoadAndNamesWhere) {
    engine::Registry::Global().Register<Range>();
    test.AddScene("Ranges", R"({ "objects": [ { "name": "Good", "components": [ { "type": "Range" } ] },
        { "name": "Bad", "components": [ { "type": "Range", "fields": { "low": 5, "high": 2 } } ] } ] })");
    EXPECT_EQ(test.LoadScene("Ranges"),
              "scenes/Ranges.json: object \"Bad\", component \"Range\": \"high\" (2) is below \"low\"");
}

TEST(DirectoryContent, ReadsFilesUnderItsFolderAndRefusesNamesThatLeaveIt) {
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "content_loader_test";
    // Clears what an interrupted earlier run may have left, since the folder name is the same each
    // time.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(root / "scenes" / "Kitchen.json") << R"({ "objects": [ { "name": "Table" } ] })";
    // Lies one level above scenes, exactly where "../secret" would lead. The file exists and is a
    // valid scene, so only a check of the name can refuse it.
    std::ofstream(root / "secret.json") << R"({ "objects": [ { "name": "Secret" } ] })";

    content::DirectoryContentSource files(root);
    content::ContentLibrary library(files);
    // The world is given a pointer to the library, so the library is declared first and destroyed
    // after it.
    engine::World world(&library);
    EXPECT_EQ(world.LoadScene("Kitchen"), std::nullopt);
    EXPECT_NE(world.Find("Table"), nullptr);

    // Covers a parent path, an absolute path, a subfolder, a leading dot and an empty name. The
    // message differs from the one for a missing scene below, which shows that the name itself was
    // refused.
    for (const char* name : {"../secret", "..", "/etc/passwd", "a/b", ".hidden", ""}) {
        const auto error = world.LoadScene(name);
        ASSERT_TRUE(error) << name;
        EXPECT_THAT(*error, HasSubstr("not a valid scene name")) << name;
    }
    EXPECT_THAT(world.LoadScene("Missing").Message(), HasSubstr("no scene \"Missing\""));
    // A folder that bears the name of a scene file: it exists, so the error must say what is wrong
    // with it and not that the scene is missing.
    std::filesystem::create_directories(root / "scenes" / "Folder.json");
    EXPECT_THAT(world.LoadScene("Folder").Message(), HasSubstr("Folder.json is not a regular file"));
    std::filesystem::remove_all(root);
}

}  // namespace
