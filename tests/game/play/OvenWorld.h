/*
 * Gives oven tests a fixture that adds four systems to a test world, steps it frame by frame and
 * finds objects by path. The constructor registers types and clips and then adds the systems, so a
 * derived test can load its scene right away. Tests either let bodies meet through real physics or
 * hand an object a collision report through Collide(), which needs no colliders at all.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/play/PlayTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/Contact.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TestWorld.h"

namespace play_testing {

/// A world for the oven's interior: real physics, input, the user interface's event system and
/// audio, scenes and templates from JSON, a scripted random source. One frame of the default length
/// is one physics step.
class OvenWorld : public ::testing::Test {
protected:
    static constexpr float kStep = engine::FrameTime::kPhysicsStep;

    OvenWorld() {
        ui::RegisterUiTypes();
        audio::RegisterAudioTypes();
        render::RegisterRenderTypes();
        physics::RegisterPhysicsTypes();
        engine::Registry::Global().Register<flowchart::Flowchart>();
        game::RegisterPlayTypes();
        for (const char* clip : {"throw", "thud", "crackle"}) {
            sounds.Clips().Add({clip, 1.0f});
        }
        World().AddSystem(input);
        World().AddSystem(events);
        World().AddSystem(physics);
        World().AddSystem(sounds);
    }

    // Members are destroyed after this body has run, so the systems leave the world, in reverse
    // order of adding, while both still exist.
    ~OvenWorld() override {
        World().RemoveSystem(sounds);
        World().RemoveSystem(physics);
        World().RemoveSystem(events);
        World().RemoveSystem(input);
    }

    engine::World& World() { return test.World(); }
    testing_support::ScriptedRandom& Random() { return test.Random(); }
    void Step(int frames = 1, float frameTime = kStep) { test.Step(frames, frameTime); }
    engine::GameObject& Find(std::string_view path) { return test.Find(path); }
    template <class T>
    T& On(std::string_view path) {
        return test.On<T>(path);
    }

    /// Live root objects of that name.
    int CountRoots(std::string_view name) {
        // Looks at roots alone: a child object of that name is not counted.
        int count = 0;
        for (std::size_t i = 0; i < World().RootCount(); ++i) {
            const engine::GameObject& root = World().Root(i);
            count += root.Name() == name && !root.IsDestroyed() ? 1 : 0;
        }
        return count;
    }

    /// Delivers a collision report to the object's components as the physics world would.
    void Collide(engine::GameObject& object, engine::GameObject& other, engine::Vector3 impulse,
                 engine::Vector3 relativeVelocity = {}) {
        // Each call is a fresh Enter report, so several in a row act as separate hits with no exit
        // between them.
        World().SendCollision(object, engine::ContactPhase::Enter, {nullptr, &other, impulse, relativeVelocity});
    }

    physics::PhysicsWorld physics;
    audio::AudioSystem sounds;
    input::InputSystem input;
    testing_support::TestWorld test;
    // Must stay below `test`, since its initializer uses that world.
    ui::EventSystem events{test.World()};
};

// The tolerance holds per axis, not for the distance. The checks are non-fatal, so one run reports
// all the axes that are off.
inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace play_testing
