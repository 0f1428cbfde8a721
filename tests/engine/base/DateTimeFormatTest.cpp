/*
 * Checks that DateTimeFormat writes dates by pattern and that ParseExact reads them back, mostly
 * through tables of named rows. A row joins a value or text with a pattern and a culture name, and
 * the culture decides separators and the names of months and days. Bad patterns and bad texts must
 * end in a FormatError, or in false from TryParseExact. Tests that rely on the current culture or
 * the local time zone set it themselves before formatting, because both are shared by the whole
 * process.
 */
#include "engine/base/CultureInfo.h"
#include "engine/base/DateTimeFormat.h"
#include "engine/base/Errors.h"

#include "tests/engine/base/TzScope.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Find gives null for an unknown name and the result is dereferenced unchecked, so the tables may
// use only cultures that exist.
const CultureInfo& Culture(const char* name) { return *CultureInfo::Find(name); }

struct FormatCase {
    const char* name;
    DateTime value;
    // A single letter is a standard format and anything longer is a custom pattern. Alone, d
    // writes the short date 29/02/2024, while %d forces the custom meaning and writes the day, 29.
    const char* pattern;
    // A colon or slash in the pattern stands for the separator of this culture: HH:mm:ssZ writes
    // 18:30:05Z for en-GB but 18.30.05Z for fi-FI. A quoted colon is written as it is.
    const char* culture;
    const char* expected;
};

class DateTimePattern : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateTimePattern, WritesTheValueInTheCulture) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(DateTimeFormat::Format(c.value, c.pattern, Culture(c.culture)), c.expected);
}

// A Thursday on a leap day, with an hour past noon to tell the 12 and 24 hour clocks apart and a
// one digit month to show zero padding. The 123 milliseconds are 1,230,000 ticks, so adding 4567
// ticks gives the seven digits 1234567.
const DateTime kLeapEvening(2024, 2, 29, 18, 30, 5, 123, DateTimeKind::Utc);

// Fractions are cut and not rounded: 9,999,999 ticks with ff give 99, not a carry into the next
// second. Capital F drops trailing zeros, and when nothing is left the point before it goes too,
// so ss.FFF writes 00.5 or just 00. A lone y or yy keeps two digits of the year, while yyyy and
// yyyyy pad with zeros, as in 0987 and 02005.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimePattern,
    ::testing::Values(
        FormatCase{"IsoInvariant", DateTime(2000, 1, 1, 12, 0, 0, DateTimeKind::Utc), "yyyy-MM-ddTHH:mm:ss.fffZ", "",
                   "2000-01-01T12:00:00.000Z"},
        FormatCase{"IsoMilliseconds", kLeapEvening, "yyyy-MM-ddTHH:mm:ss.fffZ", "en-GB", "2024-02-29T18:30:05.123Z"},
        FormatCase{"DateDefault", kLeapEvening, "yyyy-MM-dd", "en-GB", "2024-02-29"},
        FormatCase{"TimeDefault", kLeapEvening, "HH:mm:ssZ", "en-GB", "18:30:05Z"},
        FormatCase{"TimeWithPointSeparator", kLeapEvening, "HH:mm:ssZ", "fi-FI", "18.30.05Z"},
        FormatCase{"DayFirst", kLeapEvening, "dd.MM.yyyy", "fi-FI", "29.02.2024"},
        FormatCase{"SlashIsTheDateSeparator", kLeapEvening, "dd/MM/yyyy", "fi-FI", "29.02.2024"},
        FormatCase{"SlashInvariant", kLeapEvening, "dd/MM/yyyy", "", "29/02/2024"},
        FormatCase{"Compact", kLeapEvening, "yyyyMMddHHmmss", "", "20240229183005"},
        FormatCase{"YearOf987", DateTime(987, 3, 9, 1, 2, 3), "yyyy-MM-dd", "", "0987-03-09"},
        FormatCase{"ShortFields", DateTime(2024, 3, 9, 7, 5, 4), "y M d H m s", "", "24 3 9 7 5 4"},
        FormatCase{"TwoDigitYear", DateTime(2005, 3, 9), "yy", "", "05"},
        FormatCase{"FiveDigitYear", DateTime(2005, 3, 9), "yyyyy", "", "02005"},
        FormatCase{"TwelveHourClock", kLeapEvening, "hh:mm tt", "en-GB", "06:30 pm"},
        FormatCase{"MidnightIsTwelve", DateTime(2024, 1, 1), "h t", "", "12 A"},
        FormatCase{"MonthNames", kLeapEvening, "MMM MMMM", "en-GB", "Feb February"},
        FormatCase{"FinnishNames", kLeapEvening, "dddd d. MMMM", "fi-FI", "torstai 29. helmikuu"},
        FormatCase{"SwedishNames", kLeapEvening, "ddd d MMM", "sv-SE", "tors 29 feb"},
        FormatCase{"QuotedLiterals", kLeapEvening, "'yyyy' \"at\" HH", "", "yyyy at 18"},
        FormatCase{"EscapedLetter", kLeapEvening, "\\d\\a\\y d", "", "day 29"},
        FormatCase{"QuotedColonIsLiteral", kLeapEvening, "HH':'mm", "fi-FI", "18:30"},
        FormatCase{"PercentSingleLetter", kLeapEvening, "%d", "", "29"},
        FormatCase{"SevenFractionDigits", kLeapEvening.AddTicks(4567), "fffffff", "", "1234567"},
        FormatCase{"FractionTruncated", DateTime(2024, 1, 1).AddTicks(9'999'999), "ff", "", "99"},
        FormatCase{"OptionalFractionTrimmed", DateTime(2024, 1, 1).AddTicks(5'000'000), "ss.FFF", "", "00.5"},
        FormatCase{"OptionalFractionDropsThePoint", DateTime(2024, 1, 1), "ss.FFF", "", "00"},
        FormatCase{"UtcKind", kLeapEvening, "HH:mmK", "", "18:30Z"},
        FormatCase{"StandardSortable", kLeapEvening, "s", "fi-FI", "2024-02-29T18:30:05"},
        FormatCase{"StandardUniversal", kLeapEvening, "u", "fi-FI", "2024-02-29 18:30:05Z"},
        FormatCase{"StandardShortDate", kLeapEvening, "d", "en-GB", "29/02/2024"},
        FormatCase{"StandardGeneral", kLeapEvening, "G", "en-GB", "29/02/2024 18:30:05"},
        FormatCase{"FirstDay", DateTime(1, 1, 1), "yyyy-MM-ddTHH:mm:ss", "", "0001-01-01T00:00:00"},
        FormatCase{"LastTick", DateTime::MaxValue(), "yyyy-MM-dd HH:mm:ss.fffffff", "", "9999-12-31 23:59:59.9999999"}),
    Testing::CaseName());

TEST(DateTimePatternErrors, AreFormatErrors) {
    const DateTime d(2024, 1, 1);
    // The quote is never closed.
    EXPECT_THROW((void)DateTimeFormat::Format(d, "'open", CultureInfo::Invariant()), FormatError);
    // Eight digits are one more than a tick of 100 nanoseconds can fill.
    EXPECT_THROW((void)DateTimeFormat::Format(d, "ffffffff", CultureInfo::Invariant()), FormatError);
    // A lone letter is looked up as a standard format, and Q is not one.
    EXPECT_THROW((void)DateTimeFormat::Format(d, "Q", CultureInfo::Invariant()), FormatError);
    // The pattern ends in a single backslash with no character after it to escape.
    EXPECT_THROW((void)DateTimeFormat::Format(d, "HH\\", CultureInfo::Invariant()), FormatError);
}

TEST(DateTimeToString, UsesTheCurrentCulture) {
    CultureInfo::SetCurrent(Culture("fi-FI"));
    EXPECT_EQ(kLeapEvening.ToString("HH:mm"), "18.30");
    CultureInfo::SetCurrent(Culture("en-GB"));
    EXPECT_EQ(kLeapEvening.ToString("HH:mm"), "18:30");
    // SetCurrent outlasts the test, so the culture is taken from the environment again for the
    // tests that follow.
    CultureInfo::UseEnvironment();
}

TEST(DateTimeOffsets, FollowTheLocalZone) {
    // Must come before the formatting, since the offsets are those of the local zone at the date
    // being written.
    Testing::TzScope tz("Europe/Helsinki");
    const DateTime summer(2024, 7, 1, 12, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(DateTimeFormat::Format(summer, "HH:mmK", CultureInfo::Invariant()), "12:00+03:00");
    EXPECT_EQ(DateTimeFormat::Format(summer, "z zz zzz", CultureInfo::Invariant()), "+3 +03 +03:00");
    // Built without a kind. The pattern zzz still writes the local offset, but K writes nothing
    // for such a value, so +02:00 appears once and not twice.
    const DateTime winter(2024, 1, 1, 12, 0, 0);
    EXPECT_EQ(DateTimeFormat::Format(winter, "zzzK", CultureInfo::Invariant()), "+02:00");
}

struct ParseCase {
    const char* name;
    const char* text;
    const char* pattern;
    const char* culture;
    DateTime expected;
};

class ParseExactGood : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseExactGood, ReadsWhatThePatternWrites) {
    const ParseCase& c = GetParam();
    const DateTime value = DateTimeFormat::ParseExact(c.text, c.pattern, Culture(c.culture));
    EXPECT_EQ(value, c.expected);
    // Checked separately because comparing two DateTime values looks at the ticks and not at the
    // kind. The Iso row ends in Z and still gives Unspecified: that letter is matched as text and
    // sets no zone.
    EXPECT_EQ(value.Kind(), DateTimeKind::Unspecified);
}

// A single d, M or H takes one or two digits, so both 9/3/2024 and 19/12/2024 fit d/M/yyyy. Names
// match in any letter case. A day name is checked against the date: 29 Feb 2024 is a Thursday, so
// Thu is accepted. The 12 hour row has no date in its pattern and is expected on the current day,
// 18.5 hours after midnight.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseExactGood,
    ::testing::Values(
        ParseCase{"FlyByMercury", "20211002023400", "yyyyMMddHHmmss", "", DateTime(2021, 10, 2, 2, 34, 0)},
        ParseCase{"FlyByVenus", "20210810165100", "yyyyMMddHHmmss", "", DateTime(2021, 8, 10, 16, 51, 0)},
        ParseCase{"StepperLeapDay", "20240229143005", "yyyyMMddHHmmss", "en-GB", DateTime(2024, 2, 29, 14, 30, 5)},
        ParseCase{"YearOne", "00010101000000", "yyyyMMddHHmmss", "en-GB", DateTime(1, 1, 1)},
        ParseCase{"Iso", "2000-01-01T12:00:00.250Z", "yyyy-MM-ddTHH:mm:ss.fffZ", "",
                  DateTime(2000, 1, 1, 12, 0, 0, 250)},
        ParseCase{"CultureSeparators", "29.02.2024 18.30", "dd/MM/yyyy HH:mm", "fi-FI", DateTime(2024, 2, 29, 18, 30, 0)},
        ParseCase{"SingleLettersTakeOneOrTwoDigits", "9/3/2024 7:05", "d/M/yyyy H:mm", "en-GB",
                  DateTime(2024, 3, 9, 7, 5, 0)},
        ParseCase{"SingleLettersTakeTwoDigits", "19/12/2024", "d/M/yyyy", "en-GB", DateTime(2024, 12, 19)},
        ParseCase{"TwelveHourClock", "06:30 PM", "hh:mm tt", "en-GB", DateTime::Today().AddHours(18.5)},
        ParseCase{"MonthNameAnyCase", "29 FEBRUARY 2024", "d MMMM yyyy", "en-GB", DateTime(2024, 2, 29)},
        ParseCase{"OptionalFraction", "2024-01-01 00:00:01.5", "yyyy-MM-dd HH:mm:ss.FFF", "",
                  DateTime(2024, 1, 1, 0, 0, 1, 500)},
        ParseCase{"DayOfWeekThatFits", "Thu 29 Feb 2024", "ddd d MMM yyyy", "en-GB", DateTime(2024, 2, 29)}),
    Testing::CaseName());

// Two digits cover 1950 to 2049: 49 is the last year read into the 2000s and 50 the first read
// into the 1900s.
TEST(ParseExact, TwoDigitYearsPivotAtFifty) {
    EXPECT_EQ(DateTimeFormat::ParseExact("49", "yy", CultureInfo::Invariant()).Year(), 2049);
    EXPECT_EQ(DateTimeFormat::ParseExact("50", "yy", CultureInfo::Invariant()).Year(), 1950);
}

// With no date field in the pattern, the day is filled in from the current local date.
TEST(ParseExact, WithoutADateTakesToday) {
    const DateTime value = DateTimeFormat::ParseExact("10:20", "HH:mm", CultureInfo::Invariant());
    EXPECT_EQ(value.Date(), DateTime::Today().Date());
    EXPECT_EQ(value.Hour(), 10);
}

TEST(ParseExact, GivesTheKindAskedFor) {
    const DateTime value = DateTimeFormat::ParseExact("2024-03-05", "yyyy-MM-dd", CultureInfo::Invariant(),
                                                      DateTimeKind::Utc);
    EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
}

struct BadParseCase {
    const char* name;
    const char* text;
    const char* pattern;
};

class ParseExactBad : public ::testing::TestWithParam<BadParseCase> {};

// Each row goes through both entry points, which must agree: ParseExact throws where TryParseExact
// returns false.
TEST_P(ParseExactBad, IsAFormatError) {
    const BadParseCase& c = GetParam();
    EXPECT_THROW((void)DateTimeFormat::ParseExact(c.text, c.pattern, Culture("en-GB")), FormatError);
    // Starts with a date that no row contains, so a partly parsed result written on failure would
    // be seen.
    DateTime untouched(2020, 1, 1);
    EXPECT_FALSE(DateTimeFormat::TryParseExact(c.text, c.pattern, Culture("en-GB"), untouched));
    EXPECT_EQ(untouched, DateTime(2020, 1, 1));
}

// The text must use up the whole pattern and nothing may remain: thirteen or fifteen digits fail
// against fourteen places, and so does the x after a full date. The field yyyy given twice must
// agree with itself, so 2024 2025 fails. K can be written but is not read. A broken pattern counts
// as a format error too, so TryParseExact returns false for it and does not throw.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseExactBad,
    ::testing::Values(BadParseCase{"Feb29InACommonYear", "20230229120000", "yyyyMMddHHmmss"},
                      BadParseCase{"Feb30", "20240230120000", "yyyyMMddHHmmss"},
                      BadParseCase{"Feb31", "20240231120000", "yyyyMMddHHmmss"},
                      BadParseCase{"Month13", "20241301120000", "yyyyMMddHHmmss"},
                      BadParseCase{"Month0", "20240001120000", "yyyyMMddHHmmss"},
                      BadParseCase{"Day0", "20240100120000", "yyyyMMddHHmmss"},
                      BadParseCase{"Year0", "00000101120000", "yyyyMMddHHmmss"},
                      BadParseCase{"FiveDigitYear", "100000101120000", "yyyyMMddHHmmss"},
                      BadParseCase{"Hour24", "20240101240000", "yyyyMMddHHmmss"},
                      BadParseCase{"TooShort", "2024010112000", "yyyyMMddHHmmss"},
                      BadParseCase{"TrailingText", "2024-01-01x", "yyyy-MM-dd"},
                      BadParseCase{"WrongSeparator", "2024/01/01", "yyyy-MM-dd"},
                      BadParseCase{"NotDigits", "2024-0a-01", "yyyy-MM-dd"},
                      BadParseCase{"Empty", "", "yyyy-MM-dd"},
                      BadParseCase{"DoubledLetterNeedsTwoDigits", "2024-1-01", "yyyy-MM-dd"},
                      BadParseCase{"WrongDayOfWeek", "Fri 29 Feb 2024", "ddd d MMM yyyy"},
                      BadParseCase{"ConflictingFields", "2024 2025", "yyyy yyyy"},
                      BadParseCase{"OffsetNotRead", "12:00Z", "HH:mmK"},
                      BadParseCase{"BadPattern", "2024", "'yyyy"}),
    Testing::CaseName());

}  // namespace
}  // namespace Engine
