// The settings window's four switch handlers: the grab friction written to every rig and
// how a release then coasts, the info windows' alpha, and the labels and orbits with the
// Moon rule.

#include "app/layers/SettingsSelections.h"
#include "app/line/VLineRenderer.h"
#include "app/rig/GrabMovement.h"
#include "app/ui/SwitchList.h"
#include "tests/app/ui/SwitchFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::Vector3;

// World with one object carrying the four switch handlers. The tests call Toggle_Changed on a
// handler directly and then read the tagged objects' components, so what the settings window
// itself does is not covered here.
class Settings : public ::testing::Test {
protected:
    Settings() {
        // Holds each tag the tests below assign, defined before an object takes one.
        for (const char* tag : {"XRRig", "InfoWindow", "Label", "Label_Jupiter", "Label_Jupiter_TopSpot",
                                "Label_Galilean", "Label_Moon", "Orbit", "Orbit_Galilean", "Orbit_Moon"}) {
            scene.DefineTag(tag);
        }
        // The scope lasts to the end of the constructor, so the object and all four handlers are
        // created under it.
        Engine::World::DeferredCreation creating(world);
        SceneObject& handlers = world.CreateObject("Switches");
        friction = &handlers.AddComponent<FrictionSelection>();
        info = &handlers.AddComponent<InfoVisibilitySelection>();
        labels = &handlers.AddComponent<LabelVisibilitySelection>();
        orbits = &handlers.AddComponent<OrbitVisibilitySelection>();
    }
    SceneObject& Tagged(const std::string& name, const std::string& tag) {
        SceneObject& object = world.CreateObject(name);
        object.SetTag(tag);
        return object;
    }
    // Serves labels and info windows alike, since what both handlers change is the alpha of a
    // CanvasGroup. The alpha passed in is the state before the handler runs.
    SceneObject& Label(const std::string& name, const std::string& tag, float alpha) {
        SceneObject& object = Tagged(name, tag);
        object.AddComponent<Engine::CanvasGroup>().alpha = alpha;
        return object;
    }
    // An orbit is shown or hidden by its line renderer's enabled flag, not by an alpha.
    SceneObject& Orbit(const std::string& name, const std::string& tag, bool on) {
        SceneObject& object = Tagged(name, tag);
        object.AddComponent<VLineRenderer>().SetEnabled(on);
        return object;
    }
    // Makes one switch per entry, each under a root of its own named for its body, and returns
    // them in the order given. A repeated body gives several separate roots, so five "Earth"
    // entries stand for five Earth-panel switches. The own root also lets a caller remove a switch
    // by destroying its root.
    std::vector<Levrin::ToggleButton*> Switches(const std::vector<std::string>& bodies) {
        std::vector<Levrin::ToggleButton*> made;
        for (const std::string& body : bodies) {
            SceneObject& root = world.CreateObject(SwitchList::BodyInstanceName(body));
            made.push_back(&Testing::MakeSwitch(world, body + " switch", blend, {}, &root));
        }
        return made;
    }
    // Needs an object with a CanvasGroup, as Label() makes; the component pointer is not checked.
    static float Alpha(const SceneObject& object) { return object.GetComponent<Engine::CanvasGroup>()->alpha; }
    static bool LineOn(const SceneObject& object) { return object.GetComponent<VLineRenderer>()->IsEnabled(); }

    // Has to stay the first member: the scene below is created from it, and members are
    // initialised in the order they are declared.
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    Engine::LogCapture log;
    std::shared_ptr<Engine::Material> blend = Testing::BlendTemplate();
    // Non-owning pointers to components of the "Switches" object, filled in by the constructor and
    // valid as long as the world is.
    FrictionSelection* friction = nullptr;
    InfoVisibilitySelection* info = nullptr;
    LabelVisibilitySelection* labels = nullptr;
    OrbitVisibilitySelection* orbits = nullptr;
};

TEST_F(Settings, FrictionWritesTheInertiaFiguresToEveryRig) {
    std::vector<GrabMovement*> rigs;
    for (const char* name : {"XR Rig", "Second Rig"}) {
        GrabMovement& movement = Tagged(name, "XRRig").AddComponent<GrabMovement>();
        // Starts off, so the first case shows that the handler itself turns inertia on.
        movement.enableInertia = false;
        rigs.push_back(&movement);
    }
    // Carries the rig tag but no GrabMovement. The empty log at the end of the test shows that
    // such a rig is passed over without a message.
    Tagged("Rig without movement", "XRRig");  // skipped
    struct Case {
        bool newValue;
        float acceleration;
        float velocity;
        float threshold;
    };
    // The true case comes again after the false one, so each set of figures has to overwrite the
    // other, not merely match what was there.
    for (const Case& c : std::vector<Case>{{true, 0.98f, 5.0f, 0.02f}, {false, 1.0f, 1.0f, 0.0f}, {true, 0.98f, 5.0f, 0.02f}}) {
        SCOPED_TRACE(c.newValue ? "true" : "false");
        friction->Toggle_Changed(c.newValue);
        for (const GrabMovement* movement : rigs) {
            EXPECT_TRUE(movement->enableInertia);  // neither value turns inertia off
            EXPECT_FLOAT_EQ(movement->inertiaAccelerationFactor, c.acceleration);
            EXPECT_FLOAT_EQ(movement->inertiaVelocityFactor, c.velocity);
            EXPECT_FLOAT_EQ(movement->inertiaVelocityThreshold, c.threshold);
        }
    }
    EXPECT_EQ(log.Entries().size(), 0u);
}

// After a release the rig coasts with the release velocity: with friction five times as far
// per frame, 2 % slower each frame, stopping below 0.02; without it at constant speed.
TEST_F(Settings, WithFrictionAReleaseCoastsAndStopsAndWithoutItCoastsOnUntilTheNextDrag) {
    GrabMovement& movement = Tagged("XR Rig", "XRRig").AddComponent<GrabMovement>();
    const float dt = world.GetClock().fixedDeltaTime;

    friction->Toggle_Changed(true);
    movement.inertiaVelocity = Vector3(1.0f, 0.0f, 0.0f);
    // The step moves the rig with the release velocity before slowing it: x becomes 5 * 1 * dt,
    // and only then does the velocity drop to 0.98.
    world.Step();
    EXPECT_NEAR(movement.GetTransform().Position().x, 5.0f * dt, 1e-6f);
    EXPECT_NEAR(movement.inertiaVelocity.x, 0.98f, 1e-6f);
    // Well past the stop. The distance checked below is a geometric sum: 5 dt (1 - 0.98^194) /
    // 0.02 is about 5 dt * 49 = 245 dt, with the last power taken as 0.02.
    world.StepFrames(400, dt);
    EXPECT_EQ(movement.inertiaVelocity, Vector3(0.0f));  // 0.98^n falls below 0.02 after 194 frames
    // The whole coast: 5 dt (1 + 0.98 + ... ) up to the stop, about 5 dt / 0.02.
    EXPECT_NEAR(movement.GetTransform().Position().x, 5.0f * dt * (1.0f - 0.02f) / 0.02f, 0.05f);

    // Friction on, then off: the release afterwards coasts at constant speed.
    friction->Toggle_Changed(true);
    friction->Toggle_Changed(false);
    // Back to the origin, so the distance measured below belongs to the second coast alone.
    movement.GetTransform().SetPosition(Vector3(0.0f));
    movement.inertiaVelocity = Vector3(0.0f, 0.0f, 0.5f);
    // With a factor of 1 the velocity is multiplied without rounding, hence the exact comparison
    // below, and a threshold of 0 never stops the coast. The rig covers 1000 * 0.5 dt = 500 dt.
    world.StepFrames(1000, dt);
    EXPECT_EQ(movement.inertiaVelocity, Vector3(0.0f, 0.0f, 0.5f));
    EXPECT_NEAR(movement.GetTransform().Position().z, 1000.0f * dt * 0.5f, 1e-3f);

    // A coast under way keeps its velocity and goes on with the new factors.
    friction->Toggle_Changed(true);
    // One step takes 0.5 to 0.5 * 0.98 = 0.49, which also shows that switching did not reset the
    // velocity.
    world.Step();
    EXPECT_NEAR(movement.inertiaVelocity.z, 0.49f, 1e-6f);
}

TEST_F(Settings, InfoWindowsChangeOnlyTheirAlpha) {
    SceneObject& window = Label("InfoWindowEarth", "InfoWindow", 1.0f);
    window.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    // Starts half transparent and ends at 1 below: switching on writes full alpha and does not
    // bring back an earlier value.
    SceneObject& second = Label("InfoWindowJupiter", "InfoWindow", 0.5f);
    info->Toggle_Changed(false);
    EXPECT_FLOAT_EQ(Alpha(window), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(second), 0.0f);
    // The hidden window stays active and in place; only its alpha says that it is hidden.
    EXPECT_TRUE(window.ActiveSelf());
    EXPECT_EQ(window.GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f));
    info->Toggle_Changed(true);
    EXPECT_FLOAT_EQ(Alpha(window), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(second), 1.0f);
    // Objects made after the call keep what they show.
    SceneObject& later = Label("InfoWindowMars", "InfoWindow", 0.25f);
    EXPECT_FLOAT_EQ(Alpha(later), 0.25f);
}

// The labels and orbits on show the Moon's only by the Moon rule: the count of Earth-panel
// switches stands at 5 at a switch that is on.
TEST_F(Settings, LabelsAndOrbitsShowTheMoonByTheFifthEarthSwitchAndHideItAlways) {
    // All labels and orbits start hidden, so the first case has to show them. Each later case
    // starts hidden too, because the one before ends by switching everything off.
    SceneObject& sunLabel = Label("Label (Sun)", "Label", 0.0f);
    SceneObject& jupiterLabel = Label("Label (Jupiter)", "Label_Jupiter", 0.0f);
    SceneObject& topLabel = Label("LabelTopSpot", "Label_Jupiter_TopSpot", 0.0f);
    SceneObject& ioLabel = Label("Label (Io)", "Label_Galilean", 0.0f);
    SceneObject& moonLabel = Label("Label (Moon)", "Label_Moon", 0.0f);
    SceneObject& earthOrbit = Orbit("Orbit (Earth)", "Orbit", false);
    SceneObject& ioOrbit = Orbit("Orbit (Io)", "Orbit_Galilean", false);
    SceneObject& moonOrbit = Orbit("Orbit (Moon)", "Orbit_Moon", false);
    struct Case {
        const char* name;
        std::vector<std::string> bodies;
        std::vector<size_t> on;  // switches turned on
        bool moonShown;
    };
    // The count rises at each Earth switch, on or off, and is looked at where a switch is on. With
    // only index 4 on it is 5 there, so the Moon shows. A Jupiter switch leaves it unchanged:
    // after five Earth switches it is still 5, after six it is 6 and the Moon stays hidden. With
    // indices 0 to 3 on, the counts seen are 1 to 4.
    const std::vector<Case> cases = {
        {"fewer than five Earth switches", {"Earth", "Earth", "Earth", "Earth"}, {0, 1, 2, 3}, false},
        {"the fifth Earth switch off", {"Earth", "Earth", "Earth", "Earth", "Earth"}, {0, 1, 2, 3}, false},
        {"the fifth Earth switch on", {"Earth", "Earth", "Earth", "Earth", "Earth"}, {4}, true},
        {"a Jupiter switch on after the fifth Earth switch",
         {"Earth", "Earth", "Earth", "Earth", "Earth", "Jupiter"},
         {5},
         true},
        {"a Jupiter switch on after a sixth Earth switch",
         {"Earth", "Earth", "Earth", "Earth", "Earth", "Earth", "Jupiter"},
         {6},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Levrin::ToggleButton*> switches = Switches(c.bodies);
        // One click turns a fresh switch on; those not listed stay off but still count.
        for (size_t i : c.on) switches[i]->Click();
        labels->Toggle_Changed(true);
        orbits->Toggle_Changed(true);
        for (const SceneObject* label : {&sunLabel, &jupiterLabel, &topLabel, &ioLabel}) {
            EXPECT_FLOAT_EQ(Alpha(*label), 1.0f) << label->Name();
        }
        EXPECT_TRUE(LineOn(earthOrbit));
        EXPECT_TRUE(LineOn(ioOrbit));
        // The Moon's label and orbit were hidden before the call, so a false case means that the
        // handler did not show them.
        EXPECT_FLOAT_EQ(Alpha(moonLabel), c.moonShown ? 1.0f : 0.0f);
        EXPECT_EQ(LineOn(moonOrbit), c.moonShown);

        // Off hides the Moon's too, whatever the switches say.
        labels->Toggle_Changed(false);
        orbits->Toggle_Changed(false);
        for (const SceneObject* label : {&sunLabel, &jupiterLabel, &topLabel, &ioLabel, &moonLabel}) {
            EXPECT_FLOAT_EQ(Alpha(*label), 0.0f) << label->Name();
        }
        for (const SceneObject* orbit : {&earthOrbit, &ioOrbit, &moonOrbit}) EXPECT_FALSE(LineOn(*orbit)) << orbit->Name();
        // The whole switch goes with its root, and at once: Earth switches left over from this
        // case would be counted in the next one. Since no two switches share a root, none is
        // destroyed twice.
        for (Levrin::ToggleButton* toggle : switches) world.DestroyImmediate(&toggle->GetTransform().Root().GetSceneObject());
    }
}

}  // namespace
