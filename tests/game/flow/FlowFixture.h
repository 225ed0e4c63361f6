#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/FlowTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/flowchart/Flowchart.h"
#include "tests/support/TestWorld.h"

namespace flow_testing {

/// A test world for the scene-flow components. Guarded saves draw their seeds from a seeded source;
/// scenes get a flowchart without blocks named "Flow" whose received messages the test reads.
class FlowScene : public ::testing::Test {
protected:
    FlowScene() {
        game::RegisterFlowTypes();
        flowchart::RegisterFlowchartTypes();
    }

    /// The scene's objects: the flowchart, then the given ones; runs one frame so first frames pass.
    void Load(const std::string& objects) {
        test.LoadSceneJson(R"({"objects": [{"name": "Flow", "components": [{"type": "Flowchart"}]})" +
                           (objects.empty() ? "" : ", " + objects) + "]}");
        test.Step();
    }
    std::vector<std::string> Messages() {
        return test.Find("Flow").GetComponent<flowchart::Flowchart>()->ReceivedMessages();
    }
    template <class T>
    T& On(std::string_view path) {
        return test.On<T>(path);
    }

    testing_support::TestWorld test;
    engine::SeededRandom seeded{20261223};
    engine::ScopedService<engine::RandomSource> seededDraws{seeded};
};

}  // namespace flow_testing
