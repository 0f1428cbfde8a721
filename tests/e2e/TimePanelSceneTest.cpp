// The time panel in "SolarSystemScene" from its file, headless with the null back end: the
// "Menu" action shows it, it follows the clock, its unit and step buttons move the clock and
// its reset switch brings the clock to now.

#include "app/astro/AstroTime.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/ui/GlobalUIHandler.h"
#include "app/ui/UISliderControl.h"
#include "tests/support/CaseName.h"
#include "tests/support/HeadlessSceneTest.h"
#include "tests/engine/base/TzScope.h"

#include "engine/base/DateTime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using Engine::LogType;
using Testing::PrintTo;

// About 1.16e-5. The simulated clock counts in days, so this is the reset test's tolerance: the
// wall clock is read again a moment after the switch flips, and the two readings differ slightly.
constexpr double kSecond = 1.0 / 86400.0;  // days

// Each test gets a freshly loaded scene with the panel hidden. world.Find returns null for the
// elements of a hidden panel, so a test opens the panel before it looks up texts or buttons by
// name.
class TimePanelScene : public Testing::HeadlessSceneTest<1280, 720> {
protected:
    // The language has to be in place before the load, because the panel takes its first titles
    // from it. A fatal failure here makes GoogleTest skip the test body, so the tests use control
    // and panel without checking them again.
    void SetUp() override {
        LanguageManager::currentLanguage = language;
        ASSERT_TRUE(scenes.LoadScene("SolarSystemScene"));
        control = GlobalControl::Instance();
        ASSERT_NE(control, nullptr);
        panel = dynamic_cast<GlobalUIHandler*>(control->globalUI.Get());
        ASSERT_NE(panel, nullptr);
        world.Step();  // the panel's first frame: it hides itself
    }
    // The language is static and outlives the fixture; without this a Finnish or Swedish test
    // would change the start of the next one.
    void TearDown() override { LanguageManager::currentLanguage = "english"; }

    // One press of the "Menu" action (the right stick's click).
    void PressMenu() {
        // Press and release each get their own frame, so a second call counts as a new press and
        // closes the panel again.
        input.RightHand()->Set("joystickClicked", true);
        world.Step();
        input.RightHand()->Set("joystickClicked", false);
        world.Step();
    }
    // Needs the name of an object that is active and holds a Text.
    Engine::Text& TextOf(const std::string& name) {
        Engine::SceneObject* object = world.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<Engine::Text>();
    }
    // Calls the button directly, without a pointer or ray. The ASSERT leaves only this helper; the
    // calling test carries on after a failure.
    void Click(const std::string& button) {
        Engine::SceneObject* object = world.Find(button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<Engine::Button>()->Click();
    }
    std::string UtcDay() const { return Astro::AstroTime(control->currentTime).ToUTC().ToString("dd"); }

    std::string language = "english";  // current when the scene loads
    Testing::TzScope zone{"UTC"};
    // As a member it exists before SetUp runs, so the checks for zero errors include the scene's
    // load.
    Engine::LogCapture log;
    GlobalControl* control = nullptr;
    GlobalUIHandler* panel = nullptr;
};

TEST_F(TimePanelScene, StartsHiddenWithTheStepperAtTheYear) {
    EXPECT_FALSE(panel->Active());
    const std::string year = Astro::AstroTime(control->currentTime).ToUTC().ToString("yyyy");
    // Read through the panel's own pointer, which works while the panel is hidden; a lookup by
    // name would not.
    EXPECT_EQ(panel->simYearField->GetText(), year);
    EXPECT_EQ(world.Find("TimeControl"), nullptr);  // hidden with the panel
    panel->SetActive(true);
    auto* stepper = world.Find("TimeControl")->GetComponent<UISliderControl>();
    // Exact comparison is fine: a float holds whole numbers of this size without rounding.
    EXPECT_EQ(stepper->Value(), std::stof(year));
    EXPECT_EQ(TextOf("UnitValue").GetText(), year);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

TEST_F(TimePanelScene, TheMenuActionShowsThePanelAndTheDateFollowsTheClock) {
    PressMenu();
    ASSERT_TRUE(panel->Active());
    const Engine::DateTime shown = Astro::AstroTime(control->currentTime).ToUTC();
    EXPECT_EQ(TextOf("SimulationDate").GetText(), shown.ToString("yyyy-MM-dd"));
    EXPECT_EQ(TextOf("SimDayField").GetText(), shown.ToString("dd"));
    // A day of simulated time passes in 90 frames at the scene's speed.
    world.StepFrames(90, world.GetClock().fixedDeltaTime);
    const Engine::DateTime later = Astro::AstroTime(control->currentTime).ToUTC();
    // Date() drops the time of day, so 14:00 on the 10th to 14:00 on the 11th gives exactly one
    // day.
    EXPECT_EQ(later.Date() - shown.Date(), Engine::TimeSpan::FromDays(1));
    EXPECT_EQ(TextOf("SimulationDate").GetText(), later.ToString("yyyy-MM-dd"));
    EXPECT_EQ(TextOf("SimulationTime").GetText(), later.ToString("HH:mm:ss") + "Z");
    PressMenu();
    EXPECT_FALSE(panel->Active());
}

TEST_F(TimePanelScene, DayThenPlusMovesTheClockOneDayAndTheDayFieldFollows) {
    // Stops the clock so that only the buttons move it. At the scene's speed, a day in 90 frames,
    // each step would add 16 minutes and could cross midnight.
    control->simulationSpeed = 0.0f;
    PressMenu();
    const Engine::DateTime before = Astro::AstroTime(control->currentTime).ToUTC();
    Click("DayButton");
    EXPECT_EQ(TextOf("UnitLabel").GetText(), "Day");
    Click("PlusButton");
    world.Step();
    const Engine::DateTime after = Astro::AstroTime(control->currentTime).ToUTC();
    EXPECT_EQ(after.Date() - before.Date(), Engine::TimeSpan::FromDays(1));
    EXPECT_EQ(TextOf("SimDayField").GetText(), after.ToString("dd"));
    // The unit is still the day, so minus undoes the plus.
    Click("MinusButton");
    world.Step();
    EXPECT_EQ(TextOf("SimDayField").GetText(), before.ToString("dd"));
}

TEST_F(TimePanelScene, TheResetSwitchBringsTheClockToNow) {
    PressMenu();
    // Picks a unit other than the starting year, so the stepper's value at the end shows that the
    // reset keeps the chosen unit: 7 in July, not the year.
    Click("MonthButton");
    auto* reset = world.Find("ResetButton")->GetComponent<Engine::Toggle>();
    // Flips the switch from whichever state it is in. No frame is stepped before the clock is
    // read, since one frame at the scene's speed would move it far beyond the tolerance.
    reset->SetIsOn(!reset->IsOn());
    const double now = Astro::AstroTime(Engine::DateTime::UtcNow()).t;
    EXPECT_NEAR(control->currentTime, now, kSecond);
    const Engine::DateTime today = Engine::DateTime::UtcNow();
    EXPECT_EQ(world.Find("TimeControl")->GetComponent<UISliderControl>()->Value(), static_cast<float>(today.Month()));
}

TEST_F(TimePanelScene, InFinnishThePanelShowsTheFinnishPatternsAndTitles) {
    LanguageManager* manager = LanguageManager::Instance();
    // Changes the language after the load, so the panel must take it up while running; the
    // parameterized tests below set it before the load.
    manager->ChangeLanguage("finnish");
    control->simulationSpeed = 0.0f;
    PressMenu();
    const Engine::DateTime shown = Astro::AstroTime(control->currentTime).ToUTC();
    EXPECT_EQ(TextOf("SimulationTime").GetText(), shown.ToString("HH.mm.ss") + " UTC");
    Click("DayButton");
    EXPECT_EQ(TextOf("UnitLabel").GetText(), "P\xC3\xA4iv\xC3\xA4");
    Click("PlusButton");
    world.Step();
    EXPECT_EQ(TextOf("SimDayField").GetText(), Astro::AstroTime(control->currentTime).ToUTC().ToString("dd"));
    // The check above would also pass if the clock had not moved; this one proves that plus
    // changed the day.
    EXPECT_NE(TextOf("SimDayField").GetText(), shown.ToString("dd"));
}

// The scene loaded in each language: the stepper starts at the year, and so does the unit
// label, with the year's title in that language, so + and - step the year before any unit
// is picked (a label left in English selects no unit in Finnish or Swedish).
struct LoadedIn {
    const char* name;
    const char* language;
    const char* yearTitle;
};

class TimePanelLoadedIn : public TimePanelScene, public ::testing::WithParamInterface<LoadedIn> {
protected:
    // Runs after the base's members are initialized and before SetUp, so the load already sees the
    // case's language.
    TimePanelLoadedIn() { language = GetParam().language; }
};

// No unit button is clicked before plus, so the step depends on the unit that the label names at
// the start.
TEST_P(TimePanelLoadedIn, StartsWithTheYearTitleAndPlusStepsTheYear) {
    control->simulationSpeed = 0.0f;
    PressMenu();
    ASSERT_TRUE(panel->Active());
    EXPECT_EQ(TextOf("UnitLabel").GetText(), GetParam().yearTitle);
    const int year = std::stoi(TextOf("SimYearField").GetText());
    Click("PlusButton");
    world.Step();
    EXPECT_EQ(std::stoi(TextOf("SimYearField").GetText()), year + 1);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TimePanelLoadedIn,
                         ::testing::Values(LoadedIn{"English", "english", "Year"},
                                           LoadedIn{"Finnish", "finnish", "Vuosi"},
                                           LoadedIn{"Swedish", "swedish", "\xC3\x85r"}),
                         Testing::CaseName());

}  // namespace
