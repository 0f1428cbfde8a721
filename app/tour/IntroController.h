#pragma once
// A single timed intro: one leg from where the rig stands to a first body.
//
// First start (before its first frame, once in its life): the active object "XR Rig" is
// turned to the world rotation of Euler angles (0, 90, 0); GlobalControl::simulationSpeed
// becomes 500,000; the destination's PlanetBase and its transition feature are found (the
// feature's onTourActivation becomes Deactivate); the disabledObjects are deactivated and the
// enabledObjects activated; EndIntro is scheduled after introDuration, then StartTravel after
// waitUntilTravel (DelayedInvoke, scaled game time); the object's audio source plays.
//
// EndIntro: the disabledObjects are activated, the enabledObjects deactivated and the
// transition feature set back to Activate. StartTravel: the clock to the device's current
// time, the tree placed at it, and the travel to the destination. With the defaults the rig
// travels 40 s after the start and the intro ends 10 s later; deactivating the object first
// drops what is still pending for good.
//
// A missing rig, destination, PlanetBase or audio source writes a warning naming it and
// skips only what needs it.

#include "app/tour/TourStepActions.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>

class PlanetBase;
class TourFeature;

namespace Engine {
class AudioSource;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

class IntroController : public Engine::Component {
public:
    TourStepActions::ObjectList disabledObjects;
    TourStepActions::ObjectList enabledObjects;
    float introDuration = 50.0f;    // seconds of game time
    float waitUntilTravel = 40.0f;  // seconds of game time
    std::string firstDestinationName = "AstroBody (Satellite (Sun))";

    // Set at the first start.
    Engine::Ref<Engine::SceneObject> camOffset;  // the object "XR Rig"
    Engine::Ref<PlanetBase> firstDestination;
    Engine::Ref<TourFeature> transitionFeature;
    Engine::Ref<Engine::AudioSource> audioSource;

    void EndIntro();
    void StartTravel();

    void Start() override;

    // Stored fields: disabledObjects, enabledObjects, introDuration, waitUntilTravel,
    // firstDestinationName. Scene-bound: EndIntro, StartTravel.
    static void Reflect(Engine::TypeBuilder<IntroController>& type);
};
