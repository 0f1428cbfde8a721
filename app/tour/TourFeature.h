#pragma once
// One switchable feature of a body's tour stop, on an object of the body's template. What
// the feature shows or hides is bound in the scene to its four notifications; the stop
// raises them when a travel activates or deactivates it, and the stop's data-layer switch
// raises the enable and disable notifications when it is turned on and off.
//
// Activation (TourTarget::SetTourActive): onTourActivation or onTourDeactivation says
// whether the enable notification, the disable notification or neither fires at once; the
// wake (activation) or sleep (deactivation) notification fires later, through DelayedInvoke
// on this feature: in the next frame when travellingAwakeAt is Start, after the travel time
// when it is End. A pending wake or sleep belongs to the feature: it is dropped when the
// feature's object is deactivated or destroyed first, and a feature on an inactive object
// gets none (an error line is written). Later travels do not cancel one already scheduled.
//
// The autotour changes onTourActivation of a stop's transition feature at run time; nothing
// else writes the fields.

#include "app/tour/TourActivateState.h"

#include "engine/assets/SceneEvent.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class TourFeature : public Engine::Component {
public:
    bool toggleable = false;  // the stop builds a switch for this feature
    // Localisation key of the feature's title; its description key is the title key with
    // every ".name" replaced by ".text".
    std::string titleKey;
    TourActivateState onTourActivation = TourActivateState::KeepCurrent;
    TourActivateState onTourDeactivation = TourActivateState::KeepCurrent;
    TravellingAwakeAt travellingAwakeAt = TravellingAwakeAt::Start;
    bool overrideScale = false;     // switching the feature on applies visualScaleFactor
    float visualScaleFactor = 1.0f;  // factor of the stop's scale override
    Engine::SceneEvent OnFeatureEnable;
    Engine::SceneEvent OnFeatureDisable;
    Engine::SceneEvent OnFeatureAwake;
    Engine::SceneEvent OnFeatureSleep;

    // Raises OnFeatureEnable when active, else OnFeatureDisable.
    void SetFeatureActive(bool active);
    // Schedules OnFeatureAwake (active) or OnFeatureSleep: delay 0 when travellingAwakeAt is
    // Start, delay (seconds of game time) when it is End.
    void SetFeatureAwake(bool active, float delay);
    // Editor commands: raise OnFeatureEnable, OnFeatureDisable.
    void Activate();
    void Deactivate();

    // Raises the enable or disable notification that the state asks for, or none.
    void ApplyState(TourActivateState state);

    // Stored fields: toggleable, titleKey, onTourActivation, onTourDeactivation,
    // travellingAwakeAt, overrideScale, visualScaleFactor and the four notifications;
    // scene-bound: SetFeatureActive, Activate, Deactivate.
    static void Reflect(Engine::TypeBuilder<TourFeature>& type);
};
