#pragma once
// The pointer input module: once per frame, right after the input update, it turns the
// input system's pointers into user-interface events through its event system.
//
// Pointers:
//   headset (an XR display enabled)
//     the mouse (kMousePointerId): screen-space canvases (overlay and camera), pressed with
//       the left button; it is taken from the desktop state that the runtime submitted
//     the rays of the two tracked XR controllers (kLeftRayPointerId, kRightRayPointerId):
//       world-space canvases, pressed with the trigger ("triggerPressed"). A ray starts at
//       the controller's aim pose (pointerPosition, pointerRotation +Z; the device pose when
//       the aim pose is unset), taken relative to the headset and placed in the world
//       through the main camera, which stands for the head
//   phone (no XR display)
//     every touch (its finger id): all canvases, world-space ones through their event
//       camera; it goes down when it begins and up when it ends, and then leaves
// Window pixels are scaled to the render target's pixels (the screen the canvases fit).
//
// Per pointer and frame, in this order: the hits (UIRaycaster), the topmost one is the
// target; enter and exit; when the pointer went down this frame, down; when it is held
// and moved, a drag (its ray recast the way the press's was, for elements that follow the
// pointer beyond their rectangle); when it went up, up and maybe a click.
// The module adds itself to the world's systems; make it after the input system so that
// its step follows the input update.

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRaycaster.h"

#include <vector>

namespace Engine {

class Camera;
class InputSystem;

class PointerInputModule final : public WorldSystem {
public:
    explicit PointerInputModule(World& world);
    ~PointerInputModule() override;
    PointerInputModule(const PointerInputModule&) = delete;
    PointerInputModule& operator=(const PointerInputModule&) = delete;

    // The module of the current world; none without one.
    static PointerInputModule* Current();

    EventSystem& Events() { return events; }
    UIRaycaster& Raycaster() { return raycaster; }

    void BeginFrame() override { Process(); }
    // One pass over every pointer (the frame's step).
    void Process();

    // The screen pixel of a window position (origin top left, y down) on the render target.
    Vector2 WindowToScreen(const Vector2& window, int windowWidth, int windowHeight) const;

private:
    enum class RaySource { None, Overlay, Camera, Controller };

    struct Pointer {
        int id = 0;
        bool down = false;       // held at the last pass
        bool seen = false;       // reported in this pass
        Vector2 position{0.0f};  // screen pixels at the last pass
        UIRay ray;               // the controller ray at the last pass
        RaySource pressSource = RaySource::None;
        Ref<Camera> pressCamera;
    };

    void ProcessScreenPointer(int id, const Vector2& pixel, bool down, bool includeWorldSpace);
    void ProcessRayPointer(int id, const UIRay& ray, bool down);
    void Dispatch(Pointer& pointer, const UIRaycaster::Hit* hit, PointerEventData data, bool down, bool moved);
    Pointer& Find(int id);
    void ForgetUnseen();

    World& world;
    EventSystem events;
    UIRaycaster raycaster;
    std::vector<UIRaycaster::Hit> hits;
    std::vector<Pointer> pointers;
};

}  // namespace Engine
