/*
 * Checks DateTime from its calendar fields through arithmetic to conversion between local time and
 * UTC. A value is a count of ticks since the start of year 1 together with a kind, and equality
 * compares the ticks alone, so the tests check the kind separately where it matters. Conversions
 * use the local zone of the process, so each test of them sets up a TzScope before converting.
 * Results outside years 1 to 9999 throw in constructors and arithmetic, while zone conversions
 * stop at the limit.
 */
#include "engine/base/DateTime.h"
#include "engine/base/Errors.h"
#include "engine/base/LocalTimeZone.h"

#include "tests/engine/base/TzScope.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

TEST(DateTimeCalendar, FieldsComeBackFromTheTicks) {
    const DateTime d(2024, 2, 29, 18, 30, 5, 123, DateTimeKind::Utc);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 18);
    EXPECT_EQ(d.Minute(), 30);
    EXPECT_EQ(d.Second(), 5);
    EXPECT_EQ(d.Millisecond(), 123);
    // January's 31 days plus 29.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.GetDayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // The last millisecond holds 10,000 ticks, so 9999 more reach the final tick before year
    // 10000.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // 730,119 whole days of 864,000,000,000 ticks, plus 432,000,000,000 for the twelve hours.
    EXPECT_EQ(DateTime(2000, 1, 1, 12, 0, 0).Ticks(), 630'823'248'000'000'000);
}

// Four hundred years are one full cycle of the Gregorian calendar. This one has 1600 as a leap
// year and 1700, 1800 and 1900 as common years, so each form of the century rule occurs.
TEST(DateTimeCalendar, EveryDayOfFourHundredYearsRoundTrips) {
    // Counted up by one per day, apart from the calendar code, so a skipped or doubled day shows
    // at the date where it happens.
    int64_t day = DateTime(1600, 1, 1).Ticks() / DateTime::TicksPerDay;
    for (int y = 1600; y < 2000; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= DateTime::DaysInMonth(y, m); ++d) {
                const DateTime value(y, m, d);
                // Stops at the first mismatch, as every later day would be off too.
                ASSERT_EQ(value.Ticks() / DateTime::TicksPerDay, day) << y << "-" << m << "-" << d;
                ASSERT_EQ(value.Year(), y);
                ASSERT_EQ(value.Month(), m);
                ASSERT_EQ(value.Day(), d);
                ++day;
            }
        }
    }
}

struct BadFieldsCase {
    const char* name;
    // In the order of the constructor's arguments. Each row has one field out of range and the
    // others valid, so the error can only come from that field.
    int year, month, day, hour, minute, second;
};

class DateTimeBadFields : public ::testing::TestWithParam<BadFieldsCase> {};

TEST_P(DateTimeBadFields, AreOutOfRange) {
    const BadFieldsCase& c = GetParam();
    EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second), ArgumentOutOfRangeError);
}

// The upper limit of the day depends on month and year: 29 February fails in 2023, while in 2024
// it is the 30th that fails. Second 60 is refused, so leap seconds cannot be expressed.
INSTANTIATE_TEST_SUITE_P(Table, DateTimeBadFields,
                         ::testing::Values(BadFieldsCase{"YearZero", 0, 1, 1, 0, 0, 0},
                                           BadFieldsCase{"Year10000", 10000, 1, 1, 0, 0, 0},
                                           BadFieldsCase{"Month13", 2024, 13, 1, 0, 0, 0},
                                           BadFieldsCase{"Month0", 2024, 0, 1, 0, 0, 0},
                                           BadFieldsCase{"Feb29InACommonYear", 2023, 2, 29, 0, 0, 0},
                                           BadFieldsCase{"Feb30InALeapYear", 2024, 2, 30, 0, 0, 0},
                                           BadFieldsCase{"Day0", 2024, 1, 0, 0, 0, 0},
                                           BadFieldsCase{"Hour24", 2024, 1, 1, 24, 0, 0},
                                           BadFieldsCase{"Second60", 2024, 1, 1, 0, 0, 60}),
                         Testing::CaseName());

TEST(DateTimeArithmetic, AddsTicksAndRoundedMilliseconds) {
    const DateTime d(2000, 1, 1, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ((d.AddTicks(5) - d).Ticks(), 5);
    EXPECT_EQ(d.AddTicks(5).Kind(), DateTimeKind::Utc);
    // The amount is rounded to whole milliseconds of 10,000 ticks each: 1.5 becomes 2 and gives
    // 20,000, while 1.4999 becomes 1.
    EXPECT_EQ((d.AddMilliseconds(1.5) - d).Ticks(), 20'000);   // halves away from zero
    EXPECT_EQ((d.AddMilliseconds(-1.5) - d).Ticks(), -20'000);
    EXPECT_EQ((d.AddMilliseconds(1.4999) - d).Ticks(), 10'000);
    EXPECT_EQ((d.AddDays(1.0) - d).TotalDays(), 1.0);
    EXPECT_EQ((d.AddSeconds(-0.25) - d).TotalMilliseconds(), -250.0);
    EXPECT_EQ(d.AddMonths(1), DateTime(2000, 2, 1, 12, 0, 0));
    // A day that the target month lacks becomes its last day: 31 January plus a month is 29
    // February in 2024, and 29 February plus a year is 28 February.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(-2), DateTime(2023, 11, 30));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // Noon plus 36 hours is midnight two days later.
    EXPECT_EQ(d + TimeSpan::FromHours(36), DateTime(2000, 1, 3));
}

TEST(DateTimeArithmetic, FailsOutsideTheRange) {
    EXPECT_THROW((void)DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeError);
    EXPECT_THROW((void)DateTime::MinValue().AddTicks(-1), ArgumentOutOfRangeError);
    // The range holds about 3.65 million days and 2000 begins some 730,000 days into it, so three
    // million more go past the end.
    EXPECT_THROW((void)DateTime(2000, 1, 1).AddDays(3'000'000.0), ArgumentOutOfRangeError);
    // Far beyond what a 64-bit tick count can hold, so it has to be refused before the conversion
    // to an integer.
    EXPECT_THROW((void)DateTime(2000, 1, 1).AddMilliseconds(1e300), ArgumentOutOfRangeError);
    // NaN compares false with any limit, so a test for too small or too large alone would let it
    // through.
    EXPECT_THROW((void)DateTime(2000, 1, 1).AddMilliseconds(std::numeric_limits<double>::quiet_NaN()),
                 ArgumentOutOfRangeError);
    EXPECT_THROW((void)DateTime(9999, 12, 1).AddMonths(1), ArgumentOutOfRangeError);
    // A single integer is taken as ticks, and these start at zero.
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeError);
}

struct ZoneCase {
    const char* name;
    const char* zone;
    DateTime local;  // wall clock
    DateTime utc;    // the instant it names
};

class LocalToUtc : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(LocalToUtc, UsesTheZonesOffsetAtThatDate) {
    const ZoneCase& c = GetParam();
    Testing::TzScope tz(c.zone);
    // SpecifyKind changes the label and leaves the clock reading as it is; the shift happens in
    // ToUniversalTime.
    const DateTime utc = DateTime::SpecifyKind(c.local, DateTimeKind::Local).ToUniversalTime();
    EXPECT_EQ(utc, c.utc) << utc.Year() << "-" << utc.Month() << "-" << utc.Day() << " " << utc.Hour() << ":"
                          << utc.Minute();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    // Unspecified counts as local.
    EXPECT_EQ(DateTime::SpecifyKind(c.local, DateTimeKind::Unspecified).ToUniversalTime(), c.utc);
}

// Helsinki is two hours ahead in winter and three in summer, so noon is 10:00 UTC in January and
// 09:00 in July. In the POSIX rule the sign is reversed: EET-2 means two hours ahead of UTC. In
// the Tokyo row, 03:00 on the first day less nine hours would fall before year 1, so the result
// stays at the first tick.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalToUtc,
    ::testing::Values(
        ZoneCase{"HelsinkiWinter", "Europe/Helsinki", DateTime(2024, 1, 15, 12, 0, 0), DateTime(2024, 1, 15, 10, 0, 0)},
        ZoneCase{"HelsinkiSummer", "Europe/Helsinki", DateTime(2024, 7, 15, 12, 0, 0), DateTime(2024, 7, 15, 9, 0, 0)},
        ZoneCase{"HelsinkiBeforeSpringSkip", "Europe/Helsinki", DateTime(2024, 3, 31, 2, 59, 0),
                 DateTime(2024, 3, 31, 0, 59, 0)},
        ZoneCase{"HelsinkiAfterSpringSkip", "Europe/Helsinki", DateTime(2024, 3, 31, 4, 0, 0),
                 DateTime(2024, 3, 31, 1, 0, 0)},
        // 03:30 does not occur on that day: read with the offset before the skip.
        ZoneCase{"HelsinkiSkippedHour", "Europe/Helsinki", DateTime(2024, 3, 31, 3, 30, 0),
                 DateTime(2024, 3, 31, 1, 30, 0)},
        // 03:30 occurs twice on that day: standard time, the later instant.
        ZoneCase{"HelsinkiRepeatedHour", "Europe/Helsinki", DateTime(2024, 10, 27, 3, 30, 0),
                 DateTime(2024, 10, 27, 1, 30, 0)},
        ZoneCase{"HelsinkiAfterRepeat", "Europe/Helsinki", DateTime(2024, 10, 27, 4, 0, 0),
                 DateTime(2024, 10, 27, 2, 0, 0)},
        ZoneCase{"ThreeHoursAhead", "Europe/Moscow", DateTime(2024, 3, 6, 1, 30, 0), DateTime(2024, 3, 5, 22, 30, 0)},
        ZoneCase{"Utc", "UTC", DateTime(2024, 3, 6, 1, 30, 0), DateTime(2024, 3, 6, 1, 30, 0)},
        ZoneCase{"PosixRule", "EET-2EEST,M3.5.0/3,M10.5.0/4", DateTime(2024, 7, 15, 12, 0, 0),
                 DateTime(2024, 7, 15, 9, 0, 0)},
        ZoneCase{"WestOfGreenwich", "America/New_York", DateTime(2024, 1, 15, 7, 0, 0),
                 DateTime(2024, 1, 15, 12, 0, 0)},
        ZoneCase{"FirstDayClipped", "Asia/Tokyo", DateTime(1, 1, 1, 3, 0, 0), DateTime(1, 1, 1, 0, 0, 0)}),
    Testing::CaseName());

TEST(UtcToLocal, FollowsDaylightSavingInHelsinki) {
    Testing::TzScope tz("Europe/Helsinki");
    // The last minute before the change. One minute later the offset goes from two hours to three,
    // so the local clock jumps from 02:59 to 04:00.
    const DateTime beforeSkip(2024, 3, 31, 0, 59, 0, DateTimeKind::Utc);
    EXPECT_EQ(beforeSkip.ToLocalTime(), DateTime(2024, 3, 31, 2, 59, 0));
    EXPECT_EQ(beforeSkip.ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(beforeSkip.AddMinutes(1).ToLocalTime(), DateTime(2024, 3, 31, 4, 0, 0));
    EXPECT_FALSE(LocalTimeZone::IsDaylightSavingTime(beforeSkip));
    EXPECT_TRUE(LocalTimeZone::IsDaylightSavingTime(beforeSkip.AddMinutes(1)));
    EXPECT_EQ(LocalTimeZone::UtcOffsetAt(beforeSkip), TimeSpan::FromHours(2));
    // Both instants of the repeated hour show the same wall clock.
    EXPECT_EQ(DateTime(2024, 10, 27, 0, 30, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2024, 10, 27, 3, 30, 0));
    EXPECT_EQ(DateTime(2024, 10, 27, 1, 30, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2024, 10, 27, 3, 30, 0));
    // The last instant of the range stays inside it.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime().Ticks(), DateTime::MaxTicks);
}

TEST(DateTimeNow, LocalAndUtcDifferByTheZoneOffset) {
    Testing::TzScope tz("Asia/Kolkata");  // +05:30, no daylight saving
    // UTC is read first, so the time that passes between the two reads can only make the
    // difference below larger, never negative.
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::Now();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // 330 minutes are the zone's five and a half hours. What remains is the time between the two
    // reads, which must be under five seconds.
    const int64_t difference = (local - utc).Ticks() - TimeSpan::FromMinutes(330).Ticks();
    EXPECT_GE(difference, 0);
    EXPECT_LT(difference, TimeSpan::FromSeconds(5).Ticks());
    EXPECT_GE(utc.Year(), 2024);
    EXPECT_EQ(DateTime::Today(), local.Date());
}

}  // namespace
}  // namespace Engine
