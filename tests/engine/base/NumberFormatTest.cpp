/*
 * Checks how numbers turn into text and text turns back into numbers under a chosen culture.
 * Tables of cases feed parameterised tests: one drives FormatNumber with pattern strings, one
 * sends NumberToString output back through TryParseNumber, and two hold input that parsing must
 * accept or refuse. Plain tests beside them cover float and integer arguments, where precision and
 * range differ from double. The cases share no state, so a new rule is usually just a new table
 * row.
 */
#include "engine/base/Errors.h"
#include "engine/base/NumberFormat.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

// The result of Find is dereferenced directly, so name must be a culture that Find knows.
const CultureInfo& Culture(const char* name) { return *CultureInfo::Find(name); }

// One row of the formatting table: value is written with format under culture and must give
// exactly the text in expected.
struct DoubleCase {
    const char* name;
    double value;
    // Either a standard pattern, a letter with an optional digit count such as F1 or N2, or a
    // custom one built from 0, #, separators and quoted text. An empty pattern gives the same kind
    // of text as G.
    const char* format;
    // Chooses the separators: 12.333 with one decimal is "12.3" for en-GB style output but "12,3"
    // for fi-FI.
    const char* culture;
    const char* expected;
};

class FormatDouble : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(FormatDouble, WritesThePattern) {
    const DoubleCase& c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, c.format, Culture(c.culture)), c.expected);
}

// Ties round away from zero, so 4.5 gives 5 and -4.5 gives -5. Rounding starts from the shortest
// decimal text: the double nearest 2.675 lies slightly below it, yet the result is 2.68. A result
// of zero drops its minus sign, and 9.96 carries into a new digit as 10.0. A negative section
// replaces the sign, so -3 with "0;(0)" is "(3)". The Finnish group separator is a two-byte
// no-break space, and the literal is split after it because a hex escape would swallow the digits
// that follow.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatDouble,
    ::testing::Values(DoubleCase{"OneDecimal", 12.0 + 1.0 / 3.0, "0.0", "", "12.3"},
                      DoubleCase{"OneDecimalComma", 12.0 + 1.0 / 3.0, "0.0", "fi-FI", "12,3"},
                      DoubleCase{"OneDecimalPadsZero", 3.0, "0.0", "en-GB", "3.0"},
                      DoubleCase{"WholeRounds", 4.5, "0", "", "5"},
                      DoubleCase{"WholeRoundsNegativeAway", -4.5, "0", "", "-5"},
                      DoubleCase{"WholeBelowHalf", 4.49, "0", "", "4"},
                      DoubleCase{"RoundsToZeroWithoutSign", -0.04, "0.0", "", "0.0"},
                      DoubleCase{"CarryIntoNewDigit", 9.96, "0.0", "", "10.0"},
                      DoubleCase{"ShortestTextRoundsHalfUp", 2.675, "0.00", "", "2.68"},
                      DoubleCase{"FixedOne", 45.6, "F1", "", "45.6"},
                      DoubleCase{"FixedOneOfAHundred", 100.0, "F1", "en-GB", "100.0"},
                      DoubleCase{"FixedOneComma", 45.6, "F1", "fi-FI", "45,6"},
                      DoubleCase{"FixedDefaultTwo", 1.0, "F", "", "1.00"},
                      DoubleCase{"FixedZeroDecimals", 2.5, "F0", "", "3"},
                      DoubleCase{"FixedTieAwayFromZero", 0.125, "F2", "", "0.13"},
                      DoubleCase{"FixedNegative", -1.25, "F1", "", "-1.3"},
                      DoubleCase{"FixedLarge", 1e20, "F1", "", "100000000000000000000.0"},
                      DoubleCase{"FixedSmall", 1.5e-7, "F3", "", "0.000"},
                      DoubleCase{"NumberGroups", 1234567.891, "N2", "en-GB", "1,234,567.89"},
                      DoubleCase{"NumberGroupsFinnish", 1234567.891, "N1", "fi-FI", "1\xC2\xA0" "234\xC2\xA0" "567,9"},
                      DoubleCase{"CustomGrouping", 1234567.0, "#,##0", "", "1,234,567"},
                      DoubleCase{"HashDropsZeros", 0.5, "#.##", "", ".5"},
                      DoubleCase{"HashNothingForZero", 0.0, "#", "", ""},
                      DoubleCase{"OptionalDecimals", 1.5, "0.##", "", "1.5"},
                      DoubleCase{"OptionalDecimalsNone", 2.0, "0.##", "", "2"},
                      DoubleCase{"MinimumIntegerDigits", 7.0, "000", "", "007"},
                      DoubleCase{"Percent", 0.456, "0.0%", "", "45.6%"},
                      DoubleCase{"Literals", 3.0, "'x'0' s'", "", "x3 s"},
                      DoubleCase{"NegativeSection", -3.0, "0;(0)", "", "(3)"},
                      DoubleCase{"NoPlaceholderBeforePoint", 12.5, ".0", "", "12.5"},
                      DoubleCase{"DefaultForm", 2.5, "G", "", "2.5"},
                      DoubleCase{"EmptyIsDefault", 0.1, "", "", "0.1"},
                      DoubleCase{"NaN", std::numeric_limits<double>::quiet_NaN(), "0.0", "", "NaN"},
                      DoubleCase{"Infinity", std::numeric_limits<double>::infinity(), "F1", "", "Infinity"}),
    Testing::CaseName());

// Float arguments follow the same tie rule as doubles. 2.25f is exactly representable, so it is a
// true tie and becomes 2.3, and any single-precision error in 0.456f * 100.0f disappears at one
// decimal.
TEST(FormatNumber, FloatsRoundFromTheirOwnShortestText) {
    EXPECT_EQ(FormatNumber(2.25f, "0.0", CultureInfo::Invariant()), "2.3");
    EXPECT_EQ(FormatNumber(0.456f * 100.0f, "F1", CultureInfo::Invariant()), "45.6");
    EXPECT_EQ(FormatNumber(12.3333f, "0.0", Culture("fi-FI")), "12,3");
    EXPECT_EQ(FormatNumber(59.6f, "0", CultureInfo::Invariant()), "60");
}

TEST(FormatNumber, WholeNumbers) {
    // The number after D is a minimum digit count, filled with leading zeros: 42 becomes 00042.
    EXPECT_EQ(FormatNumber(int64_t{42}, "D5", CultureInfo::Invariant()), "00042");
    EXPECT_EQ(FormatNumber(-42, "D", CultureInfo::Invariant()), "-42");
    // The magnitude of the smallest int64_t is one more than the largest, so negating it in the
    // same type would overflow. This case guards the sign handling.
    EXPECT_EQ(FormatNumber(std::numeric_limits<int64_t>::min(), "D", CultureInfo::Invariant()),
              "-9223372036854775808");
    EXPECT_EQ(FormatNumber(1234, "N0", Culture("en-GB")), "1,234");
    // Whole numbers also take custom patterns with decimals, which are filled with zeros.
    EXPECT_EQ(FormatNumber(7, "0.0", CultureInfo::Invariant()), "7.0");
}

// Three kinds of bad pattern must throw: a letter with no meaning, D on a double although whole
// numbers accept it, and a quote that is never closed. The casts to void mark the results as
// deliberately unused.
TEST(FormatNumber, UnknownStandardPatternsAreFormatErrors) {
    EXPECT_THROW((void)FormatNumber(1.0, "Q", CultureInfo::Invariant()), FormatError);
    EXPECT_THROW((void)FormatNumber(1.0, "D2", CultureInfo::Invariant()), FormatError);
    EXPECT_THROW((void)FormatNumber(1.0, "'open", CultureInfo::Invariant()), FormatError);
}

// One row of the default text table; the text in expected must also parse back to value.
struct TextCase {
    const char* name;
    double value;
    const char* expected;
};

class DefaultText : public ::testing::TestWithParam<TextCase> {};

// Checks both directions, because a text can look right and still lose bits. For negative zero
// only the text comparison proves the sign, since -0.0 == 0.0 holds for doubles.
TEST_P(DefaultText, IsTheShortestRoundTripText) {
    const TextCase& c = GetParam();
    const std::string text = NumberToString(c.value, CultureInfo::Invariant());
    EXPECT_EQ(text, c.expected);
    double back = 0;
    // Fatal on failure, because back would otherwise be compared without having been read.
    ASSERT_TRUE(TryParseNumber(text, NumberStyles::Float, CultureInfo::Invariant(), back));
    EXPECT_EQ(back, c.value);
}

// The rows bracket the switch between plain and exponent notation: 0.0001 stays plain while
// 0.000015 becomes 1.5E-05, and a 15-digit whole number stays plain while 1e15 becomes 1E+15.
// Exponents carry a sign and at least two digits.
INSTANTIATE_TEST_SUITE_P(Table, DefaultText,
                         ::testing::Values(TextCase{"Half", 2.5, "2.5"}, TextCase{"Tenth", 0.1, "0.1"},
                                           TextCase{"Whole", 100.0, "100"}, TextCase{"Zero", 0.0, "0"},
                                           TextCase{"NegativeZero", -0.0, "-0"},
                                           TextCase{"Negative", -12.75, "-12.75"},
                                           TextCase{"SmallFixed", 0.0001, "0.0001"},
                                           TextCase{"SmallExponent", 0.000015, "1.5E-05"},
                                           TextCase{"LargeFixed", 123456789012345.0, "123456789012345"},
                                           TextCase{"LargeExponent", 1e15, "1E+15"},
                                           TextCase{"Huge", 1.7976931348623157e308, "1.7976931348623157E+308"},
                                           TextCase{"OneThird", 1.0 / 3.0, "0.3333333333333333"}),
                         Testing::CaseName());

// A float needs fewer digits than a double to be told from its neighbours, so a third ends at
// 0.33333334 here but takes sixteen digits as a double. Widening to double first would print the
// extra digits.
TEST(DefaultText, FloatsUseTheirOwnPrecisionAndTheCulture) {
    EXPECT_EQ(NumberToString(0.1f, CultureInfo::Invariant()), "0.1");
    EXPECT_EQ(NumberToString(1.0f / 3.0f, CultureInfo::Invariant()), "0.33333334");
    EXPECT_EQ(NumberToString(2.5f, Culture("fi-FI")), "2,5");
    EXPECT_EQ(NumberToString(1e10f, CultureInfo::Invariant()), "10000000000");
}

struct ParseCase {
    const char* name;
    const char* text;
    // Selects which extras the parser accepts; the same text can pass under Any and fail under
    // Float, as "1,000" does in these tables.
    NumberStyles styles;
    const char* culture;
    double expected;
};

class ParseGood : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseGood, ReadsTheNumber) {
    const ParseCase& c = GetParam();
    double value = 0;
    ASSERT_TRUE(TryParseNumber(c.text, c.styles, Culture(c.culture), value)) << c.text;
    // Compared exactly rather than within a tolerance, so parsing must reach the nearest double.
    // Infinities compare equal to themselves.
    EXPECT_EQ(value, c.expected);
}

// Parentheses and a trailing minus both negate, so "(5)" and "5-" give -5. Magnitudes outside the
// range of double still count as success: 1e400 becomes infinity and 1e-400 becomes zero. The
// currency literal is split so that its hex escape does not absorb the digits after it.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseGood,
    ::testing::Values(ParseCase{"Plain", "12.5", NumberStyles::Float, "", 12.5},
                      ParseCase{"White", "  -3.25e2\t", NumberStyles::Float, "", -325.0},
                      ParseCase{"NoLeadingDigit", ".5", NumberStyles::Float, "", 0.5},
                      ParseCase{"NoTrailingDigit", "5.", NumberStyles::Float, "", 5.0},
                      ParseCase{"Thousands", "1,000", NumberStyles::Any, "", 1000.0},
                      ParseCase{"Parentheses", "(5)", NumberStyles::Any, "", -5.0},
                      ParseCase{"TrailingSign", "5-", NumberStyles::Any, "", -5.0},
                      ParseCase{"Currency", "\xC2\xA4" "12.5", NumberStyles::Any, "", 12.5},
                      ParseCase{"ExponentInAny", "1.5E+3", NumberStyles::Any, "", 1500.0},
                      ParseCase{"EnGbDecimal", "0.125", NumberStyles::Float, "en-GB", 0.125},
                      ParseCase{"FinnishComma", "0,125", NumberStyles::Float, "fi-FI", 0.125},
                      ParseCase{"TooLargeIsInfinite", "1e400", NumberStyles::Float, "",
                                std::numeric_limits<double>::infinity()},
                      ParseCase{"TooSmallIsZero", "1e-400", NumberStyles::Float, "", 0.0},
                      ParseCase{"InfinitySymbol", "-Infinity", NumberStyles::Float, "",
                                -std::numeric_limits<double>::infinity()}),
    Testing::CaseName());

struct BadParseCase {
    const char* name;
    const char* text;
    NumberStyles styles;
};

class ParseBad : public ::testing::TestWithParam<BadParseCase> {};

TEST_P(ParseBad, FailsAndThrowsAFormatError) {
    const BadParseCase& c = GetParam();
    // A start value other than zero makes it visible if a failed parse resets the output, which
    // must stay untouched.
    double value = 7.0;
    EXPECT_FALSE(TryParseNumber(c.text, c.styles, CultureInfo::Invariant(), value));
    EXPECT_EQ(value, 7.0);
    // The throwing form must refuse the same input that the Try form reports as false.
    EXPECT_THROW((void)ParseNumber<double>(c.text, c.styles, CultureInfo::Invariant()), FormatError);
}

// Several rows fail only because of their style: " 1" needs white space to be allowed, and "1,000"
// needs thousands. Others are malformed under any style, such as an exponent without digits or a
// second decimal point.
INSTANTIATE_TEST_SUITE_P(Table, ParseBad,
                         ::testing::Values(BadParseCase{"Letters", "abc", NumberStyles::Any},
                                           BadParseCase{"Empty", "", NumberStyles::Any},
                                           BadParseCase{"OnlySign", "-", NumberStyles::Any},
                                           BadParseCase{"ThousandsNotAllowed", "1,000", NumberStyles::Float},
                                           BadParseCase{"WhiteNotAllowed", " 1", NumberStyles::None},
                                           BadParseCase{"OpenParenthesis", "(5", NumberStyles::Any},
                                           BadParseCase{"DoubleSign", "--5", NumberStyles::Any},
                                           BadParseCase{"ExponentWithoutDigits", "1e", NumberStyles::Float},
                                           BadParseCase{"TwoPoints", "1.2.3", NumberStyles::Float},
                                           BadParseCase{"CommaInInvariant", "0,5", NumberStyles::Float}),
                         Testing::CaseName());

TEST(ParseNumber, WholeNumbers) {
    const CultureInfo& gb = Culture("en-GB");
    EXPECT_EQ(ParseNumber<int>("03", gb), 3);
    // Without a style argument, whole numbers still allow white space on both sides and a leading
    // sign.
    EXPECT_EQ(ParseNumber<int>(" -2024 ", gb), -2024);
    EXPECT_EQ(ParseNumber<int64_t>("9223372036854775807", gb), std::numeric_limits<int64_t>::max());
    // Its digits alone exceed the int64_t maximum by one, so the sign has to count in the range
    // check.
    EXPECT_EQ(ParseNumber<int64_t>("-9223372036854775808", gb), std::numeric_limits<int64_t>::min());
    // A fraction or exponent is accepted for an integer type when the style permits it and the
    // value is whole: "1.00" is 1 and "2e3" is 2000.
    EXPECT_EQ(ParseNumber<int>("1.00", NumberStyles::Any, gb), 1);
    EXPECT_EQ(ParseNumber<int>("2e3", NumberStyles::Any, gb), 2000);
    int value = 9;
    // One above the int maximum. Integer overflow is a failure, unlike the floating-point case,
    // which becomes infinity.
    EXPECT_FALSE(TryParseNumber("2147483648", NumberStyles::Integer, gb, value));
    EXPECT_FALSE(TryParseNumber("1.5", NumberStyles::Any, gb, value));
    // Whole in value, but the Integer style does not admit a decimal point.
    EXPECT_FALSE(TryParseNumber("1.0", NumberStyles::Integer, gb, value));
    EXPECT_FALSE(TryParseNumber("x", NumberStyles::Integer, gb, value));
    EXPECT_EQ(value, 9);
    EXPECT_THROW((void)ParseNumber<int>("12a", gb), FormatError);
}

// 1e39 fits a double but exceeds the float maximum of about 3.4e38, so the target type decides
// that it becomes infinity.
TEST(ParseNumber, FloatsReadInTheirOwnPrecision) {
    EXPECT_EQ(ParseNumber<float>("0.1", CultureInfo::Invariant()), 0.1f);
    EXPECT_EQ(ParseNumber<float>("1e39", CultureInfo::Invariant()), std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace Engine
