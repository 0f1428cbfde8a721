// The guided tour in "SolarSystemScene" as a person on the desktop uses it, headless with the
// null back end: the mouse and keys go through the device simulator (a headset), so the left
// button is the trigger of the right controller, whose ray runs from the head through the
// cursor onto a body's overlay badge; the right button is the grip that drags the world.

#include "app/astro/AstroRootSystem.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/tour/TourController.h"
#include "app/tour/TourTarget.h"
#include "app/language/LanguageTextUpdater.h"
#include "app/line/VLineRenderer.h"
#include "app/ui/SwitchList.h"
#include "app/ui/WorldSpaceUI.h"
#include "app/ui/levrin/ToggleButton.h"

#include "engine/assets/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"

#include "tests/e2e/SolarSystemDesktopTest.h"
#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::LogType;
using Engine::MouseButton;
using Engine::SceneObject;
using Engine::Vector3;

class TourScene : public Testing::SolarSystemDesktopTest {
protected:
    void SetUp() override {
        SolarSystemDesktopTest::SetUp();
        if (HasFatalFailure()) return;
        // The travels start near the Sun, where the inner planets' badges show (the scene's
        // start pose looks at the whole system from farther out).
        rig->GetTransform().SetPosition({0.0f, 6.4f, -21.0f});
        rig->GetTransform().SetRotation(Engine::Rotation::Identity());
    }

    TourTarget& StopOf(const std::string& body) {
        return *world.Find("AstroBody (Satellite (" + body + "))")->GetComponent<TourTarget>();
    }
    // Turns the rig toward the body's badge, as a person turns their head, points the mouse
    // at the badge's button and clicks it with the controller's trigger.
    void ClickBadge(const std::string& body) {
        // The badges move with the scales while these glide to their targets after the load:
        // wait until they stand still, so that the badge found under the ray stays there.
        if (!settled) {
            world.StepFrames(270, world.GetClock().fixedDeltaTime);
            settled = true;
        }
        SceneObject* badge = world.Find("OverlayIcon (Satellite (" + body + "))");
        ASSERT_NE(badge, nullptr) << body;
        SceneObject& button = badge->GetTransform().Find("Label/Button")->GetSceneObject();
        Vector3 facing = button.GetTransform().Position() - rig->GetTransform().Position();
        facing.y = 0.0f;
        rig->GetTransform().SetRotation(Engine::Rotation::LookRotation(facing));
        Frame();
        // Badges of other bodies may cover part of this one: the first point of the button,
        // from its centre outward, where the ray meets it.
        auto& rect = dynamic_cast<Engine::RectTransform&>(button.GetTransform());
        const auto corners = rect.WorldCorners();
        bool hit = false;
        for (int ring = 0; ring < 5 && !hit; ++ring) {
            for (int i = -ring; i <= ring && !hit; ++i) {
                for (int j = -ring; j <= ring && !hit; ++j) {
                    const float u = 0.5f + 0.1f * static_cast<float>(i);
                    const float v = 0.5f + 0.1f * static_cast<float>(j);
                    const Vector3 point = corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v;
                    const Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(point);
                    if (screen.z <= 0.0f) continue;
                    desktop.mousePosition = {screen.x, static_cast<float>(kHeight) - screen.y};
                    Frame();
                    hit = pointers.Events().Hovered(Engine::kRightRayPointerId) == &button;
                }
            }
        }
        ASSERT_TRUE(hit) << "the ray meets no point of " << body << "'s badge";
        desktop.SetButton(MouseButton::Left, true);
        Frame();
        desktop.SetButton(MouseButton::Left, false);
        Frame();
    }
    // Frames until the glide ends (at most two minutes of game time); the frames taken.
    int GlideToTheEnd() {
        int frames = 0;
        while (tour->IsTravelling() && frames < 90 * 120) {
            Frame();
            ++frames;
        }
        return frames;
    }
    float DistanceToAnchor(const TourTarget& stop) const {
        return glm::distance(rig->GetTransform().Position(), stop.rigTransform->Position());
    }
    struct DragResult {
        Vector3 rigMove;
        Vector3 handMove;
    };
    // Holds the grip, moves the mouse (so the hand) 100 pixels to the right and lets go.
    DragResult Drag() {
        Engine::InputDevice& hand = *input.RightHand();
        desktop.SetButton(MouseButton::Right, true);
        Frame();
        const Vector3 rigBefore = rig->GetTransform().Position();
        const Vector3 handBefore = hand.Control("devicePosition").ReadValue().AsVector3();
        desktop.mousePosition.x += 100.0f;
        Frame();
        const DragResult result{rig->GetTransform().Position() - rigBefore,
                                hand.Control("devicePosition").ReadValue().AsVector3() - handBefore};
        desktop.SetButton(MouseButton::Right, false);
        Frame();
        return result;
    }
    // The hand's movement in the world: the tracking space turns with the rig.
    Vector3 InTheWorld(const Vector3& handMove) const { return rig->GetTransform().Rotation() * handMove; }
    // The rig moved against the hand, as a drag moves it.
    void ExpectDragged(const DragResult& drag) const {
        ASSERT_GT(glm::length(drag.handMove), 1e-3f);
        EXPECT_LT(glm::distance(drag.rigMove, -InTheWorld(drag.handMove)), 1e-4f);
    }

    bool settled = false;
};

TEST_F(TourScene, ABadgeClickTravelsToTheBodyAndTheRigArrivesAtItsAnchor) {
    ClickBadge("Earth");
    TourTarget& earth = StopOf("Earth");
    ASSERT_EQ(tour->CurrentTarget(), &earth);
    ASSERT_TRUE(tour->IsTravelling());
    GlideToTheEnd();
    ASSERT_FALSE(tour->IsTravelling());
    EXPECT_LT(DistanceToAnchor(earth), 0.01f);

    // A switch of the Earth's panel on, then the Jupiter badge.
    Levrin::ToggleButton& ionosphere =
        *earth.featureToggleParent->GetChild(2).GetSceneObject().GetComponent<Levrin::ToggleButton>();
    ionosphere.Click();
    ASSERT_TRUE(ionosphere.IsOn());
    control->simulationSpeed = 5000.0f;
    control->rootSystem->SetSystemScale(20.0f);

    ClickBadge("Jupiter");
    TourTarget& jupiter = StopOf("Jupiter");
    ASSERT_EQ(tour->CurrentTarget(), &jupiter);
    EXPECT_FALSE(ionosphere.IsOn());  // the previous stop's switches are off
    EXPECT_NE(world.Find("InfoWindowJupiter"), nullptr);  // the new stop's panel and window show at once
    Frame();
    EXPECT_EQ(world.Find("InfoWindowEarth"), nullptr);  // the previous stop's hide a frame later
    // Grab movement is refused while the rig glides.
    const DragResult refused = Drag();
    ASSERT_GT(glm::length(refused.handMove), 1e-3f);
    EXPECT_GT(glm::distance(refused.rigMove, -InTheWorld(refused.handMove)), 1e-3f) << "the drag was not refused";
    const int frames = GlideToTheEnd();
    ASSERT_FALSE(tour->IsTravelling()) << "after " << frames << " frames";
    EXPECT_GT(frames, 90 * 5);  // a glide, not a jump
    EXPECT_LT(DistanceToAnchor(jupiter), 0.01f);
    // The tour's scales and speed are in force.
    EXPECT_FLOAT_EQ(control->rootSystem->systemScale, tour->tourSystemParameters.systemScale);
    EXPECT_FLOAT_EQ(control->rootSystem->visualScale, tour->tourSystemParameters.bodyScale);
    EXPECT_FLOAT_EQ(control->simulationSpeed, tour->tourSystemParameters.simulationSpeed);
    // The anchor's parent faces the body: the anchor lies between the rig's path and Jupiter.
    const Vector3 toBody = jupiter.GetTransform().Position() - jupiter.rigTransform->Position();
    EXPECT_GT(glm::dot(glm::normalize(Vector3(toBody.x, 0.0f, toBody.z)), jupiter.rigTransform->Parent()->Forward()),
              0.99f);

    // Afterwards grab movement works again: the rig moves against the hand.
    ExpectDragged(Drag());
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

TEST_F(TourScene, AStopWithoutAnAnchorEndsTheGlideWithTheWarning) {
    TourTarget& saturn = StopOf("Saturn");
    saturn.rigTransform = {};
    const Vector3 before = rig->GetTransform().Position();
    ClickBadge("Saturn");
    ASSERT_EQ(tour->CurrentTarget(), &saturn);
    EXPECT_FALSE(tour->IsTravelling());
    EXPECT_EQ(rig->GetTransform().Position(), before);
    EXPECT_EQ(log.Count(LogType::Warning,
                        "Tour stop AstroBody (Satellite (Saturn)) has no rig anchor; the travel ends where the rig stands"),
              1);
    ExpectDragged(Drag());
}

// What the handlers find by tag stands on the objects they change.
TEST_F(TourScene, EveryTaggedOverlayIsTheRightObjectOfItsBody) {
    struct TagCase {
        const char* tag;
        std::vector<std::string> bodies;  // the body instances that hold the tagged objects
    };
    const std::vector<TagCase> bodies = {{"Body_Earth", {"Earth"}}, {"Body_Moon", {"Moon"}}, {"Body_Jupiter", {"Jupiter"}}};
    for (const TagCase& c : bodies) {
        const std::vector<SceneObject*> found = world.FindObjectsWithTag(c.tag);
        ASSERT_EQ(found.size(), 1u) << c.tag;
        EXPECT_EQ(Engine::ObjectPath(*found[0]), "AstroBody (Satellite (" + c.bodies[0] + "))/Body") << c.tag;
        EXPECT_NE(found[0]->GetComponent<Engine::Renderer>(), nullptr) << c.tag;
    }
    const std::vector<TagCase> labels = {{"Label_Jupiter", {"Jupiter"}},
                                         {"Label_Jupiter_TopSpot", {"Jupiter"}},
                                         {"Label_Moon", {"Moon"}},
                                         {"Label_Galilean", {"Io", "Europa", "Ganymede", "Callisto"}}};
    for (const TagCase& c : labels) {
        const std::vector<SceneObject*> found = world.FindObjectsWithTag(c.tag);
        ASSERT_EQ(found.size(), c.bodies.size()) << c.tag;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(Engine::ObjectPath(*found[i]).rfind("AstroBody (Satellite (" + c.bodies[i] + "))/", 0), 0u)
                << c.tag << " on " << Engine::ObjectPath(*found[i]);
            EXPECT_NE(found[i]->GetComponent<Engine::CanvasGroup>(), nullptr) << c.tag;
            EXPECT_NE(found[i]->GetComponent<WorldSpaceUI>(), nullptr) << c.tag;
        }
    }
    for (const auto& [tag, count] : std::vector<std::pair<const char*, size_t>>{{"Orbit_Moon", 1}, {"Orbit_Galilean", 4}}) {
        const std::vector<SceneObject*> found = world.FindObjectsWithTag(tag);
        ASSERT_EQ(found.size(), count) << tag;
        for (const SceneObject* orbit : found) EXPECT_NE(orbit->GetComponent<VLineRenderer>(), nullptr) << tag;
    }
    // Every label of a planet, the Sun and the comet carries "Label".
    EXPECT_EQ(world.FindObjectsWithTag("Label").size(), 9u);
    // Each stop's info window, "InfoWindow" + body, tagged "InfoWindow", hidden until its stop
    // is the current one.
    const std::vector<std::pair<std::string, std::string>> windows = {
        {"Sun", "InfoWindowSun"},         {"Mercury", "InfoWindowMercury"},
        {"Venus", "InfoWindowVenus"},     {"Earth", "InfoWindowEarth"},
        {"Moon", "InfoWindowMoon"},       {"Kirra4", "InfoWindowKirra4"},
        {"Mars", "InfoWindowMars"},       {"Jupiter", "InfoWindowJupiter"},
        {"Io", "InfoWindowIo"},           {"Europa", "InfoWindowEuropa"},
        {"Ganymede", "InfoWindowGanymede"}, {"Callisto", "InfoWindowCallisto"},
        {"TopSpotJupiter", "InfoWindowTopSpotJupiter"}, {"Saturn", "InfoWindowSaturn"},
        {"Uranus", "InfoWindowUranus"},   {"Neptune", "InfoWindowNeptune"},
        {"67P", "InfoWindow67P"},         {"TopSpot", "TourInfoWindowTopSpot"}};
    EXPECT_TRUE(world.FindObjectsWithTag("InfoWindow").empty());
    for (const auto& [body, name] : windows) {
        SCOPED_TRACE(name);
        const Engine::Transform* window = StopOf(body).GetTransform().Find("TourPivot/" + name);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetSceneObject().Tag(), "InfoWindow");
        EXPECT_NE(window->GetSceneObject().GetComponent<Engine::CanvasGroup>(), nullptr);
    }
    // The top-spot panel under its placement parent, the autotour's focus marker at its centre.
    const Engine::Transform* topSpotPanel =
        StopOf("TopSpot").GetTransform().Find("TourPivot/DataLayerWindowTopSpotPlacement/DataLayerWindowTopSpot");
    ASSERT_NE(topSpotPanel, nullptr);
    const Engine::Transform* marker = topSpotPanel->Find("HiddenDataLayerWindowTopSpot");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->LocalPosition(), Engine::Vector3(0.0f));
    // Through its placement parent the panel stands where every other stop's panel stands, in
    // its pivot's frame and from its rig anchor: as the Sun's does.
    const auto poseAtStop = [this](const std::string& body, const std::string& panelPath) {
        const Engine::Transform& pivot = *StopOf(body).GetTransform().Find("TourPivot");
        const Engine::Transform& panel = *pivot.Find(panelPath);
        const Engine::Transform& anchor = *pivot.Find("RigAnchor");
        struct Pose {
            Engine::Vector3 fromAnchor;
            Engine::Quaternion rotation;
            float scale;
        };
        return Pose{pivot.InverseTransformPoint(panel.Position()) - anchor.LocalPosition(),
                    glm::inverse(pivot.Rotation()) * panel.Rotation(), panel.LossyScale().x / pivot.LossyScale().x};
    };
    const auto sun = poseAtStop("Sun", "Panel");
    const auto topSpot = poseAtStop("TopSpot", "DataLayerWindowTopSpotPlacement/DataLayerWindowTopSpot");
    Testing::ExpectNear(topSpot.fromAnchor, sun.fromAnchor, 1e-4f);
    EXPECT_GT(std::fabs(glm::dot(topSpot.rotation, sun.rotation)), 1.0f - 1e-6f);
    EXPECT_NEAR(topSpot.scale, sun.scale, 1e-7f);
    // The info windows show their texts in the current language from the first frame.
    const auto* earthInfo = StopOf("Earth").GetTransform().Find("TourPivot/InfoWindowEarth/Text")->GetSceneObject()
                                .GetComponent<Language::LanguageTextUpdater>();
    EXPECT_EQ(earthInfo->text->GetText().rfind("Diameter: 12,742 km", 0), 0u) << earthInfo->text->GetText();
}

TEST_F(TourScene, TheScenesStartAsAnOrdinaryStopWithJupiterShownAndTheGalileanOverlaysHidden) {
    EXPECT_TRUE(world.FindWithTag("Body_Jupiter")->GetComponent<Engine::Renderer>()->IsEnabled());
    for (const SceneObject* orbit : world.FindObjectsWithTag("Orbit_Galilean")) {
        EXPECT_FALSE(orbit->GetComponent<VLineRenderer>()->IsEnabled()) << orbit->Name();
    }
    for (const SceneObject* label : world.FindObjectsWithTag("Label_Galilean")) {
        EXPECT_EQ(label->GetComponent<Engine::CanvasGroup>()->alpha, 0.0f) << Engine::ObjectPath(*label);
    }
}

// The interlocks and the autotour address switches by their place on a body's panel.
TEST_F(TourScene, ThePanelsHoldTheirSwitchesInTheOrderTheInterlocksCountOn) {
    struct PanelCase {
        std::string body;
        size_t switches;
        size_t position;  // counted from 1
        std::string titleKey;
    };
    for (const PanelCase& c : std::vector<PanelCase>{{"Earth", 5, 1, "tour.earth.kirra4orbit.name"},
                                                      {"Earth", 5, 5, "tour.earth.moon.name"},
                                                      {"Mercury", 8, 2, "tour.mercury.bepicolombo.name"},
                                                      {"Mercury", 8, 5, "tour.mercury.flyby.name"},
                                                      {"Venus", 3, 2, "tour.venus.flyby.name"},
                                                      {"Jupiter", 8, 1, "tour.jupiter.juice.name"},
                                                      {"Sun", 4, 2, "tour.sun.imf.name"},
                                                      {"TopSpot", 3, 1, "tour.topspot.asteroids.name"},
                                                      {"67P", 3, 2, "tour.comet67p.rosetta.name"}}) {
        SCOPED_TRACE(c.body + " " + std::to_string(c.position));
        tour->TravelTo(&StopOf(c.body));  // its panel shows while it is the current stop
        Frame();
        const std::vector<SwitchList::Entry> panel = SwitchList::BodyPanel(SwitchList::BodyInstanceName(c.body));
        ASSERT_EQ(panel.size(), c.switches);
        const auto* label = panel[c.position - 1]->GetComponent<Language::LanguageTextUpdater>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->entry, c.titleKey);
    }
}

// The autotour turns the rig toward these objects once their switch is on.
TEST_F(TourScene, EachSpacecraftShowsBesideItsBodyWhenItsSwitchTurnsOn) {
    struct CraftCase {
        const char* name;
        std::string body;
        size_t position;  // of its switch on the body's panel, counted from 1
    };
    for (const CraftCase& c : std::vector<CraftCase>{{"SolarOrbiter", "Sun", 1},
                                                      {"BepiMPO", "Mercury", 2},
                                                      {"VenusExpress", "Venus", 1},
                                                      {"PerseveranceRover", "Mars", 1},
                                                      {"JUICE-probe", "Jupiter", 1},
                                                      {"CassiniHuygens", "Saturn", 1},
                                                      {"Voyager2", "Uranus", 1},
                                                      {"Voyager2", "Neptune", 1},
                                                      {"Philae", "67P", 1},
                                                      {"Rosetta", "67P", 2}}) {
        SCOPED_TRACE(std::string(c.name) + " at " + c.body);
        tour->TravelTo(&StopOf(c.body));
        Frame();
        EXPECT_EQ(world.Find(c.name), nullptr);  // hidden until its switch turns on
        Levrin::ToggleButton& toggle = *SwitchList::BodyPanel(SwitchList::BodyInstanceName(c.body))[c.position - 1];
        toggle.Click();
        SceneObject* craft = world.Find(c.name);
        ASSERT_NE(craft, nullptr);
        EXPECT_EQ(craft->ParentObject()->Name(), SwitchList::BodyInstanceName(c.body));
        EXPECT_GT(craft->GetTransform().ChildCount(), 2u);  // a few primitives
        const float apart = glm::distance(craft->GetTransform().Position(), craft->ParentObject()->GetTransform().Position());
        EXPECT_GT(apart, 0.0f);
        EXPECT_LT(apart, 4.0f);
        toggle.Click();
        EXPECT_EQ(world.Find(c.name), nullptr);
    }
    // Kirra4 is the satellite's own body, always shown.
    SceneObject* kirra4 = world.Find("Kirra4");
    ASSERT_NE(kirra4, nullptr);
    EXPECT_EQ(Engine::ObjectPath(*kirra4), "AstroBody (Satellite (Kirra4))/Body/Kirra4");
}

}  // namespace

namespace {

// A travel puts the overlays and switches in a neutral state: an overlay that a switch of the
// previous stop showed is hidden when the travel has clicked that switch off.
TEST_F(TourScene, TravellingOnWithAnOverlaySwitchOnLeavesTheOverlayHiddenWithItsSwitchOff) {
    struct OverlayCase {
        std::string name;
        std::string body;
        size_t position;  // of its switch on the body's panel, counted from 1
        std::vector<const char*> lines;   // tags of orbit or field lines that the switch shows
        std::vector<const char*> labels;  // tags of labels that the switch shows
    };
    const std::vector<OverlayCase> cases = {
        {"Kirra4 orbit", "Earth", 1, {"Orbit_Kir4"}, {"Label_Kir4"}},
        {"Moon", "Earth", 5, {"Orbit_Moon"}, {"Label_Moon"}},
        {"magnetic field", "Sun", 2, {"Orbit_IMF"}, {}},
        {"BepiColombo orbit", "Mercury", 2, {"Orbit_BepiColombo"}, {}},
        {"JUICE orbit", "Jupiter", 1, {"Orbit_JUICE"}, {}},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        tour->TravelTo(&StopOf(c.body));
        Frame();
        Levrin::ToggleButton& toggle = *SwitchList::BodyPanel(SwitchList::BodyInstanceName(c.body))[c.position - 1];
        toggle.Click();
        ASSERT_TRUE(toggle.IsOn());
        for (const char* tag : c.lines) ASSERT_TRUE(world.FindWithTag(tag)->GetComponent<VLineRenderer>()->IsEnabled()) << tag;

        tour->TravelTo(&StopOf("Saturn"));
        Frame();
        EXPECT_FALSE(toggle.IsOn());
        for (const char* tag : c.lines) {
            for (const SceneObject* line : world.FindObjectsWithTag(tag)) {
                EXPECT_FALSE(line->GetComponent<VLineRenderer>()->IsEnabled()) << Engine::ObjectPath(*line);
            }
        }
        for (const char* tag : c.labels) {
            for (const SceneObject* label : world.FindObjectsWithTag(tag)) {
                EXPECT_EQ(label->GetComponent<Engine::CanvasGroup>()->alpha, 0.0f) << Engine::ObjectPath(*label);
            }
        }
    }
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

}  // namespace
