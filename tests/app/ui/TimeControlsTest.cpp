// The time panel's controls: unit selection, the date steps with their fallbacks, the reset
// to now and the time-slider sync. The date steps read the panel's UTC fields and the
// device's local time of day and set the clock from local wall-clock time, so the expected
// clock of a row is its wall-clock date-time converted by the process's time zone: CTest
// runs this file under TZ=UTC and TZ=Europe/Helsinki. Rows pinned to a zone set it
// themselves.

#include "TimePanelWorld.h"

#include "tests/app/astro/SolarTree.h"
#include "app/ui/TimePanel.h"
#include "tests/engine/base/TzScope.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Failures name the table row instead of printing its bytes.
using Testing::PrintTo;

using Engine::DateTime;
using Engine::LogType;
using TimeTesting::Days;
using TimeTesting::Local;
using TimeTesting::Utc;

// The clock counts in days, so one millisecond is 1/86,400,000 of a day, about 1.16e-8. Clock
// comparisons allow this much for rounding in the conversion from date-times.
constexpr double kMillisecond = 1.0 / 86'400'000.0;  // days

// None stands for a label that names no unit. Selecting it only blanks the label, so a step or a
// reset finds nothing to match.
enum class Unit { Year, Month, Day, Hour, None };

// The world is a public base because the BrokenCase lambdas are not members of the fixture and
// still reach its fields and its scene through a Controls reference.
class Controls : public TimeTesting::TimePanelWorld, public ::testing::Test {
protected:
    // Goes through the click handlers, so the label, the value and the stepper are all written as
    // they are for a user's selection. Tests that check what the selection itself sends to the
    // stepper call the handlers directly instead.
    void Select(Unit unit) {
        switch (unit) {
            case Unit::Year: controls->OnClickedYear(); break;
            case Unit::Month: controls->OnClickedMonth(); break;
            case Unit::Day: controls->OnClickedDay(); break;
            case Unit::Hour: controls->OnClickedHour(); break;
            // No handler exists for this case: the label is emptied by hand and the stepper keeps
            // the value it had.
            case Unit::None: unitLabel->SetText(""); break;
        }
        // A selection sends its value to the stepper twice. Without this clear, those two entries
        // would be counted with the ones of the step or reset under test.
        heard.clear();
    }
    // Only the sign counts: any positive number is one click on plus, while zero and negative
    // numbers are one click on minus.
    void Step(int s) { s > 0 ? controls->onClickDateChangePlus() : controls->onClickDateChangeMinus(); }
    // Takes the expected instant in days, usually from Days() of a Local or Utc date-time. A
    // failure prints the clock as a UTC date-time, since a bare day count is hard to read.
    void ExpectClock(double days, const std::string& what) {
        EXPECT_NEAR(control->currentTime, days, kMillisecond) << what << ": the clock reads " << ClockUtc().ToString("u");
    }
};

// ---------------------------------------------------------------- date steps

struct StepCase {
    std::string name;
    Unit unit;
    // Opening the panel on this clock fills the date fields, and the step starts from those. Its
    // time of day does not reach the result.
    DateTime clock;  // UTC
    int step;
    // A step that finds a valid date takes only the time of day from here. The fallback takes the
    // whole instant, date included.
    DateTime now;                      // the device's local time
    std::optional<DateTime> expected;  // local wall-clock result; none: the device's current time
    std::optional<float> stepper;      // none: the stepper is left as it is
};

class DateStep : public Controls, public ::testing::WithParamInterface<StepCase> {};

// Each row opens the panel, selects a unit, clicks once and compares the clock. In the first row 5
// March plus a day at 14:30:05 gives 6 March 14:30:05 local time, which is 12:30:05 UTC when the
// process runs in Helsinki.
TEST_P(DateStep, SetsTheClockToTheStepOrItsFallbackAndKeepsTheStepperInStep) {
    const StepCase& c = GetParam();
    Open(c.clock);
    Select(c.unit);
    // Read after the selection, which has itself moved the stepper to the unit's value. Rows
    // without a stepper value compare against this one.
    const float stepperBefore = stepper->Value();
    now = c.now;
    Step(c.step);
    // A row without an expected date expects the complete current time, so a fallback that kept
    // the old date and took only the time of day would fail.
    ExpectClock(Days(c.expected.value_or(c.now)), c.expected ? "the stepped date" : "the device's current time");
    if (c.stepper) {
        // A corrected step sends the same value to the stepper twice, so both entries are
        // expected. A step that needs no correction sends nothing.
        EXPECT_EQ(heard, (std::vector<float>{*c.stepper, *c.stepper}));
        EXPECT_EQ(stepper->Value(), *c.stepper);
    } else {
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(stepper->Value(), stepperBefore);
    }
    // Falling back is ordinary behaviour here: even the rows that end at the current time must log
    // neither a warning nor an error.
    EXPECT_EQ(log.CountType(LogType::Warning) + log.CountType(LogType::Error), 0);
}

// The time differs from the rows' clocks at 10:00 and 12:00, so a step that kept the clock's own
// time would show. The date is not the expected date of any row, which keeps a fallback distinct
// from a real step.
const DateTime kNow = Local(2024, 6, 1, 14, 30, 5);

// A stepper value marks a row whose plain step gave no usable date. 28 February 2023 plus a day is
// no date, so the step moves to 1 March and the stepper to 1. Going back a day from the first of a
// month tries 31, 30 and 29: before 1 May 2024 that gives 30 April, before 1 March 2023 nothing
// fits, so the clock goes to now while the stepper stays at 29. Month rows pull the day back the
// same way, but their stepper value is the month: 31 May minus a month gives 30 April and 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateStep,
    ::testing::Values(
        // day
        StepCase{"DayPlusAtTheLocalTimeOfDay", Unit::Day, Utc(2024, 3, 5, 10, 0, 0), +1, kNow,
                 Local(2024, 3, 6, 14, 30, 5), std::nullopt},
        StepCase{"DayMinus", Unit::Day, Utc(2024, 3, 5, 10, 0, 0), -1, kNow, Local(2024, 3, 4, 14, 30, 5), std::nullopt},
        StepCase{"DayPlusIntoTheNextYear", Unit::Day, Utc(2024, 12, 31, 12, 0, 0), +1, kNow,
                 Local(2025, 1, 1, 14, 30, 5), 1.0f},
        StepCase{"DayPlusIntoTheNextMonth", Unit::Day, Utc(2023, 2, 28, 12, 0, 0), +1, kNow,
                 Local(2023, 3, 1, 14, 30, 5), 1.0f},
        StepCase{"DayPlusOntoTheLeapDay", Unit::Day, Utc(2024, 2, 28, 12, 0, 0), +1, kNow,
                 Local(2024, 2, 29, 14, 30, 5), std::nullopt},
        StepCase{"DayMinusIntoThePreviousYear", Unit::Day, Utc(2025, 1, 1, 12, 0, 0), -1, kNow,
                 Local(2024, 12, 31, 14, 30, 5), 31.0f},
        StepCase{"DayMinusIntoALeapFebruaryPullsBackTo29", Unit::Day, Utc(2024, 3, 1, 12, 0, 0), -1, kNow,
                 Local(2024, 2, 29, 14, 30, 5), 29.0f},
        StepCase{"DayMinusIntoACommonFebruaryGoesToNow", Unit::Day, Utc(2023, 3, 1, 12, 0, 0), -1, kNow, std::nullopt,
                 29.0f},
        StepCase{"DayMinusIntoAThirtyDayMonth", Unit::Day, Utc(2024, 5, 1, 12, 0, 0), -1, kNow,
                 Local(2024, 4, 30, 14, 30, 5), 30.0f},
        StepCase{"DayPlusPastTheLastYearGoesToNow", Unit::Day, Utc(9999, 12, 31, 12, 0, 0), +1, kNow, std::nullopt,
                 1.0f},
        StepCase{"DayMinusBeforeTheFirstYearGoesToNow", Unit::Day, Utc(1, 1, 1, 12, 0, 0), -1, kNow, std::nullopt,
                 29.0f},
        // month
        StepCase{"MonthPlusIntoTheNextYear", Unit::Month, Utc(2024, 12, 15, 12, 0, 0), +1, kNow,
                 Local(2025, 1, 15, 14, 30, 5), 1.0f},
        StepCase{"MonthMinusIntoThePreviousYear", Unit::Month, Utc(2025, 1, 15, 12, 0, 0), -1, kNow,
                 Local(2024, 12, 15, 14, 30, 5), 12.0f},
        StepCase{"MonthPlus", Unit::Month, Utc(2024, 3, 15, 12, 0, 0), +1, kNow, Local(2024, 4, 15, 14, 30, 5),
                 std::nullopt},
        StepCase{"MonthMinusPullsTheDayBackTo30", Unit::Month, Utc(2024, 5, 31, 12, 0, 0), -1, kNow,
                 Local(2024, 4, 30, 14, 30, 5), 4.0f},
        StepCase{"MonthPlusPullsTheDayBackTo30", Unit::Month, Utc(2024, 3, 31, 12, 0, 0), +1, kNow,
                 Local(2024, 4, 30, 14, 30, 5), 4.0f},
        StepCase{"MonthPlusIntoALeapFebruaryPullsBackTo29", Unit::Month, Utc(2024, 1, 31, 12, 0, 0), +1, kNow,
                 Local(2024, 2, 29, 14, 30, 5), 2.0f},
        StepCase{"MonthPlusFrom30IntoALeapFebruary", Unit::Month, Utc(2024, 1, 30, 12, 0, 0), +1, kNow,
                 Local(2024, 2, 29, 14, 30, 5), 2.0f},
        StepCase{"MonthPlusIntoACommonFebruaryGoesToNow", Unit::Month, Utc(2023, 1, 31, 12, 0, 0), +1, kNow,
                 std::nullopt, 2.0f},
        StepCase{"MonthMinusFrom29IntoACommonFebruaryGoesToNow", Unit::Month, Utc(2023, 3, 29, 12, 0, 0), -1, kNow,
                 std::nullopt, 2.0f},
        StepCase{"MonthPlusPastTheLastYearGoesToNow", Unit::Month, Utc(9999, 12, 15, 12, 0, 0), +1, kNow, std::nullopt,
                 1.0f},
        // year
        StepCase{"YearMinusAtTheLocalTimeOfDay", Unit::Year, Utc(2024, 7, 14, 12, 0, 0), -1, kNow,
                 Local(2023, 7, 14, 14, 30, 5), std::nullopt},
        StepCase{"YearPlusFromTheLeapDayGoesToNow", Unit::Year, Utc(2024, 2, 29, 12, 0, 0), +1, kNow, std::nullopt,
                 2024.0f},
        StepCase{"YearMinusFromTheLeapDayGoesToNow", Unit::Year, Utc(2024, 2, 29, 12, 0, 0), -1, kNow, std::nullopt,
                 2024.0f},
        StepCase{"YearPlusOntoALeapDay", Unit::Year, Utc(2023, 2, 28, 12, 0, 0), +1, kNow,
                 Local(2024, 2, 28, 14, 30, 5), std::nullopt},
        StepCase{"YearPlusPastTheLastYearGoesToNow", Unit::Year, Utc(9999, 6, 15, 12, 0, 0), +1, kNow, std::nullopt,
                 9999.0f},
        // Year 0 does not exist: the pull-back runs on the old year's date, so the 31st
        // becomes the 30th of the same month of year 1.
        StepCase{"YearMinusAtYearOnePullsTheDayBack", Unit::Year, Utc(1, 3, 31, 12, 0, 0), -1, kNow,
                 Local(1, 3, 30, 14, 30, 5), 1.0f},
        StepCase{"YearMinusAtYearOneBelow30GoesToNow", Unit::Year, Utc(1, 3, 15, 12, 0, 0), -1, kNow, std::nullopt,
                 1.0f},
        StepCase{"Year987", Unit::Year, Utc(987, 5, 6, 12, 0, 0), +1, kNow, Local(988, 5, 6, 14, 30, 5),
                 std::nullopt},
        // no unit: the date stays, the time of day becomes now
        StepCase{"HourPlusKeepsTheDate", Unit::Hour, Utc(2024, 3, 5, 10, 0, 0), +1, kNow, Local(2024, 3, 5, 14, 30, 5),
                 std::nullopt},
        StepCase{"HourMinusKeepsTheDate", Unit::Hour, Utc(2024, 3, 5, 10, 0, 0), -1, kNow,
                 Local(2024, 3, 5, 14, 30, 5), std::nullopt},
        StepCase{"NoLabelKeepsTheDate", Unit::None, Utc(2024, 3, 5, 10, 0, 0), +1, kNow, Local(2024, 3, 5, 14, 30, 5),
                 std::nullopt}),
    Testing::CaseName());

// After the step the clock is on 6 March, yet the value label and the stepper still show the 5
// that was selected. Only a corrected or failed step writes to the stepper.
TEST_F(Controls, AStepThatSucceedsChangesNeitherTheStepperNorTheLabels) {
    Open(Utc(2024, 3, 5, 10, 0, 0));
    controls->OnClickedDay();
    heard.clear();
    Step(+1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(unitLabel->GetText(), "Day");
    EXPECT_EQ(valueLabel->GetText(), "05");
    EXPECT_EQ(stepper->Value(), 5.0f);
}

TEST_F(Controls, TheStepPlacesTheTreeForTheNewInstantAtOnce) {
    Testing::SolarTree tree{world};
    AstroSatelliteSystem& earth =
        tree.AddChild(*tree.sun, "Earth", Testing::MakeOrbit(0.0167, 0.0, -11.26, 114.2, 358.6, 1.0));
    Open(Utc(2024, 3, 5, 10, 0, 0));
    // The clock control reaches the orbiting bodies through this root, so it has to be set before
    // the step that should place them.
    control->rootSystem = tree.root;
    controls->OnClickedMonth();
    Step(+1);  // no frame in between
    // Computed from the clock after the step, with the same orbit and barycentre, so the positions
    // can be compared exactly. A tree still placed for 5 March would differ.
    const Engine::Vector3 expected(
        tree.sun->children[0].orbit.OrbitPositionAtTime(tree.sun->barycenter, Astro::AstroTime(control->currentTime)));
    EXPECT_EQ(earth.GetTransform().LocalPosition(), expected);
}

// Steps start from the text fields, and a frame rewrites those from the clock. The second step
// therefore begins at 29 February and gives 29 March; the 31st of the first clock is forgotten.
TEST_F(Controls, TheFieldsAreReadBackAfterEachFrameSoStepsFollowOneAnother) {
    // Noon local time falls on the same UTC date in both zones this file runs under, so the UTC
    // fields show the date that was stepped to.
    now = Local(2024, 6, 1, 12, 0, 0);
    Open(Utc(2024, 1, 31, 9, 0, 0));
    controls->OnClickedMonth();
    Step(+1);  // 31 January + 1 month: 29 February
    Frame();
    EXPECT_EQ(dayField->GetText(), "29");
    Step(+1);  // 29 February + 1 month
    Frame();
    EXPECT_EQ(monthField->GetText(), "03");
    EXPECT_EQ(dayField->GetText(), "29");
}

// A step finds its unit by comparing the label with the current language's titles. After the
// change to Finnish the old text "Day" matches none of them, so plus and minus both keep 5 March.
TEST_F(Controls, ALabelLeftFromTheLanguageBeforeKeepsTheDateAndSetsTheTimeOfDay) {
    Open(Utc(2024, 3, 5, 10, 0, 0));
    controls->OnClickedDay();
    manager->ChangeLanguage("finnish");
    EXPECT_EQ(unitLabel->GetText(), "Day");  // a language change does not rewrite the label
    Step(+1);
    // The test sets no time of its own, so 14:30:05 is the local time of day that the world starts
    // with.
    ExpectClock(Days(Local(2024, 3, 5, 14, 30, 5)), "the same date at the local time of day");
    Step(-1);
    ExpectClock(Days(Local(2024, 3, 5, 14, 30, 5)), "the same date at the local time of day");
    // Selecting again writes the title in the current language, and from then on the label matches
    // and steps move the date.
    controls->OnClickedDay();
    // The escapes are the two UTF-8 bytes of the letter ä. A hex escape takes in every hex digit
    // after it, so a text where a digit or a letter from a to f follows must be split into two
    // literals.
    EXPECT_EQ(unitLabel->GetText(), "P\xC3\xA4iv\xC3\xA4");
    Step(+1);
    ExpectClock(Days(Local(2024, 3, 6, 14, 30, 5)), "the next day");
}

// The table has titles for year and month only. The click still writes the value label, but there
// is no title to write, and none for the step to compare with.
TEST_F(Controls, AUnitWithoutATitleInTheTableCanBeNeitherLabelledNorStepped) {
    auto reduced = std::make_shared<LanguageData>();
    reduced->SetString("english", "ui.title.year", "Year");
    reduced->SetString("english", "ui.title.month", "Month");
    Open(Utc(2024, 3, 5, 10, 0, 0), reduced);
    // Written by hand so that the label reads like a valid unit. The step must still keep the
    // date, because the table, not a fixed word, decides what matches.
    unitLabel->SetText("Day");
    controls->OnClickedDay();
    EXPECT_EQ(unitLabel->GetText(), "Day");  // kept, not written
    EXPECT_EQ(valueLabel->GetText(), "05");
    heard.clear();
    Step(+1);
    ExpectClock(Days(Local(2024, 3, 5, 14, 30, 5)), "no unit matches");
}

// Rows pinned to a zone: the composed text is local wall-clock time.
struct ZoneCase {
    std::string name;
    const char* zone;
    Unit unit;
    // Together with the unit and the step this gives the date to compose. The hour here plays no
    // part in the expected result.
    DateTime clock;  // UTC
    int step;
    DateTime now;       // local
    // Given in UTC, so the row states the outcome of the zone conversion itself and does not
    // depend on the zone the process was started in.
    DateTime expected;  // UTC
};

class ZoneStep : public Controls, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneStep, TheComposedDateIsReadAsLocalTimeAndConvertedByTheZoneAtThatDate) {
    const ZoneCase& c = GetParam();
    // The zone has to be in force before the panel opens and until the step is done, because the
    // composed wall-clock date is converted during the step.
    Testing::TzScope zone(c.zone);
    Open(c.clock);
    Select(c.unit);
    now = c.now;
    Step(c.step);
    ExpectClock(Days(c.expected), c.name);
}

// Helsinki is two hours ahead of UTC in winter and three in summer. 15 February at 12:00 is 10:00
// UTC although now lies in June, and 15 April at 12:00 is 09:00 UTC although now lies in January.
// The skipped and the repeated 03:30 are both read with the winter offset and give 01:30 UTC; the
// summer reading of the repeated one would be 00:30 UTC.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneStep,
    ::testing::Values(
        // Three hours ahead of UTC: the next day at 01:30 local is still the 5th in UTC.
        ZoneCase{"ThreeHoursAhead", "Europe/Moscow", Unit::Day, Utc(2024, 3, 5, 10, 0, 0), +1,
                 Local(2024, 3, 5, 1, 30, 0), Utc(2024, 3, 5, 22, 30, 0)},
        ZoneCase{"HelsinkiWinter", "Europe/Helsinki", Unit::Month, Utc(2024, 1, 15, 10, 0, 0), +1,
                 Local(2024, 6, 1, 12, 0, 0), Utc(2024, 2, 15, 10, 0, 0)},
        // The offset is the one at the stepped date (summer time), not at now (winter).
        ZoneCase{"HelsinkiOffsetOfTheSteppedDate", "Europe/Helsinki", Unit::Month, Utc(2024, 3, 15, 10, 0, 0), +1,
                 Local(2024, 1, 1, 12, 0, 0), Utc(2024, 4, 15, 9, 0, 0)},
        ZoneCase{"HelsinkiSummer", "Europe/Helsinki", Unit::Year, Utc(2024, 7, 14, 10, 0, 0), -1,
                 Local(2024, 1, 1, 12, 0, 0), Utc(2023, 7, 14, 9, 0, 0)},
        // 2024-03-31 03:30 does not occur in Helsinki (03:00 jumps to 04:00): standard time.
        ZoneCase{"HelsinkiSkippedHour", "Europe/Helsinki", Unit::Day, Utc(2024, 3, 30, 10, 0, 0), +1,
                 Local(2024, 6, 1, 3, 30, 0), Utc(2024, 3, 31, 1, 30, 0)},
        // 2024-10-27 03:30 occurs twice in Helsinki (04:00 goes back to 03:00): standard time.
        ZoneCase{"HelsinkiRepeatedHour", "Europe/Helsinki", Unit::Day, Utc(2024, 10, 26, 10, 0, 0), +1,
                 Local(2024, 6, 1, 3, 30, 0), Utc(2024, 10, 27, 1, 30, 0)}),
    Testing::CaseName());

// The step composes 6 March 01:30 in Moscow, which is 5 March 22:30 UTC. The fields show UTC, so
// the day reads 05 although the local date has moved on.
TEST_F(Controls, ThreeHoursAheadTheDayFieldStillReadsTheUtcDay) {
    Testing::TzScope zone("Europe/Moscow");
    Open(Utc(2024, 3, 5, 10, 0, 0));
    controls->OnClickedDay();
    now = Local(2024, 3, 5, 1, 30, 0);
    Step(+1);
    Frame();
    EXPECT_EQ(dayField->GetText(), "05");
    EXPECT_EQ(timeText->GetText(), "22:30:00Z");
}

// ---------------------------------------------------------------- unit selection

struct SelectCase {
    std::string name;
    Unit unit;
    // Applied after the panel is open and before the click, so the title must be looked up at the
    // moment of the selection.
    const char* language;
    DateTime clock;
    std::string label;
    std::string value;
    // The number behind the padded text: the value label reads "0987" where the stepper gets 987.
    float stepper;
};

class SelectUnit : public Controls, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectUnit, WritesTheTitleAndTheValueAndBringsTheStepperToItTwice) {
    const SelectCase& c = GetParam();
    Open(c.clock);
    manager->ChangeLanguage(c.language);
    // A second text with the same tag shows that the selection writes to both tagged labels and
    // does not stop at the first one found.
    Engine::Text& secondLabel = TextChild("SecondUnitLabel", panel->GetSceneObject(), "?");
    secondLabel.GetSceneObject().SetTag("TimeField");
    // Select() is not used here because it clears the list of stepper values, which this test goes
    // on to check.
    switch (c.unit) {
        case Unit::Year: controls->OnClickedYear(); break;
        case Unit::Month: controls->OnClickedMonth(); break;
        case Unit::Day: controls->OnClickedDay(); break;
        default: controls->OnClickedHour(); break;
    }
    EXPECT_EQ(unitLabel->GetText(), c.label);
    EXPECT_EQ(secondLabel.GetText(), c.label);
    EXPECT_EQ(valueLabel->GetText(), c.value);
    EXPECT_EQ(heard, (std::vector<float>{c.stepper, c.stepper}));
    EXPECT_EQ(log.CountType(LogType::Warning) + log.CountType(LogType::Error), 0);
}

// The titles follow the language, while the values are digits that are the same in each. The hour
// title stays "Hour" in Finnish too.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectUnit,
    ::testing::Values(SelectCase{"Month", Unit::Month, "english", Utc(2024, 3, 5, 18, 30, 0), "Month", "03", 3.0f},
                      SelectCase{"Year", Unit::Year, "english", Utc(2024, 3, 5, 18, 30, 0), "Year", "2024", 2024.0f},
                      SelectCase{"Day", Unit::Day, "english", Utc(2024, 3, 5, 18, 30, 0), "Day", "05", 5.0f},
                      SelectCase{"Hour", Unit::Hour, "english", Utc(2024, 3, 5, 18, 30, 0), "Hour", "18", 18.0f},
                      SelectCase{"Year987", Unit::Year, "english", Utc(987, 3, 5, 18, 30, 0), "Year", "0987", 987.0f},
                      SelectCase{"FinnishDay", Unit::Day, "finnish", Utc(2024, 3, 5, 18, 30, 0), "P\xC3\xA4iv\xC3\xA4",
                                 "05", 5.0f},
                      SelectCase{"SwedishMonth", Unit::Month, "swedish", Utc(2024, 12, 5, 18, 30, 0),
                                 "M\xC3\xA5nad", "12", 12.0f},
                      SelectCase{"HourIsTheSameInEveryLanguage", Unit::Hour, "finnish", Utc(2024, 3, 5, 7, 30, 0),
                                 "Hour", "07", 7.0f}),
    Testing::CaseName());

// The value is read out of the text that the control's own pattern produces. Whatever character
// the Finnish culture puts in place of the slash, the month must still be found as 03 and reach
// the stepper as 3.
TEST_F(Controls, TheSelectionUsesItsOwnPatternsInTheDevicesCulture) {
    Open(Utc(2024, 3, 5, 18, 30, 0));
    controls->dateFormat = "yyyy/MM/dd";  // "/" is the culture's date separator
    Engine::CultureInfo::SetCurrent(*Engine::CultureInfo::Find("fi-FI"));
    controls->OnClickedMonth();
    EXPECT_EQ(valueLabel->GetText(), "03");
    EXPECT_EQ(heard, (std::vector<float>{3.0f, 3.0f}));
    EXPECT_EQ(stepperText->GetText(), "3");
}

// ---------------------------------------------------------------- reset to now

TEST_F(Controls, ResetSetsTheClockToNowAndTheStepperToTodaysUtcDay) {
    Open(Utc(1990, 1, 2, 3, 4, 5));
    controls->OnClickedDay();
    heard.clear();
    // One hour past midnight separates the local day from the UTC day: under TZ=UTC both are the
    // 6th, in Helsinki the UTC day is still the 5th.
    now = Local(2024, 3, 6, 1, 0, 0);
    reset->Toggle(true);
    ExpectClock(Days(now), "now");
    EXPECT_EQ(reset->currentTime, control->currentTime);
    // Derived from the instant instead of written as a number, so the test holds in both zones the
    // file runs under.
    const float utcDay = static_cast<float>(Astro::AstroTime(Days(now)).ToUTC().Day());
    EXPECT_EQ(heard, (std::vector<float>{utcDay, utcDay}));
    reset->Toggle(false);  // the state is not read: every change resets
    // Two values come from switching on and two more from switching off.
    EXPECT_EQ(heard.size(), 4u);
}

// 2024-10-27 00:30 UTC is 03:30 summer time in Helsinki, the first of the two 03:30s.
TEST_F(Controls, InTheRepeatedHourNowIsTheInstantNotItsStandardTimeReading) {
    Testing::TzScope zone("Europe/Helsinki");
    Open(Utc(2024, 10, 26, 10, 0, 0));
    // Given as a UTC instant, because the wall-clock reading 03:30 fits two instants that night.
    // Going through the wall clock would pick standard time, 01:30 UTC, an hour too late.
    now = Utc(2024, 10, 27, 0, 30, 0);
    reset->Toggle(true);
    ExpectClock(Days(now), "the reset");
    controls->OnClickedYear();
    SetClock(Utc(2024, 2, 29, 12, 0, 0));
    // The step reads the fields, so a frame must first carry 29 February from the clock into them.
    Frame();
    Step(+1);  // 29 February 2025 does not exist: the fallback goes to now
    ExpectClock(Days(now), "the fallback");
}

TEST_F(Controls, ResetInHelsinkiJustAfterMidnightShowsYesterdaysUtcDay) {
    Testing::TzScope zone("Europe/Helsinki");
    Open(Utc(1990, 1, 2, 3, 4, 5));
    controls->OnClickedDay();
    heard.clear();
    // Helsinki is two hours ahead in March, so the stepper must get 5 although the local calendar
    // already shows the 6th.
    now = Local(2024, 3, 6, 1, 0, 0);  // 2024-03-05 23:00 UTC
    reset->Toggle(true);
    ExpectClock(Days(Utc(2024, 3, 5, 23, 0, 0)), "now");
    EXPECT_EQ(heard, (std::vector<float>{5.0f, 5.0f}));
}

struct ResetCase {
    std::string name;
    Unit unit;
    // None means that the reset leaves the stepper alone, both for a blank label and for the hour,
    // which a selection does send to the stepper.
    std::optional<float> stepper;
};

class ResetUnit : public Controls, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetUnit, TheStepperFollowsTheUnitThatTheLabelNames) {
    Open(Utc(1990, 1, 2, 3, 4, 5));
    Select(GetParam().unit);
    const float before = stepper->Value();
    // Noon local time is 14 July in UTC as well, in either zone of the test runs, so the day
    // expected on the stepper is a plain 14.
    now = Local(2024, 7, 14, 12, 0, 0);
    reset->Toggle(true);
    ExpectClock(Days(now), "now");
    if (GetParam().stepper) {
        EXPECT_EQ(heard, (std::vector<float>{*GetParam().stepper, *GetParam().stepper}));
    } else {
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(stepper->Value(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResetUnit,
                         ::testing::Values(ResetCase{"Year", Unit::Year, 2024.0f}, ResetCase{"Month", Unit::Month, 7.0f},
                                           ResetCase{"Day", Unit::Day, 14.0f}, ResetCase{"Hour", Unit::Hour, std::nullopt},
                                           ResetCase{"NoLabel", Unit::None, std::nullopt}),
                         Testing::CaseName());

// The unit comes from the label on the panel, and labels are found only while active. With the
// panel hidden the clock is still reset, and a label that cannot be found is no reason for a
// warning.
TEST_F(Controls, ResetWithThePanelHiddenFindsNoLabelAndLeavesTheStepper) {
    Open(Utc(1990, 1, 2, 3, 4, 5));
    controls->OnClickedDay();
    heard.clear();
    panel->SetActive(false);
    reset->Toggle(true);
    ExpectClock(Days(now), "now");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

// The toggle holds an instant of its own beside the simulation clock. This call refreshes only
// that one, and the static getter keeps returning the clock, still in 1990.
TEST_F(Controls, ResetSimulationTimeSetsOnlyItsOwnInstant) {
    Open(Utc(1990, 1, 2, 3, 4, 5));
    const double clock = control->currentTime;
    reset->ResetSimulationTime();
    EXPECT_EQ(reset->currentTime, Days(now));
    EXPECT_EQ(control->currentTime, clock);
    EXPECT_EQ(ResetTimeToggle::GetCurrentAstroTime().t, clock);
}

TEST_F(Controls, TheTimeSliderSyncReadsThePatternWhateverTheLabelSays) {
    Open(Utc(1990, 1, 2, 3, 4, 5));
    controls->OnClickedMonth();
    heard.clear();
    // For 1 October 2021 the stepper must get 10, the month; the day would give 1 and the year
    // 2021. The clock stays in 1990 throughout, so the value has to come from the time passed in.
    TimePanel::TimeSliderSync(Astro::AstroTime(Days(Utc(2021, 10, 1, 23, 34, 0))), "yyyy-MM-dd", *reset);
    EXPECT_EQ(heard, (std::vector<float>{10.0f, 10.0f}));
    EXPECT_EQ(unitLabel->GetText(), "Month");  // the labels are not written
    EXPECT_EQ(valueLabel->GetText(), "01");
}

// ---------------------------------------------------------------- what the scene got wrong

struct BrokenCase {
    std::string name;
    // Runs once the panel is open and its fields are filled. No frame may follow before the steps,
    // since it would write valid texts over the damaged ones.
    std::function<void(Controls&)> breakIt;
    std::string warning;  // a fragment of the one warning
};

class BrokenStep : public Controls, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenStep, ADateStepThatCannotReadTheFieldsWarnsNamingTheObjectAndChangesNothing) {
    Open(Utc(2024, 3, 5, 10, 0, 0));
    controls->OnClickedDay();
    heard.clear();
    const double clock = control->currentTime;
    GetParam().breakIt(*this);
    Step(+1);
    Step(-1);
    EXPECT_EQ(control->currentTime, clock);
    EXPECT_TRUE(heard.empty());
    // Two clicks, one warning each: a step stops at the field it cannot read and does not also
    // report the others.
    EXPECT_EQ(log.CountContaining(LogType::Warning, GetParam().warning), 2);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

// Fields must hold a whole number and nothing else, so "5th" and "2024.5" are refused although
// both begin with digits. The steps look the fields up by object name among active objects, so
// renaming, hiding or removing one, or taking its text away, all end in a warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStep,
    ::testing::Values(
        BrokenCase{"NotANumber", [](Controls& w) { w.dayField->SetText("5th"); }, "'SimDayField' reads '5th'"},
        BrokenCase{"EmptyField", [](Controls& w) { w.monthField->SetText(""); }, "'SimMonthField' reads ''"},
        BrokenCase{"AFraction", [](Controls& w) { w.yearField->SetText("2024.5"); }, "'SimYearField' reads '2024.5'"},
        BrokenCase{"MissingObject", [](Controls& w) { w.world.DestroyImmediate(&w.monthField->GetSceneObject()); },
                   "no active object named 'SimMonthField'"},
        BrokenCase{"InactiveObject", [](Controls& w) { w.yearField->GetSceneObject().SetActive(false); },
                   "no active object named 'SimYearField'"},
        BrokenCase{"NoTextElement",
                   [](Controls& w) { w.world.DestroyImmediate(w.dayField); },
                   "no active object named 'SimDayField' with a text"}),
    Testing::CaseName());

// Under the hour the date is kept, so 45 March itself is what gets composed. The text is a valid
// number, which makes this an impossible date with a silent fallback and not an unreadable field
// with a warning.
TEST_F(Controls, AFieldReadingAnImpossibleDateFallsBackToNow) {
    Open(Utc(2024, 3, 5, 10, 0, 0));
    Select(Unit::Hour);
    dayField->SetText("45");  // a whole number, but no day of March
    Step(+1);
    ExpectClock(Days(now), "the device's current time");
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

struct ShortPatternCase {
    std::string name;
    Unit unit;
    std::string dateFormat;
    std::string timeFormat;
};

class ShortPattern : public Controls, public ::testing::WithParamInterface<ShortPatternCase> {};

// The value is extracted before anything is written, so a failed selection must leave both labels
// and the stepper exactly as they were.
TEST_P(ShortPattern, ASelectionWhosePatternHoldsNoValueThereWarnsAndChangesNothing) {
    const ShortPatternCase& c = GetParam();
    Open(Utc(2024, 3, 5, 10, 0, 0));
    controls->dateFormat = c.dateFormat;
    controls->timeFormat = c.timeFormat;
    // Marker texts that no selection would produce, so any write to either label shows up.
    unitLabel->SetText("kept");
    valueLabel->SetText("kept");
    switch (c.unit) {
        case Unit::Month: controls->OnClickedMonth(); break;
        case Unit::Day: controls->OnClickedDay(); break;
        case Unit::Hour: controls->OnClickedHour(); break;
        default: controls->OnClickedYear(); break;
    }
    EXPECT_EQ(unitLabel->GetText(), "kept");
    EXPECT_EQ(valueLabel->GetText(), "kept");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.CountContaining(LogType::Warning, "Controls (TimeControls)"), 1);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

// For 5 March 2024 "yyyy-MM" ends before a day, "yy" gives 24 where four digits are needed, and
// "yyyy MMM dd" has letters where the month should be. A lone "%" and the single letter "Q" are
// not valid patterns at all.
INSTANTIATE_TEST_SUITE_P(Cases, ShortPattern,
                         ::testing::Values(ShortPatternCase{"DayBeyondAShortDate", Unit::Day, "yyyy-MM", "HH:mm:ssZ"},
                                           ShortPatternCase{"YearOfTwoDigits", Unit::Year, "yy", "HH:mm:ssZ"},
                                           ShortPatternCase{"NoNumberAtTheMonth", Unit::Month, "yyyy MMM dd", "HH"},
                                           ShortPatternCase{"HourOfALonePercent", Unit::Hour, "yyyy-MM-dd", "%"},
                                           ShortPatternCase{"UnknownStandardPattern", Unit::Day, "Q", "HH"}),
                         Testing::CaseName());

TEST_F(Controls, AResetWhosePatternHoldsNoDateStillResetsButLeavesTheStepper) {
    Open(Utc(1990, 1, 2, 3, 4, 5));
    controls->OnClickedDay();
    heard.clear();
    // The toggle formats with its own pattern, separate from the one on the controls. Two digits
    // of a day hold no full date to read a unit from, but setting the clock needs no pattern.
    reset->dateFormat = "dd";
    reset->Toggle(true);
    ExpectClock(Days(now), "now");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.CountContaining(LogType::Warning, "Reset (ResetTimeToggle)"), 1);
}

TEST_F(Controls, AStepperThatIsMissingIsAWarningAndTheClockStillMoves) {
    // The last day of the year is chosen because a plain step never looks for the stepper. Only
    // the correction from 32 December to 1 January has a value to send to it.
    Open(Utc(2024, 12, 31, 10, 0, 0));
    controls->OnClickedDay();
    // The pointer dangles from here on, so the rest of the test looks only at the clock and the
    // log.
    world.DestroyImmediate(stepper);
    Step(+1);
    ExpectClock(Days(Local(2025, 1, 1, 14, 30, 5)), "the next day");
    EXPECT_EQ(log.CountContaining(LogType::Warning, "no active object named 'TimeControl'"), 1);
}

// Asking for an undefined tag gives an empty result, not an error, so callers may look up a tag
// without testing for it first.
TEST_F(Controls, ATagThatTheSceneDoesNotDefineFindsNoLabel) {
    Open(Utc(2024, 3, 5, 10, 0, 0));
    EXPECT_TRUE(TimePanel::TaggedTexts("NotATag").empty());
    EXPECT_FALSE(ResetTimeToggle::DoesTagExist("NotATag"));
    EXPECT_TRUE(ResetTimeToggle::DoesTagExist("TimeField"));
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

}  // namespace
