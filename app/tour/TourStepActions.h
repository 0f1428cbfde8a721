#pragma once
// What the autotour steps and the two intros have in common: finding the destination, the
// travel start, the two object lists, the step's sound, the turn of the rig at a first start,
// the first start of a timed step and the step succession over GlobalControl::autotourObjects.
//
// The destination and the rig are read by name among the active objects. Where one is
// missing (the destination body instance, its PlanetBase, the rig, the step's audio source,
// the root system) a warning names what is missing and only the action that needs it is
// skipped, so the tour goes on.

#include "engine/scene/Object.h"

#include <string>
#include <vector>

class PlanetBase;
class TourFeature;

namespace Engine {
class Component;
class SceneObject;
}  // namespace Engine

namespace TourStepActions {

using ObjectList = std::vector<Engine::Ref<Engine::SceneObject>>;

// The path below a body instance of its transition feature.
inline constexpr const char* kTransitionFeaturePath = "BodyRoot/Feature_Transition";
// The rig that a first start turns to a yaw of 90 degrees.
inline constexpr const char* kRigName = "XR Rig";

// The who of a warning: "<class> on <object>".
std::string Who(const Engine::Component& step, const char* className);

// The PlanetBase of the active object named destinationName, or none with a warning naming
// the object or the missing component.
PlanetBase* FindDestination(const Engine::Component& step, const char* className, const std::string& destinationName);
// The TourFeature of the destination's child "BodyRoot/Feature_Transition", or none (no
// message: a body may have no transition feature).
TourFeature* TransitionFeatureOf(const PlanetBase* destination);

// Every object of the list activated or deactivated; empty entries are skipped.
void SetActiveAll(const ObjectList& objects, bool active);

// The audio source on the step's own object starts playing; a warning when it has none.
void PlaySound(const Engine::Component& step, const char* className);

// The active object "XR Rig" gets the world rotation of Euler angles (0, 90, 0), and is
// returned; a warning and none when there is no such object.
Engine::SceneObject* TurnRigToStart(const Engine::Component& step, const char* className);

// The travel start: the clock to the device's current time, the tree placed at it, then the
// travel to the destination. Without a destination the clock is still set and the warning
// says that the step travels nowhere.
void StartTravel(const Engine::Component& step, const char* className, PlanetBase* destination);

// What a timed step's first start found.
struct FirstStart {
    PlanetBase* destination = nullptr;
    TourFeature* transitionFeature = nullptr;
};
// The first start of a timed step, in this order: GlobalControl::simulationSpeed = simSpeed;
// the PlanetBase of the active object named destinationName (FindDestination) and its
// transition feature, whose onTourActivation becomes Deactivate; when the speed is now exactly
// 500,000 the disabledObjects are deactivated; the enabledObjects are activated; the step's
// audio source plays (PlaySound). Without a GlobalControl the speed is not set and the
// disabledObjects stay as they are.
FirstStart StartTimedStep(const Engine::Component& step, const char* className, float simSpeed,
                          const std::string& destinationName, const ObjectList& disabledObjects,
                          const ObjectList& enabledObjects);

// The first object of GlobalControl::autotourObjects, in list order, that is itself active.
Engine::SceneObject* CurrentStep();
// In list order every object of GlobalControl::autotourObjects is activated when its name is
// next and deactivated otherwise (each activation runs its on-enable steps at once).
void ActivateOnly(const std::string& next);

}  // namespace TourStepActions
