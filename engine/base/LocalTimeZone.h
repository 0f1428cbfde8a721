#pragma once
// The device's time zone, read from the system time-zone database through the C library:
// the TZ environment variable when it is set ("Europe/Helsinki", "UTC", a POSIX rule such
// as "EET-2EEST,M3.5.0/3,M10.5.0/4"), otherwise /etc/localtime. Daylight saving is
// included. A change of TZ takes effect at the next call (every call runs tzset()).
//
// Wall-clock times that occur twice (the hour repeated when daylight saving ends) are read
// as standard time, the later of the two instants. Wall-clock times that do not occur (the
// hour skipped when daylight saving starts) are read with the offset in force before the
// skip, so they land as far after the skip as they named past its start: in Helsinki
// 2024-03-31 03:30 (skipped) is 01:30 UTC, which shows as 04:30 local.

#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"

namespace Engine {

class LocalTimeZone {
public:
    // The offset of local time from UTC (local = UTC + offset) at an instant; the ticks of
    // utc are read as UTC whatever its kind.
    static TimeSpan UtcOffsetAt(DateTime utc);
    // Whether daylight saving is in force at the instant (ticks read as UTC).
    static bool IsDaylightSavingTime(DateTime utc);
    // The offset that applies to a wall-clock time of the zone (ticks read as local time).
    static TimeSpan UtcOffsetOfLocal(DateTime local);
    // The local wall-clock time of an instant, kind Local; clipped to the range.
    static DateTime FromUtc(DateTime utc);
    // The instant of a local wall-clock time, kind Utc; clipped to the range.
    static DateTime ToUtc(DateTime local);
};

}  // namespace Engine
