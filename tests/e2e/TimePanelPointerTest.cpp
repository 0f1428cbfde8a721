// The time panel of "SolarSystemScene" used as a person on the desktop uses it, headless
// with the null back end: the desktop's mouse and keys go through the device simulator (a
// headset), so M is the "Menu" action and the left button is the trigger of the right
// controller, whose ray runs from the head through the cursor onto the world-space panel.

#include "app/astro/AstroTime.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/ui/GlobalUIHandler.h"
#include "app/ui/UISliderControl.h"

#include "tests/e2e/SolarSystemDesktopTest.h"
#include "tests/engine/base/TzScope.h"
#include "tests/support/DesktopInputSteps.h"

#include "engine/base/DateTime.h"
#include "engine/core/Log.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Engine::DateTime;
using Engine::LogType;

constexpr double kSecond = 1.0 / 86400.0;  // days

class TimePanelPointer : public Testing::SolarSystemDesktopTest {
protected:
    void SetUp() override {
        SolarSystemDesktopTest::SetUp();  // the panel hides itself in its first frame
        if (HasFatalFailure()) return;
        panel = dynamic_cast<GlobalUIHandler*>(control->globalUI.Get());
        ASSERT_NE(panel, nullptr);
    }

    void PressM() {
        Testing::HoldKeyForAFrame(desktop, Engine::Key::M, [this] { Frame(); });
        Frame();
    }
    // Moves the mouse over the element's centre as the main camera shows it, then presses
    // and releases the left button there, one frame each.
    void ClickOn(const std::string& name) {
        Engine::SceneObject* object = world.Find(name);
        ASSERT_NE(object, nullptr) << name;
        Testing::ClickWithRay(desktop, pointers, *object, name, kHeight, [this] { Frame(); });
    }
    DateTime ClockUtc() const { return Astro::AstroTime(control->currentTime).ToUTC(); }
    std::string Shown(const std::string& name) { return world.Find(name)->GetComponent<Engine::Text>()->GetText(); }

    Testing::TzScope zone{"UTC"};
    GlobalUIHandler* panel = nullptr;
};

TEST_F(TimePanelPointer, MenuThenDayAndPlusMoveTheClockOneDayAndResetBringsItToNow) {
    EXPECT_FALSE(panel->Active());
    PressM();
    ASSERT_TRUE(panel->Active());

    control->simulationSpeed = 0.0f;  // hold the clock, so one day is all that moves it
    Frame();
    const DateTime before = ClockUtc();
    EXPECT_EQ(Shown("SimDayField"), before.ToString("dd"));

    ClickOn("DayButton");
    EXPECT_EQ(Shown("UnitLabel"), "Day");
    EXPECT_EQ(Shown("UnitValue"), before.ToString("dd"));
    ClickOn("PlusButton");
    const DateTime after = ClockUtc();
    EXPECT_EQ(after.Date() - before.Date(), Engine::TimeSpan::FromDays(1));
    EXPECT_EQ(Shown("SimDayField"), after.ToString("dd"));
    EXPECT_EQ(Shown("SimulationDate"), after.ToString("yyyy-MM-dd"));

    ClickOn("ResetButton");
    EXPECT_NEAR(control->currentTime, Astro::AstroTime(DateTime::UtcNow()).t, kSecond);
    EXPECT_EQ(Shown("SimDayField"), DateTime::UtcNow().ToString("dd"));
    // The day is the selected unit: the stepper shows today's day of the month.
    EXPECT_EQ(world.Find("TimeControl")->GetComponent<UISliderControl>()->Value(),
              static_cast<float>(DateTime::UtcNow().Day()));
    EXPECT_EQ(log.CountType(LogType::Error), 0);

    PressM();
    EXPECT_FALSE(panel->Active());
}

}  // namespace
