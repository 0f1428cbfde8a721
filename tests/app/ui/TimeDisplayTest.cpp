// The main time panel: the UTC date and time written every frame in the language's patterns
// and the device's culture, the three date fields, the start sequence, the patterns taken
// from the language table whichever of panel and manager the scene creates first, and
// patterns that cannot be used.

#include "TimePanelWorld.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Failures name the table row instead of printing its bytes.
using Testing::PrintTo;

using Engine::LogType;
using TimeTesting::Order;
using TimeTesting::PanelTable;
using TimeTesting::Utc;

class Display : public TimeTesting::TimePanelWorld, public ::testing::Test {};

// The first five members set up the panel and the last five are the texts expected on it.
struct DisplayCase {
    std::string name;
    Engine::DateTime clock;
    // Decides the time separator and the month names. The three date fields must not depend on it.
    const char* culture;
    std::string dateFormat;
    std::string timeFormat;
    std::string date;
    std::string time;
    std::string year;
    std::string month;
    std::string day;
};

class DisplayTable : public Display, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayTable, WritesTheUtcDateAndTimeInThePatternsAndTheFieldsInPlainDigits) {
    const DisplayCase& c = GetParam();
    Engine::CultureInfo::SetCurrent(*Engine::CultureInfo::Find(c.culture));
    // The patterns have to be assigned between building the scene and the first step, because that
    // step runs the panel's start.
    Build(c.clock, nullptr);  // no language table: the scene's patterns stand
    panel->dateFormat = c.dateFormat;
    panel->timeFormat = c.timeFormat;
    world.Step();
    // The start sequence hides the panel, so it has to be shown again, and a further frame is what
    // writes the texts.
    panel->SetActive(true);
    world.Step();
    EXPECT_EQ(dateText->GetText(), c.date);
    EXPECT_EQ(timeText->GetText(), c.time);
    EXPECT_EQ(yearField->GetText(), c.year);
    EXPECT_EQ(monthField->GetText(), c.month);
    EXPECT_EQ(dayField->GetText(), c.day);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

// A colon in a pattern stands for the culture's time separator, so the Finnish row reads 18.30.05.
// Text in single quotes is copied as it is, which is how " UTC" gets in. Whatever the date
// pattern, even "d MMMM yyyy" with its month name, the fields stay at four, two and two digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayTable,
    ::testing::Values(
        DisplayCase{"LeapDayDefaultPatterns", Utc(2024, 2, 29, 18, 30, 5), "en-GB", "yyyy-MM-dd", "HH:mm:ssZ",
                    "2024-02-29", "18:30:05Z", "2024", "02", "29"},
        DisplayCase{"DotTimeSeparator", Utc(2024, 2, 29, 18, 30, 5), "fi-FI", "yyyy-MM-dd", "HH:mm:ssZ", "2024-02-29",
                    "18.30.05Z", "2024", "02", "29"},
        DisplayCase{"DayFirstDatePattern", Utc(2024, 2, 29, 18, 30, 5), "en-GB", "dd.MM.yyyy", "HH:mm:ssZ",
                    "29.02.2024", "18:30:05Z", "2024", "02", "29"},
        DisplayCase{"Year987PaddedToFourDigits", Utc(987, 3, 9, 1, 2, 3), "en-GB", "yyyy-MM-dd", "HH:mm:ssZ",
                    "0987-03-09", "01:02:03Z", "0987", "03", "09"},
        DisplayCase{"LastSecondOfTheRange", Utc(9999, 12, 31, 23, 59, 59), "sv-SE", "yyyy-MM-dd", "HH:mm:ss' UTC'",
                    "9999-12-31", "23:59:59 UTC", "9999", "12", "31"},
        DisplayCase{"MonthNameOfTheCulture", Utc(2024, 3, 5, 7, 8, 9), "sv-SE", "d MMMM yyyy", "H:mm", "5 mars 2024", "7:08",
                    "2024", "03", "05"}),
    Testing::CaseName());

TEST_F(Display, TheClockIsShownAsUtcWhateverTheDeviceZone) {
    // The fields are the UTC date: near midnight UTC a zone ahead of UTC is already on the
    // next day, the panel is not.
    Open(Utc(2024, 3, 5, 23, 30, 0));
    // In Helsinki this instant is already 01:30 on the 6th, so a panel that used local time would
    // read 06 here.
    EXPECT_EQ(dayField->GetText(), "05");
    EXPECT_EQ(timeText->GetText(), "23:30:00Z");
}

TEST_F(Display, FollowsTheClockEveryFrameWhileShownAndKeepsItsTextsWhileHidden) {
    Open(Utc(2024, 12, 31, 23, 59, 59));
    EXPECT_EQ(dateText->GetText(), "2024-12-31");
    SetClock(Utc(2025, 1, 1, 0, 0, 1));
    Frame();
    EXPECT_EQ(dateText->GetText(), "2025-01-01");
    EXPECT_EQ(timeText->GetText(), "00:00:01Z");
    EXPECT_EQ(yearField->GetText(), "2025");

    panel->SetActive(false);
    // The clock moves on while the panel is hidden. The old texts must survive the next frame, and
    // the first frame after showing must catch up at once.
    SetClock(Utc(2030, 6, 7, 8, 9, 10));
    Frame();
    EXPECT_EQ(dateText->GetText(), "2025-01-01");
    EXPECT_EQ(dayField->GetText(), "01");
    panel->SetActive(true);
    Frame();
    EXPECT_EQ(dateText->GetText(), "2030-06-07");
    EXPECT_EQ(monthField->GetText(), "06");
}

TEST_F(Display, ARunningClockAdvancesTheShownTime) {
    Open(Utc(2024, 3, 5, 10, 0, 0));
    // Speed times the length of a frame gives 3600 simulated seconds. With a frame of 0.02
    // seconds, for example, the speed is 180,000.
    control->simulationSpeed = 3600.0f / world.GetClock().fixedDeltaTime;  // one hour per frame
    Frame();
    EXPECT_EQ(timeText->GetText(), "11:00:00Z");
}

TEST_F(Display, AnUnsetFieldIsSkippedAndTheOthersAreStillWritten) {
    Build(Utc(2024, 3, 5, 10, 0, 0));
    // Only the panel's references are cleared. The text objects stay in the scene, so the fixture
    // can check that nothing wrote to them.
    panel->simulationTimeField = nullptr;
    panel->simMonthField = nullptr;
    timeText->SetText("kept");
    monthField->SetText("kept");
    world.Step();
    panel->SetActive(true);
    world.Step();
    EXPECT_EQ(timeText->GetText(), "kept");
    EXPECT_EQ(monthField->GetText(), "kept");
    EXPECT_EQ(dateText->GetText(), "2024-03-05");
    EXPECT_EQ(dayField->GetText(), "05");
    EXPECT_EQ(log.CountType(LogType::Warning) + log.CountType(LogType::Error), 0);
}

// ---------------------------------------------------------------- the start sequence

TEST_F(Display, StartSetsTheYearEverywhereBringsTheStepperToItTwiceAndHidesThePanel) {
    Build(Utc(987, 7, 14, 12, 0, 0));
    EXPECT_EQ(heard, (std::vector<float>{0.0f}));  // the stepper's own creation step
    // Drops the zero from the stepper's creation, so that the list afterwards holds only what the
    // start sequence sends.
    heard.clear();
    // The first step runs the start sequence: it writes the year, moves the stepper and hides the
    // panel, all before a frame with the panel visible.
    world.Step();
    EXPECT_FALSE(panel->Active());
    EXPECT_EQ(yearField->GetText(), "0987");
    EXPECT_EQ(valueLabel->GetText(), "0987");
    EXPECT_EQ(stepper->Value(), 987.0f);
    EXPECT_EQ(stepperText->GetText(), "987");
    EXPECT_EQ(heard, (std::vector<float>{987.0f, 987.0f}));
    // Only the year: the month and day fields wait for the first frame the panel is shown.
    EXPECT_EQ(monthField->GetText(), "");
    EXPECT_EQ(unitLabel->GetText(), "Year");
    EXPECT_EQ(log.CountType(LogType::Warning) + log.CountType(LogType::Error), 0);
}

TEST_F(Display, StartWritesEveryValueLabelAndLeavesObjectsWithoutAText) {
    Build(Utc(2024, 3, 5));
    Engine::SceneObject& root = panel->GetSceneObject();
    Engine::Text& second = TextChild("SecondValue", root, "----");
    second.GetSceneObject().SetTag("TimeFieldValue");
    // Carries the tag but has no text element. The loop over tagged objects has to pass over it
    // and still fill the others.
    Child("BareValue", root).SetTag("TimeFieldValue");
    world.Step();
    EXPECT_EQ(valueLabel->GetText(), "2024");
    EXPECT_EQ(second.GetText(), "2024");
}

TEST_F(Display, StartWithoutAStepperWarnsAndStillHidesThePanel) {
    Build(Utc(2024, 3, 5));
    // Removes the whole object before the start looks for it by name. The failed lookup may cost
    // only the stepper's value; the year and the hiding must still follow.
    world.DestroyImmediate(&stepper->GetSceneObject());
    world.Step();
    EXPECT_FALSE(panel->Active());
    EXPECT_EQ(yearField->GetText(), "2024");
    EXPECT_EQ(log.CountContaining(LogType::Warning, "no active object named 'TimeControl'"), 1);
}

// The value labels get their text by way of the year field, so without it they keep their dashes.
// The stepper's value does not depend on that field.
TEST_F(Display, StartWithoutAYearFieldLeavesTheValueLabelsAndStillSetsTheStepper) {
    Build(Utc(2024, 3, 5));
    panel->simYearField = nullptr;
    world.Step();
    EXPECT_EQ(valueLabel->GetText(), "----");
    // Only the last entry is compared, because the list still begins with the zero from the
    // stepper's creation.
    EXPECT_EQ(heard.back(), 2024.0f);
    EXPECT_FALSE(panel->Active());
}

// ---------------------------------------------------------------- patterns from the table

class CreationOrder : public Display, public ::testing::WithParamInterface<Order> {};

// Whichever the scene creates first, the panel shows the current language's patterns and
// its localised labels the current language's texts.
TEST_P(CreationOrder, ThePanelTakesTheCurrentLanguagesPatternsAndTexts) {
    // Set before the scene is built, so the manager and the panel both start in Finnish and no
    // later language change can cover up a wrong creation order.
    LanguageManager::currentLanguage = "finnish";
    Build(Utc(2024, 2, 29, 18, 30, 5), PanelTable(), GetParam());
    world.Step();
    panel->SetActive(true);
    world.Step();
    EXPECT_EQ(panel->dateFormat, "dd.MM.yyyy");
    EXPECT_EQ(dateText->GetText(), "29.02.2024");
    EXPECT_EQ(timeText->GetText(), "18:30:05 UTC");
    EXPECT_EQ(dayButtonLabel->GetText(), "P\xC3\xA4iv\xC3\xA4");
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, CreationOrder, ::testing::Values(Order::ManagerFirst, Order::PanelFirst),
                         [](const ::testing::TestParamInfo<Order>& param) {
                             // Test names may hold only letters, digits and underscores, and
                             // without this function the two cases would be numbered.
                             return std::string(param.param == Order::ManagerFirst ? "ManagerFirst" : "PanelFirst");
                         });

// The new pattern reaches a hidden panel straight away, but the text is formatted only in a frame
// in which the panel is shown.
TEST_F(Display, ALanguageChangeWhileHiddenChangesThePatternsAtOnceAndTheTextsWhenShown) {
    Open(Utc(2024, 2, 29, 18, 30, 5));
    panel->SetActive(false);
    manager->ChangeLanguage("finnish");
    EXPECT_EQ(panel->dateFormat, "dd.MM.yyyy");
    EXPECT_EQ(dateText->GetText(), "2024-02-29");
    panel->SetActive(true);
    Frame();
    EXPECT_EQ(dateText->GetText(), "29.02.2024");
    // Swedish has no patterns of its own: English ones, through the fallback.
    manager->ChangeLanguage("swedish");
    Frame();
    EXPECT_EQ(dateText->GetText(), "2024-02-29");
    EXPECT_EQ(timeText->GetText(), "18:30:05Z");
}

// The table defines the time pattern only. The time therefore follows the table as 18:30, while
// the date keeps the pattern set in the scene, and an absent key is not worth a log entry.
TEST_F(Display, AKeyThatTheTableLacksKeepsThePatternQuietly) {
    auto table = std::make_shared<LanguageData>();
    table->SetString("english", "ui.format.time", "HH:mm");
    Build(Utc(2024, 2, 29, 18, 30, 5), table);
    panel->dateFormat = "dd/MM/yyyy";
    world.Step();
    panel->SetActive(true);
    world.Step();
    EXPECT_EQ(dateText->GetText(), "29/02/2024");
    EXPECT_EQ(timeText->GetText(), "18:30");
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
    EXPECT_EQ(log.CountContaining(LogType::Info, "ui.format"), 0);
}

TEST_F(Display, ThePanelLeavesTheAnnouncementWhenDestroyed) {
    Open(Utc(2024, 2, 29));
    // Kept as a plain address because the panel is gone after the destruction. The announcement
    // list is only asked about this address, which is never dereferenced.
    const void* subscriber = panel;
    ASSERT_TRUE(LanguageManager::OnLanguageChanged.Joined(subscriber));
    world.DestroyImmediate(&panel->GetSceneObject());
    EXPECT_FALSE(LanguageManager::OnLanguageChanged.Joined(subscriber));
    // Announces a change after the destruction, which would call into a destroyed panel if it were
    // still subscribed.
    manager->ChangeLanguage("finnish");
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

// ---------------------------------------------------------------- patterns that cannot be used

struct BadPatternCase {
    std::string name;
    std::string datePattern;
};

class BadPattern : public Display, public ::testing::WithParamInterface<BadPatternCase> {};

// The unusable pattern is replaced once, when it is taken from the table, so the three frames that
// follow add no further warnings.
TEST_P(BadPattern, OneWarningNamingTheKeyAndTheInvariantPatternIsShown) {
    auto table = PanelTable();
    table->SetString("english", "ui.format.date", GetParam().datePattern);
    Build(Utc(2024, 2, 29, 18, 30, 5), table);
    world.Step();
    panel->SetActive(true);
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(log.CountType(LogType::Warning), 1);
    EXPECT_EQ(log.CountContaining(LogType::Warning, "'ui.format.date'"), 1);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(panel->dateFormat, "yyyy-MM-dd");
    EXPECT_EQ(dateText->GetText(), "2024-02-29");
    EXPECT_EQ(timeText->GetText(), "18:30:05Z");  // the other pattern is untouched
}

// An empty pattern formats nothing, "Q" is no standard specifier, the quote is never closed, the
// percent sign has nothing after it, and fractions of a second go to seven digits at most.
INSTANTIATE_TEST_SUITE_P(Cases, BadPattern,
                         ::testing::Values(BadPatternCase{"Empty", ""}, BadPatternCase{"UnknownStandardSpecifier", "Q"},
                                           BadPatternCase{"UnterminatedQuote", "yyyy-MM-dd 'at"},
                                           BadPatternCase{"LonePercent", "%"},
                                           BadPatternCase{"EightFractionDigits", "ffffffff"}),
                         Testing::CaseName());

// The doubled backslash is one character in the pattern, an escape with nothing left to escape.
// This pattern comes from the scene and not from a table key, so the warning quotes the pattern
// itself.
TEST_F(Display, ASceneSettingThatCannotBeUsedWarnsOnceAndShowsTheInvariantPattern) {
    Build(Utc(2024, 2, 29, 18, 30, 5), nullptr);
    panel->timeFormat = "HH:mm:ss\\";
    world.Step();
    panel->SetActive(true);
    world.StepFrames(5, 0.02f);
    EXPECT_EQ(timeText->GetText(), "18:30:05Z");
    EXPECT_EQ(log.CountContaining(LogType::Warning, "'HH:mm:ss\\'"), 1);
    EXPECT_EQ(log.CountType(LogType::Warning), 1);
}

}  // namespace
