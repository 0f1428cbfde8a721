// The two intros: the single timed intro and the short planet-to-planet succession.

#include "app/astro/AstroTime.h"
#include "app/tour/IntroController.h"
#include "app/tour/IntroFeature.h"
#include "app/ui/SwitchList.h"
#include "app/ui/levrin/ToggleButton.h"
#include "tests/app/tour/AutotourFixture.h"
#include "tests/app/ui/SwitchFixture.h"

#include "engine/base/DateTime.h"
#include "engine/core/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::LogType;
using TourTesting::Instance;
using Strings = std::vector<std::string>;

// Plays the single timed intro and the chain of planet steps against a stepped world, checking the
// rig, the clock, the shown and hidden objects, the tour's target and the log. The single intro
// counts its travel and its end separately from its first start, which happens in the first frame,
// so with half-second frames a 40 s wait is over at 40.5 s. In the chain, the end of one step
// picks its successor from a table by step name and destination. The present time computed here is
// what the simulation clock is compared with after a travel start.
double Now() { return Astro::AstroTime(Engine::DateTime::UtcNow()).t; }

// The two extra objects begin in opposite states, one active and one not. The intro swaps them at
// its start and swaps them back at its end, so each change can be seen.
class Intro : public TourTesting::AutotourWorld {
protected:
    IntroController& MakeIntro(float introDuration, float waitUntilTravel) {
        // The durations and both object lists must be filled in before the intro awakes, so
        // creation is deferred to the end of this function.
        Engine::World::DeferredCreation creating(world);
        Engine::SceneObject& object = world.CreateObject("Intro");
        IntroController& intro = object.AddComponent<IntroController>();
        intro.introDuration = introDuration;
        intro.waitUntilTravel = waitUntilTravel;
        intro.disabledObjects.emplace_back(hidden);
        intro.enabledObjects.emplace_back(shown);
        object.AddComponent<Engine::AudioSource>().playOnAwake = false;
        return intro;
    }
    float RigYaw() const { return Engine::Rotation::EulerAngles(rig->Rotation()).y; }
    // The present is read again at the check, a moment after the intro read it, so the two are
    // compared within 0.01 and not for equality.
    bool ClockWasSetToNow() const { return std::abs(control->currentTime - Now()) < 0.01; }

    Engine::SceneObject* hidden = &world.CreateObject("Hidden");
    Engine::SceneObject* shown = [this] {
        Engine::SceneObject* object = &world.CreateObject("Shown");
        object->SetActive(false);
        return object;
    }();
};

TEST_F(Intro, WithTheDefaultsTheRigTravelsAtFortySecondsAndTheIntroEndsAtFifty) {
    Body("Sun", {0, 0, 0});
    // A tilted start shows that the turn is absolute: yaw ends at 90, not 20 + 90 = 110, and the
    // pitch of 10 is cleared.
    rig->SetRotation(Engine::Rotation::Euler(10.0f, 20.0f, 0.0f));
    IntroController& intro = MakeIntro(50.0f, 40.0f);
    world.Step(0.5f);
    EXPECT_NEAR(RigYaw(), 90.0f, 1e-3f);
    EXPECT_NEAR(Engine::Rotation::EulerAngles(rig->Rotation()).x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(control->simulationSpeed, 500000.0f);
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_TRUE(shown->ActiveSelf());
    // The Sun's transition is set to deactivate while the intro lasts; the end sets it back to
    // activate, as checked below.
    EXPECT_EQ(TransitionOf("Sun").onTourActivation, TourActivateState::Deactivate);
    // The test never sets this field; the intro fills it with the rig's object.
    EXPECT_EQ(intro.camOffset.Get(), &rig->GetSceneObject());

    // The first start ran in the first frame, 0.5 s into the scene: 40 s after it, the travel.
    Run(39.5f);
    // 40.0 s into the scene is only 39.5 s after the start, so the travel is still one half second
    // away.
    EXPECT_EQ(tour->CurrentTarget(), nullptr);
    Run(0.5f);
    EXPECT_TRUE(ClockWasSetToNow());
    EXPECT_EQ(tour->CurrentTarget(), &StopOf("Sun"));
    EXPECT_FALSE(hidden->ActiveSelf());
    Run(9.5f);
    EXPECT_FALSE(hidden->ActiveSelf());
    Run(0.5f);  // 50 s after the first start
    EXPECT_TRUE(hidden->ActiveSelf());
    EXPECT_FALSE(shown->ActiveSelf());
    EXPECT_EQ(TransitionOf("Sun").onTourActivation, TourActivateState::Activate);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

TEST_F(Intro, AnEndBeforeTheTravelStartStillTravelsWhileTheObjectStaysActive) {
    Body("Sun", {0, 0, 0});
    // Here the end is due at 10.5 s and the travel at 20.5 s. The end must not cancel the travel
    // still waiting.
    MakeIntro(10.0f, 20.0f);
    Run(10.5f);
    EXPECT_TRUE(hidden->ActiveSelf());
    EXPECT_EQ(tour->CurrentTarget(), nullptr);
    Run(10.0f);
    EXPECT_EQ(tour->CurrentTarget(), &StopOf("Sun"));
}

TEST_F(Intro, DeactivatingTheObjectDropsWhatIsPendingForGood) {
    Body("Sun", {0, 0, 0});
    IntroController& intro = MakeIntro(50.0f, 40.0f);
    Run(10.0f);
    intro.GetSceneObject().SetActive(false);
    intro.GetSceneObject().SetActive(true);
    // Long enough for both the travel at 40 s and the end at 50 s to have come, had the second
    // activation started the timers again.
    Run(60.0f);
    EXPECT_EQ(tour->CurrentTarget(), nullptr);
    // The start had hidden this object, and only the end would show it again.
    EXPECT_FALSE(hidden->ActiveSelf());  // the end never came
}

TEST_F(Intro, AMissingRigOrDestinationIsNamedAndOnlyItsActionSkipped) {
    world.DestroyImmediate(&rig->GetSceneObject());
    // The fixture's pointer would dangle after the object is destroyed.
    rig = nullptr;
    MakeIntro(20.0f, 10.0f);  // no body "Sun"
    Run(10.5f);
    EXPECT_TRUE(ClockWasSetToNow());  // the travel start still set the clock
    Run(10.0f);
    EXPECT_EQ(log.Count(LogType::Warning, "IntroController on Intro: no active object named 'XR Rig'; the rig is not "
                                          "turned"),
              1);
    EXPECT_EQ(log.Count(LogType::Warning, "IntroController on Intro: no active object named 'AstroBody (Satellite "
                                          "(Sun))'; the step travels nowhere"),
              1);
    // A missing destination is reported twice in different words: once for the name that was not
    // found, once for the travel with nowhere to go.
    EXPECT_EQ(log.Count(LogType::Warning, "IntroController on Intro: no destination; the step travels nowhere"), 1);
    EXPECT_TRUE(hidden->ActiveSelf());  // and the end came
}

// ---------------------------------------------------------------- the planet-to-planet succession

class IntroSteps : public TourTesting::AutotourWorld {
protected:
    // Step objects with an IntroFeature each, the first active.
    std::vector<IntroFeature*> Steps(const std::vector<std::pair<std::string, std::string>>& specs,
                                     float simSpeed = 500000.0f) {
        std::vector<IntroFeature*> made;
        // Covers the whole loop, so the first step is activated only when its successors exist
        // too.
        Engine::World::DeferredCreation creating(world);
        for (const auto& [name, body] : specs) {
            Engine::SceneObject& object = world.CreateObject(name);
            // The list is empty only for the first spec, so just that step starts active; the
            // others wait for their predecessor's end.
            object.SetActive(made.empty());
            IntroFeature& step = object.AddComponent<IntroFeature>();
            step.firstDestinationName = Instance(body);
            step.simSpeed = simSpeed;
            step.disabledObjects.emplace_back(hidden);
            object.AddComponent<Engine::AudioSource>().playOnAwake = false;
            control->autotourObjects.emplace_back(&object);
            made.push_back(&step);
        }
        return made;
    }
    // A Sun panel of two switches and an earlier switch of another panel.
    void SunPanel() {
        Engine::SceneObject& mercury = world.CreateObject(Instance("Mercury"));
        // Made before the Sun's switches, so a step that took the first switch of the world
        // instead of the first of the Sun would be caught.
        other = &Testing::MakeSwitch(world, "Mercury switch", blend, {}, &mercury);
        Engine::SceneObject& sun = world.CreateObject(Instance("Sun"));
        first = &Testing::MakeSwitch(world, "Sun switch 1", blend, {}, &sun);
        second = &Testing::MakeSwitch(world, "Sun switch 2", blend, {}, &sun);
    }
    Strings LogLines() const {
        Strings lines;
        for (const auto& entry : log.Entries()) {
            // Warnings are left out, so a body or panel a test does not build cannot disturb the
            // compared lines.
            if (entry.type == LogType::Info) lines.push_back(entry.message);
        }
        return lines;
    }

    std::shared_ptr<Engine::Material> blend = Testing::BlendTemplate();
    Engine::SceneObject* hidden = &world.CreateObject("Hidden");
    Levrin::ToggleButton* other = nullptr;
    Levrin::ToggleButton* first = nullptr;
    Levrin::ToggleButton* second = nullptr;
};

TEST_F(IntroSteps, NeptuneSunIsFollowedBySunMercuryWithTheFiveLogLines) {
    Body("Sun", {0, 0, 0});
    // "Intro" stands between the two on purpose: the successor comes from the table by name, not
    // from the order of the objects.
    Steps({{"Neptune-Sun", "Sun"}, {"Intro", "Sun"}, {"Sun-Mercury", "Mercury"}});
    log.Clear();
    Run(15.0f);
    EXPECT_EQ(ActiveSteps(), Strings{"Sun-Mercury"});
    EXPECT_EQ(LogLines(), (Strings{"======", "simulation speed: 500000", "objectName: Neptune-Sun",
                                   "firstDestinationName: AstroBody (Satellite (Sun))", "nextObject: Sun-Mercury"}));
}

TEST_F(IntroSteps, ADestinationThatDoesNotMatchItsRowStopsTheSuccessionWithAnEmptyNextObject) {
    Body("Sun", {0, 0, 0});
    // The step Sun-Mercury is given the Sun as its destination. No row has that pair, so the step
    // ends without a successor, and Mercury-Venus stays inactive.
    auto steps = Steps({{"Sun-Mercury", "Sun"}, {"Mercury-Venus", "Venus"}}, 1.5f);
    log.Clear();
    Run(15.0f);
    EXPECT_TRUE(ActiveSteps().empty());
    EXPECT_EQ(LogLines(), (Strings{"======", "simulation speed: 1.5", "objectName: Sun-Mercury",
                                   "firstDestinationName: AstroBody (Satellite (Sun))", "nextObject: "}));
    // Without an active step nothing more is logged and nothing more happens.
    log.Clear();
    steps[0]->EndIntro();
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(IntroSteps, EveryActivationSwitchesOnTheFirstSunSwitchAndOnlyTheFirstStartTurnsTheRig) {
    SunPanel();
    Body("Sun", {0, 0, 0});
    // The panel has to exist by now, because the first step is activated before this call returns.
    auto steps = Steps({{"Intro", "Sun"}, {"Sun-Mercury", "Mercury"}});
    EXPECT_TRUE(first->IsOn());  // inside the activation
    EXPECT_FALSE(second->IsOn());
    EXPECT_FALSE(other->IsOn());
    world.Step(0.5f);
    EXPECT_NEAR(Engine::Rotation::EulerAngles(rig->Rotation()).y, 90.0f, 1e-3f);

    // The user switches it off and locks nothing; the next activation switches it on again.
    first->Click();
    // A yaw of 10 differs from the 90 of the first start, so a second turn would show.
    rig->SetRotation(Engine::Rotation::Euler(0.0f, 10.0f, 0.0f));
    steps[0]->GetSceneObject().SetActive(false);
    steps[0]->GetSceneObject().SetActive(true);
    EXPECT_TRUE(first->IsOn());
    world.Step(0.5f);
    EXPECT_NEAR(Engine::Rotation::EulerAngles(rig->Rotation()).y, 10.0f, 1e-3f);  // no second turn

    // A first switch already on but locked is only unlocked.
    first->SetInteraction(false);
    steps[0]->GetSceneObject().SetActive(false);
    steps[0]->GetSceneObject().SetActive(true);
    EXPECT_TRUE(first->IsOn());
    EXPECT_TRUE(first->IsClickable);
}

TEST_F(IntroSteps, ASpeedOtherThanFiveHundredThousandLeavesTheDisabledObjectsAndTheEndShowsThem) {
    Body("Sun", {0, 0, 0});
    Steps({{"Intro", "Sun"}, {"Sun-Mercury", "Mercury"}}, 86400.0f);
    world.Step(0.5f);
    EXPECT_TRUE(hidden->ActiveSelf());
    // At this speed the start did not hide the object, so the test hides it itself to make the
    // showing at the end visible.
    hidden->SetActive(false);
    // Completes 15 s together with the half second above, enough for one step to end and the next
    // to begin.
    Run(14.5f);
    EXPECT_TRUE(hidden->ActiveSelf());
    EXPECT_EQ(ActiveSteps(), Strings{"Sun-Mercury"});
}

TEST_F(IntroSteps, TheStepsNeverTravelByThemselvesAndTheTableCirclesThePlanets) {
    Body("Sun", {0, 0, 0});
    Body("Mercury", {5, 0, 0});
    auto steps = Steps({{"Intro", "Sun"}, {"Sun-Mercury", "Mercury"}, {"Mercury-Venus", "Venus"}});
    // Time for two ends, so the chain moves from Intro through Sun-Mercury to Mercury-Venus,
    // without the tour getting a target.
    Run(30.0f);
    EXPECT_EQ(tour->CurrentTarget(), nullptr);
    EXPECT_EQ(ActiveSteps(), Strings{"Mercury-Venus"});
    // This step has already ended and is inactive, yet a direct call still travels to its own
    // destination.
    steps[1]->StartTravel();  // the editor command
    EXPECT_EQ(tour->CurrentTarget(), &StopOf("Mercury"));

    const auto table = IntroFeature::StepTable();
    ASSERT_EQ(table.size(), 10u);
    for (size_t i = 0; i + 1 < table.size(); ++i) EXPECT_EQ(table[i].nextStep, table[i + 1].currentStep) << i;
    // The last row leads back to row 1, not row 0, so the circle runs through rows 1 to 9 and row
    // 0 is only the way in.
    EXPECT_EQ(table.back().nextStep, table[1].currentStep);
    EXPECT_EQ(IntroFeature::NextStep("Neptune-Sun", Instance("Sun")), "Sun-Mercury");
}

}  // namespace
