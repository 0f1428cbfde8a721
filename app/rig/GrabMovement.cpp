#include "app/rig/GrabMovement.h"

#include "app/astro/GlobalControl.h"
#include "app/rig/DefaultInputActions.h"
#include "app/tour/TourController.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace {

DefaultInputActions* LiveActions() {
    GlobalControl* control = GlobalControl::Instance();
    return control != nullptr ? control->inputActions.get() : nullptr;
}

Engine::Vector3 ReadVector(Engine::InputAction& (GeneralActions::*action)() const) {
    DefaultInputActions* actions = LiveActions();
    if (actions == nullptr) return Engine::Vector3(0.0f);
    return (actions->General().*action)().ReadValue<Engine::Vector3>();
}

}  // namespace

void GrabMovement::Reflect(Engine::TypeBuilder<GrabMovement>& type) {
    type.Field("enableInertia", &GrabMovement::enableInertia)
        .Field("inertiaAccelerationFactor", &GrabMovement::inertiaAccelerationFactor)
        .Field("inertiaVelocityFactor", &GrabMovement::inertiaVelocityFactor)
        .Field("inertiaVelocityThreshold", &GrabMovement::inertiaVelocityThreshold)
        .Field("tourController", &GrabMovement::tourController);
}

ENGINE_REGISTER_COMPONENT(GrabMovement);

Engine::Vector3 GrabMovement::CurrentTrackerPosition() const { return ReadVector(&GeneralActions::DragPosition); }

Engine::Vector3 GrabMovement::CurrentTrackerVelocity() const { return ReadVector(&GeneralActions::DragVelocity); }

Engine::Vector3 GrabMovement::CurrentTrackerVelocityRotated() const {
    const Engine::Vector3 v = CurrentTrackerVelocity();
    return {v.z, v.y, -v.x};
}

void GrabMovement::Start() {
    GlobalControl* control = GlobalControl::Instance();
    if (control == nullptr || !control->inputActions) return;
    joinedActions = control->inputActions.get();
    joinedControl = control;
    Engine::InputAction& drag = joinedActions->General().Drag();
    drag.started.Add(this, &GrabMovement::OnDragStartInput);
    drag.canceled.Add(this, &GrabMovement::OnDragEndInput);
}

void GrabMovement::OnDestroy() {
    // The set goes with its global control: leave only while that one still holds it.
    GlobalControl* control = joinedControl.Get();
    if (joinedActions != nullptr && control != nullptr && control->inputActions.get() == joinedActions) {
        Engine::InputAction& drag = joinedActions->General().Drag();
        drag.started.Remove(this, &GrabMovement::OnDragStartInput);
        drag.canceled.Remove(this, &GrabMovement::OnDragEndInput);
    }
    joinedActions = nullptr;
    joinedControl.Reset();
}

void GrabMovement::OnDragStartInput(const Engine::InputAction::CallbackContext& /*context*/) { StartDrag(); }

void GrabMovement::OnDragEndInput(const Engine::InputAction::CallbackContext& /*context*/) { EndDrag(); }

bool GrabMovement::Travelling() const {
    const TourController* tour = tourController.Get();
    return tour != nullptr && tour->IsTravelling();
}

void GrabMovement::StartDrag() {
    if (Travelling()) return;
    dragStartPos = CurrentTrackerPosition();
    currentlyDragging = true;
    objectPosAtDragStart = GetTransform().Position();
    inertiaVelocity = Engine::Vector3(0.0f);
}

void GrabMovement::EndDrag() {
    currentlyDragging = false;
    inertiaVelocity = -CurrentTrackerVelocityRotated();
}

void GrabMovement::Update() {
    Engine::Transform& rig = GetTransform();
    if (currentlyDragging) {
        // The tracker moves in the rig's tracking space: its offset is turned into the world
        // by the rig's rotation, so that a turned rig (the scenes turn it by 90 degrees at
        // start) still follows the hand the way the user sees it. Unturned, it is the plain
        // difference of the tracker positions.
        rig.SetPosition(objectPosAtDragStart + rig.Rotation() * (dragStartPos - CurrentTrackerPosition()));
        return;
    }
    if (!enableInertia) return;
    // A zero velocity stays zero through every step below: nothing to move.
    if (inertiaVelocity == Engine::Vector3(0.0f)) return;
    const float step = Engine::Time::DeltaTime() * inertiaVelocityFactor;
    rig.SetPosition(rig.Position() + inertiaVelocity * step);
    inertiaVelocity *= inertiaAccelerationFactor;
    if (glm::length(inertiaVelocity) < inertiaVelocityThreshold) inertiaVelocity = Engine::Vector3(0.0f);
}
