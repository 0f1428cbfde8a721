/*
 * Holds a signed duration as a single 64-bit tick count, so sums, differences and comparisons are
 * exact integer operations. The factories scale whole units up to ticks on the way in, and the
 * Total functions divide back down to a fractional double on the way out. Callers keep every
 * product and sum within int64_t, since signed overflow is undefined.
 */
#pragma once
// A signed length of time in 100-nanosecond ticks.

#include <cstdint>
#include <compare>

namespace Engine {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t value) : ticks(value) {}
    static constexpr TimeSpan FromTicks(int64_t value) { return TimeSpan(value); }
    // The scaled product must fit int64_t, which for FromDays means roughly 10,675,199 days either
    // way.
    static constexpr TimeSpan FromMilliseconds(int64_t value) { return TimeSpan(value * TicksPerMillisecond); }
    static constexpr TimeSpan FromSeconds(int64_t value) { return TimeSpan(value * TicksPerSecond); }
    static constexpr TimeSpan FromMinutes(int64_t value) { return TimeSpan(value * TicksPerMinute); }
    static constexpr TimeSpan FromHours(int64_t value) { return TimeSpan(value * TicksPerHour); }
    static constexpr TimeSpan FromDays(int64_t value) { return TimeSpan(value * TicksPerDay); }

    constexpr int64_t Ticks() const { return ticks; }
    // The whole length in one unit, not a clock component: 90 minutes is 54,000,000,000 ticks, so
    // TotalHours gives 1.5 and TotalDays 0.0625. Tick counts beyond 2^53 may round in the
    // conversion to double.
    constexpr double TotalDays() const { return static_cast<double>(ticks) / static_cast<double>(TicksPerDay); }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / static_cast<double>(TicksPerHour); }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / static_cast<double>(TicksPerSecond); }
    constexpr double TotalMilliseconds() const {
        return static_cast<double>(ticks) / static_cast<double>(TicksPerMillisecond);
    }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks + b.ticks); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks - b.ticks); }
    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

private:
    int64_t ticks = 0;
};

}  // namespace Engine
