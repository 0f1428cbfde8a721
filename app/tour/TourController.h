#pragma once
// The scene's one tour mover. A travel request (PlanetBase::TeleportToTarget, from a badge
// or an autotour step) names a body's tour stop; the controller switches the previous stop
// off and the new one on, puts the overlays and the switches into a neutral state, applies
// the tour-wide scales and speed and the stop's own scale override, and then, every frame,
// glides the player rig toward the stop's rig anchor until it arrives. Grab movement asks
// IsTravelling and starts no drag during a glide.
//
// TravelTo(stop), in this order (a request for the current stop, or without a stop, does
// nothing at all):
//   1. travelTime = the stop's travel time;
//   2. the current stop, if any: SetTourActive(false, travelTime); the new stop:
//      SetTourActive(true, travelTime) (features fire at once, wake and sleep later);
//   3. the stop becomes current, the glide starts with remainingTravelTime = travelTime;
//   4. "Body_Earth" and "Body_Moon" at local scale 1, the mission overlays hidden
//      (TourOverlays::HideMissionOverlays);
//   5. every switch of the switch list is unlocked and, when on, clicked off (its handlers
//      run before the walk goes on);
//   6. through GlobalControl: the root system's system scale, then its visual scale, then
//      the simulation speed from tourSystemParameters;
//   7. the stop's override, when enabled and the stop has a tree node:
//      node.SetVisualScale(tourRootBodyScaleOverride, true, tourRootSystemScaleOverride).
//
// The glide, every frame while travelling (game time, scene units, world frame):
//   - without a rig or a stop the glide ends;
//   - a stop without a rig anchor ends the glide at once with the warning
//     "Tour stop <name> has no rig anchor; the travel ends where the rig stands" (otherwise
//     the glide would never end and grab movement would stay refused);
//   - the anchor's parent turns so its forward is (stop position - rig position) with the
//     vertical part removed (a zero direction, the rig straight above or below the body,
//     keeps the parent's rotation); the rig moves by critically damped smoothing toward the
//     anchor's position read after that turn, velocity movementSpeed (never reset, so it
//     carries over to the next travel), smooth time max(remainingTravelTime, 1 s), no
//     speed limit; remainingTravelTime decreases by the frame's time (not clamped);
//   - the glide ends when the rig is closer than endTravelDistance (0.01) to the anchor;
//     the rig is not snapped onto it.
// The controller starts gliding without a stop, so its first frame ends the glide.

#include "app/tour/TourAstroSystemParameters.h"

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class TourTarget;

class TourController : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> playerRig;  // the rig that the glide moves
    float travelTime = 0.0f;                    // seconds; copied from the stop of the last travel
    TourAstroSystemParameters tourSystemParameters;

    // Virtual so that tests of the callers can stand in a recording double.
    virtual void TravelTo(TourTarget* newTarget);
    // Ends the glide where the rig stands.
    void StopTravelling() { travelling = false; }
    virtual bool IsTravelling() const { return travelling; }

    TourTarget* CurrentTarget() const;
    float RemainingTravelTime() const { return remainingTravelTime; }
    const Engine::Vector3& MovementSpeed() const { return movementSpeed; }
    // The smooth time of the glide for the remaining travel time (seconds).
    static float SmoothTime(float remaining);

    void Update() override;

    // Stored fields: playerRig, travelTime, tourSystemParameters; scene-bound: StopTravelling.
    static void Reflect(Engine::TypeBuilder<TourController>& type);

private:
    void ResetSwitches() const;
    void ApplyTourScales(const TourTarget& stop) const;

    Engine::Ref<TourTarget> currentTarget;
    float endTravelDistance = 0.01f;  // scene units
    Engine::Vector3 movementSpeed{0.0f};
    bool travelling = true;
    float remainingTravelTime = 1.0f;
};
