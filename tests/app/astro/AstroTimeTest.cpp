/*
 * Checks the instant that AstroTime holds as a count of days from noon UTC on 1 January 2000, in
 * both directions and as text. Dates become days with the time zone taken into account. Days
 * become UTC dates rounded to whole milliseconds, and both that conversion and the text fail
 * outside the years a date can hold. The zone and the current culture are shared by the process,
 * so the tests that depend on them set them first.
 */
#include "app/astro/AstroTime.h"
#include "app/astro/AstroUtils.h"

#include "engine/base/CultureInfo.h"
#include "engine/base/Errors.h"
#include "tests/engine/base/TzScope.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Astro {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;

TEST(AstroUtilsConstants, AreTheSystemsOwnValues) {
    EXPECT_EQ(AstroUtils::GConstant, 6.67408e-11);
    EXPECT_EQ(AstroUtils::MetersInAU, 149'600'000'000.0);
    EXPECT_EQ(AstroUtils::SecsPerDay, 86'400.0);
    EXPECT_EQ(AstroUtils::J2000Epoch, DateTime(2000, 1, 1, 12, 0, 0));
    // The comparison above passes with a date made without a kind, so the kind needs a check of
    // its own.
    EXPECT_EQ(AstroUtils::J2000Epoch.Kind(), DateTimeKind::Utc);
}

struct FromDateCase {
    const char* name;
    const char* zone;
    DateTime dateTime;
    double days;
};

class AstroTimeFromDate : public ::testing::TestWithParam<FromDateCase> {};

TEST_P(AstroTimeFromDate, CountsDaysFromTheEpochInUtc) {
    const FromDateCase& c = GetParam();
    // Set before the AstroTime is made, because its constructor turns local dates into UTC. The
    // dates in the table were built earlier, under whatever zone was then in force.
    Testing::TzScope tz(c.zone);
    EXPECT_DOUBLE_EQ(AstroTime(c.dateTime).t, c.days);
}

// 1 July 15:00 in Helsinki is 12:00 UTC, and from 1 January the leap year 2000 counts 31 + 29 + 31
// + 30 + 31 + 30 = 182 days. One tick is 100 ns, and a day has 864,000,000,000 of them, so the
// last row asks for the finest step of a date.
INSTANTIATE_TEST_SUITE_P(
    Table, AstroTimeFromDate,
    ::testing::Values(
        FromDateCase{"EpochItself", "UTC", DateTime(2000, 1, 1, 12, 0, 0, DateTimeKind::Utc), 0.0},
        FromDateCase{"NextNoon", "UTC", DateTime(2000, 1, 2, 12, 0, 0, DateTimeKind::Utc), 1.0},
        FromDateCase{"MidnightBefore", "UTC", DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc), -0.5},
        FromDateCase{"UtcIgnoresTheZone", "Europe/Helsinki", DateTime(2000, 1, 2, 12, 0, 0, DateTimeKind::Utc), 1.0},
        // Helsinki is two hours ahead in winter and three in summer.
        FromDateCase{"LocalWinter", "Europe/Helsinki", DateTime(2000, 1, 1, 14, 0, 0, DateTimeKind::Local), 0.0},
        FromDateCase{"UnspecifiedIsLocal", "Europe/Helsinki", DateTime(2000, 1, 1, 14, 0, 0), 0.0},
        FromDateCase{"LocalSummer", "Europe/Helsinki", DateTime(2000, 7, 1, 15, 0, 0, DateTimeKind::Local),
                     182.0},
        FromDateCase{"TenthOfAMillisecondKept", "UTC", DateTime(2000, 1, 1, 12, 0, 0, DateTimeKind::Utc).AddTicks(1),
                     1.0 / 864'000'000'000.0}),
    Testing::CaseName());

struct ToUtcCase {
    const char* name;
    double days;
    DateTime expected;
};

class AstroTimeToUtc : public ::testing::TestWithParam<ToUtcCase> {};

TEST_P(AstroTimeToUtc, AddsWholeMillisecondsToTheEpoch) {
    const ToUtcCase& c = GetParam();
    const DateTime utc = AstroTime(c.days).ToUTC();
    EXPECT_EQ(utc.Ticks(), c.expected.Ticks()) << utc.ToString("yyyy-MM-dd HH:mm:ss.fffffff", Engine::CultureInfo::Invariant());
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
}

const DateTime kEpoch(2000, 1, 1, 12, 0, 0, DateTimeKind::Utc);

// A millisecond is 10,000 ticks: 1.4 ms becomes 1 and -1.6 ms becomes -2. The last row, 2,914,000
// days, is about 7,978 years and still falls before the year 10000.
INSTANTIATE_TEST_SUITE_P(
    Table, AstroTimeToUtc,
    ::testing::Values(ToUtcCase{"Zero", 0.0, kEpoch},
                      ToUtcCase{"OneDay", 1.0, DateTime(2000, 1, 2, 12, 0, 0, DateTimeKind::Utc)},
                      ToUtcCase{"HalfDayBack", -0.5, DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc)},
                      // t x 86,400 x 1000 is exactly 2.5 and -2.5 ms here: halves go away from zero.
                      ToUtcCase{"HalfUp", 2.8935185185185185e-08, kEpoch.AddTicks(3 * 10'000)},
                      ToUtcCase{"HalfDown", -2.8935185185185185e-08, kEpoch.AddTicks(-3 * 10'000)},
                      ToUtcCase{"BelowHalf", 1.4 / 86'400'000.0, kEpoch.AddTicks(1 * 10'000)},
                      ToUtcCase{"NegativeAboveHalf", -1.6 / 86'400'000.0, kEpoch.AddTicks(-2 * 10'000)},
                      ToUtcCase{"SubMillisecondDropped", 0.0004 / 86'400'000.0, kEpoch},
                      ToUtcCase{"LastYearOfTheRange", 2'914'000.0,
                                kEpoch.AddTicks(2'914'000LL * 864'000'000'000LL)}),
    Testing::CaseName());

struct OutOfRangeCase {
    const char* name;
    double days;
};

class AstroTimeOutOfRange : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(AstroTimeOutOfRange, FailsToConvertAndToFormat) {
    const AstroTime time(GetParam().days);
    // The cast to void drops the unused result; only the exception matters.
    EXPECT_THROW((void)time.ToUTC(), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW((void)time.ToString(), Engine::ArgumentOutOfRangeError);
}

// 3,000,000 days are about 8,214 years past 2000, and 800,000 days back are about 2,190 years, so
// both leave the years 1 to 9999.
INSTANTIATE_TEST_SUITE_P(Table, AstroTimeOutOfRange,
                         ::testing::Values(OutOfRangeCase{"AfterYear9999", 3'000'000.0},
                                           OutOfRangeCase{"BeforeYear1", -800'000.0},
                                           OutOfRangeCase{"Huge", 1e300},
                                           OutOfRangeCase{"NaN", std::numeric_limits<double>::quiet_NaN()},
                                           OutOfRangeCase{"Infinity", std::numeric_limits<double>::infinity()}),
                         Testing::CaseName());

TEST(AstroTimeText, IsTheIsoPatternWithTheCurrentCulturesSeparators) {
    Engine::CultureInfo::SetCurrent(Engine::CultureInfo::Invariant());
    EXPECT_EQ(AstroTime(0.0).ToString(), "2000-01-01T12:00:00.000Z");
    // Half a day back is midnight, and 7 / 86,400,000 of a day is 7 ms.
    EXPECT_EQ(AstroTime(-0.5 + 1.0 / 86'400'000.0 * 7).ToString(), "2000-01-01T00:00:00.007Z");
    Engine::CultureInfo::SetCurrent(*Engine::CultureInfo::Find("fi-FI"));
    EXPECT_EQ(AstroTime(0.0).ToString(), "2000-01-01T12.00.00.000Z");
    // Undoes the choice of culture, so that later tests in this process don't format with the
    // Finnish one.
    Engine::CultureInfo::UseEnvironment();
}

TEST(AstroTimeAddDays, MakesANewInstantAndLeavesTheReceiver) {
    const AstroTime start(10.0);
    const AstroTime later = start.AddDays(2.5);
    EXPECT_EQ(start.t, 10.0);
    EXPECT_EQ(later.t, 12.5);
}

TEST(AstroTimeRoundTrip, DateToInstantAndBackKeepsTheMillisecond) {
    const DateTime d(2024, 2, 29, 18, 30, 5, 123, DateTimeKind::Utc);
    // Near 8,825 days neighbouring doubles are about 0.16 microseconds apart, so rounding to the
    // millisecond brings back the exact date.
    EXPECT_EQ(AstroTime(d).ToUTC(), d);
}

}  // namespace
}  // namespace Astro
