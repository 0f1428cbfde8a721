#pragma once
// A step of the short planet-to-planet succession: the legs from the Sun to Neptune and back
// to the Sun, again and again, by a step table of its own (ten rows). Its steps never travel
// by themselves; each step object is one of GlobalControl::autotourObjects, named by its step
// name, and exactly one is active at a time.
//
// Every activation (on enable): the first switch of the Sun's body panel is unlocked and,
// when it is off, clicked on (no other switch is touched); EndIntro is scheduled after
// introDuration (DelayedInvoke, scaled game time).
//
// First start (before its first frame, first activation only): the active object "XR Rig"
// is turned to Euler angles (0, 90, 0); GlobalControl::simulationSpeed = simSpeed; the
// destination's PlanetBase and transition feature are found (the feature's onTourActivation
// becomes Deactivate); at a speed of exactly 500,000 the disabledObjects are deactivated;
// the enabledObjects are activated; the object's audio source plays.
//
// EndIntro: the disabledObjects are activated and the enabledObjects deactivated; with an
// active step, five information lines go to the log: "======", "simulation speed: <speed>"
// (the default text form of the float), "objectName: <current step>", "firstDestinationName:
// <this component's destination>" and, after the lookup in the step table, "nextObject:
// <next step>" (nothing after the colon when no row matches); then the next step is
// activated and every other step deactivated, and the transition feature goes back to
// Activate. With no active step no line is written and every step is deactivated.
//
// StartTravel (an editor command; nothing schedules it) is the travel start of the autotour.
// A missing rig, destination, PlanetBase or audio source writes a warning naming it and
// skips only what needs it.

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
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

class IntroFeature : public Engine::Component {
public:
    TourStepActions::ObjectList disabledObjects;
    TourStepActions::ObjectList enabledObjects;
    float introDuration = 15.0f;  // seconds of game time
    std::string firstDestinationName = "AstroBody (Satellite (Sun))";
    float simSpeed = 500000.0f;

    // Set at the first start.
    Engine::Ref<Engine::SceneObject> camOffset;  // the object "XR Rig"
    Engine::Ref<PlanetBase> firstDestination;
    Engine::Ref<TourFeature> transitionFeature;
    Engine::Ref<Engine::AudioSource> audioSource;

    void EndIntro();
    void StartTravel();

    void OnEnable() override;
    void Start() override;

    struct Step {
        std::string_view currentStep;
        std::string_view ownDestination;
        std::string_view nextStep;
    };
    // The step table, ten rows, tested in order (the first match wins).
    static std::span<const Step> StepTable();
    // The next step name of the first matching row, or the empty text.
    static std::string NextStep(std::string_view currentStep, std::string_view ownDestination);

    // Stored fields: disabledObjects, enabledObjects, introDuration, firstDestinationName,
    // simSpeed. Scene-bound: EndIntro, StartTravel.
    static void Reflect(Engine::TypeBuilder<IntroFeature>& type);
};
