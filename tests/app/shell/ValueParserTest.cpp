// Numbers from CSV values: every number style of the invariant culture, and the decided
// cases (overflow, NaN, a trailing sign, loose grouping).

#include "app/shell/ValueParser.h"

#include "engine/base/CultureInfo.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Feeds a table of CSV values to the double and the float overload of ValueParser::Parse and
// checks both the returned flag and the number written. Each case runs under an English and a
// Finnish culture with the same expectations. The current culture is shared state outside the
// tests, so the fixture puts it back after each one.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ParseCase {
    std::string name;
    ConvertibleValue input;
    bool parses;
    double number;  // the double result (NaN for NaN); the default 7 when it does not parse
    float single;   // the float result
};

// NaN compares unequal to itself, so it needs its own branch; other results, infinities included,
// must match exactly, without a tolerance.
void ExpectSame(double actual, double expected, const std::string& what) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << ": " << actual;
    } else {
        EXPECT_EQ(actual, expected) << what;
    }
}

class Parse : public ::testing::TestWithParam<ParseCase> {
protected:
    void TearDown() override { Engine::CultureInfo::UseEnvironment(); }
};

TEST_P(Parse, GivesTheNumberOrTheDefaultInEitherPrecision) {
    const ParseCase& c = GetParam();
    for (const char* culture : {"en-US", "fi-FI"}) {  // the device's culture plays no part
        Engine::CultureInfo::SetCurrent(*Engine::CultureInfo::Find(culture));
        // The -1 differs from the default 7 and from every number in the table, so a Parse that
        // leaves the argument untouched fails the check.
        double number = -1.0;
        EXPECT_EQ(ValueParser::Parse(c.input, number, 7.0), c.parses) << culture;
        ExpectSame(number, c.parses ? c.number : 7.0, std::string("double, ") + culture);
        float single = -1.0f;
        EXPECT_EQ(ValueParser::Parse(c.input, single, 7.0f), c.parses) << culture;
        // Widening a float to double is exact, so the result is compared with the float nearest to
        // 0.015, not with the double 0.015.
        ExpectSame(static_cast<double>(single), c.parses ? static_cast<double>(c.single) : 7.0,
                   std::string("float, ") + culture);
    }
}

// The comma only groups digits, so "1,5" gives 15, yet after the point it makes "1.000,5" fail.
// "-1e39" is finite as a double but beyond the float range, near 3.4e38, so its float result is
// infinite. The float 0.1f must give the double 0.1, which plain widening would miss by about
// 1.5e-9.
INSTANTIATE_TEST_SUITE_P(
    Table, Parse,
    ::testing::Values(
        ParseCase{"ThousandsComma", "1,000", true, 1000.0, 1000.0f}, ParseCase{"Parentheses", "(5)", true, -5.0, -5.0f},
        ParseCase{"NotANumber", "abc", false, 0, 0}, ParseCase{"BlanksAround", "  12.5\t", true, 12.5, 12.5f},
        ParseCase{"LeadingSigns", "-5", true, -5.0, -5.0f}, ParseCase{"LeadingPlus", "+5", true, 5.0, 5.0f},
        ParseCase{"TrailingSign", "5-", true, -5.0, -5.0f}, ParseCase{"TwoSigns", "-5-", false, 0, 0},
        ParseCase{"Exponent", "1.5E-2", true, 0.015, 0.015f},
        ParseCase{"CurrencySign",
                  "\xC2\xA4"
                  "12.50",
                  true, 12.5, 12.5f},
        ParseCase{"GroupingAnywhereInTheWholePart", "1,0,00", true, 1000.0, 1000.0f},
        ParseCase{"NoGroupingAfterThePoint", "1.000,5", false, 0, 0},
        ParseCase{"DecimalCommaIsNotInvariant", "1,5", true, 15.0, 15.0f},
        ParseCase{"NaN", "NaN", true, kNaN, std::numeric_limits<float>::quiet_NaN()},
        ParseCase{"InfinityWord", "-infinity", true, -kInf, -std::numeric_limits<float>::infinity()},
        ParseCase{"DoubleOverflowIsInfinite", "1e400", true, kInf, std::numeric_limits<float>::infinity()},
        ParseCase{"FloatOverflowIsInfinite", "-1e39", true, -1e39, -std::numeric_limits<float>::infinity()},
        ParseCase{"UnderflowIsZero", "1e-400", true, 0.0, 0.0f}, ParseCase{"Empty", "", false, 0, 0},
        ParseCase{"Blanks", "   ", false, 0, 0}, ParseCase{"TwoPoints", "1.2.3", false, 0, 0},
        ParseCase{"TwoNumbers", "5 5", false, 0, 0}, ParseCase{"HexIsNotANumberStyle", "0x10", false, 0, 0},
        ParseCase{"DoubleValue", 2.5, true, 2.5, 2.5f},
        ParseCase{"SmallDoubleValueInExponentForm", 1.5e-5, true, 1.5e-5, 1.5e-5f},
        ParseCase{"FloatValue", 0.1f, true, 0.1, 0.1f}, ParseCase{"WholeValue", 42, true, 42.0, 42.0f},
        ParseCase{"FlagValue", true, false, 0, 0}),
    Testing::CaseName());

}  // namespace
