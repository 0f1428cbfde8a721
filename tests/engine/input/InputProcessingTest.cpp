/*
 * Checks the steps between a raw control value and an action: processors that reshape a value, the
 * composite that builds a vector from four parts, and the sector interaction that turns stick
 * positions into perform and cancel. Each has a table of cases run by one test body, and a plain
 * test for parsing or limits. Processors and composites are checked on single inputs, whereas the
 * sector interaction remembers earlier positions and is fed whole sequences.
 */
#include "engine/input/InputProcessing.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace Engine {
namespace {

struct ProcessorCase {
    const char* name;
    const char* processors;
    InputValue in;
    InputValue out;
};

void PrintTo(const ProcessorCase& c, std::ostream* os) { *os << c.name; }

class Processors : public ::testing::TestWithParam<ProcessorCase> {};

TEST_P(Processors, Apply) {
    InputValue got = InputProcessor::ApplyAll(InputProcessor::ParseList(GetParam().processors), GetParam().in);
    // This must stop the test on a mismatch, because the loop below takes its length from the
    // result and reads the expected value with the same indexes.
    ASSERT_EQ(got.type, GetParam().out.type);
    for (int i = 0; i < got.Size(); ++i) {
        // The tolerance also makes -0 and 0 equal, which the row with an inverted zero needs.
        EXPECT_NEAR(got.data[static_cast<size_t>(i)], GetParam().out.data[static_cast<size_t>(i)], 1e-6f) << i;
    }
}

InputValue F(float v) { return InputValue::Of(v); }
// Worked row: (0.3, 0.4) has length 0.5, which the dead zone turns into 0.375 / 0.8 = 0.46875;
// along the direction (0.6, 0.8) that gives (0.28125, 0.375). For Clamp, a bound that is left out
// counts as 0, so "Clamp(min=-1)" lets -0.7 through and cuts 0.7 to 0.
InputValue V(float x, float y) { return InputValue::Of(Vector2(x, y)); }

// Dead zone 0.125 .. 0.925: a length l in between becomes (l - 0.125) / 0.8.
INSTANTIATE_TEST_SUITE_P(
    Table, Processors,
    ::testing::Values(ProcessorCase{"DeadzoneInsideIsZero", "StickDeadzone", V(0.1f, 0.05f), V(0.0f, 0.0f)},
                      ProcessorCase{"DeadzoneAtLowerBoundIsZero", "StickDeadzone", V(0.125f, 0.0f), V(0.0f, 0.0f)},
                      ProcessorCase{"DeadzoneRescalesAndKeepsDirection", "StickDeadzone", V(0.0f, -0.525f),
                                    V(0.0f, -0.5f)},
                      ProcessorCase{"DeadzoneDiagonal", "StickDeadzone", V(0.3f, 0.4f), V(0.28125f, 0.375f)},
                      ProcessorCase{"DeadzoneAboveUpperIsUnit", "StickDeadzone", V(0.0f, 0.95f), V(0.0f, 1.0f)},
                      ProcessorCase{"DeadzoneOwnBounds", "StickDeadzone(min=0.5,max=1)", V(0.75f, 0.0f), V(0.5f, 0.0f)},
                      ProcessorCase{"DeadzoneLeavesFloats", "StickDeadzone", F(0.05f), F(0.05f)},
                      ProcessorCase{"ClampMinKeepsNegative", "Clamp(min=-1)", F(-0.7f), F(-0.7f)},
                      ProcessorCase{"ClampMinCutsPositive", "Clamp(min=-1)", F(0.7f), F(0.0f)},
                      ProcessorCase{"ClampMaxCutsNegative", "Clamp(max=1)", F(-0.7f), F(0.0f)},
                      ProcessorCase{"ClampMaxLimits", "Clamp(max=1)", F(1.5f), F(1.0f)},
                      ProcessorCase{"LeftPartOfStickLeft", "Clamp(min=-1),Invert", F(-0.8f), F(0.8f)},
                      ProcessorCase{"LeftPartOfStickRight", "Clamp(min=-1),Invert", F(0.8f), F(-0.0f)},
                      ProcessorCase{"InvertVector", "Invert", V(0.2f, -0.3f), V(-0.2f, 0.3f)},
                      ProcessorCase{"OrderMatters", "Invert,Clamp(min=-1)", F(-0.8f), F(0.0f)}),
    ::Testing::CaseName());

// Bad names and a min above max are refused while parsing, before a value is ever processed.
TEST(ProcessorParse, RejectsUnknownNamesAndBadBounds) {
    EXPECT_THROW(InputProcessor::ParseList("Scale"), std::invalid_argument);
    EXPECT_THROW(InputProcessor::ParseList("Clamp(min=1,max=-1)"), std::invalid_argument);
    EXPECT_THROW(InputProcessor::ParseList("StickDeadzone(min=0.9,max=0.5)"), std::invalid_argument);
}

// The mode is the number used in the parameter text: 0 digital and normalised, 1 digital, 2
// analog. The four floats stand in the order up, down, left, right, which the rows rely on.
struct CompositeCase {
    const char* name;
    int mode;
    float up, down, left, right;
    Vector2 out;
};

void PrintTo(const CompositeCase& c, std::ostream* os) { *os << c.name; }

class Composite : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(Composite, Combine) {
    const CompositeCase& c = GetParam();
    // The cast skips the range check that FromParameters makes, so a row must keep to modes 0 to
    // 2.
    Vector2Composite composite{static_cast<Vector2Composite::Mode>(c.mode)};
    Vector2 got = composite.Combine(c.up, c.down, c.left, c.right);
    EXPECT_NEAR(got.x, c.out.x, 1e-6f);
    EXPECT_NEAR(got.y, c.out.y, 1e-6f);
}

// One over the square root of 2: with up and right both on, (1, 1) is scaled back to length 1.
const float kHalfSqrt2 = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Table, Composite,
    ::testing::Values(CompositeCase{"AnalogRightMinusLeft", 2, 0.0f, 0.0f, 0.3f, 0.0f, {-0.3f, 0.0f}},
                      CompositeCase{"AnalogUpMinusDown", 2, 0.6f, 0.1f, 0.0f, 0.0f, {0.0f, 0.5f}},
                      CompositeCase{"AnalogUnboundPartsAreZero", 2, 0.0f, 0.0f, 0.0f, 0.0f, {0.0f, 0.0f}},
                      CompositeCase{"DigitalCountsFromHalf", 1, 0.5f, 0.0f, 0.49f, 0.9f, {1.0f, 1.0f}},
                      CompositeCase{"DigitalNormalised", 0, 0.5f, 0.0f, 0.0f, 0.9f, {kHalfSqrt2, kHalfSqrt2}},
                      CompositeCase{"DigitalOppositeCancel", 0, 1.0f, 1.0f, 0.0f, 0.0f, {0.0f, 0.0f}}),
    ::Testing::CaseName());

TEST(CompositeParse, ModesAndParts) {
    EXPECT_EQ(Vector2Composite::FromParameters(NameAndParameters::Parse("2DVector(mode=2)")).mode,
              Vector2Composite::Mode::Analog);
    // Without a parameter the mode is the normalised digital one.
    EXPECT_EQ(Vector2Composite::FromParameters(NameAndParameters::Parse("2DVector")).mode,
              Vector2Composite::Mode::DigitalNormalized);
    EXPECT_THROW(Vector2Composite::FromParameters(NameAndParameters::Parse("2DVector(mode=3)")), std::invalid_argument);
    EXPECT_EQ(Vector2Composite::PartIndex("UP"), Vector2Composite::Up);
    // An unknown part gives -1, not an exception, so the caller has to check for it.
    EXPECT_EQ(Vector2Composite::PartIndex("forward"), -1);
}

// A sector interaction fed with a sequence of stick positions, one letter per step:
// N/S/E/W pushed fully that way, 0 centred. The expected text has one letter per step:
// P perform (started and performed), C cancel, . nothing.
struct SectorCase {
    const char* name;
    const char* entry;
    const char* steps;
    const char* expected;
};

void PrintTo(const SectorCase& c, std::ostream* os) { *os << c.name; }

class Sector : public ::testing::TestWithParam<SectorCase> {};

TEST_P(Sector, Sweeps) {
    // One interaction object takes all steps of a row, because its answer depends on where the
    // stick has been since it was last centred.
    SectorInteraction sector = SectorInteraction::FromParameters(NameAndParameters::Parse(GetParam().entry));
    std::string got;
    for (const char* s = GetParam().steps; *s != '\0'; ++s) {
        // Starts centred, so the letter 0 needs no branch of its own.
        Vector2 v(0.0f);
        if (*s == 'N') v = {0.0f, 1.0f};
        if (*s == 'S') v = {0.0f, -1.0f};
        if (*s == 'E') v = {1.0f, 0.0f};
        if (*s == 'W') v = {-1.0f, 0.0f};
        switch (sector.Process(v)) {
            case SectorInteraction::Result::Perform:
                got += 'P';
                break;
            case SectorInteraction::Result::Cancel:
                got += 'C';
                break;
            case SectorInteraction::Result::Nothing:
                got += '.';
                break;
        }
    }
    EXPECT_EQ(got, GetParam().expected);
}

// The rows show directions as a bit set: 1 north, 2 south, 4 east, so 12 is east or west, and -1
// is all. With no sweepBehavior given, leaving the sector doesn't cancel; only centring does. With
// 1, leaving cancels and coming back performs again, provided the push began in a valid sector.
// With 2, coming back does nothing until the stick has been centred. With 3, only the present
// sector counts, so NENE0 for east gives .PCPC.
INSTANTIATE_TEST_SUITE_P(
    Table, Sector,
    ::testing::Values(SectorCase{"NorthOnly", "Sector(directions=1)", "N0S0E0W0", "PC......"},
                      SectorCase{"LockedKeepsPerforming", "Sector(directions=1)", "NEN0", "P..C"},
                      SectorCase{"LockedInvalidStartStaysQuiet", "Sector(directions=1)", "EN0N", "...P"},
                      SectorCase{"EastOrWest", "Sector(directions=12,sweepBehavior=1)", "E0W0N0", "PCPC.."},
                      SectorCase{"AllowReentry", "Sector(directions=12,sweepBehavior=1)", "ENWNE0", "PCPCPC"},
                      SectorCase{"AllowReentryNeedsAValidStart", "Sector(directions=12,sweepBehavior=1)", "NE0", "..."},
                      SectorCase{"DisallowReentry", "Sector(directions=2,sweepBehavior=2)", "SES0S", "PC..P"},
                      SectorCase{"HistoryIndependentAll", "Sector(directions=-1,sweepBehavior=3)", "NESW0", "P...C"},
                      SectorCase{"HistoryIndependentLateEntry", "Sector(directions=4,sweepBehavior=3)", "NENE0",
                                 ".PCPC"}),
    ::Testing::CaseName());

TEST(SectorDirections, NearestSectorAndPressPoint) {
    // The longer axis decides: 0.31 up beats 0.3 right. On an exact diagonal the vertical
    // direction wins, as (-0.5, 0.5) shows.
    EXPECT_EQ(SectorInteraction::NearestDirection({0.3f, 0.31f}), SectorInteraction::North);
    EXPECT_EQ(SectorInteraction::NearestDirection({0.3f, -0.29f}), SectorInteraction::East);
    EXPECT_EQ(SectorInteraction::NearestDirection({-0.5f, 0.5f}), SectorInteraction::North) << "diagonal";
    EXPECT_EQ(SectorInteraction::NearestDirection({-0.5f, -0.2f}), SectorInteraction::West);
    SectorInteraction sector;
    // The press point is 0.5 and belongs to the pressed side. The step at 0.49 doesn't count as
    // the start of a push, so the same object can still perform on the next one.
    EXPECT_EQ(sector.Process({0.0f, 0.49f}), SectorInteraction::Result::Nothing);
    EXPECT_EQ(sector.Process({0.0f, 0.5f}), SectorInteraction::Result::Perform);
    EXPECT_THROW(SectorInteraction::FromParameters(NameAndParameters::Parse("Sector(sweepBehavior=4)")),
                 std::invalid_argument);
}

}  // namespace
}  // namespace Engine
