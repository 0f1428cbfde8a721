#pragma once
// One step of the autotour in the tour scene. Every step is a scene object named by its step
// name and listed in GlobalControl::autotourObjects; exactly one of them is active while the
// tour runs, and this component on it times the step.
//
// Every activation (on enable): EndIntro is scheduled after introDuration and StartTravel
// after waitUntilTravel (DelayedInvoke, scaled game time, in that order), then StartIntro
// starts the countdown. Deactivating the step drops both, so a step travels only when
// waitUntilTravel < introDuration.
//
// First start (before the step's first frame, once in its life): TimerText = the text of the
// active object "TimerText"; GlobalControl::simulationSpeed = simSpeed; the destination's
// PlanetBase and its transition feature (child "BodyRoot/Feature_Transition"), whose
// onTourActivation becomes Deactivate; when the speed is now exactly 500,000 the
// disabledObjects are deactivated; the enabledObjects are activated; the step's own audio
// source plays. Later activations apply none of this again.
//
// Countdown: StartIntro takes the introDuration of the last active object of the list
// (0 when none is active); every frame it falls by the scaled frame time; TimerText shows it
// rounded to whole seconds ("0" pattern, never "-0").
//
// EndIntro: the disabledObjects are activated and the enabledObjects deactivated; the next
// step is read from the successor table by the current step (the first active object of the
// list) and this component's firstDestinationName, the row's extra actions run, the next step
// is activated and every other step deactivated (in list order, each activation running its
// on-enable steps at once), then StartIntro, and the transition feature goes back to
// Activate. No matching row (or no active step) deactivates every step: the tour stops.
//
// Rows 6 and 62 switch the orbit lines and labels off and on again (the handlers below), and
// row 62 counts the lap in GlobalControl::tourCalculator.
//
// Switch handlers of the tour scene: OrbitToggle_Changed and LabelToggle_Changed do what the
// settings switches do; MoonToggle_Changed does what the Moon switch does, with its panel
// interlock in every scene, this one included.
//
// A missing destination, PlanetBase or audio source writes a warning naming it and skips
// only what needs it; a list object without this component is skipped by the countdown.

#include "app/tour/TourStepActions.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <span>
#include <string>
#include <string_view>

class PlanetBase;
class TourFeature;

namespace Engine {
class AudioSource;
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

class IntroControllerTourScene : public Engine::Component {
public:
    TourStepActions::ObjectList disabledObjects;
    TourStepActions::ObjectList enabledObjects;
    float introDuration = 50.0f;    // seconds of game time
    float waitUntilTravel = 40.0f;  // seconds of game time
    std::string firstDestinationName = "AstroBody (Satellite (Sun))";
    float simSpeed = 500000.0f;

    // Set at the first start.
    Engine::Ref<Engine::Text> TimerText;
    float timeLeft = 0.0f;  // seconds
    Engine::Ref<PlanetBase> firstDestination;
    Engine::Ref<TourFeature> transitionFeature;
    Engine::Ref<Engine::AudioSource> audioSource;

    void StartIntro();
    void EndIntro();
    void StartTravel();

    void OrbitToggle_Changed(bool newValue);
    void LabelToggle_Changed(bool newValue);
    void MoonToggle_Changed(bool newValue);

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // What a row does besides naming the next step, before the next step is activated.
    enum class RowAction { None, OrbitsAndLabelsOff, OrbitsAndLabelsOnAndNextLap };
    struct Successor {
        std::string_view currentStep;
        std::string_view ownDestination;
        std::string_view nextStep;
        RowAction action = RowAction::None;
    };
    // The successor table, 62 rows, tested in order (the first match wins).
    static std::span<const Successor> SuccessorTable();
    // The first matching row, or none.
    static const Successor* FindSuccessor(std::string_view currentStep, std::string_view ownDestination);

    // The countdown's text: whole seconds, halves away from zero, "0" for anything that
    // rounds to zero.
    static std::string CountdownText(float seconds);

    // Stored fields: disabledObjects, enabledObjects, introDuration, waitUntilTravel,
    // firstDestinationName, simSpeed. Scene-bound: StartIntro, EndIntro, StartTravel and the
    // three switch handlers.
    static void Reflect(Engine::TypeBuilder<IntroControllerTourScene>& type);

private:
    void ShowCountdown() const;
};
