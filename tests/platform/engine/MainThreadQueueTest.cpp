/*
 * Checks that tasks posted from another thread wait for the world's next frame, then run in
 * posting order on the thread that calls Frame, before component frame hooks. The tasks append
 * names to a list that a witness component measures during its own hook, which ties the two orders
 * together.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"

namespace {

// Notes, in its first frame, what the queue's tasks had done by then.
class FirstFrameWitness : public engine::Component {
public:
    static constexpr std::string_view TypeName = "FirstFrameWitness";
    // Must be set before the first frame, since OnFrame reads through it without a check.
    const std::vector<std::string>* seen = nullptr;
    std::size_t seenAtFirstFrame = 0;

protected:
    void OnFrame() override {
        // Zero also means "not noted yet", so a frame that finds the list empty leaves the note
        // open for the next one.
        if (seenAtFirstFrame == 0) seenAtFirstFrame = seen->size();
    }
};

TEST(MainThreadQueueTest, PostsFromAnotherThreadRunInOrderAtTheStartOfTheNextFrame) {
    engine::World world;
    std::vector<std::string> ran;
    auto& witness = world.CreateObject("Witness").AddComponent<FirstFrameWitness>();
    witness.seen = &ran;
    const std::thread::id main = std::this_thread::get_id();
    std::thread poster([&] {
        for (const char* name : {"first", "second"}) {
            // name is captured by value because the task runs after the loop has ended; ran and
            // main live until the test returns.
            engine::Service<engine::MainThreadQueue>::Get().Post([&ran, &main, name] {
                EXPECT_EQ(std::this_thread::get_id(), main);
                ran.push_back(name);
                // Posted while draining: waits for the next frame.
                if (ran.size() == 1)
                    engine::Service<engine::MainThreadQueue>::Get().Post([&ran] { ran.push_back("later"); });
            });
        }
    });
    // Joining first guarantees that both posts are in the queue and that the list is not touched
    // by two threads.
    poster.join();
    EXPECT_TRUE(ran.empty());
    world.Frame(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(witness.seenAtFirstFrame, 2u);
    world.Frame(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "later"}));
}

}  // namespace
