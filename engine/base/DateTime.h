#pragma once
// Calendar date-times: 100-nanosecond ticks since 0001-01-01 00:00:00 in the proleptic
// Gregorian calendar, years 1 to 9999, with a kind that says how the value is to be read.
//
// A Utc value is universal time; a Local value is the device's wall-clock time in the time
// zone of the environment (TZ, else /etc/localtime; see LocalTimeZone.h); an Unspecified
// value carries no zone and is read as local time wherever a conversion to UTC needs one.
// Leap seconds do not exist here: every day has 86,400 seconds.
//
// Arithmetic and construction fail with ArgumentOutOfRangeError when the result would fall
// outside the years 1 to 9999. Comparisons look at the ticks only, not at the kind.

#include "engine/base/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class CultureInfo;

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = TimeSpan::TicksPerMillisecond;
    static constexpr int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
    static constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
    static constexpr int64_t MinTicks = 0;
    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // 0001-01-01 00:00:00, unspecified.
    constexpr DateTime() = default;
    // Throws ArgumentOutOfRangeError for ticks outside MinTicks..MaxTicks.
    constexpr explicit DateTime(int64_t value, DateTimeKind valueKind = DateTimeKind::Unspecified)
        : ticks(CheckedTicks(value)), kind(valueKind) {}
    // Throws ArgumentOutOfRangeError for a field out of its range (month 13, 30 February,
    // hour 24, year 0 or 10000).
    constexpr DateTime(int year, int month, int day, DateTimeKind valueKind = DateTimeKind::Unspecified)
        : DateTime(year, month, day, 0, 0, 0, 0, valueKind) {}
    constexpr DateTime(int year, int month, int day, int hour, int minute, int second,
                       DateTimeKind valueKind = DateTimeKind::Unspecified)
        : DateTime(year, month, day, hour, minute, second, 0, valueKind) {}
    constexpr DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                       DateTimeKind valueKind = DateTimeKind::Unspecified)
        : ticks(TicksOf(year, month, day, hour, minute, second, millisecond)), kind(valueKind) {}

    static constexpr DateTime MinValue() { return DateTime(MinTicks); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

    // The device's current time: UTC, and local wall-clock time.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static constexpr bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
    // 28 to 31; 0 for a month outside 1..12.
    static constexpr int DaysInMonth(int year, int month) {
        constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (month < 1 || month > 12) return 0;
        return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
    }
    static constexpr DateTime SpecifyKind(DateTime value, DateTimeKind newKind) { return DateTime(value.ticks, newKind); }

    constexpr int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    DayOfWeek GetDayOfWeek() const;
    constexpr int Hour() const { return static_cast<int>((ticks / TimeSpan::TicksPerHour) % 24); }
    constexpr int Minute() const { return static_cast<int>((ticks / TimeSpan::TicksPerMinute) % 60); }
    constexpr int Second() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
    constexpr int Millisecond() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }
    // The ticks within the second, 0..9,999,999.
    constexpr int SubsecondTicks() const { return static_cast<int>(ticks % TicksPerSecond); }
    // Midnight of the same day, same kind.
    constexpr DateTime Date() const { return DateTime(ticks - ticks % TicksPerDay, kind); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(ticks % TicksPerDay); }

    // Each returns a new value of the same kind; out of range throws ArgumentOutOfRangeError.
    DateTime AddTicks(int64_t value) const;
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    // The fractional amounts are first rounded to whole milliseconds, halves away from zero;
    // a non-finite amount throws ArgumentOutOfRangeError.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Calendar steps; the day is clipped to the length of the new month (31 January + 1 month
    // is 28 or 29 February).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Conversions by the device's time zone (LocalTimeZone). A Utc value is returned as it is
    // by ToUniversalTime, a Local one by ToLocalTime; an Unspecified value counts as local for
    // ToUniversalTime and as UTC for ToLocalTime. Results past the ends of the range are
    // clipped to MinValue or MaxValue.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // Text by a custom pattern ("yyyy-MM-ddTHH:mm:ss.fffZ") or a one-letter standard pattern;
    // see DateTimeFormat.h. The first form uses CultureInfo::Current().
    std::string ToString(std::string_view format) const;
    std::string ToString(std::string_view format, const CultureInfo& culture) const;
    // The default text form: the culture's "G" pattern.
    std::string ToString() const;

    friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks - b.ticks); }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.AddTicks(-b.Ticks()); }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }

    // Days since 0001-01-01 of a valid date (no range check).
    static constexpr int64_t DayNumber(int year, int month, int day) {
        // Days from the civil calendar, counted from 0000-03-01 in 400-year eras.
        const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
        const int64_t era = (y >= 0 ? y : y - 399) / 400;
        const int64_t yoe = y - era * 400;
        const int64_t mp = month > 2 ? month - 3 : month + 9;
        const int64_t doy = (153 * mp + 2) / 5 + day - 1;
        const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 306;  // 0001-01-01 is day 0
    }

private:
    static constexpr int64_t CheckedTicks(int64_t value) {
        if (value < MinTicks || value > MaxTicks) ThrowOutOfRange("ticks outside the years 1 to 9999");
        return value;
    }
    static constexpr int64_t TicksOf(int year, int month, int day, int hour, int minute, int second,
                                     int millisecond) {
        if (year < 1 || year > 9999) ThrowOutOfRange("year outside 1 to 9999");
        if (month < 1 || month > 12) ThrowOutOfRange("month outside 1 to 12");
        if (day < 1 || day > DaysInMonth(year, month)) ThrowOutOfRange("day outside the month");
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
            ThrowOutOfRange("time of day outside 00:00:00 to 23:59:59");
        }
        if (millisecond < 0 || millisecond > 999) ThrowOutOfRange("millisecond outside 0 to 999");
        return DayNumber(year, month, day) * TicksPerDay + hour * TimeSpan::TicksPerHour +
               minute * TimeSpan::TicksPerMinute + second * TicksPerSecond + millisecond * TicksPerMillisecond;
    }
    [[noreturn]] static void ThrowOutOfRange(const char* what);

    // Year, month and day of the tick count.
    void Civil(int& year, int& month, int& day) const;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

}  // namespace Engine
