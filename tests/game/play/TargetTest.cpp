/*
 * Tests the target that turns hits into coins: which collisions score, how many coins come, when a
 * special item appears, and what is reported to the controller. The fixture loads a small scene,
 * queues the random values a hit is expected to draw, sends a collision with a chosen impulse, and
 * then compares the coins in the scene with the controller's count. The queue is part of the
 * check, because its order mirrors the order of draws and several tests require it to be used up.
 * Saved levels and the draw that decides whether a special item is due must be set up before the
 * scene loads. Two tests build scenes of their own, for coins flying to a counter and for real
 * falling bodies.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/effects/CoinFlights.h"
#include "game/play/GameMaster.h"
#include "game/play/MicrowaveableTarget.h"
#include "game/state/GameProgress.h"
#include "game/state/SavedKeys.h"
#include "game/state/SpecialItemManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/render/Camera.h"
#include "platform/ui/Layout.h"
#include "tests/game/play/OvenWorld.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// A quarter turn about x rather than no rotation, so a coin that ignored the drawn orientation
// would fail the angle check.
const Quaternion kHeadsUp = Quaternion::Euler({90.0f, 0.0f, 0.0f});

/// The coin target with the play controller, a plain hitter, a coin and two objects that make the
/// target ignore hits.
class TargetTest : public play_testing::OvenWorld {
protected:
    // Runs before any Load, because the target's objectToSpawn names this template.
    void SetUp() override { test.AddTemplate("Coin", R"({ "object": { "name": "Coin", "tag": "Coin" } })"); }

    // The extra fields are pasted straight after "gameMaster": "Master", so a non-empty text must
    // begin with a comma, as in , "ignoreCollisions": 2.
    void Load(const std::string& targetFields = "", bool enabled = true) {
        test.LoadSceneJson(R"({ "objects": [
            { "name": "Flowchart", "components": [ { "type": "Flowchart" } ] },
            { "name": "Master", "components": [ { "type": "GameMaster", "fields": {
                "flowchart": "Flowchart", "enableOnSpecialItemSpawn": ["Celebration"] } } ] },
            { "name": "Celebration", "active": false },
            { "name": "Target", "position": [0, 1, 0], "components": [
                { "type": "BoxCollider", "fields": { "size": [2, 0.2, 2] } },
                { "type": "MicrowaveableTarget", "enabled": )" +
                           std::string(enabled ? "true" : "false") +
                           R"(, "fields": { "objectToSpawn": "Coin", "gameMaster": "Master" )" + targetFields +
                           R"( } } ] },
            { "name": "Hitter" },
            { "name": "Penny", "tag": "Coin" },
            { "name": "Pest", "components": [ { "type": "CollisionIgnore", "fields": { "chance": 1, "ignoreNextCollisions": 3 } } ] },
            { "name": "Meek", "components": [ { "type": "CollisionIgnore", "fields": { "chance": 0, "ignoreNextCollisions": 0 } } ] }
        ] })");
        Step();
    }

    game::MicrowaveableTarget& Target() { return On<game::MicrowaveableTarget>("Target"); }
    // The default impulse of 3 is above the scoring threshold of 2, so a test gives its own
    // impulse only when strength is the point.
    void Hit(std::string_view who, Vector3 impulse = {0.0f, 3.0f, 0.0f}) {
        Collide(Find("Target"), Find(who), impulse);
    }
    /// Draws of one scoring hit without an extra coin.
    void OneCoin() { Random().Orientation(kHeadsUp).Float(0.5f); }
    // Right only while the penny exists: once it is destroyed, or in a scene without one, this
    // gives one too few.
    int Coins() { return static_cast<int>(World().FindObjectsWithTag("Coin").size()) - 1; }  // less the penny
    // The controller's own tally, kept apart from the objects in the scene. Tests compare both, so
    // a coin created but not reported, or reported but not created, shows up.
    int Counted() { return On<game::GameMaster>("Master").spawnedCoinCount; }
};

TEST_F(TargetTest, AScoringHitCreatesACoinAtTheTargetAndReportsIt) {
    Load();
    OneCoin();
    Hit("Hitter");
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(Counted(), 1);
    engine::GameObject& coin = Find("Coin");
    play_testing::ExpectNear(coin.GetTransform().Position(), {0.0f, 1.0f, 0.0f}, 1e-6f);
    EXPECT_LT(engine::Angle(coin.GetTransform().Rotation(), kHeadsUp), 0.01f);
}

TEST_F(TargetTest, ACountedCoinFliesFromWhereTheCameraShowsItToTheCounterWhileSomeoneWatches) {
    // The scene below names the CoinFlights component, so its type has to be registered before the
    // scene is loaded.
    engine::Registry::Global().Register<game::CoinFlights>();
    test.AddTemplate("FlyingCoin", R"({ "object": { "name": "FlyingCoin", "components": [ { "type": "RectTransform",
        "fields": { "anchorMin": [0.5, 0.5, 0], "anchorMax": [0.5, 0.5, 0], "offsetMin": [-30, -30, 0],
        "offsetMax": [30, 30, 0] } }, { "type": "Image" } ] } })");
    test.LoadSceneJson(R"({ "objects": [
        { "name": "Flowchart", "components": [ { "type": "Flowchart" } ] },
        { "name": "Master", "components": [ { "type": "GameMaster", "fields": { "flowchart": "Flowchart" } } ] },
        { "name": "Camera", "position": [0.5, 3.9, -8.6], "rotation": [22, 0, 0],
          "components": [ { "type": "Camera" } ] },
        { "name": "Target", "position": [0, 1, 0], "components": [ { "type": "MicrowaveableTarget", "fields": {
            "objectToSpawn": "Coin", "gameMaster": "Master", "coinFlights": "UI/Flights" } } ] },
        { "name": "UI", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "Counter", "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 1, 0],
                "anchorMax": [0, 1, 0], "offsetMin": [40, -140, 0], "offsetMax": [130, -50, 0] } } ] },
            { "name": "Flights", "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0, 0],
                "anchorMax": [1, 1, 0] } }, { "type": "CoinFlights", "fields": { "counter": "UI/Counter",
                "piece": "FlyingCoin", "duration": 0.5 } } ] } ] }
    ] })");
    Step();
    auto& flights = On<game::CoinFlights>("UI/Flights");
    const ui::ScreenSize screen = events.Screen();
    // Finds the middle of a widget's rectangle in screen pixels, so the flying picture, the
    // counter and the camera's projection can be compared in the same units.
    const auto centre = [&screen](const engine::GameObject& widget) {
        const ui::Rect rect = ui::ScreenRect(widget, screen);
        return Vector3{(rect.xMin + rect.xMax) * 0.5f, (rect.yMin + rect.yMax) * 0.5f, 0.0f};
    };

    // Nobody watching: the coin is counted as ever, and nothing flies.
    Random().Orientation(kHeadsUp);
    // Calling SpawnObject directly skips the collision, so one orientation is enough and no value
    // is queued for an extra coin.
    On<game::MicrowaveableTarget>("Target").SpawnObject();
    EXPECT_EQ(Counted(), 1);
    EXPECT_EQ(flights.Flying(), 0);

    World().SetPlayerWatching(true);
    Random().Orientation(kHeadsUp);
    On<game::MicrowaveableTarget>("Target").SpawnObject();
    EXPECT_EQ(Counted(), 2) << "counted at once, as before";
    ASSERT_EQ(flights.Flying(), 1);
    const engine::GameObject& picture = Find("UI/Flights").Child(0);
    const auto from = On<render::Camera>("Camera").WorldToScreen({0, 1, 0}, screen.width, screen.height);
    ASSERT_TRUE(from.has_value());
    // The picture must start where the camera projects the target's position, (0, 1, 0), within
    // half a pixel.
    play_testing::ExpectNear(centre(picture), {from->x, from->y, 0}, 0.5f);

    // Twelve steps of 0.04 make 0.48 seconds of a 0.5 second flight; the single step further down
    // makes 0.52 and lands the coin.
    Step(12, 0.04f);  // just short of half a second
    EXPECT_EQ(flights.Flying(), 1);
    const Vector3 counter = centre(Find("UI/Counter"));
    // The distance left must be under a tenth of the whole path, which holds for any screen size.
    EXPECT_LT((centre(picture) - counter).Length(), 0.1f * (counter - *from).Length()) << "nearly there";
    Step(1, 0.04f);
    EXPECT_EQ(flights.Flying(), 0) << "landed";
    EXPECT_GT(Find("UI/Counter").GetTransform().LocalScale().x, 1.0f) << "the counter pops as it lands";
    // Another 0.4 seconds is enough for the pop to end, with the scale back at exactly 1 and the
    // flying piece removed from its parent. The count stays at 2, so landing does not count the
    // coin again.
    Step(10, 0.04f);
    EXPECT_EQ(Find("UI/Counter").GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(Find("UI/Flights").ChildCount(), 0u);
    EXPECT_EQ(Counted(), 2);
}

TEST_F(TargetTest, ACoinTheFullSceneRefusesIsNotCounted) {
    Load();
    // Fills the world to its object limit, so the hit scores but the copy of the coin fails. The
    // controller must count only coins that were really created, or it would pay for one that does
    // not exist.
    while (World().ObjectCount() < engine::World::kMaxObjects) {
        World().CreateObject("Filler");
    }
    OneCoin();
    Hit("Hitter");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Counted(), 0);
    EXPECT_TRUE(test.Log().Contains("Template \"Coin\" was not copied"));
}

TEST_F(TargetTest, IgnoredHitsAreCountedDownButCoinsNeverCountOrScore) {
    Load(R"(, "ignoreCollisions": 2)");
    Hit("Penny");
    // The penny's hit leaves the counter at 2, so a coin does not use up an ignored hit. The two
    // plain hits then bring it to 0 without a coin, and the third scores.
    EXPECT_EQ(Target().ignoreCollisions, 2);
    Hit("Hitter");
    Hit("Hitter");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Target().ignoreCollisions, 0);
    OneCoin();
    Hit("Hitter");
    Hit("Penny");
    EXPECT_EQ(Coins(), 1);
}

TEST_F(TargetTest, ACollisionIgnoreBlocksItsOwnHitAndTheNextOnes) {
    Load();
    // The draw is compared inclusively, so 1 against a chance of 1 still ignores the hit. An extra
    // coin differs: there the draw must be strictly below the chance.
    Random().Float(1.0f);  // chance 1 holds even for a draw of 1
    Hit("Pest");
    // The pest's own hit is blocked without using any of the 3, so four hits in all bring nothing:
    // its own and the next three.
    EXPECT_EQ(Target().ignoreCollisions, 3);
    Hit("Hitter");
    Hit("Hitter");
    Hit("Hitter");
    EXPECT_EQ(Coins(), 0);
    OneCoin();
    Hit("Hitter");
    EXPECT_EQ(Coins(), 1);
}

TEST_F(TargetTest, ACollisionIgnoreWithChanceZeroIgnoresOnlyOnADrawOfZero) {
    Load();
    Random().Float(0.3f);
    // Queued behind the 0.3, because the ignore chance is drawn before anything a scoring hit
    // needs. As 0.3 is above 0, the hit goes on to score.
    OneCoin();
    Hit("Meek");
    EXPECT_EQ(Coins(), 1);
    // A draw of 0 against a chance of 0 does ignore the hit. With ignoreNextCollisions at 0
    // nothing carries over, so the target's counter stays at 0.
    Random().Float(0.0f);
    Hit("Meek");
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(Target().ignoreCollisions, 0);
}

struct ImpulseCase {
    Vector3 impulse;
    int coins;
};

// GoogleTest calls this to print the parameter, so a failing case shows its impulse in readable
// form.
void PrintTo(const ImpulseCase& c, std::ostream* out) {
    *out << "(" << c.impulse.x << ", " << c.impulse.y << ", " << c.impulse.z << ")";
}

class ImpulseThreshold : public TargetTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(ImpulseThreshold, OnlyAHitOfAtLeastTheThresholdScores) {
    Load();
    // Values are queued only for a hit that should score. The check at the end then also proves
    // that a scoring hit used all of them.
    if (GetParam().coins > 0) {
        OneCoin();
    }
    Hit("Hitter", GetParam().impulse);
    EXPECT_EQ(Coins(), GetParam().coins);
    EXPECT_TRUE(Random().Exhausted());
}

// The length of the impulse counts, not its direction or a single axis. (1.4, 0, 1.4) is about
// 1.98 long and fails, (1.5, 0, 1.5) is about 2.12 and scores, and -2 along y scores just as 2
// does.
INSTANTIATE_TEST_SUITE_P(Hits, ImpulseThreshold,
                         ::testing::Values(ImpulseCase{{0.0f, 2.0f, 0.0f}, 1}, ImpulseCase{{0.0f, -2.0f, 0.0f}, 1},
                                           ImpulseCase{{0.0f, 1.99f, 0.0f}, 0}, ImpulseCase{{1.4f, 0.0f, 1.4f}, 0},
                                           ImpulseCase{{1.5f, 0.0f, 1.5f}, 1}));

struct ExtraCase {
    float chance;
    float draw;
    int coins;
};

void PrintTo(const ExtraCase& c, std::ostream* out) { *out << "chance " << c.chance << ", draw " << c.draw; }

class ExtraCoin : public TargetTest, public ::testing::WithParamInterface<ExtraCase> {};

TEST_P(ExtraCoin, ComesWhenTheDrawIsBelowTheChance) {
    const ExtraCase& c = GetParam();
    Load(R"(, "extraSpawnChance": )" + std::to_string(c.chance));
    Random().Orientation(kHeadsUp).Float(c.draw);
    // An extra coin draws an orientation of its own, after the draw that granted it.
    if (c.coins == 2) {
        Random().Orientation(kHeadsUp);
    }
    Hit("Hitter");
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Counted(), c.coins);
}

// The draw must be strictly below the chance: 0.25 against 0.25 gives one coin and 0.2 gives two.
// This is also why a chance of 0 never grants one, even for a draw of 0.
INSTANTIATE_TEST_SUITE_P(Chances, ExtraCoin,
                         ::testing::Values(ExtraCase{0.0f, 0.0f, 1}, ExtraCase{1.0f, 0.0f, 2},
                                           ExtraCase{1.0f, 0.999f, 2}, ExtraCase{0.25f, 0.25f, 1},
                                           ExtraCase{0.25f, 0.2f, 2}));

TEST_F(TargetTest, ADisabledTargetIgnoresEveryHit) {
    Load("", false);
    Hit("Hitter");
    // The pest would normally set the counter to 3. It stays at 0, so a disabled target does not
    // even take over the request to ignore hits.
    Hit("Pest");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Target().ignoreCollisions, 0);
}

TEST_F(TargetTest, AtTheCapHitsCreateAndCountNothingSoTheCyclePaysWhatExists) {
    Load(R"(, "maxObjectSpawnCount": 3, "extraSpawnChance": 1)");
    // The first hit makes two coins, its own and the extra one, since the chance is 1.
    Random().Orientation(kHeadsUp).Float(0.5f).Orientation(kHeadsUp);
    Hit("Hitter");
    // The second hit makes the third coin and still draws for an extra one, but at the cap nothing
    // is created, so no second orientation is queued.
    Random().Orientation(kHeadsUp).Float(0.5f);  // the extra coin would be the fourth
    Hit("Hitter");
    // At the cap a hit draws no orientation, yet the chance of an extra coin is still drawn.
    // Leaving this value out would break the match between queue and draws.
    Random().Float(0.5f);
    Hit("Hitter");
    EXPECT_TRUE(Random().Exhausted());
    EXPECT_EQ(Coins(), 3);
    EXPECT_EQ(Counted(), 3);
    EXPECT_EQ(Target().ObjectSpawnCount(), 3);

    // The crediting counts every "Coin" in the scene; the penny stands in for nothing here.
    World().Destroy(Find("Penny"));
    Step();
    engine::SeededRandom seeds{3};  // the money guard draws its own seeds
    engine::ScopedService<engine::RandomSource> guardSeeds{seeds};
    On<game::GameMaster>("Master").ForceEndMicrowaveForTrailer();
    // The money equals the three coins in the scene; hits refused at the cap add nothing to it.
    EXPECT_EQ(game::GameProgress::GetMoney(), 3.0f);
}

TEST_F(TargetTest, AReportedSpecialItemIsRecordedAndCelebrated) {
    Load();
    Target().SpecialItemSpawned();
    EXPECT_TRUE(test.Prefs().HasKey(game::keys::kCompletedSpecialItemLevel));
    EXPECT_TRUE(Find("Celebration").ActiveSelf());
}

TEST_F(TargetTest, AnItemDroppedHardOnTheTargetScoresAndASoftOneDoesNot) {
    // Both balls share this text, so the height of the fall is the only thing that sets them
    // apart.
    const std::string ball = R"({ "type": "RigidBody" }, { "type": "SphereCollider", "fields": { "radius": 0.25 } })";
    test.LoadSceneJson(R"({ "objects": [
        { "name": "Flowchart", "components": [ { "type": "Flowchart" } ] },
        { "name": "Master", "components": [ { "type": "GameMaster", "fields": { "flowchart": "Flowchart" } } ] },
        { "name": "Target", "components": [ { "type": "BoxCollider", "fields": { "size": [6, 0.2, 2] } },
            { "type": "MicrowaveableTarget", "fields": { "objectToSpawn": "Coin", "gameMaster": "Master" } } ] },
        { "name": "Hard", "position": [-2, 1.5, 0], "components": [ )" +
                       ball + R"( ] },
        { "name": "Soft", "position": [2, 0.4, 0], "components": [ )" +
                       ball + R"( ] }
    ] })");
    // Values for just one scoring hit are queued. The slab's top is at 0.1 and a ball's radius is
    // 0.25, so the hard ball falls 1.5 - 0.35 = 1.15 and the soft one only 0.05.
    OneCoin();
    Step(60);
    // This scene has no penny, so the tagged objects are counted directly instead of through
    // Coins().
    EXPECT_EQ(static_cast<int>(World().FindObjectsWithTag("Coin").size()), 1);
    EXPECT_EQ(Counted(), 1);
    EXPECT_TRUE(Random().Exhausted());
}

struct SpecialItemCase {
    const char* name;
    // In the three level fields -1 means none yet, and levels count from 0.
    int completedCutscene;
    int specialItemLevel;
    int completedSpecialItemLevel;
    std::optional<float> dueDraw;  // the spawn rule's draw, made only when the rule gets that far
    std::vector<float> hitDraws;   // the special item's chance on each scoring hit while it is due
    const char* spawned;           // the special item created, if any
    int completedAfter;
};

void PrintTo(const SpecialItemCase& c, std::ostream* out) { *out << c.name; }

class SpecialItems : public TargetTest, public ::testing::WithParamInterface<SpecialItemCase> {
protected:
    void SetUp() override {
        // The base set-up has to run as well, since it adds the coin template that every scoring
        // hit copies.
        TargetTest::SetUp();
        test.AddTemplate("Golden", R"({ "object": { "name": "Golden" } })");
        test.AddTemplate("Crystal", R"({ "object": { "name": "Crystal" } })");
    }
};

// Chances of 0.3 per hit for both; the store's chance to be due is 0.5 for level 0, 0.25 for level 1.
TEST_P(SpecialItems, TheDueSpecialItemComesOnAScoringHitOnceAndIsCelebrated) {
    const SpecialItemCase& c = GetParam();
    // The saved levels are written before Load, because whether a special item is due is settled
    // before the first hit.
    game::GameProgress::SetCompletedCutsceneLevel(c.completedCutscene);
    game::SpecialItemManager::UnlockSpecialItemLevel(c.specialItemLevel);
    game::SpecialItemManager::SetCompletedSpecialItemLevel(c.completedSpecialItemLevel);
    // Queued ahead of all hit values, because this draw comes first. Cases without a value expect
    // the rule to stop earlier, and a draw made anyway would take a value meant for a hit.
    if (c.dueDraw) Random().Float(*c.dueDraw);
    Load(R"(, "specialItemsToSpawn": ["Golden", "Crystal"], "specialItemsSpawnChance": [0.3, 0.3])");

    for (float draw : c.hitDraws) {
        OneCoin();
        Random().Float(draw);
        // A draw below 0.3 brings the item, which then needs an orientation of its own. With 0.9,
        // 0.3 and 0.29 only the third hit brings it, since 0.3 itself is not below the chance.
        if (draw < 0.3f) Random().Orientation(kHeadsUp);
        Hit("Hitter");
    }
    OneCoin();  // once it came, or when none is due, a hit draws nothing for it
    Hit("Hitter");
    Hit("Hitter", {0.0f, 1.0f, 0.0f});  // too soft to score, so it cannot bring one either

    // An empty queue shows that the later hits made no draw for a special item and that the soft
    // hit drew nothing at all.
    EXPECT_TRUE(Random().Exhausted());
    for (const char* name : {"Golden", "Crystal"}) {
        const bool expected = c.spawned != nullptr && std::string(c.spawned) == name;
        EXPECT_EQ(CountRoots(name), expected ? 1 : 0) << name;
    }
    if (c.spawned != nullptr) {
        play_testing::ExpectNear(Find(c.spawned).GetTransform().Position(), {0.0f, 1.0f, 0.0f}, 1e-6f);
    }
    EXPECT_EQ(Find("Celebration").ActiveSelf(), c.spawned != nullptr);
    EXPECT_EQ(game::SpecialItemManager::GetCompletedSpecialItemLevel(), c.completedAfter);
    // Each hit in the list gives a coin even when it also brings the special item, and the plain
    // hit afterwards adds one more. The soft hit adds none.
    EXPECT_EQ(Coins(), static_cast<int>(c.hitDraws.size()) + 1);
}

// The due draw is inclusive: 0.5 against a chance of 0.5 is due, 0.51 is not. The edited levels
// cover saved values outside the normal range: -7 is treated as none yet and starts at Golden,
// while the largest 32-bit int, which cannot be increased by one without overflow, brings nothing
// and stays as saved.
INSTANTIATE_TEST_SUITE_P(
    Target, SpecialItems,
    ::testing::Values(
        SpecialItemCase{"NoneBeforeTheFirstCutscene", -1, 0, -1, std::nullopt, {}, nullptr, -1},
        SpecialItemCase{"NoneWhileNoLevelIsUnlocked", 0, -1, -1, std::nullopt, {}, nullptr, -1},
        SpecialItemCase{"FirstLevelDueAndTheFirstHitBringsIt", 0, 0, -1, 0.5f, {0.1f}, "Golden", 0},
        SpecialItemCase{"FirstLevelNotDrawnThisRun", 0, 0, -1, 0.51f, {}, nullptr, -1},
        SpecialItemCase{"DueUntilAHitBringsIt", 2, 0, -1, 0.2f, {0.9f, 0.3f, 0.29f}, "Golden", 0},
        SpecialItemCase{"SecondLevelAfterTheFirst", 4, 1, 0, 0.25f, {0.0f}, "Crystal", 1},
        SpecialItemCase{"SecondLevelNotYetUnlocked", 4, 0, 0, std::nullopt, {}, nullptr, 0},
        SpecialItemCase{"AllSpawned", 6, 1, 1, std::nullopt, {}, nullptr, 1},
        SpecialItemCase{"EditedSpawnedLevelBeyondEveryLevel", 6, 1, 2147483647, std::nullopt, {}, nullptr, 2147483647},
        SpecialItemCase{"EditedSpawnedLevelBelowNoneStartsAtTheFirst", 0, 0, -7, 0.5f, {0.1f}, "Golden", 0}),
    [](const ::testing::TestParamInfo<SpecialItemCase>& param) { return std::string(param.param.name); });

TEST_F(TargetTest, SpecialItemChancesMustMatchTheItemsAndLieFromZeroToOne) {
    // The template must exist, so that the item's name resolves and the chances are the only thing
    // wrong with the scene.
    test.AddTemplate("Golden", R"({ "object": { "name": "Golden" } })");
    const struct {
        const char* fields;
        const char* problem;
    } cases[] = {
        {R"("specialItemsToSpawn": ["Golden"])",
         "field \"specialItemsSpawnChance\": must give one chance per special item (1), got 0"},
        {R"("specialItemsToSpawn": ["Golden"], "specialItemsSpawnChance": [1.5])",
         "field \"specialItemsSpawnChance[0]\": must be from 0 to 1, got 1.500000"},
        {R"("specialItemsToSpawn": ["Golden"], "specialItemsSpawnChance": [-0.1])",
         "field \"specialItemsSpawnChance[0]\": must be from 0 to 1, got -0.100000"},
    };
    int scene = 0;
    for (const auto& c : cases) {
        // Each row gets its own scene name, Bad1 to Bad3, so a row cannot load the scene of an
        // earlier one. The rows' fields have no leading comma, unlike those given to Load, because
        // the text before them already ends in one.
        const std::string name = "Bad" + std::to_string(++scene);
        test.AddScene(name, std::string(R"({ "objects": [
            { "name": "Flowchart", "components": [ { "type": "Flowchart" } ] },
            { "name": "Master", "components": [ { "type": "GameMaster", "fields": { "flowchart": "Flowchart" } } ] },
            { "name": "Target", "components": [ { "type": "MicrowaveableTarget", "fields": {
                "objectToSpawn": "Coin", "gameMaster": "Master", )") +
                                c.fields + R"( } } ] } ] })");
        const std::string problem = test.LoadScene(name);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

}  // namespace
