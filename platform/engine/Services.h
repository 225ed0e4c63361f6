#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Random.h"

namespace engine {

/// Process-wide services: components and the static stores reach the log, randomness and the clock
/// here. Defaults are the real ones; tests swap in their own with ScopedServices.
class Services {
public:
    static Log& DebugLog();
    static RandomSource& Random();
    static const Clock& TimeSource();
    /// Where other threads (the ad SDK's callbacks) hand work to the main thread; drained at the
    /// start of every frame.
    static MainThreadQueue& MainThread();
};

/// Replaces the services for its lifetime; a null argument keeps the current one.
class ScopedServices {
public:
    ScopedServices(Log* log, RandomSource* random, const Clock* clock);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Log* previousLog_;
    RandomSource* previousRandom_;
    const Clock* previousClock_;
};

}  // namespace engine
