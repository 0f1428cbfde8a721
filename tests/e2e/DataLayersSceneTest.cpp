// The body panels' overlay and fly-by switches and the settings window's switches in
// "SolarSystemScene" as a person on the desktop uses them, headless with the null back end: the mouse and keys go through the
// device simulator (a headset), so the left button is the trigger of the right controller,
// whose ray runs from the head through the cursor onto a switch of the panel beside the rig.

#include "app/astro/AstroTime.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/language/LanguageTextUpdater.h"
#include "app/line/VLineRenderer.h"
#include "app/tour/TourController.h"
#include "app/tour/TourTarget.h"
#include "app/ui/SwitchList.h"
#include "app/ui/UISliderControl.h"
#include "app/ui/levrin/ToggleButton.h"

#include "tests/e2e/SolarSystemDesktopTest.h"
#include "tests/engine/base/TzScope.h"
#include "tests/support/DesktopInputSteps.h"

#include "engine/base/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::LogType;
using Engine::SceneObject;
using Engine::Vector3;

constexpr double kSecond = 1.0 / 86400.0;  // days

class DataLayersScene : public Testing::SolarSystemDesktopTest {
protected:
    void Seconds(float seconds) {
        const float dt = world.GetClock().fixedDeltaTime;
        for (float t = 0.0f; t < seconds - 0.5f * dt; t += dt) Frame();
    }
    // Travels to the body's stop and waits for the end of the glide; then the rig turns the
    // way the stop faces, as a person at the anchor looks at the body.
    TourTarget& Arrive(const std::string& body) {
        SceneObject* instance = world.Find(SwitchList::BodyInstanceName(body));
        EXPECT_NE(instance, nullptr) << body;
        TourTarget& stop = *instance->GetComponent<TourTarget>();
        tour->TravelTo(&stop);
        for (int frame = 0; frame < 120 * 60 && tour->IsTravelling(); ++frame) Frame();
        EXPECT_FALSE(tour->IsTravelling()) << body;
        rig->GetTransform().SetRotation(stop.rigTransform->Parent()->Rotation());
        Frame();
        return stop;
    }
    // Puts the mouse where the camera sees the middle of the element, checks that the ray
    // hits the element, and clicks with the trigger (a press and a release, one frame each).
    void ClickOn(SceneObject& object) {
        ASSERT_GT(Testing::ScreenPointOfCentre(object).z, 0.0f) << object.Name() << " is behind the camera";
        Testing::ClickWithRay(desktop, pointers, object, Engine::ObjectPath(object), kHeight, [this] { Frame(); });
    }
    void ClickOn(Levrin::ToggleButton& toggle) { ClickOn(toggle.GetSceneObject()); }
    std::vector<Levrin::ToggleButton*> Panel(const std::string& body) {
        std::vector<Levrin::ToggleButton*> panel;
        for (const SwitchList::Entry& entry : SwitchList::BodyPanel(SwitchList::BodyInstanceName(body)))
            panel.push_back(entry.Get());
        return panel;
    }
    bool LineOn(const char* tag) const {
        const SceneObject* object = world.FindWithTag(tag);
        return object != nullptr && object->GetComponent<VLineRenderer>()->IsEnabled();
    }
    float Alpha(const char* tag) const { return world.FindWithTag(tag)->GetComponent<Engine::CanvasGroup>()->alpha; }
    Engine::DateTime ClockUtc() const { return Astro::AstroTime(control->currentTime).ToUTC(); }

    Testing::TzScope zone{"Europe/Helsinki"};  // three hours ahead of UTC on the fly-by dates
};

// The Earth panel: 1 Kirra4 orbit, 2 magnetic field, 3 ionosphere, 4 atmosphere, 5 Moon.
// The Moon shown leaves only the 2nd, 3rd and 5th usable; the Moon hidden frees them all.
TEST_F(DataLayersScene, TheMoonOnTheEarthPanelLocksItsFirstAndFourthSwitchesUntilItIsHidden) {
    Arrive("Earth");
    std::vector<Levrin::ToggleButton*> panel = Panel("Earth");
    ASSERT_EQ(panel.size(), 5u);
    ASSERT_EQ(SwitchList::All().size(), 5u) << "only the current stop's panel shows";
    EXPECT_FALSE(LineOn("Orbit_Moon"));
    EXPECT_FALSE(LineOn("Orbit_Kir4"));

    ClickOn(*panel[0]);  // the Kirra4 orbit
    EXPECT_TRUE(panel[0]->IsOn());
    EXPECT_TRUE(LineOn("Orbit_Kir4"));
    EXPECT_FLOAT_EQ(Alpha("Label_Kir4"), 1.0f);
    ClickOn(*panel[2]);  // the ionosphere
    ASSERT_NE(world.Find("Ionosphere"), nullptr);

    ClickOn(*panel[4]);  // the Moon
    EXPECT_TRUE(LineOn("Orbit_Moon"));
    EXPECT_FLOAT_EQ(Alpha("Label_Moon"), 1.0f);
    EXPECT_TRUE(world.FindWithTag("Body_Moon")->GetComponent<Engine::Renderer>()->IsEnabled());
    const std::vector<bool> usable{false, true, true, false, true};
    const std::vector<bool> on{false, false, true, false, true};
    for (size_t i = 0; i < panel.size(); ++i) {
        EXPECT_EQ(panel[i]->IsClickable, usable[i]) << "switch " << i + 1;
        EXPECT_EQ(panel[i]->IsOn(), on[i]) << "switch " << i + 1;
    }
    // The Kirra4 switch was clicked off before it was locked: its orbit went with it.
    EXPECT_FALSE(LineOn("Orbit_Kir4"));
    EXPECT_FLOAT_EQ(Alpha("Label_Kir4"), 0.0f);
    EXPECT_NE(world.Find("Ionosphere"), nullptr);
    // A locked switch ignores the trigger.
    ClickOn(*panel[0]);
    EXPECT_FALSE(panel[0]->IsOn());
    EXPECT_FALSE(LineOn("Orbit_Kir4"));

    ClickOn(*panel[4]);  // the Moon hidden
    EXPECT_FALSE(LineOn("Orbit_Moon"));
    EXPECT_FLOAT_EQ(Alpha("Label_Moon"), 0.0f);
    EXPECT_FALSE(world.FindWithTag("Body_Moon")->GetComponent<Engine::Renderer>()->IsEnabled());
    for (size_t i = 0; i < panel.size(); ++i) {
        EXPECT_TRUE(panel[i]->IsClickable) << "switch " << i + 1;
        EXPECT_FALSE(panel[i]->IsOn()) << "switch " << i + 1;
    }
    EXPECT_EQ(world.Find("Ionosphere"), nullptr);  // its switch was clicked off too
    ClickOn(*panel[0]);  // usable again
    EXPECT_TRUE(LineOn("Orbit_Kir4"));
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

// The Mercury panel: 1 Caloris, 2 BepiColombo orbit, 3 temperature, 4 polar ice, 5 fly-by,
// 6 core, 7 day and year, 8 missions. The orbit shown locks the 4th and the 8th; the fly-by
// stays usable beside it, and switching the fly-by off ends the lock: every switch unlocked
// and clicked off, the orbit with them. The fly-by on first and then the orbit: the orbit
// turns on and stays on (with the fly-by in a locked place, the lock clicked the fly-by off,
// whose handler clicked the orbit's own switch off again and left the locks behind).
TEST_F(DataLayersScene, TheBepiColomboOrbitAndTheMercuryFlybyStayOnTogetherAndTheFlybyOffEndsTheLock) {
    TourTarget& mercury = Arrive("Mercury");
    std::vector<Levrin::ToggleButton*> panel = Panel("Mercury");
    ASSERT_EQ(panel.size(), 8u);
    Levrin::ToggleButton& orbit = *panel[1];
    ASSERT_EQ(orbit.GetComponent<Language::LanguageTextUpdater>()->entry, "tour.mercury.bepicolombo.name");
    auto isFlyby = [](const Levrin::ToggleButton* toggle) {
        return toggle->GetComponent<Language::LanguageTextUpdater>()->entry == "tour.mercury.flyby.name";
    };
    auto found = std::find_if(panel.begin(), panel.end(), isFlyby);
    ASSERT_NE(found, panel.end());
    Levrin::ToggleButton& flyby = **found;

    ClickOn(flyby);
    ASSERT_TRUE(flyby.IsOn());
    const double instant = control->currentTime;
    // A second later the rig stands beside Mercury, which the jump has moved along its orbit;
    // the person turns to the panel.
    Seconds(1.1f);
    rig->GetTransform().SetRotation(mercury.rigTransform->Parent()->Rotation());
    Frame();
    ClickOn(orbit);
    EXPECT_TRUE(orbit.IsOn());
    EXPECT_TRUE(LineOn("Orbit_BepiColombo"));
    EXPECT_TRUE(flyby.IsOn());
    EXPECT_TRUE(flyby.IsClickable);
    for (size_t i = 0; i < panel.size(); ++i) EXPECT_EQ(panel[i]->IsClickable, i != 3 && i != 7) << "switch " << i + 1;
    EXPECT_NEAR(control->currentTime, instant, 5.0 * kSecond) << "the clock stays at the fly-by";

    ClickOn(flyby);  // off: every switch unlocked and clicked off
    for (size_t i = 0; i < panel.size(); ++i) {
        EXPECT_TRUE(panel[i]->IsClickable) << "switch " << i + 1;
        EXPECT_FALSE(panel[i]->IsOn()) << "switch " << i + 1;
    }
    EXPECT_FALSE(LineOn("Orbit_BepiColombo"));
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

// The BepiColombo fly-by at Venus, with the day selected on the time panel: the clock jumps
// to 10 August 2021 16:51 Helsinki time (13:51 UTC), the stepper shows the 10th, and a second
// later the rig stands three units from Venus toward -z, the info window beside Venus.
TEST_F(DataLayersScene, TheVenusFlybyJumpsTheClockAndASecondLaterTheRigStandsBesideVenus) {
    // The "Menu" action shows the time panel.
    Testing::HoldKeyForAFrame(desktop, Engine::Key::M, [this] { Frame(); });
    Frame();
    ClickOn(*world.Find("DayButton"));
    ASSERT_EQ(world.Find("UnitLabel")->GetComponent<Engine::Text>()->GetText(), "Day");

    Arrive("Venus");
    std::vector<Levrin::ToggleButton*> panel = Panel("Venus");
    ASSERT_EQ(panel.size(), 3u);
    SceneObject& venus = *world.Find("AstroBody (Satellite (Venus))");
    const Vector3 venusBefore = venus.GetTransform().Position();
    ClickOn(*panel[1]);  // the fly-by
    ASSERT_TRUE(panel[1]->IsOn());
    const Engine::DateTime instant(2021, 8, 10, 13, 51, 0, Engine::DateTimeKind::Utc);
    EXPECT_NEAR(control->currentTime, Astro::AstroTime(instant).t, kSecond) << ClockUtc().ToString("u");
    EXPECT_EQ(world.Find("TimeControl")->GetComponent<UISliderControl>()->Value(), 10.0f);
    // The tree stands at the instant: Venus has moved far along its orbit.
    EXPECT_GT(glm::distance(venus.GetTransform().Position(), venusBefore), 1.0f);

    const Vector3 rigBefore = rig->GetTransform().Position();
    Seconds(0.9f);
    EXPECT_EQ(rig->GetTransform().Position(), rigBefore);
    Seconds(0.1f);
    const Vector3 at = venus.GetTransform().Position();
    EXPECT_LT(glm::distance(rig->GetTransform().Position(), at + Vector3(0.0f, 0.0f, -3.0f)), 1e-3f);
    SceneObject* window = world.Find("InfoWindowVenus");
    ASSERT_NE(window, nullptr);
    EXPECT_LT(glm::distance(window->GetTransform().Position(), at + Vector3(3.312f, 0.0f, -0.551f)), 1e-3f);
    EXPECT_LT(Engine::Rotation::Angle(window->GetTransform().Rotation(), Engine::Rotation::Euler(0.0f, 59.302f, 0.0f)),
              1e-2f);
    // The clock runs on from the instant at the tour's speed.
    EXPECT_NEAR(control->currentTime, Astro::AstroTime(instant).t, 5.0 * kSecond);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

// The settings window's switches, clicked by the ray, hide the labels and the orbit lines.
// They are not panel switches: the travel to the Earth, which switches off every panel
// switch that is on, and the Moon's interlock, which locks the panels, leave them as set.
TEST_F(DataLayersScene, TheSettingsSwitchesHideLabelsAndOrbitsAndNeitherATravelNorTheMoonTouchesThem) {
    // The "Menu" action shows the time panel.
    Testing::HoldKeyForAFrame(desktop, Engine::Key::M, [this] { Frame(); });
    Frame();
    ClickOn(*world.Find("SettingsButton"));
    struct Setting {
        const char* name;
        bool on;  // after the clicks below
    };
    const std::vector<Setting> settings{
        {"OrbitsToggle", false}, {"LabelsToggle", false}, {"InfoWindowsToggle", true}, {"FrictionToggle", true}};
    std::vector<Engine::Ref<Engine::Toggle>> toggles;
    for (const Setting& setting : settings) {
        SceneObject* object = world.Find(setting.name);
        ASSERT_NE(object, nullptr) << setting.name;
        toggles.emplace_back(object->GetComponent<Engine::Toggle>());
        ASSERT_NE(toggles.back().Get(), nullptr) << setting.name;
        EXPECT_TRUE(toggles.back()->IsOn()) << setting.name << " starts on";
    }
    ASSERT_TRUE(LineOn("Orbit"));
    ASSERT_FLOAT_EQ(Alpha("Label"), 1.0f);
    ClickOn(*world.Find("OrbitsToggle"));
    ClickOn(*world.Find("LabelsToggle"));
    auto expectSettings = [&](const char* when) {
        for (size_t i = 0; i < settings.size(); ++i) {
            ASSERT_NE(toggles[i].Get(), nullptr) << settings[i].name << " " << when;
            EXPECT_EQ(toggles[i]->IsOn(), settings[i].on) << settings[i].name << " " << when;
            EXPECT_TRUE(toggles[i]->IsInteractable()) << settings[i].name << " " << when;
            EXPECT_TRUE(toggles[i]->GetSceneObject().ActiveInHierarchy()) << settings[i].name << " " << when;
        }
    };
    expectSettings("after the clicks");
    for (const SceneObject* orbit : world.FindObjectsWithTag("Orbit"))
        EXPECT_FALSE(orbit->GetComponent<VLineRenderer>()->IsEnabled()) << orbit->Name();
    for (const SceneObject* label : world.FindObjectsWithTag("Label"))
        EXPECT_FLOAT_EQ(label->GetComponent<Engine::CanvasGroup>()->alpha, 0.0f) << label->Name();
    EXPECT_TRUE(SwitchList::All().empty()) << "no panel shows before a travel";

    Arrive("Earth");  // the window stays open, with the rig
    expectSettings("after the travel");
    std::vector<Levrin::ToggleButton*> panel = Panel("Earth");
    ASSERT_EQ(panel.size(), 5u);
    ClickOn(*panel[4]);  // the Moon
    ASSERT_TRUE(panel[4]->IsOn());
    EXPECT_FALSE(panel[0]->IsClickable) << "the interlock ran";
    expectSettings("with the Moon shown");
    ClickOn(*panel[4]);
    expectSettings("with the Moon hidden");
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

}  // namespace
