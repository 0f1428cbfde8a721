/*
 * Implements the calendar, clock and arithmetic parts of DateTime on its single tick count. Year,
 * month and day are not stored: Civil works them out at each call, as the inverse of DayNumber.
 * The fractional Add methods pass through AddMilliseconds to AddTicks, and AddYears through
 * AddMonths, so the result checks sit in few places. Now and Today start from UtcNow and convert
 * by the device's time zone.
 */
#include "engine/base/DateTime.h"

#include "engine/base/CultureInfo.h"
#include "engine/base/Errors.h"
#include "engine/base/LocalTimeZone.h"

#include <chrono>
#include <cmath>

namespace Engine {

namespace {

// Whole milliseconds that any two date-times of the range can be apart, exclusive.
constexpr double kMaxMillis = static_cast<double>(DateTime::MaxTicks / DateTime::TicksPerMillisecond) + 1.0;

}  // namespace

// Not constexpr, so an out-of-range DateTime constant fails to compile instead of throwing.
void DateTime::ThrowOutOfRange(const char* what) { throw ArgumentOutOfRangeError(std::string("DateTime: ") + what); }

void DateTime::Civil(int& year, int& month, int& day) const {
    // Years counted from 1 March put the leap day last, so one formula gives the month lengths.
    // For 1970-01-01, day 719162, z is 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10,
    // giving day 1, month 1 and year 369 + 1600 + 1.
    const int64_t z = ticks / TicksPerDay + 306;  // days since 0000-03-01
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int DateTime::Year() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return d;
}

int DateTime::DayOfYear() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return static_cast<int>(ticks / TicksPerDay - DayNumber(y, 1, 1)) + 1;
}

DayOfWeek DateTime::GetDayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((ticks / TicksPerDay + 1) % 7);
}

DateTime DateTime::UtcNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const int64_t hundredNs = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(UnixEpochTicks + hundredNs, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

DateTime DateTime::AddTicks(int64_t value) const {
    // Compares with the room left instead of adding first, because the sum could overflow int64_t.
    if (value > MaxTicks - ticks || value < MinTicks - ticks) ThrowOutOfRange("result outside the years 1 to 9999");
    return DateTime(ticks + value, kind);
}

DateTime DateTime::AddMilliseconds(double value) const {
    if (!std::isfinite(value)) ThrowOutOfRange("a non-finite amount of time");
    const double millis = std::round(value);  // halves away from zero
    // Keeps the cast and the product below within int64_t; AddTicks then makes the exact check.
    if (millis <= -kMaxMillis || millis >= kMaxMillis) ThrowOutOfRange("result outside the years 1 to 9999");
    return AddTicks(static_cast<int64_t>(millis) * TicksPerMillisecond);
}

DateTime DateTime::AddSeconds(double value) const { return AddMilliseconds(value * 1000.0); }
DateTime DateTime::AddMinutes(double value) const { return AddMilliseconds(value * 60'000.0); }
DateTime DateTime::AddHours(double value) const { return AddMilliseconds(value * 3'600'000.0); }
DateTime DateTime::AddDays(double value) const { return AddMilliseconds(value * 86'400'000.0); }

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) ThrowOutOfRange("months outside -120000 to 120000");
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    const int i = m - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        // Division truncates toward zero, so negative counts need their own form: January 2024
        // minus 13 months gives i = -13, month 12 and a year step of -24 / 12, hence December
        // 2022.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    if (y < 1 || y > 9999) ThrowOutOfRange("result outside the years 1 to 9999");
    const int last = DaysInMonth(y, m);
    if (d > last) d = last;
    return DateTime(DayNumber(y, m, d) * TicksPerDay + ticks % TicksPerDay, kind);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000) ThrowOutOfRange("years outside -10000 to 10000");
    // The limit above keeps the product within what AddMonths accepts. 29 February 2024 plus one
    // year becomes 28 February 2025.
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    return LocalTimeZone::ToUtc(*this);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    return LocalTimeZone::FromUtc(*this);
}

}  // namespace Engine
