// Tour stops: the switches and the description built on creation, the features' notifications
// on activation and deactivation with their timing, the overlays around the stop and the
// scale override.

#include "app/astro/AstroSatelliteSystem.h"
#include "app/language/LanguageTextUpdater.h"
#include "app/line/VLineRenderer.h"
#include "app/tour/DataLayerSelection.h"
#include "app/tour/FeatureToggleText.h"
#include "app/tour/TourFeature.h"
#include "app/tour/TourTarget.h"
#include "app/ui/WorldSpaceUI.h"
#include "app/ui/levrin/ToggleButton.h"
#include "tests/app/tour/TourFixture.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::LogType;
using Engine::SceneObject;
using TourTesting::FeatureSpec;
using Strings = std::vector<std::string>;

// Both messages are compared as whole log entries below, so they must match what the build logs
// character for character.
const std::string kNoHandler = "Instantiated featureTogglePrefab does not have is not have DataLayerSelection";
const std::string kNoLabel = "Instantiated featureTogglePrefab does not have is not have LanguageTextUpdater";

class StopBuild : public TourTesting::TourWorld {};

// Each feature is given as a name, whether it can be switched, and its title key. Only the
// switchable ones get a switch, in feature order, and the single description text follows after
// the last switch.
TEST_F(StopBuild, TwoOfThreeSwitchableFeaturesGiveTwoSwitchesAndTheTextLast) {
    MakeLanguages({{"tour.earth.iono.name", "Ionosphere"}, {"tour.earth.moon.name", "The Moon"}});
    TourTarget& stop = MakeStop("AstroBody (Satellite (Earth))", {{"Iono", true, "tour.earth.iono.name"},
                                                                  {"Quiet", false, "tour.earth.quiet.name"},
                                                                  {"Moon", true, "tour.earth.moon.name"}});

    EXPECT_EQ(ToggleChildren(stop), (Strings{"FeatureToggle", "FeatureToggle", "FeatureText"}));
    ASSERT_EQ(stop.features.size(), 3u);  // the silent feature is a feature all the same
    const Engine::Transform& parent = *stop.featureToggleParent;
    const auto* first = parent.GetChild(0).GetSceneObject().GetComponent<DataLayerSelection>();
    const auto* second = parent.GetChild(1).GetSceneObject().GetComponent<DataLayerSelection>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->feature.Get(), stop.features[0].Get());
    // The second switch belongs to index 2, not 1: the feature without a switch keeps its place in
    // the list, so switch positions and feature indices must not be mixed up.
    EXPECT_EQ(second->feature.Get(), stop.features[2].Get());
    // The description key is derived from the title key: "tour.earth.iono.name" becomes
    // "tour.earth.iono.text".
    EXPECT_EQ(first->entry, "tour.earth.iono.text");
    EXPECT_EQ(first->tourTarget.Get(), &stop);
    auto* toggleText = parent.GetSceneObject().GetComponent<FeatureToggleText>();
    // The switches point at the FeatureToggleText on their common parent, and that component in
    // turn holds the description object, here child 2 after the two switches.
    EXPECT_EQ(first->featureToggleText.Get(), toggleText);
    EXPECT_EQ(toggleText->text.Get(), &parent.GetChild(2).GetSceneObject());
    // The labels show the titles in the current language.
    const auto* label = parent.GetChild(1).GetSceneObject().GetComponent<Language::LanguageTextUpdater>();
    EXPECT_EQ(label->entry, "tour.earth.moon.name");
    EXPECT_EQ(label->text->GetText(), "The Moon");
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

TEST_F(StopBuild, BuildingAgainLeavesExactlyTheSameChildren) {
    TourTarget& stop = MakeStop("AstroBody (Satellite (Mars))", {{"A", true, "a.name"}, {"B", true, "b.name"}});
    const Strings before = ToggleChildren(stop);
    // MakeStop has already built the UI once, so these are the second and third builds. No frame
    // runs before the checks, so the old children must be gone by the time each call returns.
    stop.BuildTourUI();
    stop.BuildTourUI();
    EXPECT_EQ(ToggleChildren(stop), before);
    EXPECT_EQ(stop.features.size(), 2u);
    // The description the parent shows is the new one, and the old switches are gone.
    const Engine::Transform& parent = *stop.featureToggleParent;
    EXPECT_EQ(parent.GetSceneObject().GetComponent<FeatureToggleText>()->text.Get(),
              &parent.GetChild(parent.ChildCount() - 1).GetSceneObject());
    // Counted over the whole world, so that old switches merely detached from the parent would
    // show up too: three builds of two would give 6.
    EXPECT_EQ(world.FindObjectsOfType<Levrin::ToggleButton>().size(), 2u);
}

TEST_F(StopBuild, AMissingKeyShowsTheRawKeyOnTheSwitch) {
    // No languages are made in this test, so the lookup of the title misses and the label falls
    // back to the key itself.
    TourTarget& stop = MakeStop("AstroBody (Satellite (Venus))", {{"Clouds", true, "tour.venus.clouds.name"}});
    const auto* label =
        stop.featureToggleParent->GetChild(0).GetSceneObject().GetComponent<Language::LanguageTextUpdater>();
    EXPECT_EQ(label->text->GetText(), "tour.venus.clouds.name");
}

TEST_F(StopBuild, FeaturesOnInactiveObjectsAreLeftOut) {
    TourTarget& stop = MakeStop("AstroBody (Satellite (Io))", {{"Shown", true, "s.name"}, {"Hidden", true, "h.name"}},
                                [](TourTarget& target) {
                                    // Switches off the second feature's object, "Hidden". The
                                    // callback has to run before the stop gathers its features, as
                                    // the list of one below confirms.
                                    target.GetSceneObject().GetTransform().GetChild(0).GetChild(1).GetSceneObject()
                                        .SetActive(false);
                                });
    EXPECT_EQ(stop.features.size(), 1u);
    EXPECT_EQ(ToggleChildren(stop), (Strings{"FeatureToggle", "FeatureText"}));
}

// The tree's node names the body instance after instantiating it: the stop of the shipped
// Earth template has built its switches by then, inside the instantiation, under the
// template's own name (the labels' misses name their path from the root "Earth").
TEST_F(StopBuild, TheShippedTemplateBuildsItsSwitchesInsideTheInstantiationBeforeTheRename) {
    // With no entries, the lookup for each label misses and logs the object's path. Those messages
    // record which name the root had when the switches were built.
    MakeLanguages({});
    Engine::AssetStore store(SOLAR_ASSET_ROOT);
    world.AddSystem(&store);
    // Takes the store out of the world before the store is destroyed. The store is a local and the
    // world belongs to the fixture and outlives it; as detach is declared after the store it is
    // destroyed first, also when an ASSERT leaves the test early.
    struct Detach {
        Engine::World& world;
        Engine::AssetStore& store;
        ~Detach() { world.RemoveSystem(&store); }
    } detach{world, store};
    Engine::AssetRef<Engine::Template> earth = store.Load<Engine::Template>("templates/bodies/Earth.template.json");
    Engine::SceneObject& instance = Engine::Instantiate(*earth, nullptr);
    const TourTarget& stop = *instance.GetComponent<TourTarget>();
    ASSERT_NE(stop.featureToggleParent.Get(), nullptr);
    EXPECT_EQ(ToggleChildren(stop),
              (Strings{"FeatureToggle", "FeatureToggle", "FeatureToggle", "FeatureToggle", "FeatureToggle", "FeatureText"}));
    // One miss for each of the five switches, with the template's own name at the root of the
    // path.
    EXPECT_EQ(log.CountContaining(LogType::Info, "Object Name: '/Earth/TourPivot/Panel/Toggles/FeatureToggle'"), 5);
    instance.SetName("AstroBody (Satellite (Earth))");
    // Renaming builds nothing anew: a second build would log its misses under the new name.
    EXPECT_EQ(log.CountContaining(LogType::Info, "Object Name: '/AstroBody"), 0);
    EXPECT_EQ(stop.rigTransform->GetSceneObject().Name(), "RigAnchor");
    EXPECT_EQ(stop.features.size(), 7u);  // the transition, the panel and the five switchable ones
}

struct TemplateCase {
    std::string name;
    const char* switchTemplate;
    std::vector<std::string> warnings;
    bool withHandler;
};

// TourWorld is a plain fixture, so the parameter comes in through WithParamInterface instead of
// TestWithParam, which would bring a second Test base.
class StopBuildWarnings : public TourTesting::TourWorld, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(StopBuildWarnings, ASwitchTemplateWithoutItsComponentsStillGivesTheSwitch) {
    const TemplateCase& c = GetParam();
    // Must be set before MakeStop, which builds the switches from it.
    switchTemplate = TourTesting::TemplateOf(c.switchTemplate);
    TourTarget& stop = MakeStop("AstroBody (Satellite (Earth))", {{"A", true, "a.name"}, {"B", true, "b.name"}});
    // Two switches and the description: a missing component costs a warning, not the switch.
    EXPECT_EQ(ToggleChildren(stop).size(), 3u);
    for (const std::string& warning : c.warnings) EXPECT_EQ(log.Count(LogType::Warning, warning), 2) << warning;
    // The loop finds each expected message twice, once per switch. This total of 2 x 1 = 2 also
    // rules out other warnings about the switch template, such as the one belonging to the other
    // row.
    EXPECT_EQ(log.CountContaining(LogType::Warning, "featureTogglePrefab"), static_cast<int>(2 * c.warnings.size()));
    const auto* handler = stop.featureToggleParent->GetChild(0).GetSceneObject().GetComponent<DataLayerSelection>();
    // Without the handler component there is nothing to wire and the result is false. Without the
    // label updater the handler must still be connected to its feature, so one missing component
    // does not stop the setup of the other.
    EXPECT_EQ(handler != nullptr && handler->feature.Get() == stop.features[0].Get(), c.withHandler);
}

INSTANTIATE_TEST_SUITE_P(Table, StopBuildWarnings,
                         ::testing::Values(TemplateCase{"WithoutDataLayerSelection", TourTesting::kSwitchWithoutHandler,
                                                        {kNoHandler}, false},
                                           TemplateCase{"WithoutLanguageTextUpdater", TourTesting::kSwitchWithoutLabel,
                                                        {kNoLabel}, true}),
                         Testing::CaseName());

TEST_F(StopBuild, WithoutASwitchTemplateNothingIsBuiltAndNothingReported) {
    TourTarget& stop = MakeStop("AstroBody (Satellite (Earth))", {{"A", true, "a.name"}}, [](TourTarget& target) {
        target.featureTogglePrefab = {};
    });
    // The description is left out as well, although its template is still set. The features are
    // gathered all the same, so activation does not depend on the switches.
    EXPECT_TRUE(ToggleChildren(stop).empty());
    EXPECT_EQ(stop.features.size(), 1u);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

TEST_F(StopBuild, WithoutADescriptionTemplateTheSwitchesStandAndTheStopIsNamed) {
    TourTarget& stop = MakeStop("AstroBody (Satellite (Earth))", {{"A", true, "a.name"}}, [](TourTarget& target) {
        target.featureTextPrefab = {};
    });
    EXPECT_EQ(ToggleChildren(stop), (Strings{"FeatureToggle"}));
    // The warning carries the name of the stop's object, which tells the maintainer of a scene
    // which stop lacks the template.
    EXPECT_EQ(log.CountContaining(LogType::Warning, "AstroBody (Satellite (Earth))"), 1);
}

struct KeyCase {
    std::string name;
    std::string title;
    std::string description;
};

class DescriptionKeys : public ::testing::TestWithParam<KeyCase> {};

// The replacement covers each "name" part and not just the ending: "tour.name.moon.name" gives
// "tour.text.moon.text". A key without such a part comes back unchanged, so title and description
// then share one key.
TEST_P(DescriptionKeys, EveryNameBecomesText) {
    EXPECT_EQ(TourTarget::DescriptionKey(GetParam().title), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(Table, DescriptionKeys,
                         ::testing::Values(KeyCase{"EndsInName", "tour.earth.iono.name", "tour.earth.iono.text"},
                                           KeyCase{"NameTwice", "tour.name.moon.name", "tour.text.moon.text"},
                                           KeyCase{"NameInTheMiddle", "a.name.b", "a.text.b"},
                                           KeyCase{"WithoutName", "tour.earth.iono", "tour.earth.iono"},
                                           KeyCase{"AdjacentNames", "x.name.name", "x.text.text"},
                                           KeyCase{"Empty", "", ""}),
                         Testing::CaseName());

// ---------------------------------------------------------------- activation

class StopActivation : public TourTesting::TourWorld {
protected:
    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) world.Step(seconds);
    }
};

// "Kept" has KeepCurrent for deactivation, so it gets no disable, yet it still sleeps. Its timing
// is End, but the sleep comes within one 0.1 s frame, so this first deactivation has no travel
// time to wait out.
TEST_F(StopActivation, BeforeTheFirstFrameEveryStopIsDeactivatedAndItsFeaturesSleepAFrameLater) {
    MakeStop("Stop", {{"Shown", false, "", TourActivateState::Activate, TourActivateState::Deactivate},
                      {"Kept", false, "", TourActivateState::Activate, TourActivateState::KeepCurrent,
                       TravellingAwakeAt::End}});
    world.Step(0.1f);  // the before-the-first-frame step: the disable at once, the sleeps scheduled
    EXPECT_EQ(record.Take(), (Strings{"Stop.Shown disable"}));
    world.Step(0.1f);
    EXPECT_EQ(record.Take(), (Strings{"Stop.Shown sleep", "Stop.Kept sleep"}));
}

struct TimingCase {
    std::string name;
    TourActivateState onActivation;
    TravellingAwakeAt awakeAt;
    std::vector<std::string> atOnce;  // in the call
    float wakeAfter;                  // seconds of game time until the wake (0: next frame)
};

class ActivationTiming : public StopActivation, public ::testing::WithParamInterface<TimingCase> {};

// Activation has two independent parts: the enable or disable, sent inside the call, and the wake,
// which is scheduled. Start brings the wake on the next frame, End after the travel time passed to
// SetTourActive.
TEST_P(ActivationTiming, EnableAtOnceAndWakeByItsTiming) {
    const TimingCase& c = GetParam();
    TourTarget& stop = MakeStop("Stop", {{"F", false, "", c.onActivation, TourActivateState::KeepCurrent, c.awakeAt}});
    // Lets the initial deactivation and its sleep go by; Take then empties the record, so that
    // what follows stems from the activation alone.
    Frames(3, 0.1f);
    record.Take();

    stop.SetTourActive(true, 10.0f);
    EXPECT_EQ(record.Take(), c.atOnce);
    // Rows may use 0 or 10 only: a value other than 0 is checked against the fixed 100 frames of
    // 0.1 s below, which match the 10 s travel time passed above.
    if (c.wakeAfter == 0.0f) {
        world.Step(0.1f);
        EXPECT_EQ(record.Take(), (Strings{"Stop.F wake"}));
        return;
    }
    Frames(99, 0.1f);  // 9.9 s: not yet
    EXPECT_TRUE(record.Take().empty());
    world.Step(0.1f);  // 10 s
    EXPECT_EQ(record.Take(), (Strings{"Stop.F wake"}));
}

// The state says what happens to the feature when its stop is activated, so activating a stop can
// also disable a feature. The wake follows in each row, even for KeepCurrent, where nothing is
// sent at once.
INSTANTIATE_TEST_SUITE_P(
    Table, ActivationTiming,
    ::testing::Values(TimingCase{"ActivateAtEnd", TourActivateState::Activate, TravellingAwakeAt::End,
                                 {"Stop.F enable"}, 10.0f},
                      TimingCase{"ActivateAtStart", TourActivateState::Activate, TravellingAwakeAt::Start,
                                 {"Stop.F enable"}, 0.0f},
                      TimingCase{"DeactivateAtStart", TourActivateState::Deactivate, TravellingAwakeAt::Start,
                                 {"Stop.F disable"}, 0.0f},
                      TimingCase{"KeepCurrentAtEnd", TourActivateState::KeepCurrent, TravellingAwakeAt::End, {}, 10.0f}),
    Testing::CaseName());

// The awake timing governs the sleep as well: with a travel time of 4 s, 39 frames of 0.1 s reach
// 3.9 s and stay silent, and the 40th brings the sleep.
TEST_F(StopActivation, ASleepTimedEndComesAfterTheGivenTravelTime) {
    TourTarget& stop = MakeStop(
        "Stop", {{"F", false, "", TourActivateState::Activate, TourActivateState::Deactivate, TravellingAwakeAt::End}});
    Frames(3, 0.1f);
    record.Take();
    stop.SetTourActive(false, 4.0f);
    EXPECT_EQ(record.Take(), (Strings{"Stop.F disable"}));
    Frames(39, 0.1f);
    EXPECT_TRUE(record.Take().empty());
    world.Step(0.1f);
    EXPECT_EQ(record.Take(), (Strings{"Stop.F sleep"}));
}

TEST_F(StopActivation, APendingWakeIsDroppedWhenTheFeaturesObjectIsDeactivated) {
    TourTarget& stop = MakeStop("Stop", {{"F", false, "", TourActivateState::KeepCurrent,
                                          TourActivateState::KeepCurrent, TravellingAwakeAt::End}});
    Frames(3, 0.1f);
    record.Take();
    stop.SetTourActive(true, 1.0f);
    // Switching the object off and straight on again is enough to lose the wake: reactivation does
    // not schedule it anew. The 20 frames cover 2 s, well past the 1 s travel time.
    stop.features[0]->GetSceneObject().SetActive(false);
    stop.features[0]->GetSceneObject().SetActive(true);
    Frames(20, 0.1f);
    EXPECT_TRUE(record.Take().empty());
}

// ---------------------------------------------------------------- overlays around a stop

class StopOverlays : public StopActivation {
protected:
    // The stop is given no references to these objects; the tags connect them. Two orbits and two
    // labels share the Galilean tags, so a test can tell whether the carriers of a tag are treated
    // alike, while Jupiter's two labels have separate tags and can be hidden independently.
    StopOverlays() {
        jupiter = &Tagged("Jupiter body", "Body_Jupiter");
        jupiter->AddComponent<Engine::MeshRenderer>();
        jupiterLabel = &Label("Jupiter label", "Label_Jupiter");
        topSpotLabel = &Label("Jupiter top label", "Label_Jupiter_TopSpot");
        for (const char* galilean : {"Io", "Europa"}) {
            SceneObject& orbit = Tagged(std::string("Orbit ") + galilean, "Orbit_Galilean");
            orbits.push_back(&orbit.AddComponent<VLineRenderer>());
            labels.push_back(&Label(std::string("Label ") + galilean, "Label_Galilean"));
        }
        earth = &Tagged("Earth body", "Body_Earth");
        moon = &Tagged("Moon body", "Body_Moon");
        moonRenderer = &moon->AddComponent<Engine::MeshRenderer>();
        moonOrbit = &Tagged("Moon orbit", "Orbit_Moon").AddComponent<VLineRenderer>();
        moonLabel = &Label("Moon label", "Label_Moon");
        juiceOrbit = &Tagged("JUICE orbit", "Orbit_JUICE");
        juiceLine = &juiceOrbit->AddComponent<VLineRenderer>();
        juiceMesh = &juiceOrbit->AddComponent<Engine::MeshRenderer>();
    }

    SceneObject& Tagged(const std::string& name, const std::string& tag) {
        SceneObject& object = world.CreateObject(name);
        object.SetTag(tag);
        return object;
    }
    SceneObject& Label(const std::string& name, const std::string& tag) {
        SceneObject& label = Tagged(name, tag);
        label.AddComponent<Engine::CanvasGroup>();
        // 0.5 is neither the 0.02 of a shown label nor the 0 of a hidden one, so the tests can
        // tell a scale that was written from one left alone.
        label.AddComponent<WorldSpaceUI>().scale = 0.5f;
        return label;
    }
    // Alpha and Scale dereference the component directly, so they take only objects made by
    // Label(), which adds both.
    static float Alpha(const SceneObject* label) { return label->GetComponent<Engine::CanvasGroup>()->alpha; }
    static float Scale(const SceneObject* label) { return label->GetComponent<WorldSpaceUI>()->scale; }

    // A stop on a body instance of that name, after its before-the-first-frame step.
    TourTarget& StopAt(const std::string& instance) {
        // No features are needed, since the overlays depend on the name of the body instance and
        // not on the stop's own content.
        TourTarget& stop = MakeStop(instance, {});
        // Gets the stop's initial deactivation out of the way, so that it cannot run after a
        // test's own SetTourActive call and undo the state under test.
        world.Step(0.1f);
        return stop;
    }

    SceneObject* jupiter = nullptr;
    SceneObject* jupiterLabel = nullptr;
    SceneObject* topSpotLabel = nullptr;
    std::vector<VLineRenderer*> orbits;
    std::vector<SceneObject*> labels;
    SceneObject* earth = nullptr;
    SceneObject* moon = nullptr;
    Engine::MeshRenderer* moonRenderer = nullptr;
    VLineRenderer* moonOrbit = nullptr;
    SceneObject* moonLabel = nullptr;
    SceneObject* juiceOrbit = nullptr;
    VLineRenderer* juiceLine = nullptr;
    Engine::MeshRenderer* juiceMesh = nullptr;
};

// Hiding Jupiter takes two changes, the renderer off and the local scale to zero; a label is
// hidden through alpha and scale in the same way. Code that shows them again has to restore both.
TEST_F(StopOverlays, TopSpotJupiterShowsTheGalileanOrbitsAndLabelsAndHidesJupiter) {
    StopAt("AstroBody (Satellite (TopSpotJupiter))").SetTourActive(true, 10.0f);
    for (const VLineRenderer* orbit : orbits) EXPECT_TRUE(orbit->IsEnabled());
    for (const SceneObject* label : labels) {
        EXPECT_EQ(Alpha(label), 1.0f);
        EXPECT_FLOAT_EQ(Scale(label), 0.02f);
    }
    EXPECT_FALSE(jupiter->GetComponent<Engine::Renderer>()->IsEnabled());
    EXPECT_EQ(jupiter->GetTransform().LocalScale(), Engine::Vector3(0.0f));
    EXPECT_EQ(Alpha(topSpotLabel), 0.0f);
    EXPECT_EQ(Scale(topSpotLabel), 0.0f);
    EXPECT_EQ(Alpha(jupiterLabel), 1.0f);  // Jupiter's own label stays
}

TEST_F(StopOverlays, OnToIoJupiterStaysHiddenAndLosesItsLabel) {
    StopAt("AstroBody (Satellite (TopSpotJupiter))").SetTourActive(true, 10.0f);
    // The first stop is not deactivated beforehand, so this activation alone must clear the
    // Galilean overlays that the first one showed.
    StopAt("AstroBody (Satellite (Io))").SetTourActive(true, 10.0f);
    EXPECT_FALSE(jupiter->GetComponent<Engine::Renderer>()->IsEnabled());
    EXPECT_EQ(jupiter->GetTransform().LocalScale(), Engine::Vector3(0.0f));
    EXPECT_EQ(Alpha(jupiterLabel), 0.0f);
    EXPECT_EQ(Scale(jupiterLabel), 0.0f);
    for (const VLineRenderer* orbit : orbits) EXPECT_FALSE(orbit->IsEnabled());
    for (const SceneObject* label : labels) EXPECT_EQ(Alpha(label), 0.0f);
}

TEST_F(StopOverlays, AnyOtherStopShowsJupiterAtScaleOneAndHidesTheGalileanOverlays) {
    StopAt("AstroBody (Satellite (Io))").SetTourActive(true, 10.0f);
    // A scale other than 1, so that the check below proves the Earth is reset as well as Jupiter,
    // which Io's stop had shrunk to zero.
    earth->GetTransform().SetLocalScale(Engine::Vector3(3.0f));
    StopAt("AstroBody (Satellite (Saturn))").SetTourActive(false, 10.0f);  // also when deactivated
    EXPECT_TRUE(jupiter->GetComponent<Engine::Renderer>()->IsEnabled());
    EXPECT_EQ(jupiter->GetTransform().LocalScale(), Engine::Vector3(1.0f));
    EXPECT_EQ(earth->GetTransform().LocalScale(), Engine::Vector3(1.0f));
    for (const VLineRenderer* orbit : orbits) EXPECT_FALSE(orbit->IsEnabled());
    for (const SceneObject* label : labels) {
        EXPECT_EQ(Alpha(label), 0.0f);
        EXPECT_EQ(Scale(label), 0.0f);
    }
    EXPECT_EQ(Alpha(jupiterLabel), 0.0f);  // nothing brings back the label that Io hid
}

TEST_F(StopOverlays, TheShownMoonAndMissionOrbitsAreHiddenAndHiddenOnesKeepTheirLabels) {
    TourTarget& stop = StopAt("AstroBody (Satellite (Mars))");
    // Switched on after StopAt has run its frame, so the hiding checked below comes from the
    // SetTourActive call and not from the stop's first step.
    moonOrbit->SetEnabled(true);
    moonLabel->GetComponent<Engine::CanvasGroup>()->alpha = 1.0f;
    juiceLine->SetEnabled(true);
    juiceMesh->SetEnabled(true);
    stop.SetTourActive(true, 10.0f);
    EXPECT_FALSE(moonOrbit->IsEnabled());
    EXPECT_EQ(Alpha(moonLabel), 0.0f);
    EXPECT_FALSE(moonRenderer->IsEnabled());
    EXPECT_FALSE(juiceLine->IsEnabled());
    EXPECT_FALSE(juiceMesh->IsEnabled());

    // Already hidden: the label and the body are left as they are.
    moonLabel->GetComponent<Engine::CanvasGroup>()->alpha = 1.0f;
    moonRenderer->SetEnabled(true);
    // The moon's orbit is still off from the first call, and an orbit already off makes the stop
    // skip the moon's label and body. They therefore keep the values just set, although a
    // deactivation goes through the same overlay handling.
    stop.SetTourActive(false, 10.0f);
    EXPECT_EQ(Alpha(moonLabel), 1.0f);
    EXPECT_TRUE(moonRenderer->IsEnabled());
}

// A plain TEST with its own world, because the StopOverlays constructor would create the very
// objects that must be absent here.
TEST(StopOverlaysMissing, WithoutTheTaggedObjectsTheStopStillActivates) {
    Engine::World bare;
    Engine::LogCapture log;
    Engine::Scene& only = bare.CreateScene("SolarSystemScene");
    // Covers two kinds of miss at once: a lookup by a known tag that finds no object, and lookups
    // by tags the scene does not know. Neither may log an error.
    only.DefineTag("Body_Jupiter");  // defined but carried by nothing; the other tags undefined
    TourTarget& stop = bare.CreateObject("AstroBody (Satellite (TopSpotJupiter))").AddComponent<TourTarget>();
    bare.Step(0.1f);
    stop.SetTourActive(true, 1.0f);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

// ---------------------------------------------------------------- scale override

TEST_F(StopActivation, TheScaleOverrideScalesTheStopsSubtreeOnlyWhenEnabled) {
    AstroSatelliteSystem& node = world.CreateObject("Satellite (Earth)").AddComponent<AstroSatelliteSystem>();
    Engine::SceneObject& body = world.CreateObject("Body");
    node.barycenter.radius = 1.496e9;  // 0.01 AU
    node.SetVisualBody(&body.GetTransform(), 1.0f);
    TourTarget& stop = MakeStop("AstroBody (Satellite (Earth))", {});
    stop.tourRootSystem = &node;

    stop.tourScaleOverride = {false, 10.0f, 2.0f};
    // Gives the node a known starting scale of 1, so that the disabled override can be seen to
    // leave it unchanged.
    node.SetVisualScale(1.0f, true, 1.0f);
    stop.SetVisualScale(3.0f);
    EXPECT_FLOAT_EQ(node.TargetChildOrbitScale().x, 1.0f);  // disabled: nothing

    // Only the flag changes; the factors 10 and 2 stay, so the difference between the two calls
    // comes from enabling alone.
    stop.tourScaleOverride.enableOverrides = true;
    stop.SetVisualScale(3.0f);
    // The argument 3 times the override's last value 2 gives 6. The 10 plays no part in the orbit
    // scale and enters only the body's scale below, which comes to 60 x 0.01 = 0.6.
    EXPECT_FLOAT_EQ(node.TargetChildOrbitScale().x, 6.0f);
    // k = (6 x 10 - 1) x 1 + 1 = 60 times the radius in AU.
    EXPECT_NEAR(node.TargetVisualScale().x, 60.0f * 0.01f, 1e-5f);
}

}  // namespace
