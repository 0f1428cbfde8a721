#include "engine/base/LocalTimeZone.h"

#include <ctime>

namespace Engine {

namespace {

struct ZoneState {
    int64_t offsetSeconds = 0;
    bool daylight = false;
};

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Seconds since 1970-01-01 00:00:00 of the tick count, rounded down.
int64_t UnixSeconds(int64_t ticks) { return FloorDiv(ticks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond); }

ZoneState StateAt(int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return {};
    return {static_cast<int64_t>(tm.tm_gmtoff), tm.tm_isdst > 0};
}

DateTime Clipped(int64_t ticks, DateTimeKind kind) {
    if (ticks < DateTime::MinTicks) ticks = DateTime::MinTicks;
    if (ticks > DateTime::MaxTicks) ticks = DateTime::MaxTicks;
    return DateTime(ticks, kind);
}

}  // namespace

TimeSpan LocalTimeZone::UtcOffsetAt(DateTime utc) {
    tzset();
    return TimeSpan::FromSeconds(StateAt(UnixSeconds(utc.Ticks())).offsetSeconds);
}

bool LocalTimeZone::IsDaylightSavingTime(DateTime utc) {
    tzset();
    return StateAt(UnixSeconds(utc.Ticks())).daylight;
}

TimeSpan LocalTimeZone::UtcOffsetOfLocal(DateTime local) {
    tzset();
    const int64_t wall = UnixSeconds(local.Ticks());
    // The offsets in force a day before and a day after bracket any single transition.
    const ZoneState before = StateAt(wall - 86'400);
    const ZoneState after = StateAt(wall + 86'400);
    const ZoneState here = StateAt(wall);
    const ZoneState candidates[3] = {before, here, after};

    bool found = false;
    ZoneState best{};
    for (const ZoneState& c : candidates) {
        const ZoneState at = StateAt(wall - c.offsetSeconds);
        if (at.offsetSeconds != c.offsetSeconds) continue;  // this offset does not give back the wall clock
        if (!found) {
            best = at;
            found = true;
        } else if (at.offsetSeconds != best.offsetSeconds) {
            // The wall clock occurs twice: standard time, else the later instant.
            const bool preferAt = (best.daylight && !at.daylight) ||
                                  (best.daylight == at.daylight && at.offsetSeconds < best.offsetSeconds);
            if (preferAt) best = at;
        }
    }
    if (!found) best = before;  // skipped wall clock: the offset before the skip
    return TimeSpan::FromSeconds(best.offsetSeconds);
}

DateTime LocalTimeZone::FromUtc(DateTime utc) {
    return Clipped(utc.Ticks() + UtcOffsetAt(utc).Ticks(), DateTimeKind::Local);
}

DateTime LocalTimeZone::ToUtc(DateTime local) {
    return Clipped(local.Ticks() - UtcOffsetOfLocal(local).Ticks(), DateTimeKind::Utc);
}

}  // namespace Engine
