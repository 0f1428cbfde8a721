/*
 * Runs a timed intro as a setup and two delayed calls. Start prepares the scene, remembers the
 * destination and its transition feature, and schedules EndIntro and StartTravel, which work from
 * those stored references. The two delays are independent, so their values alone decide which call
 * comes first. The work on the scene is done by the TourStepActions helpers, which receive this
 * component and its class name.
 */
#include "app/tour/IntroController.h"

#include "app/astro/GlobalControl.h"
#include "app/rig/PlanetBase.h"
#include "app/shell/DelayedInvoke.h"
#include "app/tour/TourFeature.h"

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kClass = "IntroController";
constexpr float kIntroSpeed = 500000.0f;

}  // namespace

void IntroController::Reflect(Engine::TypeBuilder<IntroController>& type) {
    type.Field("disabledObjects", &IntroController::disabledObjects)
        .Field("enabledObjects", &IntroController::enabledObjects)
        .Field("introDuration", &IntroController::introDuration)
        .Field("waitUntilTravel", &IntroController::waitUntilTravel)
        .Field("firstDestinationName", &IntroController::firstDestinationName)
        .Operation("EndIntro", &IntroController::EndIntro)
        .Operation("StartTravel", &IntroController::StartTravel);
}

ENGINE_REGISTER_COMPONENT(IntroController);

void IntroController::Start() {
    camOffset = TourStepActions::TurnRigToStart(*this, kClass);
    if (GlobalControl* control = GlobalControl::Instance()) control->simulationSpeed = kIntroSpeed;
    firstDestination = TourStepActions::FindDestination(*this, kClass, firstDestinationName);
    transitionFeature = TourStepActions::TransitionFeatureOf(firstDestination.Get());
    // With the default delays the travel begins at 40 s while this setting still holds; EndIntro
    // reverses it at 50 s.
    if (TourFeature* feature = transitionFeature.Get()) feature->onTourActivation = TourActivateState::Deactivate;
    // The order decides for an object in both lists: it ends up active here, and inactive after
    // EndIntro, which activates the first list before deactivating the second.
    TourStepActions::SetActiveAll(disabledObjects, false);
    TourStepActions::SetActiveAll(enabledObjects, true);
    DelayedInvoke::Invoke(*this, [this] { EndIntro(); }, introDuration);
    DelayedInvoke::Invoke(*this, [this] { StartTravel(); }, waitUntilTravel);
    audioSource = GetComponent<Engine::AudioSource>();
    TourStepActions::PlaySound(*this, kClass);
}

void IntroController::EndIntro() {
    TourStepActions::SetActiveAll(disabledObjects, true);
    TourStepActions::SetActiveAll(enabledObjects, false);
    // The reference is resolved again because the feature may have been destroyed during the
    // delay.
    if (TourFeature* feature = transitionFeature.Get()) feature->onTourActivation = TourActivateState::Activate;
}

void IntroController::StartTravel() { TourStepActions::StartTravel(*this, kClass, firstDestination.Get()); }
