/*
 * Carries out the actions that tour steps share: finding a destination by name, starting a timed
 * step, travelling and passing from one step to the next. StartTimedStep returns the destination
 * and transition feature it found, so that a caller can keep them and hand the destination to
 * StartTravel. The simulation speed, the clock and the list of steps are shared through the
 * GlobalControl instance, and each function that uses it allows for there being none. The step and
 * className arguments give access to the world and the step's components and name the step in
 * warnings.
 */
#include "app/tour/TourStepActions.h"

#include "app/astro/AstroRootSystem.h"
#include "app/astro/AstroTime.h"
#include "app/astro/GlobalControl.h"
#include "app/rig/PlanetBase.h"
#include "app/tour/TourFeature.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace TourStepActions {

namespace {

// The speed at which a timed step's first start hides its disabledObjects.
constexpr float kHidingSpeed = 500000.0f;

}  // namespace

std::string Who(const Engine::Component& step, const char* className) {
    return std::string(className) + " on " + step.GetSceneObject().Name();
}

// Null comes back in both failing cases, each with its own warning; TransitionFeatureOf and
// StartTravel accept that null, so callers may pass the result on unchecked.
PlanetBase* FindDestination(const Engine::Component& step, const char* className, const std::string& destinationName) {
    Engine::SceneObject* body = step.GetSceneObject().GetWorld().Find(destinationName);
    if (body == nullptr) {
        Engine::Log::Warning(Who(step, className) + ": no active object named '" + destinationName +
                             "'; the step travels nowhere");
        return nullptr;
    }
    PlanetBase* planet = body->GetComponent<PlanetBase>();
    if (planet == nullptr) {
        Engine::Log::Warning(Who(step, className) + ": '" + destinationName +
                             "' has no PlanetBase; the step travels nowhere");
    }
    return planet;
}

TourFeature* TransitionFeatureOf(const PlanetBase* destination) {
    if (destination == nullptr) return nullptr;
    Engine::Transform* child = destination->GetTransform().Find(kTransitionFeaturePath);
    return child != nullptr ? child->GetSceneObject().GetComponent<TourFeature>() : nullptr;
}

void SetActiveAll(const ObjectList& objects, bool active) {
    for (const Engine::Ref<Engine::SceneObject>& entry : objects) {
        if (Engine::SceneObject* object = entry.Get()) object->SetActive(active);
    }
}

void PlaySound(const Engine::Component& step, const char* className) {
    if (auto* source = step.GetComponent<Engine::AudioSource>()) {
        source->Play();
    } else {
        Engine::Log::Warning(Who(step, className) + ": the step's object has no audio source; no sound");
    }
}

Engine::SceneObject* TurnRigToStart(const Engine::Component& step, const char* className) {
    Engine::SceneObject* rig = step.GetSceneObject().GetWorld().Find(kRigName);
    if (rig != nullptr) {
        rig->GetTransform().SetRotation(Engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
    } else {
        Engine::Log::Warning(Who(step, className) + ": no active object named '" + kRigName + "'; the rig is not turned");
    }
    return rig;
}

void StartTravel(const Engine::Component& step, const char* className, PlanetBase* destination) {
    if (GlobalControl* control = GlobalControl::Instance()) {
        // The clock is set before the tree is placed and the tree before the teleport below, so
        // that the bodies stand at their current positions when the travel begins.
        control->currentTime = Astro::AstroTime(Engine::DateTime::UtcNow()).t;
        if (AstroRootSystem* root = control->rootSystem.Get()) {
            root->SetSystemTime(GlobalControl::GetCurrentAstroTime());
        } else {
            Engine::Log::Warning(Who(step, className) + ": the global control has no root system; the tree is placed "
                                                        "at the new time in the next frame");
        }
    }
    if (destination == nullptr) {
        Engine::Log::Warning(Who(step, className) + ": no destination; the step travels nowhere");
        return;
    }
    destination->TeleportToTarget();
}

FirstStart StartTimedStep(const Engine::Component& step, const char* className, float simSpeed,
                          const std::string& destinationName, const ObjectList& disabledObjects,
                          const ObjectList& enabledObjects) {
    GlobalControl* control = GlobalControl::Instance();
    // Set before anything else because the comparison with kHidingSpeed below reads the speed back
    // from the control.
    if (control != nullptr) control->simulationSpeed = simSpeed;
    FirstStart found;
    found.destination = FindDestination(step, className, destinationName);
    found.transitionFeature = TransitionFeatureOf(found.destination);
    // Changes the feature in the scene itself, and nothing here restores the old value. When the
    // stop is next activated, the feature raises its disable notification instead of what its
    // stored setting asked for.
    if (found.transitionFeature != nullptr) found.transitionFeature->onTourActivation = TourActivateState::Deactivate;
    // The exact comparison works because the speed was assigned, not computed, and a float holds
    // 500,000 exactly. A step with 499,999 leaves the disabledObjects alone.
    if (control != nullptr && control->simulationSpeed == kHidingSpeed) SetActiveAll(disabledObjects, false);
    // Runs after the hiding, so an object that is in both lists ends up active.
    SetActiveAll(enabledObjects, true);
    PlaySound(step, className);
    return found;
}

Engine::SceneObject* CurrentStep() {
    GlobalControl* control = GlobalControl::Instance();
    if (control == nullptr) return nullptr;
    for (const Engine::Ref<Engine::SceneObject>& entry : control->autotourObjects) {
        // ActiveSelf reads the object's own flag, so a step below an inactive parent still counts
        // as current.
        if (Engine::SceneObject* object = entry.Get(); object != nullptr && object->ActiveSelf()) return object;
    }
    return nullptr;
}

void ActivateOnly(const std::string& next) {
    GlobalControl* control = GlobalControl::Instance();
    if (control == nullptr) return;
    // A copy: an on-enable step may not change the list under the walk.
    const std::vector<Engine::Ref<Engine::SceneObject>> steps = control->autotourObjects;
    for (const Engine::Ref<Engine::SceneObject>& entry : steps) {
        // With steps A, B and C and next "B", A is switched off, B on and C off, in that order. A
        // next that stands earlier in the list than the running step is therefore activated before
        // that step is deactivated. A name that matches no entry leaves them all inactive, and
        // entries that share the name are all activated.
        if (Engine::SceneObject* object = entry.Get()) object->SetActive(object->Name() == next);
    }
}

}  // namespace TourStepActions
