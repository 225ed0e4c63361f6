/*
 * Counts the system clock's nanoseconds since 1970 in units of 100 and adds the ticks up to 1970;
 * local time adds the zone's current offset, daylight saving included.
 */
#include "platform/engine/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

Ticks SystemClock::UtcNow() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

Ticks SystemClock::LocalNow() const {
    const Ticks utc = UtcNow();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return utc + static_cast<Ticks>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace engine
