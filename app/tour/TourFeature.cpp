/*
 * Turns the state that a tour stop asks for into one of four scene-bound notifications. The enable
 * and disable pair is raised within the call, by SetFeatureActive, Activate, Deactivate and
 * ApplyState; the awake and sleep pair goes through SetFeatureAwake, which leaves the raise to
 * DelayedInvoke. No method here records whether the feature is on, so a repeated request raises
 * the same notification again.
 */
#include "app/tour/TourFeature.h"

#include "app/shell/DelayedInvoke.h"

#include "engine/assets/Reflect.h"

void TourFeature::Reflect(Engine::TypeBuilder<TourFeature>& type) {
    // SetFeatureAwake and ApplyState are not listed as operations, so they are reached from code
    // and not from scene bindings.
    type.Field("toggleable", &TourFeature::toggleable)
        .Field("titleKey", &TourFeature::titleKey)
        .Field("onTourActivation", &TourFeature::onTourActivation)
        .Field("onTourDeactivation", &TourFeature::onTourDeactivation)
        .Field("travellingAwakeAt", &TourFeature::travellingAwakeAt)
        .Field("overrideScale", &TourFeature::overrideScale)
        .Field("visualScaleFactor", &TourFeature::visualScaleFactor)
        .Field("OnFeatureEnable", &TourFeature::OnFeatureEnable)
        .Field("OnFeatureDisable", &TourFeature::OnFeatureDisable)
        .Field("OnFeatureAwake", &TourFeature::OnFeatureAwake)
        .Field("OnFeatureSleep", &TourFeature::OnFeatureSleep)
        .Operation("SetFeatureActive", &TourFeature::SetFeatureActive)
        .Operation("Activate", &TourFeature::Activate)
        .Operation("Deactivate", &TourFeature::Deactivate);
}

ENGINE_REGISTER_COMPONENT(TourFeature);

void TourFeature::SetFeatureActive(bool active) {
    if (active) {
        OnFeatureEnable.Invoke();
    } else {
        OnFeatureDisable.Invoke();
    }
}

void TourFeature::SetFeatureAwake(bool active, float delay) {
    // With a delay of 3, Start gives a wait of 0 and End keeps 3.
    const float wait = travellingAwakeAt == TravellingAwakeAt::Start ? 0.0f : delay;
    // The action belongs to this feature: it never outlives it.
    if (active) {
        DelayedInvoke::Invoke(*this, [this] { OnFeatureAwake.Invoke(); }, wait);
    } else {
        DelayedInvoke::Invoke(*this, [this] { OnFeatureSleep.Invoke(); }, wait);
    }
}

void TourFeature::Activate() { OnFeatureEnable.Invoke(); }

void TourFeature::Deactivate() { OnFeatureDisable.Invoke(); }

void TourFeature::ApplyState(TourActivateState state) {
    switch (state) {
        case TourActivateState::Activate:
            OnFeatureEnable.Invoke();
            break;
        case TourActivateState::Deactivate:
            OnFeatureDisable.Invoke();
            break;
        // Nothing is raised, so what the feature shows stays as it was before the travel.
        case TourActivateState::KeepCurrent:
            break;
    }
}
