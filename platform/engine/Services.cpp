/*
 * Keeps one process-wide set of pointers to the log, randomness and clock, which start at built-in
 * defaults. ScopedServices remembers all three, replaces those it was given and puts the
 * remembered ones back at its end. The main-thread queue stands apart and cannot be swapped.
 */
#include "platform/engine/Services.h"

namespace engine {

namespace {

struct Current {
    Log* log;
    RandomSource* random;
    const Clock* clock;
};

Current& TheCurrent() {
    static Log defaultLog;
    static SeededRandom defaultRandom;
    static SystemClock defaultClock;
    static Current current{&defaultLog, &defaultRandom, &defaultClock};
    return current;
}

}  // namespace

Log& Services::DebugLog() { return *TheCurrent().log; }
RandomSource& Services::Random() { return *TheCurrent().random; }
const Clock& Services::TimeSource() { return *TheCurrent().clock; }

MainThreadQueue& Services::MainThread() {
    static MainThreadQueue queue;
    return queue;
}

ScopedServices::ScopedServices(Log* log, RandomSource* random, const Clock* clock)
    : previousLog_(TheCurrent().log), previousRandom_(TheCurrent().random), previousClock_(TheCurrent().clock) {
    Current& current = TheCurrent();
    if (log != nullptr) current.log = log;
    if (random != nullptr) current.random = random;
    if (clock != nullptr) current.clock = clock;
}

// Restores all three pointers, including those whose argument was null, so nested scopes must end
// in reverse order: if A starts, then B, and A ends first, B's end would bring A's services back.
ScopedServices::~ScopedServices() { TheCurrent() = {previousLog_, previousRandom_, previousClock_}; }

}  // namespace engine
