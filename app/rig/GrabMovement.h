#pragma once
// Moves the player rig (the object tagged "XRRig") by grabbing the world: while the right
// controller's grip is held the rig moves opposite to the hand, so the world seems to move
// with it; on release the rig glides on with the hand's velocity and slows down by a
// per-frame factor.
//
// It reads the General actions "Drag" (press and release), "DragPosition" and
// "DragVelocity" of the global control's input action set. Positions are metres and
// velocities metres per second in the headset's tracking space, applied to the rig's world
// position in scene units.
//
// Before the first frame it joins the started and cancelled notifications of "Drag"
// (directly on the action); it leaves them when it is destroyed. With no global control
// or one without an input action set it joins nothing and the tracker reads zero.
//
// Press: refused while the tour controller travels (a glide in progress goes on);
// otherwise the drag starts at the tracker's position and the glide stops.
// Release (every release, also one whose press was refused): the drag ends and the glide
// velocity becomes -CurrentTrackerVelocityRotated(), (vx, vy, vz) -> (-vz, -vy, vx).
// Every frame: while dragging, the rig's world position = position at the press + the rig's
// rotation applied to (tracker position at the press - tracker position): the tracker's
// offset turned from the tracking space into the world (on an unturned rig the plain
// difference). Otherwise, with inertia enabled, the rig moves
// by velocity x frame time (scaled) x inertiaVelocityFactor, then the velocity is
// multiplied by inertiaAccelerationFactor once per frame and becomes zero when its length
// falls below inertiaVelocityThreshold. With inertia disabled nothing moves and the stored
// velocity stays.
//
// Without a tour controller the rig counts as not travelling.

#include "engine/core/Math.h"
#include "engine/input/InputAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class DefaultInputActions;
class GlobalControl;
class TourController;

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class GrabMovement : public Engine::Component {
public:
    // Run-time state, not stored.
    bool currentlyDragging = false;
    Engine::Vector3 dragStartPos{0.0f};          // tracker position at the press
    Engine::Vector3 objectPosAtDragStart{0.0f};  // the rig's world position at the press
    Engine::Vector3 inertiaVelocity{0.0f};       // glide velocity, scene units per second

    // Inertia settings (the settings switches write them: friction on 0.98 / 5 / 0.02,
    // off 1 / 1 / 0 for the three factors).
    bool enableInertia = true;
    float inertiaAccelerationFactor = 1.0f;  // multiplies the glide velocity once per frame
    float inertiaVelocityFactor = 1.0f;      // multiplies the glide step
    float inertiaVelocityThreshold = 0.5f;   // a glide slower than this stops

    // The tour mover; a drag is refused while it travels. Set in the scene.
    Engine::Ref<TourController> tourController;

    // Read afresh from the global control's action set on every call; zero without one.
    // "DragPosition" (right controller's tracked position, metres).
    Engine::Vector3 CurrentTrackerPosition() const;
    // "DragVelocity" (right controller's tracked velocity, metres per second).
    Engine::Vector3 CurrentTrackerVelocity() const;
    // CurrentTrackerVelocity turned by +90 degrees about up: (x, y, z) -> (z, y, -x).
    Engine::Vector3 CurrentTrackerVelocityRotated() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Stored fields: enableInertia, inertiaAccelerationFactor, inertiaVelocityFactor,
    // inertiaVelocityThreshold (the "Inertia" group), tourController.
    static void Reflect(Engine::TypeBuilder<GrabMovement>& type);

private:
    void OnDragStartInput(const Engine::InputAction::CallbackContext& context);
    void OnDragEndInput(const Engine::InputAction::CallbackContext& context);
    void StartDrag();
    void EndDrag();
    bool Travelling() const;

    // The action set whose "Drag" notifications this component joined, and its owner.
    DefaultInputActions* joinedActions = nullptr;
    Engine::Ref<GlobalControl> joinedControl;
};
