/*
 * Collects tasks under a mutex and hands them over as one batch, so posting threads wait only for
 * a swap and not for the tasks.
 */
#include "platform/engine/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(task));
    }
    // Notified after unlocking, so a woken waiter need not block on the mutex.
    posted_.notify_all();
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        tasks.swap(pending_);
    }
    // Run outside the lock: a task may post again.
    for (std::function<void()>& task : tasks) {
        task();
    }
    return tasks.size();
}

bool MainThreadQueue::WaitForPending(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The predicate covers spurious wakeups and tasks posted before the wait began.
    return posted_.wait_for(lock, timeout, [this] { return !pending_.empty(); });
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace engine
