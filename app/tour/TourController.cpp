/*
 * Moves the player rig between tour stops. TravelTo does the one-time work, switching stops,
 * resetting the scene and applying scales, and sets the travelling flag; Update then glides the
 * rig until it arrives or something it needs is missing. Both work on currentTarget and
 * remainingTravelTime, and the stop is held by a reference that can become empty, so each use
 * fetches it again.
 */
#include "app/tour/TourController.h"

#include "app/astro/AstroRootSystem.h"
#include "app/astro/AstroSatelliteSystem.h"
#include "app/astro/GlobalControl.h"
#include "app/tour/TourOverlays.h"
#include "app/tour/TourTarget.h"
#include "app/ui/SwitchList.h"
#include "app/ui/levrin/ToggleButton.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <limits>

void TourController::Reflect(Engine::TypeBuilder<TourController>& type) {
    type.Field("playerRig", &TourController::playerRig)
        .Field("travelTime", &TourController::travelTime)
        .Field("tourSystemParameters", &TourController::tourSystemParameters)
        .Operation("StopTravelling", &TourController::StopTravelling);
}

ENGINE_REGISTER_COMPONENT(TourController);

TourTarget* TourController::CurrentTarget() const { return currentTarget.Get(); }

// 3 s left gives 3, while 0.2 or -2 gives 1. The floor keeps the smoothing time positive even
// though Update lets the remaining time fall below zero.
float TourController::SmoothTime(float remaining) { return std::max(remaining, 1.0f); }

void TourController::TravelTo(TourTarget* newTarget) {
    TourTarget* previous = currentTarget.Get();
    // Repeating the request for the current stop must not restart its timer or reset the switches
    // mid-glide.
    if (newTarget == previous || newTarget == nullptr) return;

    travelTime = newTarget->travelTime;
    if (previous != nullptr) previous->SetTourActive(false, travelTime);
    newTarget->SetTourActive(true, travelTime);
    // The new stop is stored before the switches are reset, so handlers that ask for CurrentTarget
    // already see it.
    currentTarget = newTarget;
    travelling = true;
    remainingTravelTime = travelTime;

    const Engine::World& world = GetSceneObject().GetWorld();
    TourOverlays::ResetEarthAndMoonScale(world);
    TourOverlays::HideMissionOverlays(world);
    ResetSwitches();
    // A switch's handler may have destroyed the stop.
    if (TourTarget* stop = currentTarget.Get()) ApplyTourScales(*stop);
}

void TourController::ResetSwitches() const {
    SwitchList::ForEach(SwitchList::All(), [](Levrin::ToggleButton& toggle) { SwitchList::UnlockAndSwitchOff(toggle); });
}

// The override comes last because the tour-wide scale set on the root would otherwise overwrite
// it.
void TourController::ApplyTourScales(const TourTarget& stop) const {
    GlobalControl* control = GlobalControl::Instance();
    if (control == nullptr) return;
    if (AstroRootSystem* root = control->rootSystem.Get()) {
        root->SetSystemScale(tourSystemParameters.systemScale);
        root->SetVisualScale(tourSystemParameters.bodyScale);
    }
    control->simulationSpeed = tourSystemParameters.simulationSpeed;
    const TourBodyScaling& override = stop.tourScaleOverride;
    if (AstroSatelliteSystem* node = stop.tourRootSystem.Get(); node != nullptr && override.enableOverrides) {
        node->SetVisualScale(override.tourRootBodyScaleOverride, true, override.tourRootSystemScaleOverride);
    }
}

void TourController::Update() {
    if (!travelling) return;
    Engine::Transform* rig = playerRig.Get();
    TourTarget* stop = currentTarget.Get();
    if (rig == nullptr || stop == nullptr) {
        travelling = false;
        return;
    }
    Engine::Transform* anchor = stop->rigTransform.Get();
    // The anchor is checked every frame, as it can disappear during a glide.
    if (anchor == nullptr) {
        Engine::Log::Warning("Tour stop " + stop->GetSceneObject().Name() +
                             " has no rig anchor; the travel ends where the rig stands");
        travelling = false;
        return;
    }

    const Engine::Vector3 rigPosition = rig->Position();
    if (Engine::Transform* pivot = anchor->Parent()) {
        Engine::Vector3 facing = stop->GetTransform().Position() - rigPosition;
        facing.y = 0.0f;
        // A zero vector has no direction to look along, so the pivot is left alone.
        if (glm::dot(facing, facing) > 0.0f) pivot->SetRotation(Engine::Rotation::LookRotation(facing));
    }
    const float deltaTime = Engine::Time::DeltaTime();
    // The anchor is read after its parent turned, since that turn can move it. With a travel time
    // of 3 s the smoothing time shrinks from 3 to 1 over 2 s, then stays there.
    rig->SetPosition(Engine::Mathf::SmoothDamp(rigPosition, anchor->Position(), movementSpeed,
                                               SmoothTime(remainingTravelTime),
                                               std::numeric_limits<float>::infinity(), deltaTime));
    remainingTravelTime -= deltaTime;

    // Measured after the move; a distance of exactly endTravelDistance keeps the glide going.
    if (glm::distance(anchor->Position(), rig->Position()) < endTravelDistance) travelling = false;
}
