// The body panels' overlay switches: the Moon with its interlock over every panel, the
// Kirra4 orbit, the mission orbits with their panel interlocks, the interplanetary field
// lines, and the tag test, in a world whose switches sit on panels named after body
// instances in a chosen order.

#include "app/layers/BepiVisibilityToggle.h"
#include "app/layers/IMFVisibilityToggle.h"
#include "app/layers/JUICEVisibilityToggle.h"
#include "app/layers/Kir4OrbitOnOff.h"
#include "app/layers/MoonOnOff.h"
#include "app/line/VLineRenderer.h"
#include "app/ui/SwitchList.h"
#include "tests/app/ui/SwitchFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::LogType;
using Engine::SceneObject;
using Strings = std::vector<std::string>;

class PanelSwitches : public ::testing::Test {
protected:
    PanelSwitches() {
        for (const char* tag : {"Orbit_Moon", "Label_Moon", "Body_Moon", "Body_Earth", "Orbit_Kir4", "Label_Kir4",
                                "Orbit_JUICE", "Orbit_BepiColombo", "Orbit_IMF"}) {
            scene.DefineTag(tag);
        }
        Engine::World::DeferredCreation creating(world);
        SceneObject& handlers = world.CreateObject("Handlers");
        moon = &handlers.AddComponent<MoonOnOff>();
        kirra4 = &handlers.AddComponent<Kir4OrbitOnOff>();
        juice = &handlers.AddComponent<JUICEVisibilityToggle>();
        juiceOff = &handlers.AddComponent<JUICEVisibilityToggleOff>();
        bepi = &handlers.AddComponent<BepiVisibilityToggle>();
        bepiOff = &handlers.AddComponent<BepiVisibilityToggleOff>();
        imf = &handlers.AddComponent<IMFVisibilityToggle>();
        imfOff = &handlers.AddComponent<IMFVisibilityToggleOff>();
        moonOrbit = &Line("Orbit (Moon)", "Orbit_Moon", false);
        moonLabel = &Label("Label (Moon)", "Label_Moon", 0.0f);
        moonBody = &Tagged("Moon Body", "Body_Moon");
        moonBody->AddComponent<Engine::MeshRenderer>().SetEnabled(false);
        moonBody->GetTransform().SetLocalScale(Engine::Vector3(0.0f));
        earthBody = &Tagged("Earth Body", "Body_Earth");
        earthBody->GetTransform().SetLocalScale(Engine::Vector3(3.0f));
    }

    SceneObject& Tagged(const std::string& name, const std::string& tag) {
        SceneObject& object = world.CreateObject(name);
        object.SetTag(tag);
        return object;
    }
    // An orbit or field-line object: a line renderer and a mesh renderer, both as given.
    SceneObject& Line(const std::string& name, const std::string& tag, bool line, bool mesh = false) {
        SceneObject& object = Tagged(name, tag);
        object.AddComponent<VLineRenderer>().SetEnabled(line);
        object.AddComponent<Engine::MeshRenderer>().SetEnabled(mesh);
        return object;
    }
    SceneObject& Label(const std::string& name, const std::string& tag, float alpha) {
        SceneObject& object = Tagged(name, tag);
        object.AddComponent<Engine::CanvasGroup>().alpha = alpha;
        return object;
    }
    // One switch per entry, each on a panel root of its own named after the body's
    // instance ("" makes a switch outside every panel), in list order.
    std::vector<Levrin::ToggleButton*> Switches(const Strings& bodies) {
        std::vector<Levrin::ToggleButton*> made;
        for (const std::string& body : bodies) {
            SceneObject& root = world.CreateObject(body.empty() ? "Settings" : SwitchList::BodyInstanceName(body));
            made.push_back(&Testing::MakeSwitch(world, body + " switch", blend, {}, &root));
        }
        return made;
    }
    // A panel of n switches under one body instance.
    std::vector<Levrin::ToggleButton*> Panel(const std::string& body, size_t n) {
        SceneObject& root = world.CreateObject(SwitchList::BodyInstanceName(body));
        std::vector<Levrin::ToggleButton*> made;
        for (size_t i = 0; i < n; ++i) {
            made.push_back(&Testing::MakeSwitch(world, body + " " + std::to_string(i), blend, {}, &root));
        }
        return made;
    }
    static void AllOn(const std::vector<Levrin::ToggleButton*>& switches) {
        for (Levrin::ToggleButton* toggle : switches) {
            if (!toggle->IsOn()) toggle->Click();
        }
    }
    // Destroys the panel roots of the switches (each once).
    void Clear(const std::vector<Levrin::ToggleButton*>& switches) {
        std::vector<Engine::Ref<SceneObject>> roots;
        for (Levrin::ToggleButton* toggle : switches) roots.emplace_back(&toggle->GetTransform().Root().GetSceneObject());
        for (Engine::Ref<SceneObject>& root : roots) {
            if (SceneObject* alive = root.Get()) world.DestroyImmediate(alive);
        }
    }
    static bool LineOn(const SceneObject& object) { return object.GetComponent<VLineRenderer>()->IsEnabled(); }
    static bool MeshOn(const SceneObject& object) { return object.GetComponent<Engine::MeshRenderer>()->IsEnabled(); }
    static float Alpha(const SceneObject& object) { return object.GetComponent<Engine::CanvasGroup>()->alpha; }
    void InTourScene() { world.SetActiveScene(world.CreateScene("SolarSystemTourScene", 2)); }

    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    Engine::LogCapture log;
    std::shared_ptr<Engine::Material> blend = Testing::BlendTemplate();
    MoonOnOff* moon = nullptr;
    Kir4OrbitOnOff* kirra4 = nullptr;
    JUICEVisibilityToggle* juice = nullptr;
    JUICEVisibilityToggleOff* juiceOff = nullptr;
    BepiVisibilityToggle* bepi = nullptr;
    BepiVisibilityToggleOff* bepiOff = nullptr;
    IMFVisibilityToggle* imf = nullptr;
    IMFVisibilityToggleOff* imfOff = nullptr;
    SceneObject* moonOrbit = nullptr;
    SceneObject* moonLabel = nullptr;
    SceneObject* moonBody = nullptr;
    SceneObject* earthBody = nullptr;
};

// The Moon shown: the running count of Earth-panel switches met so far (the current one
// included) is tested at every switch of the list, whatever its panel; a switch met while
// it stands at 2, 3 or 5 stays as it is, every other is switched off and locked.
TEST_F(PanelSwitches, TheMoonShownLocksEverySwitchMetWhileTheEarthCountIsNotTwoThreeOrFive) {
    struct Case {
        const char* name;
        Strings bodies;  // the switch list in order
        std::vector<bool> usable;
    };
    const std::vector<Case> cases = {
        {"no Earth switch: every switch is locked", {"Mars", "Jupiter", "", "Sun"}, {false, false, false, false}},
        {"the Earth panel alone keeps its 2nd, 3rd and 5th",
         {"Earth", "Earth", "Earth", "Earth", "Earth"},
         {false, true, true, false, true}},
        {"other panels follow the count they are met at",
         {"Jupiter", "Earth", "Mars", "Earth", "Mars", "Earth", "Sun", "Earth", "Saturn", "Earth", "Venus", "Earth",
          "Mercury"},
         {false, false, false, true, true, true, true, false, false, true, true, false, false}},
        {"a settings switch after the fifth Earth switch stays usable",
         {"Earth", "Earth", "Earth", "Earth", "Earth", ""},
         {false, true, true, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Levrin::ToggleButton*> switches = Switches(c.bodies);
        AllOn(switches);
        moonOrbit->GetComponent<VLineRenderer>()->SetEnabled(false);

        moon->Toggle_Changed(true);
        EXPECT_TRUE(LineOn(*moonOrbit));
        EXPECT_FLOAT_EQ(Alpha(*moonLabel), 1.0f);
        EXPECT_TRUE(moonBody->GetComponent<Engine::MeshRenderer>()->IsEnabled());
        EXPECT_EQ(earthBody->GetTransform().LocalScale(), Engine::Vector3(1.0f));
        EXPECT_EQ(moonBody->GetTransform().LocalScale(), Engine::Vector3(1.0f));
        ASSERT_EQ(switches.size(), c.usable.size());
        for (size_t i = 0; i < switches.size(); ++i) {
            EXPECT_EQ(switches[i]->IsClickable, c.usable[i]) << "switch " << i << " (" << c.bodies[i] << ")";
            // A locked switch was clicked off before it was locked; a usable one kept its state.
            EXPECT_EQ(switches[i]->IsOn(), c.usable[i]) << "switch " << i << " (" << c.bodies[i] << ")";
        }
        Clear(switches);
    }
}

TEST_F(PanelSwitches, TheMoonHiddenUnlocksAndSwitchesOffEverySwitchThenHidesTheKirra4Orbit) {
    SceneObject& kirra4Orbit = Line("Orbit (Kirra4)", "Orbit_Kir4", true);
    SceneObject& kirra4Label = Label("Label (Kirra4)", "Label_Kir4", 1.0f);
    std::vector<Levrin::ToggleButton*> switches = Switches({"Earth", "Earth", "Jupiter", "Earth", "Earth", "Earth"});
    AllOn(switches);
    moon->Toggle_Changed(true);
    ASSERT_FALSE(switches[0]->IsClickable);
    switches[0]->SetToggleState(true);  // on while locked: unlocking comes first, so the click takes

    moon->Toggle_Changed(false);
    EXPECT_FALSE(LineOn(*moonOrbit));
    EXPECT_FLOAT_EQ(Alpha(*moonLabel), 0.0f);
    EXPECT_FALSE(moonBody->GetComponent<Engine::MeshRenderer>()->IsEnabled());
    EXPECT_EQ(earthBody->GetTransform().LocalScale(), Engine::Vector3(1.0f));
    for (size_t i = 0; i < switches.size(); ++i) {
        EXPECT_TRUE(switches[i]->IsClickable) << i;
        EXPECT_FALSE(switches[i]->IsOn()) << i;
    }
    EXPECT_FALSE(LineOn(kirra4Orbit));
    EXPECT_FLOAT_EQ(Alpha(kirra4Label), 0.0f);

    // A hidden Kirra4 orbit keeps its label as it is.
    kirra4Label.GetComponent<Engine::CanvasGroup>()->alpha = 0.5f;
    moon->Toggle_Changed(false);
    EXPECT_FLOAT_EQ(Alpha(kirra4Label), 0.5f);
}

TEST_F(PanelSwitches, InTheTourSceneTheMoonChangesOnlyTheOverlayAndTheKirra4Orbit) {
    InTourScene();
    SceneObject& kirra4Orbit = Line("Orbit (Kirra4)", "Orbit_Kir4", true);
    std::vector<Levrin::ToggleButton*> switches = Switches({"Mars", "Earth", "Earth"});
    AllOn(switches);
    switches[2]->SetInteraction(false);

    moon->Toggle_Changed(true);
    EXPECT_TRUE(LineOn(*moonOrbit));
    const std::vector<bool> clickable{true, true, false};
    for (size_t i = 0; i < switches.size(); ++i) {
        EXPECT_TRUE(switches[i]->IsOn()) << i;
        EXPECT_EQ(switches[i]->IsClickable, clickable[i]) << i;
    }
    EXPECT_TRUE(LineOn(kirra4Orbit));

    moon->Toggle_Changed(false);
    EXPECT_FALSE(LineOn(*moonOrbit));
    for (size_t i = 0; i < switches.size(); ++i) {
        EXPECT_TRUE(switches[i]->IsOn()) << i;
        EXPECT_EQ(switches[i]->IsClickable, clickable[i]) << i;
    }
    EXPECT_FALSE(LineOn(kirra4Orbit));  // in every scene
}

// A click inside the walk runs the clicked switch's handlers at once; they may walk the
// switches themselves and destroy switches the outer walk has not reached yet.
TEST_F(PanelSwitches, ClicksInsideTheWalkRunTheirHandlersAtOnceAndTheWalkGoesOn) {
    SceneObject& kirra4Orbit = Line("Orbit (Kirra4)", "Orbit_Kir4", false);
    std::vector<Levrin::ToggleButton*> switches =
        Switches({"Earth", "Mars", "Jupiter", "Earth", "Earth", "Earth", "Earth"});
    // Earth's first switch drives the Kirra4 orbit: on shows it, and the interlock's click
    // off flips it back.
    switches[0]->onClick.AddBinding(*kirra4, "Toggle_Changed", Engine::SceneArgument::Bool(true));
    // Mars's switch (met at count 1), clicked off by the interlock, destroys Jupiter's switch,
    // which the walk has not reached yet, and shows the Moon once more: a walk of its own,
    // inside which the fourth Earth switch is clicked off.
    Levrin::ToggleButton* mars = switches[1];
    Levrin::ToggleButton* jupiter = switches[2];
    Levrin::ToggleButton* fourthEarth = switches[5];
    std::vector<std::string> order;
    mars->onClick.AddListener([&] {
        if (mars->IsOn()) return;
        order.push_back("mars off");
        world.DestroyImmediate(&jupiter->GetTransform().Root().GetSceneObject());
        moon->Toggle_Changed(true);
        order.push_back("mars done");
    });
    fourthEarth->onClick.AddListener([&] {
        if (!fourthEarth->IsOn()) order.push_back("fourth earth off");
    });
    AllOn(switches);
    ASSERT_TRUE(LineOn(kirra4Orbit));

    moon->Toggle_Changed(true);
    EXPECT_FALSE(LineOn(kirra4Orbit));
    EXPECT_EQ(order, (Strings{"mars off", "fourth earth off", "mars done"}));
    EXPECT_EQ(SwitchList::All().size(), 6u);
    const std::vector<size_t> alive{0, 1, 3, 4, 5, 6};
    const std::vector<bool> usable{false, false, true, true, false, true};
    for (size_t k = 0; k < alive.size(); ++k) {
        EXPECT_EQ(switches[alive[k]]->IsClickable, usable[k]) << alive[k];
        EXPECT_EQ(switches[alive[k]]->IsOn(), usable[k]) << alive[k];
    }
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

TEST_F(PanelSwitches, TheKirra4SwitchFlipsEveryOrbitAndTheLabelsFollowTheLast) {
    struct Case {
        const char* name;
        std::vector<bool> before;
        std::vector<bool> after;
        float labelAlpha;  // of every label afterwards
    };
    const std::vector<Case> cases = {
        {"one hidden orbit is shown", {false}, {true}, 1.0f},
        {"one shown orbit is hidden", {true}, {false}, 0.0f},
        {"shown then hidden: the labels end shown", {true, false}, {false, true}, 1.0f},
        {"hidden then shown: the labels end hidden", {false, true}, {true, false}, 0.0f},
        {"no orbit: the labels stay", {}, {}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SceneObject*> orbits;
        for (size_t i = 0; i < c.before.size(); ++i) {
            orbits.push_back(&Line("Orbit " + std::to_string(i), "Orbit_Kir4", c.before[i]));
        }
        SceneObject& first = Label("Label A", "Label_Kir4", 0.5f);
        SceneObject& second = Label("Label B", "Label_Kir4", 0.5f);
        kirra4->Toggle_Changed(false);  // the flag is not read
        for (size_t i = 0; i < orbits.size(); ++i) EXPECT_EQ(LineOn(*orbits[i]), c.after[i]) << i;
        EXPECT_FLOAT_EQ(Alpha(first), c.labelAlpha);
        EXPECT_FLOAT_EQ(Alpha(second), c.labelAlpha);
        for (SceneObject* orbit : orbits) world.DestroyImmediate(orbit);
        world.DestroyImmediate(&first);
        world.DestroyImmediate(&second);
    }
}

// The switch's off side hides whatever the orbits show, so a travel's own hiding before it
// clicks the switch off is not undone.
TEST_F(PanelSwitches, TheKirra4SwitchOffSideHidesEveryOrbitAndLabel) {
    const std::vector<std::pair<const char*, std::vector<bool>>> cases = {
        {"one shown orbit", {true}},
        {"one hidden orbit stays hidden", {false}},
        {"shown and hidden", {true, false}},
        {"no orbit: the labels hide all the same", {}},
    };
    for (const auto& [name, before] : cases) {
        SCOPED_TRACE(name);
        std::vector<SceneObject*> orbits;
        for (size_t i = 0; i < before.size(); ++i) orbits.push_back(&Line("Orbit " + std::to_string(i), "Orbit_Kir4", before[i]));
        SceneObject& label = Label("Label", "Label_Kir4", 1.0f);
        kirra4->Hide();
        for (size_t i = 0; i < orbits.size(); ++i) EXPECT_FALSE(LineOn(*orbits[i])) << i;
        EXPECT_FLOAT_EQ(Alpha(label), 0.0f);
        for (SceneObject* orbit : orbits) world.DestroyImmediate(orbit);
        world.DestroyImmediate(&label);
    }
}

// The JUICE and BepiColombo switches count only their own panel's switches from 0.
TEST_F(PanelSwitches, AMissionOrbitShownLocksItsPanelAtPositionsThreeAndSevenOnward) {
    struct Case {
        const char* name;
        std::string body;
        size_t switches;
        std::vector<size_t> locked;
    };
    const std::vector<Case> cases = {
        {"JUICE with eight switches", "Jupiter", 8, {3, 7}},
        {"JUICE with three switches", "Jupiter", 3, {}},
        {"JUICE with four switches", "Jupiter", 4, {3}},
        {"BepiColombo with eight switches", "Mercury", 8, {3, 7}},
        {"BepiColombo with ten switches", "Mercury", 10, {3, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool jupiter = c.body == "Jupiter";
        const std::string tag = jupiter ? "Orbit_JUICE" : "Orbit_BepiColombo";
        SceneObject& orbit = Line(c.name, tag, false, false);
        // Another panel before and inside the body's, which are neither counted nor touched.
        std::vector<Levrin::ToggleButton*> others = Switches({"Earth"});
        std::vector<Levrin::ToggleButton*> panel = Panel(c.body, c.switches / 2);
        std::vector<Levrin::ToggleButton*> middle = Switches({"Saturn"});
        std::vector<Levrin::ToggleButton*> rest = Panel(c.body, c.switches - c.switches / 2);
        panel.insert(panel.end(), rest.begin(), rest.end());
        others.insert(others.end(), middle.begin(), middle.end());
        AllOn(panel);
        AllOn(others);

        if (jupiter) {
            juice->Toggle(false);  // the flag is not read
        } else {
            bepi->Toggle(false);
        }
        EXPECT_TRUE(LineOn(orbit));
        EXPECT_TRUE(MeshOn(orbit));
        for (size_t k = 0; k < panel.size(); ++k) {
            const bool locked = std::find(c.locked.begin(), c.locked.end(), k) != c.locked.end();
            EXPECT_EQ(panel[k]->IsClickable, !locked) << k;
            EXPECT_EQ(panel[k]->IsOn(), !locked) << k;
        }
        for (const Levrin::ToggleButton* toggle : others) {
            EXPECT_TRUE(toggle->IsClickable);
            EXPECT_TRUE(toggle->IsOn());
        }

        // Hidden: the orbit's lines off, every switch of the panel unlocked and off; the
        // other panels stay.
        if (jupiter) {
            juiceOff->Toggle(true);
        } else {
            bepiOff->Toggle(true);
        }
        EXPECT_FALSE(LineOn(orbit));
        EXPECT_FALSE(MeshOn(orbit));
        for (size_t k = 0; k < panel.size(); ++k) {
            EXPECT_TRUE(panel[k]->IsClickable) << k;
            EXPECT_FALSE(panel[k]->IsOn()) << k;
        }
        for (const Levrin::ToggleButton* toggle : others) EXPECT_TRUE(toggle->IsOn());

        world.DestroyImmediate(&orbit);
        Clear(panel);
        Clear(others);
    }
}

TEST_F(PanelSwitches, AMissionOrbitLineAlreadyOnKeepsItsMeshRendererAsItIs) {
    SceneObject& lineOnly = Line("JUICE (line on, mesh off)", "Orbit_JUICE", true, false);
    SceneObject& hidden = Line("JUICE (hidden)", "Orbit_JUICE", false, false);
    juice->Toggle(true);
    EXPECT_TRUE(LineOn(lineOnly));
    EXPECT_FALSE(MeshOn(lineOnly));
    EXPECT_TRUE(LineOn(hidden));
    EXPECT_TRUE(MeshOn(hidden));

    // Hiding: a line already off keeps its mesh renderer on.
    SceneObject& meshOnly = Line("BepiColombo (line off, mesh on)", "Orbit_BepiColombo", false, true);
    bepiOff->Toggle(false);
    EXPECT_FALSE(LineOn(meshOnly));
    EXPECT_TRUE(MeshOn(meshOnly));
}

// A scene that does not define the tag: the mission handlers change nothing, silently; once
// it is defined, without any object carrying it, the interlock and the unlock still apply.
TEST(MissionOrbitTag, UndefinedChangesNothingAndDefinedWithoutObjectsStillLocksThePanel) {
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    Engine::LogCapture log;
    const auto blend = Testing::BlendTemplate();
    SceneObject& handlers = world.CreateObject("Handlers");
    auto& show = handlers.AddComponent<JUICEVisibilityToggle>();
    auto& hide = handlers.AddComponent<JUICEVisibilityToggleOff>();
    SceneObject& root = world.CreateObject(SwitchList::BodyInstanceName("Jupiter"));
    std::vector<Levrin::ToggleButton*> panel;
    for (int i = 0; i < 8; ++i) {
        panel.push_back(&Testing::MakeSwitch(world, "Jupiter " + std::to_string(i), blend, {}, &root));
        panel.back()->Click();
    }

    show.Toggle(true);
    for (const Levrin::ToggleButton* toggle : panel) {
        EXPECT_TRUE(toggle->IsClickable);
        EXPECT_TRUE(toggle->IsOn());
    }
    hide.Toggle(true);
    for (const Levrin::ToggleButton* toggle : panel) EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(JUICEVisibilityToggle::DoesTagExist("Orbit_JUICE"));
    EXPECT_EQ(log.Entries().size(), 0u);

    scene.DefineTag("Orbit_JUICE");
    show.Toggle(true);
    const std::vector<bool> usable{true, true, true, false, true, true, true, false};
    for (size_t k = 0; k < panel.size(); ++k) EXPECT_EQ(panel[k]->IsClickable, usable[k]) << k;
    hide.Toggle(true);
    for (const Levrin::ToggleButton* toggle : panel) {
        EXPECT_TRUE(toggle->IsClickable);
        EXPECT_FALSE(toggle->IsOn());
    }
}

TEST_F(PanelSwitches, TheFieldLinesWriteOneInformationLinePerLineTheyShowOrHide) {
    Engine::SceneObject& field = world.CreateObject("Interplanetary Magnetic Field");
    std::vector<SceneObject*> lines;
    for (int i = 0; i < 3; ++i) {
        SceneObject& line = Line("IMF Field Line 0" + std::to_string(i + 1), "Orbit_IMF", i == 0, i == 0);
        line.GetTransform().SetParent(&field.GetTransform(), false);
        lines.push_back(&line);
    }
    std::vector<Levrin::ToggleButton*> panel = Panel("Sun", 4);
    AllOn(panel);
    struct Step {
        const char* name;
        bool show;
        int showLines;
        int hideLines;
        bool after;
    };
    for (const Step& step : std::vector<Step>{{"shown: the two hidden lines", true, 2, 0, true},
                                              {"shown again: nothing to show", true, 0, 0, true},
                                              {"hidden: all three", false, 0, 3, false},
                                              {"hidden again: nothing to hide", false, 0, 0, false}}) {
        SCOPED_TRACE(step.name);
        log.Clear();
        if (step.show) {
            imf->Toggle(false);
        } else {
            imfOff->Toggle(true);
        }
        EXPECT_EQ(log.Count(LogType::Info, "IMFVisibilityToggle: IMF invisible => let's show"), step.showLines);
        EXPECT_EQ(log.Count(LogType::Info, "IMFVisibilityToggle: IMF visible => let's hide"), step.hideLines);
        EXPECT_EQ(log.Entries().size(), static_cast<size_t>(step.showLines + step.hideLines));
        for (const SceneObject* line : lines) {
            EXPECT_EQ(LineOn(*line), step.after) << line->Name();
            EXPECT_EQ(MeshOn(*line), step.after) << line->Name();
        }
    }
    // No switch is locked, unlocked or clicked.
    for (const Levrin::ToggleButton* toggle : panel) {
        EXPECT_TRUE(toggle->IsOn());
        EXPECT_TRUE(toggle->IsClickable);
    }
}

// The tag test answers whether the scene defines a tag, not whether an object carries it.
TEST_F(PanelSwitches, TheTagTestOfEveryHandlerClassTellsWhetherTheSceneDefinesTheTag) {
    struct Case {
        const char* tag;
        bool defined;
    };
    for (const Case& c : std::vector<Case>{{"Orbit_IMF", true}, {"Orbit_JUICE", true}, {"Bepi_Venus_flyby", false},
                                           {"", false}, {"orbit_imf", false}}) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(JUICEVisibilityToggle::DoesTagExist(c.tag), c.defined);
        EXPECT_EQ(JUICEVisibilityToggleOff::DoesTagExist(c.tag), c.defined);
        EXPECT_EQ(BepiVisibilityToggle::DoesTagExist(c.tag), c.defined);
        EXPECT_EQ(BepiVisibilityToggleOff::DoesTagExist(c.tag), c.defined);
        EXPECT_EQ(IMFVisibilityToggle::DoesTagExist(c.tag), c.defined);
        EXPECT_EQ(IMFVisibilityToggleOff::DoesTagExist(c.tag), c.defined);
    }
    EXPECT_TRUE(world.FindObjectsWithTag("Orbit_IMF").empty());
    EXPECT_EQ(log.Entries().size(), 0u);
}

}  // namespace
