#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/OfflineAdNetwork.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"
#include "tests/support/FramesUntil.h"

namespace ads_testing {

/// A world whose frames drain the main-thread queue, and an offline network posting to it.
class NetworkFixture : public ::testing::Test {
protected:
    /// playerIsViewer: the test closes ads and answers forms, as the desktop's player does.
    void Start(const std::string& policyText, std::filesystem::path consentFile = {}, bool playerIsViewer = false) {
        ads::AdPolicy policy;
        policy.playerIsViewer = playerIsViewer;
        const engine::Problem error = ads::ParseAdPolicy(policyText, policy);
        ASSERT_EQ(error, std::nullopt);
        network = std::make_unique<ads::OfflineAdNetwork>(policy, engine::Service<engine::MainThreadQueue>::Get(),
                                                          consentFile);
    }

    /// Runs frames until done() holds (done may advance network time), waiting a little on the queue
    /// before each frame; false after five seconds.
    bool FramesUntil(const std::function<bool()>& done) {
        return testing_support::FramesUntil(done, [this] {
            engine::Service<engine::MainThreadQueue>::Get().WaitForPending(std::chrono::milliseconds(20));
            world.Frame(0.02f);
        });
    }

    /// Notes an event and whether it ran on the test's (main) thread.
    void Note(const std::string& event) {
        events.push_back(event);
        if (std::this_thread::get_id() != mainThread) offMainThread.push_back(event);
    }

    void TearDown() override {
        network.reset();
        engine::Service<engine::MainThreadQueue>::Get().Drain();  // what the network left behind is dropped, not run
    }

    engine::World world;
    std::unique_ptr<ads::OfflineAdNetwork> network;
    std::vector<std::string> events;
    std::vector<std::string> offMainThread;
    std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace ads_testing
