// The autotour's steps: their timing, countdown, first start, succession by the successor
// table, the laps, and the tour scene's switch handlers.

#include "app/astro/AstroTime.h"
#include "app/line/VLineRenderer.h"
#include "app/tour/IntroControllerTourScene.h"
#include "app/ui/levrin/ToggleButton.h"
#include "tests/app/tour/AutotourFixture.h"
#include "tests/app/ui/SwitchFixture.h"
#include "tests/support/CaseName.h"

#include "engine/base/DateTime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using Engine::LogType;
using TourTesting::Instance;
using TourTesting::StepSpec;
using Strings = std::vector<std::string>;

// Drives autotour steps in a small test world and checks them by the active step objects, the tour
// controller's current stop, the timer text and the log. The tests build bodies and steps, then
// move game time in frames of half a second; the step durations are multiples of that, so events
// land on exact frames. A step that ends is looked up in the successor table by name and
// destination, and the row found names the step to activate next. The last tests call the switch
// handlers directly on an inactive step. Now gives the device's time in the clock's units.
double Now() { return Astro::AstroTime(Engine::DateTime::UtcNow()).t; }

// The fixture starts the clock at 0, far from the present, so a clock near Now means that a travel
// start set it. The tolerance covers time that passes between the set and the check.
class Autotour : public TourTesting::AutotourWorld {
protected:
    // The clock stands where a travel start put it: at the device's current time.
    bool ClockWasSetToNow() const { return std::abs(control->currentTime - Now()) < 0.01; }
};

// ---------------------------------------------------------------- one step's timing

struct TimingCase {
    std::string name;
    float introDuration;
    float waitUntilTravel;
    // True only for an introDuration above waitUntilTravel; equal values count as no travel.
    bool travels;
};

class StepTiming : public Autotour, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(StepTiming, TheStepTravelsOnlyWhenItsTravelStartComesBeforeItsEnd) {
    const TimingCase& c = GetParam();
    Body("TopSpot", {0, 10, 0});
    // The second step's 200 and 300 s lie beyond the whole run, so a travel seen here can come
    // only from "Intro".
    auto steps = Steps({{"Intro", "TopSpot", c.introDuration, c.waitUntilTravel}, {"TopSpot", "TopSpot", 200, 300}});
    const float firstEvent = std::min(c.introDuration, c.waitUntilTravel);

    Run(firstEvent - 0.5f);
    EXPECT_EQ(tour->CurrentTarget(), nullptr);
    EXPECT_FALSE(ClockWasSetToNow());
    EXPECT_EQ(ActiveSteps(), Strings{"Intro"});
    Run(0.5f);
    if (c.travels) {
        EXPECT_EQ(tour->CurrentTarget(), &StopOf("TopSpot"));
        EXPECT_TRUE(ClockWasSetToNow());
        EXPECT_EQ(ActiveSteps(), Strings{"Intro"});
        // With 50 and 40 this adds 9.5 s and stands at 49.5 s, the last frame before the end.
        Run(c.introDuration - c.waitUntilTravel - 0.5f);
        EXPECT_EQ(ActiveSteps(), Strings{"Intro"});
        Run(0.5f);
    }
    EXPECT_EQ(ActiveSteps(), Strings{"TopSpot"});
    // Goes at least one second past the later of the two times: 20 and 25 run on to 26 s, so a
    // travel start left over from the ended step would show.
    Run(std::abs(c.waitUntilTravel - c.introDuration) + 1.0f);
    // The travel start belonged to the step: it was dropped when the step ended first.
    EXPECT_EQ(tour->CurrentTarget() != nullptr, c.travels);
    if (!c.travels) {
        EXPECT_FALSE(ClockWasSetToNow());
    }
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, StepTiming,
                         ::testing::Values(TimingCase{"Defaults", 50.0f, 40.0f, true},
                                           TimingCase{"WaitLongerThanTheStep", 20.0f, 25.0f, false},
                                           TimingCase{"EndScheduledFirstWinsATie", 20.0f, 20.0f, false}),
                         Testing::CaseName());

TEST_F(Autotour, TheCountdownRunsOnGameTimeFromFiftyToZero) {
    Body("TopSpot", {0, 10, 0});
    Steps({{"Intro", "TopSpot"}, {"TopSpot", "TopSpot", 20, 25}});
    std::vector<std::string> shown;
    // The text is read after each frame, so shown[i] holds what stands at (i + 1) * 0.5 s:
    // shown[19] belongs to 10 s, with 50 - 10 = 40 left.
    for (int frame = 1; frame <= 100; ++frame) {
        world.Step(0.5f);
        shown.push_back(timer->GetText());
    }
    EXPECT_EQ(shown[0], "50");   // 49.5 s left, halves away from zero
    EXPECT_EQ(shown[1], "49");   // 49
    EXPECT_EQ(shown[19], "40");  // after 10 s
    EXPECT_EQ(shown[79], "10");  // after 40 s, the travel start
    EXPECT_EQ(shown[98], "1");   // 0.5 s left
    // At 50 s the countdown reached 0 and the step ended: the next step's countdown shows.
    EXPECT_EQ(shown[99], "20");
    EXPECT_EQ(ActiveSteps(), Strings{"TopSpot"});
}

struct CountdownCase {
    std::string name;
    float seconds;
    std::string text;
};

class CountdownText : public ::testing::TestWithParam<CountdownCase> {};

// -0.5 rounds away from zero to -1, while -0.011 rounds to a negative zero whose sign must not
// reach the text.
TEST_P(CountdownText, IsWholeSecondsWithHalvesAwayFromZeroAndNeverMinusZero) {
    EXPECT_EQ(IntroControllerTourScene::CountdownText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, CountdownText,
                         ::testing::Values(CountdownCase{"Start", 50.0f, "50"}, CountdownCase{"HalfUp", 49.5f, "50"},
                                           CountdownCase{"BelowHalf", 0.4f, "0"}, CountdownCase{"Zero", 0.0f, "0"},
                                           CountdownCase{"JustPastTheEnd", -0.011f, "0"},
                                           CountdownCase{"MinusHalf", -0.5f, "-1"}),
                         Testing::CaseName());

// ---------------------------------------------------------------- first start and later starts

TEST_F(Autotour, TheFirstStartAppliesTheSpeedTheListsTheTransitionFeatureAndTheSound) {
    Body("TopSpot", {0, 10, 0});
    Engine::SceneObject& hidden = world.CreateObject("Hidden");
    Engine::SceneObject& shown = world.CreateObject("Shown");
    shown.SetActive(false);
    auto steps = Steps({{"Intro", "TopSpot", 20, 25}, {"TopSpot", "TopSpot", 20, 25}},
                       true, [&](IntroControllerTourScene& step) {
                           step.disabledObjects.emplace_back(&hidden);
                           step.enabledObjects.emplace_back(&shown);
                       });
    TourFeature& transition = TransitionOf("TopSpot");
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(control->simulationSpeed, 500000.0f);
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_EQ(transition.onTourActivation, TourActivateState::Deactivate);
    EXPECT_TRUE(steps[0]->GetComponent<Engine::AudioSource>()->IsPlaying());
    // Steps sets only the destination's name and no timer, so the step has looked up both objects
    // itself.
    EXPECT_EQ(steps[0]->firstDestination.Get(), world.Find(Instance("TopSpot"))->GetComponent<PlanetBase>());
    EXPECT_EQ(steps[0]->TimerText.Get(), timer);

    // Both steps carry the same two lists. The second step's first start would hide and show the
    // objects again, so the checks below must stand in the very frame in which "Intro" ends.
    Run(19.5f);  // the end: the lists flip back, the transition feature activates again
    EXPECT_TRUE(hidden.ActiveSelf());
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_EQ(transition.onTourActivation, TourActivateState::Activate);
    EXPECT_FALSE(steps[0]->GetComponent<Engine::AudioSource>()->IsPlaying());  // its object went inactive
    EXPECT_EQ(ActiveSteps(), Strings{"TopSpot"});
}

TEST_F(Autotour, ASecondActivationOnlySchedulesAgainAndRestartsTheCountdown) {
    Body("TopSpot", {0, 10, 0});
    Engine::SceneObject& hidden = world.CreateObject("Hidden");
    Engine::SceneObject& shown = world.CreateObject("Shown");
    shown.SetActive(false);
    auto steps = Steps({{"Intro", "TopSpot", 20, 10}, {"TopSpot", "TopSpot", 60, 70}}, true,
                       [&](IntroControllerTourScene& step) {
                           // Only "Intro" gets the lists, so the start of "TopSpot" cannot move
                           // the two objects and blur what the intro does to them.
                           if (step.GetSceneObject().Name() != "Intro") return;
                           step.disabledObjects.emplace_back(&hidden);
                           step.enabledObjects.emplace_back(&shown);
                       });
    IntroControllerTourScene& intro = *steps[0];
    Run(20.0f);  // the intro travelled and ended
    ASSERT_EQ(ActiveSteps(), Strings{"TopSpot"});
    ASSERT_EQ(tour->CurrentTarget(), &StopOf("TopSpot"));
    ASSERT_TRUE(hidden.ActiveSelf());
    ASSERT_FALSE(shown.ActiveSelf());

    // The intro once more, by hand: the speed, the lists and the sound stay as they are.
    control->simulationSpeed = 7.0f;
    // The speed 7, KeepCurrent and the clock at 0 differ from what a first start or a travel start
    // would write, so a change to any of them shows. "TopSpot" is switched off to leave "Intro" as
    // the one active step.
    steps[1]->GetSceneObject().SetActive(false);
    TransitionOf("TopSpot").onTourActivation = TourActivateState::KeepCurrent;
    control->currentTime = 0.0;
    intro.GetSceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(intro.timeLeft, 20.0f);  // the countdown restarted
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(control->simulationSpeed, 7.0f);
    EXPECT_TRUE(hidden.ActiveSelf());
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_FALSE(intro.GetComponent<Engine::AudioSource>()->IsPlaying());
    EXPECT_EQ(TransitionOf("TopSpot").onTourActivation, TourActivateState::KeepCurrent);
    EXPECT_EQ(timer->GetText(), "20");
    // The travel start and the end are scheduled again: the destination is the current stop,
    // so the clock goes to now and the rig stays.
    Run(10.0f);
    // Half a second of the second run passed before these two spans of 10 s, so they reach 10.5
    // and 20.5 s, just past the travel start at 10 and the end at 20.
    EXPECT_TRUE(ClockWasSetToNow());
    EXPECT_EQ(tour->CurrentTarget(), &StopOf("TopSpot"));
    Run(10.0f);
    EXPECT_EQ(ActiveSteps(), Strings{"TopSpot"});
}

struct SpeedCase {
    std::string name;
    float simSpeed;
    bool hides;
};

class HidingSpeed : public Autotour, public ::testing::WithParamInterface<SpeedCase> {};

// The hiding depends on the exact speed, while EXPECT_FLOAT_EQ accepts a few float steps of
// difference. Near 500000 a float step is 0.03125, so 500000.06f is stored as 500000.0625, two
// steps above, and must not hide anything.
TEST_P(HidingSpeed, OnlyExactlyFiveHundredThousandHidesTheDisabledObjectsAndTheEndShowsThemAnyway) {
    Body("TopSpot", {0, 10, 0});
    Engine::SceneObject& hidden = world.CreateObject("Hidden");
    Steps({{"Intro", "TopSpot", 20, 25, GetParam().simSpeed}, {"TopSpot", "TopSpot", 20, 25}}, true,
          [&](IntroControllerTourScene& step) { step.disabledObjects.emplace_back(&hidden); });
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(control->simulationSpeed, GetParam().simSpeed);
    EXPECT_EQ(hidden.ActiveSelf(), !GetParam().hides);
    // Switched off by hand so that the end has something to show in the cases that hid nothing.
    hidden.SetActive(false);
    Run(19.5f);
    EXPECT_TRUE(hidden.ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, HidingSpeed,
                         ::testing::Values(SpeedCase{"Exact", 500000.0f, true}, SpeedCase{"Above", 500000.06f, false},
                                           SpeedCase{"RealTime", 1.0f, false}),
                         Testing::CaseName());

// ---------------------------------------------------------------- the succession

TEST_F(Autotour, TheSuccessorTableIsOneChainThatLeadsBackToTopSpot) {
    const auto table = IntroControllerTourScene::SuccessorTable();
    ASSERT_EQ(table.size(), 62u);
    EXPECT_EQ(table.front().currentStep, "Intro");
    std::set<std::string_view> names;
    for (size_t i = 0; i < table.size(); ++i) {
        // Rows are numbered from 1 in messages and test names, so index 5 is row 6 and index 61 is
        // row 62.
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(names.insert(table[i].currentStep).second) << "a step name twice";
        // The last row wraps to table[1], not table[0]: "Intro" opens the tour once and is no part
        // of the laps.
        const std::string_view following = i + 1 < table.size() ? table[i + 1].currentStep : table[1].currentStep;
        EXPECT_EQ(table[i].nextStep, following);
        const bool extra = i == 5 || i == 61;
        EXPECT_EQ(table[i].action != IntroControllerTourScene::RowAction::None, extra);
    }
    EXPECT_EQ(table[5].currentStep, "TopSpot-Sun");
    EXPECT_EQ(table[61].currentStep, "67P-TopSpot");
    EXPECT_EQ(IntroControllerTourScene::FindSuccessor("Sun-Mercury", Instance("Mercury"))->nextStep, "Mercury");
    // The own destination is part of the match.
    EXPECT_EQ(IntroControllerTourScene::FindSuccessor("Sun-Mercury", Instance("Sun")), nullptr);
}

// Orbits and labels as the scene tags them, and the switch that the Moon rule reads.
class AutotourOverlays : public Autotour {
protected:
    AutotourOverlays() {
        for (const char* tag : {"Orbit", "Label"}) scene.DefineTag(tag);
        orbit = &world.CreateObject("Orbit (Mars)");
        orbit->SetTag("Orbit");
        orbit->AddComponent<VLineRenderer>();
        label = &world.CreateObject("Label (Mars)");
        label->SetTag("Label");
        label->AddComponent<Engine::CanvasGroup>();
    }
    bool OrbitShown() const { return orbit->GetComponent<VLineRenderer>()->IsEnabled(); }
    float LabelAlpha() const { return label->GetComponent<Engine::CanvasGroup>()->alpha; }

    Engine::SceneObject* orbit = nullptr;
    Engine::SceneObject* label = nullptr;
};

TEST_F(AutotourOverlays, RowSixHidesOrbitsAndLabelsForThePlanetLegs) {
    Body("TopSpot", {0, 10, 0});
    Body("Sun", {0, 0, 0});
    Steps({{"TopSpot-Sun", "Sun", 16, 1}, {"Sun", "Sun", 20, 25}});
    Run(16.0f);
    EXPECT_EQ(ActiveSteps(), Strings{"Sun"});
    EXPECT_FALSE(OrbitShown());
    EXPECT_FLOAT_EQ(LabelAlpha(), 0.0f);
    EXPECT_EQ(control->tourCalculator, 0);
}

TEST_F(AutotourOverlays, RowSixtyTwoShowsThemAgainCountsTheLapAndGoesOnAtTopSpot) {
    Body("TopSpot", {0, 10, 0});
    Body("67P", {40, 0, 0});
    // "TopSpot" stands before "67P-TopSpot" in the list, as in tour order.
    auto steps = Steps({{"TopSpot", "TopSpot", 20, 25}, {"67P-TopSpot", "TopSpot", 16, 1}});
    // Steps leaves the first object of the list active, so the start is moved by hand to
    // "67P-TopSpot".
    steps[0]->GetSceneObject().SetActive(false);
    steps[1]->GetSceneObject().SetActive(true);
    // Orbits and labels are hidden as row 6 leaves them, so the checks after the end see them
    // shown by row 62.
    orbit->GetComponent<VLineRenderer>()->SetEnabled(false);
    label->GetComponent<Engine::CanvasGroup>()->alpha = 0.0f;
    Run(16.0f);
    EXPECT_EQ(ActiveSteps(), Strings{"TopSpot"});
    EXPECT_TRUE(OrbitShown());
    EXPECT_FLOAT_EQ(LabelAlpha(), 1.0f);
    EXPECT_EQ(control->tourCalculator, 1);
    // The next step stood earlier in the list: its countdown starts from the ending step's
    // duration (both were active when it was enabled), but it ends after its own.
    EXPECT_FLOAT_EQ(steps[0]->timeLeft, 16.0f);
    EXPECT_EQ(timer->GetText(), "20");  // the ending step's own restart of the countdown
    world.Step(0.5f);
    EXPECT_EQ(timer->GetText(), "16");  // 15.5 left on the new step's countdown
    // After this, 0.5 + 19 = 19.5 s of the step's own 20 have passed. The countdown from 16 has
    // run out by then, but the end follows the schedule and waits for the last half second.
    Run(19.0f);
    EXPECT_EQ(ActiveSteps(), Strings{"TopSpot"});
    Run(0.5f);
    EXPECT_TRUE(ActiveSteps().empty());  // no "TopSpotFeature1" in this list: the tour stops
    EXPECT_EQ(timer->GetText(), "0");
}

TEST_F(Autotour, NoMatchingRowStopsTheTourAndTheTimerShowsZero) {
    Body("Sun", {0, 0, 0});
    // "Sun-Mercury" matches only with the destination Mercury.
    Steps({{"Sun-Mercury", "Sun", 10, 20}, {"Mercury", "Mercury", 20, 25}});
    Run(10.0f);
    EXPECT_TRUE(ActiveSteps().empty());
    EXPECT_EQ(timer->GetText(), "0");
    // Runs on past 20 s, the ended step's travel time, and well beyond, so nothing left over can
    // wake a step.
    Run(30.0f);
    EXPECT_TRUE(ActiveSteps().empty());
}

// Every step of the successor table, with every destination body, at one second per step.
class AutotourLaps : public AutotourOverlays {
protected:
    // Builds bodies and steps from the table itself, so the walk covers each row without a second
    // list of names. Rows share destinations; the set makes sure that each body is created once.
    AutotourLaps() {
        std::set<std::string> bodies;
        std::vector<StepSpec> specs;
        for (const auto& row : IntroControllerTourScene::SuccessorTable()) {
            // The name sits between a prefix of 22 characters, "AstroBody (Satellite (", and the
            // two closing parentheses: a length of 27 leaves 27 - 24 = 3 characters, as for "Sun".
            std::string body(row.ownDestination.substr(22, row.ownDestination.size() - 24));  // inside the parentheses
            // The size is read after the insert, so the bodies stand along x at 5, 10, 15 and so
            // on, no two in one place.
            if (bodies.insert(body).second) Body(body, {static_cast<float>(bodies.size()) * 5.0f, 0, 0});
            // The wait of 2 s is longer than the step of 1 s, so no step travels and the
            // succession is tested alone.
            specs.push_back({std::string(row.currentStep), body, 1.0f, 2.0f, 1.0f});
        }
        steps = Steps(specs);
    }
    std::vector<IntroControllerTourScene*> steps;
};

TEST_F(AutotourLaps, EveryLapWalksTheWholeTableAndCountsOneMore) {
    const auto table = IntroControllerTourScene::SuccessorTable();
    std::vector<std::string> entered{"Intro"};
    // The lap counter as it stands at each entry to "TopSpot": 0 when coming from "Intro", then
    // one more each time "67P-TopSpot" has ended.
    std::vector<int> lapsAtTopSpot;
    // Two frames a step: the intro, three laps and the first step of a fourth.
    for (int frame = 0; frame < 2 * (1 + 3 * 61 + 1); ++frame) {
        world.Step(0.5f);
        const Strings active = ActiveSteps();
        // Exactly one step is active after each frame, so the old step must go off and the new one
        // come on in the same frame.
        ASSERT_EQ(active.size(), 1u) << "frame " << frame;
        if (active.front() != entered.back()) {
            entered.push_back(active.front());
            if (active.front() == "TopSpot") lapsAtTopSpot.push_back(control->tourCalculator);
        }
    }
    // Intro, then laps of rows 2 to 62 in table order.
    ASSERT_GE(entered.size(), 1u + 2u * 61u);
    // entered[1] maps to table[1], entered[61] to table[61] and entered[62] back to table[1];
    // entered[0] is "Intro".
    for (size_t i = 1; i < entered.size(); ++i) EXPECT_EQ(entered[i], table[1 + (i - 1) % 61].currentStep) << i;
    EXPECT_EQ(lapsAtTopSpot, (std::vector<int>{0, 1, 2, 3}));
    // The run ends early in the fourth lap, before row 6 hides the orbits again, so row 62 of the
    // third lap has the last word.
    EXPECT_TRUE(OrbitShown());
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

// ---------------------------------------------------------------- what is missing

struct MissingCase {
    std::string name;
    // Runs after the world is built and before its first frame, so the step finds the piece gone
    // at its first start.
    std::function<void(Engine::World&)> breakIt;
    std::string warning;
};

class MissingPieces : public Autotour, public ::testing::WithParamInterface<MissingCase> {
public:
    void MakeTour() {
        Body("TopSpot", {0, 10, 0});
        Steps({{"Intro", "TopSpot", 20, 10}, {"TopSpot", "TopSpot", 20, 25}});
    }
};

TEST_P(MissingPieces, WriteAWarningNamingItAndTheTourGoesOn) {
    MakeTour();
    GetParam().breakIt(world);
    Run(20.0f);
    EXPECT_EQ(ActiveSteps(), Strings{"TopSpot"});
    EXPECT_GE(log.Count(LogType::Warning, GetParam().warning), 1);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MissingPieces,
    ::testing::Values(
        MissingCase{"Destination",
                    [](Engine::World& w) { w.Find(Instance("TopSpot"))->SetActive(false); },
                    "IntroControllerTourScene on Intro: no active object named 'AstroBody (Satellite (TopSpot))'; the "
                    "step travels nowhere"},
        MissingCase{"PlanetBase",
                    [](Engine::World& w) { w.DestroyImmediate(w.Find(Instance("TopSpot"))->GetComponent<PlanetBase>()); },
                    "IntroControllerTourScene on Intro: 'AstroBody (Satellite (TopSpot))' has no PlanetBase; the step "
                    "travels nowhere"},
        MissingCase{"AudioSource",
                    [](Engine::World& w) { w.DestroyImmediate(w.Find("Intro")->GetComponent<Engine::AudioSource>()); },
                    "IntroControllerTourScene on Intro: the step's object has no audio source; no sound"}),
    Testing::CaseName());

TEST_F(Autotour, AStepRunsOnWithoutTimerTextAndAListObjectWithoutAStepIsSkipped) {
    // The fixture's timer pointer is not cleared by this, so the rest of the test must not use it.
    world.DestroyImmediate(&timer->GetSceneObject());
    Body("TopSpot", {0, 10, 0});
    auto steps = Steps({{"Intro", "TopSpot", 20, 25}, {"TopSpot", "TopSpot", 20, 25}});
    Engine::SceneObject& plain = world.CreateObject("Plain");  // active, in the list, no step component
    control->autotourObjects.insert(control->autotourObjects.begin(), Engine::Ref<Engine::SceneObject>(&plain));
    steps[0]->StartIntro();
    EXPECT_FLOAT_EQ(steps[0]->timeLeft, 20.0f);
    // ActiveSteps lists active objects with or without a step component, so the empty list
    // expected after this run also shows that "Plain" was switched off.
    Run(20.0f);
    // "Plain" came first among the active objects, so it was the current step: no row.
    EXPECT_TRUE(ActiveSteps().empty());
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

// ---------------------------------------------------------------- switch handlers

class TourSceneSwitches : public Autotour {
protected:
    // The Moon's orbit, label and body all start hidden, so a handler that shows them makes a
    // visible difference. The Earth body gets no renderer; it only carries its tag.
    TourSceneSwitches() {
        for (const char* tag : {"Orbit", "Label", "Orbit_Galilean"}) scene.DefineTag(tag);
        Engine::World::DeferredCreation creating(world);
        handler = &world.CreateObject("Handlers").AddComponent<IntroControllerTourScene>();
        handler->GetSceneObject().SetActive(false);  // a step object at rest
        moonOrbit = Tagged("Orbit (Moon)", "Orbit_Moon");
        moonOrbit->AddComponent<VLineRenderer>().SetEnabled(false);
        moonLabel = Tagged("Label (Moon)", "Label_Moon");
        moonLabel->AddComponent<Engine::CanvasGroup>().alpha = 0.0f;
        moonBody = Tagged("Moon Body", "Body_Moon");
        moonBody->AddComponent<Engine::MeshRenderer>().SetEnabled(false);
        Tagged("Earth Body", "Body_Earth");
    }
    Engine::SceneObject* Tagged(const std::string& name, const std::string& tag) {
        Engine::SceneObject& object = world.CreateObject(name);
        object.SetTag(tag);
        return &object;
    }
    // Switches on panels: the body names in list order.
    std::vector<Levrin::ToggleButton*> Panels(const Strings& bodies) {
        // Plain pointers in the same order as the names, which the checks by index rely on. Each
        // switch goes with a panel named like a body instance, and that name is what tells an
        // Earth switch from a Mars one.
        std::vector<Levrin::ToggleButton*> made;
        for (const std::string& body : bodies) {
            Engine::SceneObject& panel = world.CreateObject(Instance(body));
            made.push_back(&Testing::MakeSwitch(world, body + " switch", blend, {}, &panel));
        }
        return made;
    }
    std::shared_ptr<Engine::Material> blend = Testing::BlendTemplate();
    IntroControllerTourScene* handler = nullptr;
    Engine::SceneObject* moonOrbit = nullptr;
    Engine::SceneObject* moonLabel = nullptr;
    Engine::SceneObject* moonBody = nullptr;
};

TEST_F(TourSceneSwitches, TheMoonHandlerLocksByTheEarthCountInTheTourSceneToo) {
    Engine::Scene& tourScene = world.CreateScene("SolarSystemTourScene", 2);
    world.SetActiveScene(tourScene);
    // Earth, Earth, Mars (count 2: usable), Earth, Earth, Earth, Jupiter (count 5: usable).
    auto switches = Panels({"Earth", "Earth", "Mars", "Earth", "Earth", "Earth", "Jupiter", "Saturn"});
    for (Levrin::ToggleButton* toggle : switches) toggle->Click();

    handler->MoonToggle_Changed(true);
    EXPECT_TRUE(moonOrbit->GetComponent<VLineRenderer>()->IsEnabled());
    EXPECT_FLOAT_EQ(moonLabel->GetComponent<Engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_TRUE(moonBody->GetComponent<Engine::MeshRenderer>()->IsEnabled());
    // The Earth count reached at each switch is 1, 2, 2, 3, 4, 5, 5, 5. Those at 1 and 4 are
    // locked, indexes 0 and 4; Mars, Jupiter and Saturn take the count of the last Earth switch
    // before them.
    const std::vector<bool> usable{false, true, true, true, false, true, true, true};
    for (size_t i = 0; i < switches.size(); ++i) {
        EXPECT_EQ(switches[i]->IsClickable, usable[i]) << i;
        EXPECT_EQ(switches[i]->IsOn(), usable[i]) << i;  // the locked ones were switched off first
    }

    handler->MoonToggle_Changed(false);
    EXPECT_FALSE(moonOrbit->GetComponent<VLineRenderer>()->IsEnabled());
    // Off unlocks all switches and also switches off the ones that had stayed on.
    for (size_t i = 0; i < switches.size(); ++i) {
        EXPECT_TRUE(switches[i]->IsClickable) << i;
        EXPECT_FALSE(switches[i]->IsOn()) << i;
    }
}

TEST_F(TourSceneSwitches, OrbitsAndLabelsShowTheMoonOnlyByTheFifthEarthSwitch) {
    auto switches = Panels({"Earth", "Earth", "Earth", "Earth", "Earth", "Jupiter"});
    // No switch is clicked yet, so both handlers must keep the Moon hidden even though they are
    // called with true.
    handler->OrbitToggle_Changed(true);
    handler->LabelToggle_Changed(true);
    EXPECT_FALSE(moonOrbit->GetComponent<VLineRenderer>()->IsEnabled());
    EXPECT_FLOAT_EQ(moonLabel->GetComponent<Engine::CanvasGroup>()->alpha, 0.0f);

    switches[5]->Click();  // a Jupiter switch after the fifth Earth switch counts too
    handler->OrbitToggle_Changed(true);
    handler->LabelToggle_Changed(true);
    EXPECT_TRUE(moonOrbit->GetComponent<VLineRenderer>()->IsEnabled());
    EXPECT_FLOAT_EQ(moonLabel->GetComponent<Engine::CanvasGroup>()->alpha, 1.0f);

    handler->OrbitToggle_Changed(false);  // off hides the Moon whatever the switches say
    handler->LabelToggle_Changed(false);
    // The Jupiter switch is still on, so the hiding here comes from the argument alone.
    EXPECT_FALSE(moonOrbit->GetComponent<VLineRenderer>()->IsEnabled());
    EXPECT_FLOAT_EQ(moonLabel->GetComponent<Engine::CanvasGroup>()->alpha, 0.0f);
}

}  // namespace
