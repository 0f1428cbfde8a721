// The ray file and triangle file readers: what each kind of line gives, and every fault
// reported with its line while the read goes on.

#include "app/layers/RaytraceData.h"

#include "tests/support/CaseName.h"
#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Engine::Vector3;

// A grid cell, step and ray both counted from 0, and the vector it must hold. The sign of y is
// turned against the file: the line "1 2 3" is expected as (1, -2, 3).
struct Point {
    int step;
    int ray;
    Vector3 value;
};

// One row of the table below. Rows are brace-initialised in field order, so a new field belongs at
// the end with a default, as fragment has; anywhere else it would shift the values of the existing
// rows.
struct RayCase {
    std::string name;
    std::string text;
    int nts;
    int nrays;
    // Counts the headers that opened a ray, not nrays, which is an upper limit: one header with
    // nrays 50 gives 1.
    int rays;                          // rays opened
    std::vector<Point> points;         // what some cells hold
    std::vector<size_t> errorLines;    // lines of the errors, in order (0: the whole file)
    std::vector<size_t> warningLines;  // lines of the warnings
    std::string fragment = {};         // a text the first problem holds
};

// GoogleTest prints a parameter through this operator, so a failing row shows its name and not a
// dump of its bytes.
std::ostream& operator<<(std::ostream& out, const RayCase& c) { return out << c.name; }

class RayFile : public ::testing::TestWithParam<RayCase> {};

// Reads the row's text with a divisor of 1, so coordinates come out as written apart from the sign
// of y, then compares the ray count, the listed cells and the problems.
TEST_P(RayFile, GivesItsPointsAndReportsEachFaultWithItsLine) {
    const RayCase& c = GetParam();
    RaytraceProblems problems;
    const RayGrid grid = ReadRayFile(c.text, c.nts, c.nrays, 1.0f, problems);
    EXPECT_EQ(grid.RayCount(), c.rays);
    for (const Point& p : c.points) {
        SCOPED_TRACE("step " + std::to_string(p.step) + ", ray " + std::to_string(p.ray));
        Testing::ExpectNear(grid.At(p.step, p.ray), p.value);
    }
    std::vector<size_t> errors;
    std::vector<size_t> warnings;
    // The kept list mixes errors and warnings. Splitting it by the flag preserves the order of
    // reporting within both halves, and the two comparisons below depend on that order.
    for (const RaytraceProblem& problem : problems.kept) (problem.warning ? warnings : errors).push_back(problem.line);
    EXPECT_EQ(errors, c.errorLines);
    EXPECT_EQ(warnings, c.warningLines);
    // The counter is separate from the kept list, which has a limit. The two agree here because no
    // row has more than two errors.
    EXPECT_EQ(problems.errors, c.errorLines.size());
    if (!c.fragment.empty()) {
        // front() on an empty list is undefined, so the test has to stop here when nothing was
        // reported.
        ASSERT_FALSE(problems.kept.empty());
        EXPECT_NE(problems.kept.front().message.find(c.fragment), std::string::npos) << problems.kept.front().message;
    }
}

// What a cell reads as when the file gives no point for it.
const Vector3 kZero(0.0f);

// A text with its NUL bytes.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
    // N counts the literal's closing NUL, so N - 1 leaves it out. Passing the length keeps the
    // NULs inside: "0 \x00\xff 2" gives six characters, while a string made from the pointer alone
    // would end after two.
    return std::string(text, N - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RayFile,
    ::testing::Values(
        RayCase{"TwoRaysThreeSteps", "#1 2\n1 2 3\n4 5 6\n7 8 9\n#3 4\n-1 -2 -3\n-4 -5 -6\n-7 -8 -9\n", 3, 2, 2,
                {{0, 0, {1, -2, 3}}, {2, 0, {7, -8, 9}}, {1, 1, {-4, 5, -6}}}, {}, {}},
        RayCase{"HeaderWithOneTab", "#0\t0\n1 2 3\n", 1, 1, 1, {{0, 0, {1, -2, 3}}}, {}, {}},
        RayCase{"HeaderHashesAndBlanksRemoved", "### \t0 0\n1 2 3\n", 1, 1, 1, {{0, 0, {1, -2, 3}}}, {}, {}},
        RayCase{"HeaderWithTwoBlanksIsAFaultButOpensItsRay", "#0  0\n1 2 3\n", 1, 1, 1, {{0, 0, {1, -2, 3}}}, {1}, {},
                "\"\" is not a number"},
        RayCase{"HeaderWithOneNumber", "#5\n1 2 3\n", 1, 1, 1, {{0, 0, {1, -2, 3}}}, {1}, {}, "two numbers"},
        RayCase{"FourNumbersUseTheFirstThree", "#0 0\n1 2 3 4\n", 1, 1, 1, {{0, 0, {1, -2, 3}}}, {}, {}},
        RayCase{"OneFieldLeavesItsStepAtZeroAndCounts", "#0 0\n1 1 1\n5\n3 3 3\n", 3, 1, 1,
                {{1, 0, kZero}, {2, 0, {3, -3, 3}}}, {}, {}},
        RayCase{"EmptyLineUsesItsStep", "#0 0\n1 1 1\n\n3 3 3\n", 3, 1, 1, {{1, 0, kZero}, {2, 0, {3, -3, 3}}}, {}, {}},
        RayCase{"MoreStepLinesThanNtsKeepTheFirst", "#0 0\n1 1 1\n2 2 2\n3 3 3\n", 2, 1, 1,
                {{1, 0, {2, -2, 2}}, {2, 0, kZero}}, {}, {}},
        RayCase{"FewerStepLinesThanNtsLeaveZeros", "#0 0\n1 1 1\n", 4, 1, 1, {{3, 0, kZero}}, {}, {}},
        RayCase{"FewerRaysThanNrays", "#0 0\n1 1 1\n", 1, 50, 1, {}, {}, {}},
        RayCase{"StepBeforeTheFirstHeader", "1 2 3\n#0 0\n4 5 6\n", 1, 1, 1, {{0, 0, {4, -5, 6}}}, {1}, {},
                "before the first ray header"},
        RayCase{"BlankLinesBeforeTheFirstHeaderAreSkipped", "\n\n#0 0\n4 5 6\n", 1, 1, 1, {{0, 0, {4, -5, 6}}}, {}, {}},
        RayCase{"RayBeyondNraysIsSkipped", "#0 0\n1 1 1\n#0 0\n2 2 2\n#0 0\n3 3 3\n", 1, 1, 1, {{0, 0, {1, -1, 1}}},
                {3, 5}, {}, "beyond nrays (1)"},
        RayCase{"MalformedNumberSkipsItsLineAndKeepsTheRest", "#0 0\n1 x 3\n4 5 6\n#0 0\n7 8 9\n", 2, 2, 2,
                {{0, 0, kZero}, {1, 0, {4, -5, 6}}, {0, 1, {7, -8, 9}}}, {2}, {1}, "\"x\" is not a number"},
        RayCase{"TwoFieldsIsAFault", "#0 0\n1 2\n3 4 5\n", 2, 1, 1, {{0, 0, kZero}, {1, 0, {3, -4, 5}}}, {2}, {1},
                "two fields"},
        RayCase{"LeadingBlankMakesAnEmptyField", "#0 0\n 1 2 3\n", 1, 1, 1, {{0, 0, kZero}}, {2}, {1}},
        RayCase{"CrlfLinesRead", "#0 0\r\n1 2 3\r\n4 5 6\r\n", 2, 1, 1, {{0, 0, {1, -2, 3}}, {1, 0, {4, -5, 6}}}, {}, {}},
        RayCase{"CrlfBlankLineIsTwoEmptyFields", "#0 0\r\n\r\n1 2 3\r\n", 2, 1, 1, {{1, 0, {1, -2, 3}}}, {2}, {1}},
        RayCase{"TrailingLineFeedsIgnored", "#0 0\n1 2 3\n\n\n\n", 2, 1, 1, {{1, 0, kZero}}, {}, {}},
        RayCase{"DecimalsExponentsAndGroupsInEnGb", "#0 0\n1.5 -2.25 1E2\n1,000 0 0\n", 2, 1, 1,
                {{0, 0, {1.5f, 2.25f, 100.0f}}, {1, 0, {1000.0f, 0.0f, 0.0f}}}, {}, {}},
        RayCase{"CommaIsNoDecimalSeparator", "#0 0\n1,5 0 0\n", 1, 1, 1, {{0, 0, {15.0f, 0.0f, 0.0f}}}, {}, {}},
        RayCase{"NotFiniteIsAFault", "#0 0\n1 NaN 3\n1 2 1E39\n", 2, 1, 1, {{0, 0, kZero}, {1, 0, kZero}}, {2, 3}, {1},
                "not a finite number"},
        RayCase{"EmptyFile", "", 1, 1, 0, {}, {0}, {}, "opens no ray"},
        RayCase{"OnlyLineFeeds", "\n\n\n", 1, 1, 0, {}, {0}, {}},
        RayCase{"BinaryBytes", Bytes("#\x01\x02 3\n\xff\xfe \x00 1\n"), 1, 1, 1, {{0, 0, kZero}},
                {1, 2}, {1}, "\\x01\\x02"},
        RayCase{"UnicodeSpacesSeparate", "#0\xC2\xA0" "0\n1\xC2\xA0" "2\xE3\x80\x80" "3\xE2\x80\x83" "4\n", 1, 1, 1,
                {{0, 0, {1, -2, 3}}}, {}, {}},
        RayCase{"TwoNoBreakSpacesMakeAnEmptyField", "#0 0\n1\xC2\xA0\xC2\xA0" "2 3\n", 1, 1, 1, {{0, 0, kZero}}, {2}, {1},
                "\"\" is not a number"},
        RayCase{"HugeCountsNeedNoMemoryOfTheirOwn", "#0 0\n1 2 3\n", INT_MAX, INT_MAX, 1,
                {{0, 0, {1, -2, 3}}, {INT_MAX - 1, 0, kZero}}, {}, {}},
        RayCase{"RayWithoutItsFirstPointIsAWarning", "#0 0\n\n1 2 3\n#0 0\n4 5 6\n", 2, 2, 2,
                {{0, 0, kZero}, {1, 0, {1, -2, 3}}, {0, 1, {4, -5, 6}}}, {}, {1}, "no point at its first time step"}),
    Testing::CaseName());

TEST(RayFile, PointsAreDividedByTheDivisor) {
    RaytraceProblems problems;
    // The divisor is 20, so 1, 2 and 3 become 0.05, -0.1 and 0.15. Values this small need the
    // tighter tolerance.
    const RayGrid grid = ReadRayFile("#0 0\n1 2 3\n", 1, 1, 10.0f * 2.0f, problems);
    Testing::ExpectNear(grid.At(0, 0), {0.05f, -0.1f, 0.15f}, 1e-7f);
}

TEST(RayFile, OnlyTheFirstProblemsAreKeptButAllAreCounted) {
    std::string text = "#0 0\n";
    // A line with three bad numbers counts as one error, so 100 lines give 100.
    for (int i = 0; i < 100; ++i) text += "x y z\n";
    RaytraceProblems problems;
    ReadRayFile(text, 100, 1, 1.0f, problems);
    EXPECT_EQ(problems.errors, 100u);
    // Step 0 is among the bad lines, so the single ray also earns its one warning for having no
    // first point.
    EXPECT_EQ(problems.warnings, 1u);
    EXPECT_EQ(problems.kept.size(), RaytraceProblems::kKept);
}

// One row of the triangle table; vertices is the number of rays, and a valid index lies from 0 to
// vertices - 1.
struct TriangleCase {
    std::string name;
    std::string text;
    int vertices;
    std::vector<int> indices;         // empty: a fault
    std::vector<size_t> errorLines;
};

std::ostream& operator<<(std::ostream& out, const TriangleCase& c) { return out << c.name; }

class TriangleFile : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(TriangleFile, GivesItsIndicesOrNoneAtAFault) {
    const TriangleCase& c = GetParam();
    RaytraceProblems problems;
    // One fault anywhere empties the whole result: in IndexPastTheRays the good first line is
    // dropped along with the second.
    EXPECT_EQ(ReadTriangleFile(c.text, c.vertices, problems), c.indices);
    std::vector<size_t> lines;
    // Errors and warnings are not told apart here, so an unexpected warning fails the row as well.
    for (const RaytraceProblem& p : problems.kept) lines.push_back(p.line);
    EXPECT_EQ(lines, c.errorLines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TriangleFile,
    ::testing::Values(TriangleCase{"LinesOfTriangles", "0 1 2\n1 2 3\n", 4, {0, 1, 2, 1, 2, 3}, {}},
                      TriangleCase{"TabsAndBlanksAroundTrimmed", "\t 0 1 2 \t\n\n", 3, {0, 1, 2}, {}},
                      TriangleCase{"TabSeparated", "0\t1\t2", 3, {0, 1, 2}, {}},
                      TriangleCase{"UnicodeSpacesSeparate", "0\xC2\xA0" "1\xE2\x80\xA8" "2\xC2\x85" "2\xE1\x9A\x80" "1\xE2\x81\x9F" "0",
                                   3, {0, 1, 2, 2, 1, 0}, {}},
                      TriangleCase{"OtherMultibyteCharactersAreNoSeparators", "0\xC2\xA1" "1 2", 3, {}, {1}},
                      TriangleCase{"CrlfMakesEmptyFields", "0 1 2\r\n1 2 0\r\n", 3, {}, {1, 2}},
                      TriangleCase{"NegativeIndex", "0 -1 2\n", 3, {}, {1}},
                      TriangleCase{"IndexPastTheRays", "0 1 2\n0 1 9\n", 4, {}, {2}},
                      TriangleCase{"NotWholeTriangles", "0 1 2 0\n", 3, {}, {1}},
                      TriangleCase{"BinaryBytes", Bytes("0 \x00\xff 2"), 3, {}, {1}},
                      TriangleCase{"Empty", "", 3, {}, {1}},
                      TriangleCase{"HugeNumber", "0 1 99999999999999999999\n", 3, {}, {1}},
                      TriangleCase{"NoVertices", "0 1 2", 0, {}, {1, 1, 1}}),
    Testing::CaseName());

}  // namespace
