#pragma once

#include <chrono>
#include <functional>

namespace testing_support {

/// Runs frame until done holds, for tests that wait on another thread's answers (the ad network's
/// worker); false once five seconds of real time have passed without it.
inline bool FramesUntil(const std::function<bool()>& done, const std::function<void()>& frame) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        frame();
    }
    return true;
}

}  // namespace testing_support
