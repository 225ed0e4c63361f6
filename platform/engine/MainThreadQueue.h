#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Work that other threads hand to the main thread: any thread may post, and the main thread runs
/// what was posted at the start of each frame (World::Frame), in the order it was posted.
class MainThreadQueue {
public:
    /// Thread-safe. The task runs on the main thread during a later drain, never inside Post.
    void Post(std::function<void()> task);

    /// Runs every task posted before the call, in order; tasks they post wait for the next drain.
    /// Returns how many ran. Main thread only.
    std::size_t Drain();

    /// Waits until at least one task is pending or the timeout passes; true if one is pending.
    bool WaitForPending(std::chrono::milliseconds timeout);

    std::size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
