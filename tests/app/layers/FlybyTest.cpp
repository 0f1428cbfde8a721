// The fly-by switches on the time panel as the scene has it: the clock's jump to the fixed
// fly-by instants (wall-clock texts read in the device's zone), the stepper following the
// instant's UTC date, and the rig and the info window placed beside the body one second of
// game time later. Registered under UTC and under Europe/Helsinki (daylight saving, three
// hours ahead of UTC on both dates); a few cases set other zones of their own.

#include "app/layers/BepiMercuryFlybyVisibilityToggle.h"
#include "app/layers/BepiVenusFlybyVisibilityToggle.h"
#include "app/ui/SwitchList.h"
#include "tests/app/ui/SwitchFixture.h"
#include "tests/app/ui/TimePanelWorld.h"
#include "tests/engine/base/TzScope.h"

#include "engine/base/Errors.h"
#include "engine/core/Rotation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using Engine::LogType;
using Engine::SceneObject;
using Engine::Vector3;
using TimeTesting::Utc;

// The process's zone as the test registration set it.
std::string Zone() {
    const char* tz = std::getenv("TZ");
    return tz != nullptr ? tz : "";
}

class Flyby : public ::testing::Test, public TimeTesting::TimePanelWorld {
protected:
    Flyby() {
        for (const char* tag : {"Bepi_Mercury_flyby", "Bepi_Venus_flyby", "XRRig", "Orbit_BepiColombo"}) {
            scene.DefineTag(tag);
        }
        Open(Utc(2024, 6, 1, 12, 0, 0));
        Engine::World::DeferredCreation creating(world);
        rig = &world.CreateObject("XR Rig");
        rig->SetTag("XRRig");
        rig->GetTransform().SetPosition({5.0f, 1.0f, 5.0f});
        rig->GetTransform().SetRotation(Engine::Rotation::Euler(0.0f, 30.0f, 0.0f));
        mercuryBody = &world.CreateObject("AstroBody (Satellite (Mercury))");
        mercuryBody->GetTransform().SetPosition({0.4f, 0.0f, -0.2f});
        mercuryWindow = &Window("InfoWindowMercury", *mercuryBody);
        venusBody = &world.CreateObject("AstroBody (Satellite (Venus))");
        venusBody->GetTransform().SetPosition({-0.7f, 0.1f, 0.3f});
        venusWindow = &Window("InfoWindowVenus", *venusBody);
        SceneObject& handlers = world.CreateObject("Feature_Flyby");
        mercury = &handlers.AddComponent<BepiMercuryFlybyVisibilityToggle>();
        mercuryOff = &handlers.AddComponent<BepiMercuryFlybyVisibilityToggleOff>();
        venus = &handlers.AddComponent<BepiVenusFlybyVisibilityToggle>();
        venusOff = &handlers.AddComponent<BepiVenusFlybyVisibilityToggleOff>();
    }
    // An info window on the body's panel: a child of the body, a little off it.
    SceneObject& Window(const std::string& name, SceneObject& body) {
        SceneObject& window = world.CreateObject(name);
        window.GetTransform().SetParent(&body.GetTransform(), false);
        window.GetTransform().SetLocalPosition({0.6f, 1.3f, 1.0f});
        return window;
    }
    // Game time passes in frames of 0.1 s.
    void Seconds(float seconds) {
        const int frames = static_cast<int>(seconds * 10.0f + 0.5f);
        world.StepFrames(frames, 0.1f);
    }
    static void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
        EXPECT_LT(glm::distance(actual, expected), 1e-5f) << what << ": (" << actual.x << ", " << actual.y << ", "
                                                         << actual.z << ")";
    }
    void ExpectPlacedBeside(const SceneObject& body, const SceneObject& window) {
        const Vector3 at = body.GetTransform().Position();
        ExpectNear(rig->GetTransform().Position(), at + Vector3(0.0f, 0.0f, -3.0f), "rig");
        ExpectNear(window.GetTransform().Position(), at + Vector3(3.312f, 0.0f, -0.551f), "window");
        EXPECT_LT(Engine::Rotation::Angle(window.GetTransform().Rotation(), Engine::Rotation::Euler(0.0f, 59.302f, 0.0f)),
                  1e-3f);
        // The rig's rotation is not touched.
        EXPECT_LT(Engine::Rotation::Angle(rig->GetTransform().Rotation(), Engine::Rotation::Euler(0.0f, 30.0f, 0.0f)),
                  1e-3f);
    }

    SceneObject* rig = nullptr;
    SceneObject* mercuryBody = nullptr;
    SceneObject* mercuryWindow = nullptr;
    SceneObject* venusBody = nullptr;
    SceneObject* venusWindow = nullptr;
    BepiMercuryFlybyVisibilityToggle* mercury = nullptr;
    BepiMercuryFlybyVisibilityToggleOff* mercuryOff = nullptr;
    BepiVenusFlybyVisibilityToggle* venus = nullptr;
    BepiVenusFlybyVisibilityToggleOff* venusOff = nullptr;
};

// On a device at UTC the clock takes the wall-clock texts as they stand; three hours ahead
// (Helsinki in summer time on both dates) they are three hours earlier in UTC.
TEST_F(Flyby, TheSwitchSetsTheClockToTheWallClockInstantReadInTheDevicesZone) {
    struct Case {
        const char* name;
        bool isMercury;
        std::map<std::string, Engine::DateTime> utc;  // by zone
    };
    const std::vector<Case> cases = {
        {"Mercury", true, {{"UTC", Utc(2021, 10, 2, 2, 34, 0)}, {"Europe/Helsinki", Utc(2021, 10, 1, 23, 34, 0)}}},
        {"Venus", false, {{"UTC", Utc(2021, 8, 10, 16, 51, 0)}, {"Europe/Helsinki", Utc(2021, 8, 10, 13, 51, 0)}}},
    };
    ASSERT_TRUE(cases[0].utc.count(Zone()) == 1) << "registered under an unexpected zone '" << Zone() << "'";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control->simulationSpeed = 2.5f;
        if (c.isMercury) {
            mercury->Toggle(true);
        } else {
            venus->Toggle(true);
        }
        const double expected = TimeTesting::Days(c.utc.at(Zone()));
        EXPECT_NEAR(control->currentTime, expected, 1e-9);
        EXPECT_NEAR(c.isMercury ? mercury->currentTime : venus->currentTime, expected, 1e-9);
        EXPECT_EQ(ClockUtc(), c.utc.at(Zone()));
        EXPECT_FLOAT_EQ(control->simulationSpeed, 2.5f);  // the clock runs on at its speed
    }
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

// The offset is the zone's at the fly-by's date: in Auckland summer time had begun by
// 2 October 2021 (13 hours ahead) but not on 10 August (12 hours); Moscow keeps 3 hours.
TEST(FlybyInstant, TheOffsetIsTheZonesOwnAtTheFlybysDate) {
    struct Case {
        const char* zone;
        const char* text;
        Engine::DateTime utc;
    };
    for (const Case& c : std::vector<Case>{{"Pacific/Auckland", "20211002023400", Utc(2021, 10, 1, 13, 34, 0)},
                                           {"Pacific/Auckland", "20210810165100", Utc(2021, 8, 10, 4, 51, 0)},
                                           {"Europe/Moscow", "20211002023400", Utc(2021, 10, 1, 23, 34, 0)},
                                           {"America/New_York", "20210810165100", Utc(2021, 8, 10, 20, 51, 0)},
                                           {"UTC", "20211002023400", Utc(2021, 10, 2, 2, 34, 0)}}) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        Testing::TzScope zone(c.zone);
        EXPECT_EQ(FlybyClockJump::LocalInstant(c.text).ToUTC(), c.utc);
    }
    // Exactly the pattern's fourteen digits, whatever the device's culture.
    Engine::CultureInfo::SetCurrent(*Engine::CultureInfo::Find("fi-FI"));
    EXPECT_THROW(FlybyClockJump::LocalInstant("2021100202340"), Engine::FormatError);
    EXPECT_THROW(FlybyClockJump::LocalInstant("2021-10-02 02:34"), Engine::FormatError);
    Engine::CultureInfo::UseEnvironment();
}

// The stepper follows the instant's UTC date for the unit the label names, in every
// language (the label is compared with the current language's titles); the hour unit leaves
// it as it was.
TEST_F(Flyby, TheStepperFollowsTheUtcDateOfTheUnitTheLabelNames) {
    const bool ahead = Zone() == "Europe/Helsinki";
    struct Case {
        const char* name;
        const char* language;
        void (*select)(TimeControls&);  // the unit button
        std::vector<float> heard;  // the stepper's notifications (each update fires twice)
    };
    // Three hours ahead, 02:34 on 2 October is still 1 October in UTC.
    const std::vector<float> day = ahead ? std::vector<float>{1.0f, 1.0f} : std::vector<float>{2.0f, 2.0f};
    const auto year = [](TimeControls& t) { t.OnClickedYear(); };
    const auto month = [](TimeControls& t) { t.OnClickedMonth(); };
    const auto dayUnit = [](TimeControls& t) { t.OnClickedDay(); };
    const auto hour = [](TimeControls& t) { t.OnClickedHour(); };
    const std::vector<Case> cases = {
        {"year", "english", year, {2021.0f, 2021.0f}},
        {"month", "english", month, {10.0f, 10.0f}},
        {"day", "english", dayUnit, day},
        {"day in Finnish", "finnish", dayUnit, day},
        {"day in Swedish", "swedish", dayUnit, day},
        {"hour", "english", hour, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ChangeLanguage(c.language);
        c.select(*controls);
        heard.clear();
        const std::string label = unitLabel->GetText();
        mercury->Toggle(true);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(unitLabel->GetText(), label);  // the labels are not written
    }
    manager->ChangeLanguage("english");
}

TEST_F(Flyby, OneSecondLaterTheRigAndTheWindowStandBesideTheBodyWhereTheClockHasBroughtIt) {
    struct Case {
        const char* name;
        bool isMercury;
    };
    for (const Case& c : std::vector<Case>{{"Mercury", true}, {"Venus", false}}) {
        SCOPED_TRACE(c.name);
        SceneObject& body = c.isMercury ? *mercuryBody : *venusBody;
        SceneObject& window = c.isMercury ? *mercuryWindow : *venusWindow;
        const Vector3 rigBefore = rig->GetTransform().Position();
        const Vector3 windowBefore = window.GetTransform().Position();
        if (c.isMercury) {
            mercury->Toggle(true);
        } else {
            venus->Toggle(true);
        }
        Seconds(0.9f);
        EXPECT_EQ(rig->GetTransform().Position(), rigBefore);
        EXPECT_EQ(window.GetTransform().Position(), windowBefore);
        // The body moves on meanwhile; its place after the second counts.
        body.GetTransform().SetPosition(body.GetTransform().Position() + Vector3(0.25f, 0.0f, 0.0f));
        Seconds(0.1f);
        ExpectPlacedBeside(body, window);
        EXPECT_EQ(c.isMercury ? mercury->player.Get() : venus->player.Get(), rig);
        EXPECT_EQ(c.isMercury ? mercury->mercury.Get() : venus->venus.Get(), &body);
        EXPECT_EQ(c.isMercury ? mercury->infoWindow.Get() : venus->infoWindow.Get(), &window);
        rig->GetTransform().SetPosition({5.0f, 1.0f, 5.0f});
    }
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

TEST_F(Flyby, TheFlagFalseOrAnUndefinedFlybyTagChangesNothing) {
    const double clock = control->currentTime;
    const Vector3 at = rig->GetTransform().Position();
    controls->OnClickedYear();
    heard.clear();
    venus->Toggle(false);
    Seconds(2.0f);
    EXPECT_EQ(control->currentTime, clock);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(rig->GetTransform().Position(), at);
    EXPECT_EQ(venus->player.Get(), nullptr);
}

// A scene that defines neither the fly-by tags nor "XRRig": the switch does nothing at all;
// with only the fly-by tag the rig set in the scene is used.
TEST(FlybyScene, WithoutTheFlybyTagNothingHappensAndWithoutTheRigTagTheScenesRigIsUsed) {
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    Engine::LogCapture log;
    GlobalControl& control = world.CreateObject("Globals").AddComponent<GlobalControl>();
    control.simulationSpeed = 0.0f;
    Engine::SceneObject& player = world.CreateObject("Player");
    Engine::SceneObject& body = world.CreateObject("AstroBody (Satellite (Venus))");
    body.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    auto& toggle = world.CreateObject("Feature_Flyby").AddComponent<BepiVenusFlybyVisibilityToggle>();
    toggle.player = &player;
    toggle.Toggle(true);
    world.StepFrames(11, 0.1f);
    EXPECT_EQ(toggle.currentTime, 0.0);
    EXPECT_EQ(control.currentTime, 0.0);
    EXPECT_EQ(player.GetTransform().Position(), Vector3(0.0f));
    EXPECT_EQ(log.Entries().size(), 0u);

    scene.DefineTag("Bepi_Venus_flyby");
    toggle.Toggle(true);
    EXPECT_NE(control.currentTime, 0.0);
    world.StepFrames(11, 0.1f);
    EXPECT_EQ(toggle.player.Get(), &player);
    EXPECT_LT(glm::distance(player.GetTransform().Position(), Vector3(1.0f, 2.0f, 0.0f)), 1e-6f);
    // No info window in this scene: a warning naming it.
    EXPECT_EQ(log.Count(LogType::Warning, "Feature_Flyby (BepiVenusFlybyVisibilityToggle): no info window "
                                          "\"InfoWindowVenus\" to place beside \"AstroBody (Satellite (Venus))\""),
              1);
}

TEST_F(Flyby, WithoutAUnitLabelTheClockJumpsAndTheRigIsStillPlaced) {
    controls->OnClickedDay();
    heard.clear();
    unitLabel->GetSceneObject().SetActive(false);  // as on a hidden panel
    venus->Toggle(true);
    EXPECT_EQ(ClockUtc(), Zone() == "UTC" ? Utc(2021, 8, 10, 16, 51, 0) : Utc(2021, 8, 10, 13, 51, 0));
    EXPECT_TRUE(heard.empty());
    Seconds(1.0f);
    ExpectPlacedBeside(*venusBody, *venusWindow);
}

// Without the "XRRig" tag the rig set in the scene is used; a body or rig that cannot be
// found is a warning naming it, and its placement is skipped.
TEST_F(Flyby, AMissingRigBodyOrWindowIsAWarningNamingItAndItsPlacementIsSkipped) {
    // The body not found: the body and window of an earlier switch-on are used.
    venus->Toggle(true);
    Seconds(1.0f);
    venusBody->SetActive(false);
    rig->GetTransform().SetPosition({5.0f, 1.0f, 5.0f});
    venus->Toggle(true);
    Seconds(1.0f);
    EXPECT_EQ(venus->venus.Get(), venusBody);  // kept, though inactive
    ExpectPlacedBeside(*venusBody, *venusWindow);
    venusBody->SetActive(true);

    // No body ever found: a warning, nothing placed.
    mercuryBody->SetName("Mercury, renamed");
    const Vector3 at = rig->GetTransform().Position() + Vector3(1.0f, 0.0f, 0.0f);
    rig->GetTransform().SetPosition(at);
    mercury->Toggle(true);
    Seconds(1.0f);
    EXPECT_EQ(rig->GetTransform().Position(), at);
    EXPECT_EQ(log.Count(LogType::Warning, "Feature_Flyby (BepiMercuryFlybyVisibilityToggle): no body \"AstroBody "
                                          "(Satellite (Mercury))\" to fly by; the rig and the info window stay where "
                                          "they are"),
              1);

    // No rig: the tag is defined but no object carries it, so the player is none; the
    // window is still placed.
    rig->SetTag("Untagged");
    venusWindow->GetTransform().SetPosition({9.0f, 9.0f, 9.0f});
    venus->Toggle(true);
    EXPECT_EQ(venus->player.Get(), nullptr);
    Seconds(1.0f);
    EXPECT_EQ(log.Count(LogType::Warning, "Feature_Flyby (BepiVenusFlybyVisibilityToggle): no player rig (tag "
                                          "\"XRRig\") to place beside \"AstroBody (Satellite (Venus))\""),
              1);
    ExpectNear(venusWindow->GetTransform().Position(), venusBody->GetTransform().Position() + Vector3(3.312f, 0.0f, -0.551f),
               "window");
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

TEST_F(Flyby, EverySwitchOnPlacesOnceASecondAfterItAndADeactivatedSwitchPlacesNothing) {
    venus->Toggle(true);
    Seconds(0.5f);
    venus->Toggle(true);
    Seconds(0.5f);  // the first placement
    ExpectPlacedBeside(*venusBody, *venusWindow);
    rig->GetTransform().SetPosition({5.0f, 1.0f, 5.0f});
    Seconds(0.5f);  // the second, half a second later
    ExpectPlacedBeside(*venusBody, *venusWindow);

    rig->GetTransform().SetPosition({5.0f, 1.0f, 5.0f});
    venus->Toggle(true);
    venus->GetSceneObject().SetActive(false);  // its routine ends with it
    venus->GetSceneObject().SetActive(true);
    Seconds(2.0f);
    EXPECT_EQ(rig->GetTransform().Position(), Vector3(5.0f, 1.0f, 5.0f));
}

TEST_F(Flyby, TheMercuryFlybyOffUnlocksAndSwitchesOffEverySwitchAndTheVenusOneDoesNothing) {
    const auto blend = Testing::BlendTemplate();
    std::vector<Levrin::ToggleButton*> switches;
    for (const char* body : {"Mercury", "Mercury", "Earth"}) {
        SceneObject& root = world.CreateObject(SwitchList::BodyInstanceName(body));
        switches.push_back(&Testing::MakeSwitch(world, std::string(body) + " switch", blend, {}, &root));
        switches.back()->Click();
    }
    switches[1]->SetInteraction(false);
    mercury->Toggle(true);
    const double clock = control->currentTime;
    world.Step();

    venusOff->Toggle(true);
    for (const Levrin::ToggleButton* toggle : switches) EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(switches[1]->IsClickable);

    mercuryOff->Toggle(false);
    for (const Levrin::ToggleButton* toggle : switches) {
        EXPECT_TRUE(toggle->IsClickable);
        EXPECT_FALSE(toggle->IsOn());
    }
    // The clock runs on from the fly-by instant; nothing restores it.
    EXPECT_NEAR(control->currentTime, clock, 1e-6);
    EXPECT_TRUE(BepiMercuryFlybyVisibilityToggleOff::DoesTagExist("Orbit_BepiColombo"));
    EXPECT_TRUE(BepiVenusFlybyVisibilityToggle::DoesTagExist("Bepi_Venus_flyby"));
    EXPECT_FALSE(BepiMercuryFlybyVisibilityToggle::DoesTagExist("Bepi_Jupiter_flyby"));
}

TEST_F(Flyby, TheOffClassesResetOnlyTheirOwnInstantAndReadTheGlobalClock) {
    mercury->Toggle(true);
    const double clock = control->currentTime;
    const double before = Astro::AstroTime(Engine::DateTime::UtcNow()).t;
    mercuryOff->ResetSimulationTime();
    venusOff->ResetSimulationTime();
    const double after = Astro::AstroTime(Engine::DateTime::UtcNow()).t;
    for (const double own : {mercuryOff->currentTime, venusOff->currentTime}) {
        EXPECT_GE(own, before);
        EXPECT_LE(own, after);
    }
    EXPECT_EQ(control->currentTime, clock);
    EXPECT_EQ(BepiMercuryFlybyVisibilityToggleOff::GetCurrentAstroTime().t, clock);
    EXPECT_EQ(BepiVenusFlybyVisibilityToggleOff::GetCurrentAstroTime().t, clock);
}

}  // namespace
