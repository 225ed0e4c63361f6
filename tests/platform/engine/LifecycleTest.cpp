/*
 * Pins down when component hooks run as objects are loaded, enabled, copied and destroyed,
 * including changes made from inside the hooks themselves. Each test builds objects with
 * recorders, empties the journal, triggers one change or frame, and compares the entries with the
 * exact expected order. Actions attached to recorders make the changes in the middle of a walk.
 * Creation and enabling take effect at once, while destruction waits for the end of the frame, and
 * many expectations rest on that difference.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/engine/HookRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using testing::ElementsAre;
using testing_support::HookRecorder;
using testing_support::TakeJournal;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scenes and templates name the component by its type string, so it is registered before
        // any JSON is loaded.
        engine::Registry::Global().Register<HookRecorder>();
        // The journal outlives each test. The world is a member and is destroyed after TearDown,
        // so anything its end writes is dropped here by the next test.
        TakeJournal();
    }
    void TearDown() override { TakeJournal(); }

    testing_support::TestWorld test;
};

// A and its child cover parent-before-child order; B starts with its component disabled while the
// object itself is active.
constexpr const char* kTwoObjects = R"({
  "objects": [
    { "name": "A", "components": [ { "type": "HookRecorder" } ],
      "children": [ { "name": "Child", "components": [ { "type": "HookRecorder" } ] } ] },
    { "name": "B", "components": [ { "type": "HookRecorder", "enabled": false } ] }
  ]
})";

TEST_F(LifecycleTest, SceneLoadRunsCreateAndEnableThenFirstFrameBeforeTheFirstCalls) {
    test.LoadSceneJson(kTwoObjects);
    // B is disabled: created, but neither enabled nor started.
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Create", "A.Enable", "Child.Create", "Child.Enable", "B.Create"));

    // Start hooks for the whole scene come first, then all physics hooks, then all frame hooks;
    // the walk does not finish one object before going to the next.
    test.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.FirstFrame", "Child.FirstFrame", "A.PhysicsStep", "Child.PhysicsStep",
                                           "A.Frame", "Child.Frame"));

    // Enabling runs OnEnable inside the call, but the first-frame hook waits for the next step,
    // where it precedes even A's physics hook.
    test.Find("B").GetComponent<HookRecorder>()->SetEnabled(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("B.Enable"));
    test.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("B.FirstFrame", "A.PhysicsStep", "Child.PhysicsStep", "B.PhysicsStep",
                                           "A.Frame", "Child.Frame", "B.Frame"));
}

/// Has a first-frame hook and nothing to do each step or frame.
class Starter final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Starter";

protected:
    // Writes to the recorders' journal so that its start can be ordered against their hooks.
    void OnFirstFrame() override { HookRecorder::Journal().push_back(Object().Name() + ".FirstFrame"); }
};

TEST_F(LifecycleTest, ComponentsStartInTheOrderTheyWereMadeWhicheverIsEnabledFirst) {
    engine::Registry::Global().Register<Starter>();
    test.LoadSceneJson(R"({ "objects": [
        { "name": "S1", "components": [ { "type": "Starter", "enabled": false } ] },
        { "name": "R", "components": [ { "type": "HookRecorder" } ] },
        { "name": "S2", "components": [ { "type": "Starter", "enabled": false } ] } ] })");
    // Disabled starters leave no trace over two frames, so a start that was merely late would show
    // up in the next check.
    test.Step(2);
    EXPECT_THAT(TakeJournal(), ElementsAre("R.Create", "R.Enable", "R.FirstFrame", "R.PhysicsStep", "R.Frame",
                                           "R.PhysicsStep", "R.Frame"));

    // S2 is enabled before S1, yet S1 must start first because it was made first. The second of
    // the two following frames shows that neither starts again.
    test.Find("S2").GetComponent<Starter>()->SetEnabled(true);
    test.Find("S1").GetComponent<Starter>()->SetEnabled(true);
    test.Step(2);
    EXPECT_THAT(TakeJournal(),
                ElementsAre("S1.FirstFrame", "S2.FirstFrame", "R.PhysicsStep", "R.Frame", "R.PhysicsStep", "R.Frame"));
}

TEST_F(LifecycleTest, DeactivatingAParentStopsItsChildrenAndReactivatingRestoresThem) {
    test.LoadSceneJson(kTwoObjects);
    test.Step();
    TakeJournal();

    GameObject& a = test.Find("A");
    a.SetActive(false);
    EXPECT_FALSE(test.Find("A/Child").ActiveInHierarchy());
    // The child's own flag stays set while its parent is off; that is how reactivating A can bring
    // the child back without touching it.
    EXPECT_TRUE(test.Find("A/Child").ActiveSelf());
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Disable", "Child.Disable"));

    test.Step(3);
    EXPECT_TRUE(TakeJournal().empty());

    a.SetActive(true);
    test.Step();
    // No second create or first-frame hook.
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Enable", "Child.Enable", "A.PhysicsStep", "Child.PhysicsStep", "A.Frame",
                                           "Child.Frame"));
}

TEST_F(LifecycleTest, AnObjectFirstActivatedLaterIsCreatedThen) {
    test.LoadSceneJson(R"({ "objects": [
        { "name": "Hidden", "active": false, "components": [ { "type": "HookRecorder" } ] } ] })");
    // An object loaded inactive does not even get its create hook; both Create and Enable arrive
    // inside the later SetActive call.
    test.Step();
    EXPECT_TRUE(TakeJournal().empty());
    test.Find("Hidden").SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("Hidden.Create", "Hidden.Enable"));
}

TEST_F(LifecycleTest, ACopyMadeDuringAFrameGetsItsFirstCallsInTheNextFrame) {
    test.AddTemplate("Spark", R"({ "object": { "components": [ { "type": "HookRecorder" } ] } })");
    engine::TemplateRef spark = test.Template("Spark");
    GameObject& spawner = test.World().CreateObject("Spawner");
    auto& recorder = spawner.AddComponent<HookRecorder>();
    int copies = 0;
    recorder.onPhysicsStep = [&](HookRecorder& self) {
        // Only the first physics step makes a copy, so the second frame shows that one copy's
        // first calls and nothing newer.
        if (copies++ == 0) {
            self.GetWorld().Instantiate(*spark, {1, 0, 0}, engine::Quaternion::Identity());
        }
    };
    TakeJournal();

    // The copy is created and enabled inside Instantiate, but gets neither a first-frame nor a
    // frame hook in this frame, although the frame walk comes after the physics step that made it.
    test.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("Spawner.FirstFrame", "Spawner.PhysicsStep", "Spark.Create", "Spark.Enable",
                                           "Spawner.Frame"));
    test.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("Spark.FirstFrame", "Spawner.PhysicsStep", "Spark.PhysicsStep",
                                           "Spawner.Frame", "Spark.Frame"));
}

TEST_F(LifecycleTest, HooksThatChangeTheWorldMidWalkSkipNothingAndRepeatNothing) {
    GameObject& first = test.World().CreateObject("First");
    GameObject& second = test.World().CreateObject("Second");
    GameObject& third = test.World().CreateObject("Third");
    auto& driver = first.AddComponent<HookRecorder>();
    second.AddComponent<HookRecorder>();
    auto& late = third.AddComponent<HookRecorder>();
    // Disabled before the first step, so Third has been created but has not had its first-frame
    // hook when the walk under test begins.
    late.SetEnabled(false);
    test.Step();
    TakeJournal();

    // In one frame the first component switches off the second and on the third, both later in the walk.
    driver.onFrame = [&](HookRecorder&) {
        // Second loses its turn because it is switched off before the walk reaches it. Third,
        // switched on ahead of the walk, gets its first-frame hook right before its frame hook in
        // the same pass.
        second.SetActive(false);
        late.SetEnabled(true);
        driver.onFrame = nullptr;
    };
    test.World().Frame(0.0f);  // no physics step: only the frame walk
    EXPECT_THAT(TakeJournal(),
                ElementsAre("First.Frame", "Second.Disable", "Third.Enable", "Third.FirstFrame", "Third.Frame"));
}

TEST_F(LifecycleTest, AHookThatUndoesItsOwnActivationIsHonoured) {
    GameObject& object = test.World().CreateObject("Flicker");
    // The object is inactive while the recorder is added, so the onEnable action can be attached
    // before any hook has run.
    object.SetActive(false);
    auto& recorder = object.AddComponent<HookRecorder>();
    recorder.onEnable = [](HookRecorder& self) { self.Object().SetActive(false); };
    // OnEnable switches the object off while this activation is still under way. The nested call
    // must win: Disable follows Enable, the component ends inactive, and the next step calls
    // nothing.
    object.SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("Flicker.Create", "Flicker.Enable", "Flicker.Disable"));
    EXPECT_FALSE(recorder.IsActiveAndEnabled());
    test.Step();
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(LifecycleTest, ContactAndPauseHooksReachDisabledComponentsButNotDestroyedOnes) {
    GameObject& object = test.World().CreateObject("Body");
    auto& disabled = object.AddComponent<HookRecorder>();
    // Both recorders sit on one object and would both write "Body", so labels tell their entries
    // apart.
    disabled.label = "disabled";
    disabled.SetEnabled(false);
    auto& doomed = object.AddComponent<HookRecorder>();
    doomed.label = "doomed";
    // Requested outside a frame, the destruction is still pending when the messages are sent; the
    // request alone must silence the component.
    test.World().Destroy(doomed);
    TakeJournal();

    engine::Collision collision;
    test.World().SendCollision(object, engine::ContactPhase::Enter, collision);
    test.World().SendAppPause(true);
    test.World().SendAppPause(false);
    EXPECT_THAT(TakeJournal(), ElementsAre("disabled.CollisionEnter", "disabled.Pause", "disabled.Resume"));
}

TEST_F(LifecycleTest, AContactHookLeftAtItsDefaultFallsSilentAloneAndPerPhase) {
    GameObject& object = test.World().CreateObject("Body");
    object.AddComponent<HookRecorder>();  // hears collision enters only
    TakeJournal();
    engine::Collision collision;
    using engine::ContactPhase;
    // Stay and Exit have no override in the recorder. They come before the first Enter and again
    // between the two, to show that a silent phase does not mute Enter, which must be heard both
    // times.
    for (const ContactPhase phase :
         {ContactPhase::Stay, ContactPhase::Exit, ContactPhase::Enter, ContactPhase::Stay, ContactPhase::Enter}) {
        test.World().SendCollision(object, phase, collision);
    }
    EXPECT_THAT(TakeJournal(), ElementsAre("Body.CollisionEnter", "Body.CollisionEnter"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject& killer = test.World().CreateObject("Killer");
    GameObject& victim = test.World().CreateObject("Victim");
    // Part's recorder is added before Killer's and Victim's, so it steps first and still gets its
    // physics hook in the frame of the request.
    victim.CreateChild("Part").AddComponent<HookRecorder>();
    auto& killerHooks = killer.AddComponent<HookRecorder>();
    victim.AddComponent<HookRecorder>();
    engine::Ref<GameObject> victimRef = victim;
    engine::Ref<GameObject> partRef = *victim.Find("Part");
    test.Step();
    TakeJournal();

    killerHooks.onPhysicsStep = [&](HookRecorder& self) {
        // The request marks the victim at once but leaves the memory alone, so the reference and
        // the Ref both still work inside this hook.
        self.GetWorld().Destroy(victim);
        EXPECT_TRUE(victim.IsDestroyed());
        EXPECT_EQ(victimRef.Get(), &victim) << "still there until the frame ends";
        killerHooks.onPhysicsStep = nullptr;
    };
    // Victim's recorder comes after Killer's in the walk and so misses this physics step. At the
    // end of the frame the whole tree is disabled first, then destroyed, parent before child in
    // both passes, although Part's component is the older one.
    test.Step();
    // The victim's tree gets no hooks after the request, then its last two at the end of the frame.
    EXPECT_THAT(TakeJournal(), ElementsAre("Part.PhysicsStep", "Killer.PhysicsStep", "Killer.Frame", "Victim.Disable",
                                           "Part.Disable", "Victim.Destroy", "Part.Destroy"));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(partRef);
    EXPECT_EQ(test.World().Find("Victim"), nullptr);
}

// Siblings freed in one frame leave together; a sanitizer build catches a parent read from a child
// already freed.
TEST_F(LifecycleTest, SiblingsDestroyedInOneFrameAreFreedTogether) {
    GameObject& parent = test.World().CreateObject("Parent");
    engine::Ref<GameObject> first = parent.CreateChild("First");
    engine::Ref<GameObject> second = parent.CreateChild("Second");
    engine::Ref<GameObject> kept = parent.CreateChild("Kept");
    // Destroyed in the reverse of creation order, with a third sibling kept to show that the
    // parent's list of children survives the removal.
    test.World().Destroy(*second);
    test.World().Destroy(*first);
    test.Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    ASSERT_TRUE(kept);
    EXPECT_EQ(parent.Find("Kept"), kept.Get());
    EXPECT_EQ(parent.Find("First"), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject& object = test.World().CreateObject("Object");
    auto& kept = object.AddComponent<HookRecorder>();
    kept.label = "kept";
    auto& gone = object.AddComponent<HookRecorder>();
    gone.label = "gone";
    engine::Ref<HookRecorder> goneRef = gone;
    TakeJournal();

    test.World().Destroy(gone);
    // The marked component gets no first-frame, physics or frame hook in this step, only Disable
    // and Destroy after the other one has had its full frame.
    test.Step();
    EXPECT_THAT(TakeJournal(),
                ElementsAre("kept.FirstFrame", "kept.PhysicsStep", "kept.Frame", "gone.Disable", "gone.Destroy"));
    EXPECT_FALSE(goneRef);
    ASSERT_EQ(object.Components().size(), 1u);
    EXPECT_EQ(object.GetComponent<HookRecorder>(), &kept);
}

TEST_F(LifecycleTest, ComponentsThatCreateAndDestroyFromTheirOwnHooksStayConsistent) {
    // Churn: every hook makes and removes objects, including from the destroy hooks themselves.
    test.AddTemplate("Mote", R"({ "object": { "tag": "Mote", "components": [ { "type": "HookRecorder" } ] } })");
    engine::TemplateRef mote = test.Template("Mote");
    GameObject& root = test.World().CreateObject("Root");
    auto& churn = root.AddComponent<HookRecorder>();
    std::vector<engine::Ref<GameObject>> made;
    int frame = 0;
    // Each frame makes three copies: two start in the next frame and destroy themselves there, the
    // third is deactivated at once. Destroy hooks add further copies while the world is freeing
    // objects.
    churn.onFrame = [&](HookRecorder& self) {
        engine::World& world = self.GetWorld();
        for (int i = 0; i < 3; ++i) {
            GameObject& copy = *world.Instantiate(*mote, {0, static_cast<float>(i), 0}, engine::Quaternion::Identity());
            auto& hooks = *copy.GetComponent<HookRecorder>();
            // These actions run long after this pass, so they capture nothing that belongs to it,
            // such as copy or i.
            hooks.onDestroy = [&made, &world, mote](HookRecorder& dying) {
                // A dying copy leaves a child copy behind under the root and destroys it at once.
                GameObject& orphan = *world.Instantiate(*mote, {}, engine::Quaternion::Identity());
                // The orphan's recorder has no actions attached, so its own destroy hook makes no
                // further copy and the chain ends here.
                world.Destroy(orphan);
                made.push_back(dying.Object());
            };
            hooks.onFirstFrame = [&world](HookRecorder& fresh) { world.Destroy(fresh.Object()); };
            if (i == 2) {
                copy.SetActive(false);  // never started: destroyed only through the sweep below
            }
        }
        if (++frame % 5 == 0) {
            // Destroy only marks objects until the frame ends, so the collected pointers stay
            // valid throughout the loop.
            for (GameObject* object : world.FindObjectsWithTag("Mote")) {
                world.Destroy(*object);
            }
        }
    };
    test.Step(40);
    for (const auto& ref : made) {
        EXPECT_FALSE(ref) << "a destroyed object outlived its frame";
    }
    // Two active copies a frame over 40 frames come to about 80 deaths; the bound proves that the
    // destroy hooks really ran and the loop above had references to check.
    EXPECT_GT(made.size(), 60u);
    EXPECT_TRUE(test.World().FindObjectsWithTag("Mote").empty());

    // The hooks use this test's locals: let them run their last while those still exist.
    churn.onFrame = nullptr;
    // Destruction is deferred, so RootCount does not shrink during the loop and no root is skipped
    // by the index.
    for (std::size_t i = 0; i < test.World().RootCount(); ++i) {
        test.World().Destroy(test.World().Root(i));
    }
    // One step has to free everything, including whatever the last destroy hooks create while it
    // runs.
    test.Step();
    EXPECT_EQ(test.World().RootCount(), 0u);
}

TEST_F(LifecycleTest, FindByTagSkipsInactiveObjectsAndInactiveBranches) {
    test.LoadSceneJson(R"({ "objects": [
        { "name": "On", "tag": "Coin" },
        { "name": "Off", "tag": "Coin", "active": false },
        { "name": "Box", "active": false, "children": [ { "name": "Inner", "tag": "Coin" } ] },
        { "name": "Shelf", "children": [ { "name": "Visible", "tag": "Coin" }, { "name": "Other", "tag": "Plate" } ] }
    ] })");
    std::vector<std::string> names;
    // "Off" is inactive itself, "Inner" is active but sits under an inactive box, and "Other" has
    // a different tag, so two paths remain, in scene order.
    for (GameObject* coin : test.World().FindObjectsWithTag("Coin")) {
        names.push_back(coin->Path());
    }
    EXPECT_THAT(names, ElementsAre("On", "Shelf/Visible"));
    // A single lookup without a match gives null.
    EXPECT_EQ(test.World().FindObjectWithTag("Nothing"), nullptr);
}

}  // namespace
