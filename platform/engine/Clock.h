#pragma once

#include <cstdint>

namespace engine {

/// 100-nanosecond intervals since 0001-01-01 00:00.
using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerSecond = 10'000'000;
inline constexpr Ticks kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr Ticks kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr Ticks kTicksPerDay = 24 * kTicksPerHour;
/// Ticks at 1970-01-01 00:00 UTC.
inline constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;

/// Wall-clock time, injectable so tests can move it by hours or set it back.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Ticks UtcNow() const = 0;
    virtual Ticks LocalNow() const = 0;
};

/// The machine's clock and time zone.
class SystemClock final : public Clock {
public:
    Ticks UtcNow() const override;
    Ticks LocalNow() const override;
};

}  // namespace engine
