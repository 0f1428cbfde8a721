/*
 * Reads the mouse, controller rays or touches once per frame and passes them to the event system
 * as moves, presses, drags and releases. Process picks the input by display mode, the two
 * Process...Pointer methods find hits and detect movement, and Dispatch compares the held state
 * with the last pass to choose the events. That state lives in the pointers list between frames;
 * an entry not reported during a pass is dropped at its end. The hits vector is shared scratch
 * space, so a hit is valid only until the next raycast.
 */
#include "engine/ui/PointerInputModule.h"

#include "engine/input/InputSystem.h"
#include "engine/input/TrackedPose.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A device without the named control counts as not pressed.
bool IsPressed(const InputDevice& device, const char* name) {
    const InputControl* control = device.FindControl(name);
    return control != nullptr && control->IsPressed();
}

}  // namespace

// The destructor takes the module out of the same world again, so the world has to outlive it.
PointerInputModule::PointerInputModule(World& owner) : world(owner) { world.AddSystem(this); }

PointerInputModule::~PointerInputModule() { world.RemoveSystem(this); }

PointerInputModule* PointerInputModule::Current() {
    if (!World::HasCurrent()) return nullptr;
    return World::Current().FindSystem<PointerInputModule>();
}

// Scales by target size over window size and flips y. In an 800 x 600 window with a 1600 x 1200
// target, (100, 150) becomes (200, 900). Without a render system, or with a window side of zero,
// the scale is 1.
Vector2 PointerInputModule::WindowToScreen(const Vector2& window, int windowWidth, int windowHeight) const {
    const RenderSystem* render = world.FindSystem<RenderSystem>();
    const float targetWidth = render != nullptr ? static_cast<float>(render->TargetWidth()) : static_cast<float>(windowWidth);
    const float targetHeight =
        render != nullptr ? static_cast<float>(render->TargetHeight()) : static_cast<float>(windowHeight);
    const float sx = windowWidth > 0 ? targetWidth / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 ? targetHeight / static_cast<float>(windowHeight) : 1.0f;
    return {window.x * sx, (static_cast<float>(windowHeight) - window.y) * sy};
}

// Adds the pointer when the id is new. The push_back can move the list's storage, so a reference
// from an earlier call must not be used after another id was added.
PointerInputModule::Pointer& PointerInputModule::Find(int id) {
    for (Pointer& p : pointers) {
        if (p.id == id) return p;
    }
    pointers.push_back({});
    pointers.back().id = id;
    return pointers.back();
}

void PointerInputModule::Process() {
    InputSystem* input = world.FindSystem<InputSystem>();
    if (input == nullptr) return;
    // Dispatch sets the flag again for each pointer reported below; ForgetUnseen removes those
    // left unset.
    for (Pointer& p : pointers) p.seen = false;
    raycaster.CollectCanvases(world);

    const DesktopInputState* desktop = input->LastDesktopInput();
    if (input->XR().displayEnabled) {
        // With the mouse outside the window nothing is dispatched for it, so its pointer is
        // dropped at the end of this pass.
        if (desktop != nullptr && desktop->mouseInWindow && desktop->windowWidth > 0 && desktop->windowHeight > 0) {
            const Vector2 pixel = WindowToScreen(desktop->mousePosition, desktop->windowWidth, desktop->windowHeight);
            ProcessScreenPointer(kMousePointerId, pixel, desktop->Button(MouseButton::Left), false);
        }
        const InputDevice* hmd = input->Headset();
        const Camera* head = raycaster.MainCamera();
        if (head != nullptr) {
            const TrackedPose eye = ReadHeadPose(hmd);
            // Undoes the head's pose so that the aim becomes relative to the eye. With an
            // unrotated eye at (0, 1.6, 0) and an aim at (0.2, 1.4, 0.5), local is (0.2, -0.2,
            // 0.5), which the camera's transform then places in the world.
            const Quaternion toHead = glm::inverse(eye.rotation);
            const Transform& headTransform = head->GetTransform();
            const std::pair<const InputDevice*, int> hands[] = {{input->LeftHand(), kLeftRayPointerId},
                                                                {input->RightHand(), kRightRayPointerId}};
            for (const auto& [device, id] : hands) {
                TrackedPose aim;
                if (device == nullptr || !ReadControllerAim(*device, aim)) continue;
                const Vector3 local = toHead * (aim.position - eye.position);
                const Vector3 forward = toHead * (aim.rotation * Vector3(0.0f, 0.0f, 1.0f));
                UIRay ray{headTransform.TransformPoint(local), headTransform.TransformDirection(forward)};
                const float length = glm::length(ray.direction);
                // Written as a negation so that NaN is rejected too; isfinite catches infinity.
                // This keeps the division below from producing an unusable direction.
                if (!(length > 1e-6f) || !std::isfinite(length)) continue;
                ray.direction /= length;
                ProcessRayPointer(id, ray, IsPressed(*device, "triggerPressed"));
            }
        }
    } else {
        const int width = desktop != nullptr ? desktop->windowWidth : 0;
        const int height = desktop != nullptr ? desktop->windowHeight : 0;
        for (const Touch& touch : input->Touches().Touches()) {
            // Touch positions are window pixels from the lower left corner.
            Vector2 pixel = touch.position;
            if (width > 0 && height > 0) {
                // WindowToScreen expects y down, so y is flipped first and flipped back there: y =
                // 100 in a 600 high window goes in as 500 and comes out as 100 times the scale.
                pixel = WindowToScreen({touch.position.x, static_cast<float>(height) - touch.position.y}, width, height);
            }
            const bool down = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
            // An ended touch is still dispatched once with down false, which lets a held pointer
            // get its release before it is removed.
            ProcessScreenPointer(touch.fingerId, pixel, down, true);
            // Has to follow the dispatch, which sets seen. The pointer is looked up again because
            // handlers may have changed the list.
            if (!down) Find(touch.fingerId).seen = false;  // lifted: it leaves below
        }
    }
    ForgetUnseen();
}

void PointerInputModule::ForgetUnseen() {
    for (auto it = pointers.begin(); it != pointers.end();) {
        if (it->seen) {
            ++it;
            continue;
        }
        // The event system is told first, while the entry still holds the id.
        events.RemovePointer(it->id);
        it = pointers.erase(it);
    }
}

void PointerInputModule::ProcessScreenPointer(int id, const Vector2& pixel, bool down, bool includeWorldSpace) {
    raycaster.RaycastScreen(pixel, includeWorldSpace, hits);
    Pointer& pointer = Find(id);
    // Compared with the last pass before the position is overwritten. A new pointer starts at (0,
    // 0) and so usually counts as moved, but it is not yet down and cannot drag.
    const bool moved = pointer.position != pixel;
    PointerEventData data;
    data.pointerId = id;
    data.position = pixel;
    const UIRaycaster::Hit* hit = hits.empty() ? nullptr : &hits.front();
    if (pointer.down && down && moved) {
        // A drag follows the press's canvas, also beyond the element.
        if (pointer.pressSource == RaySource::Overlay) {
            data.ray = UIRaycaster::OverlayRay(pixel);
            data.hasRay = true;
        } else if (const Camera* camera = pointer.pressCamera.Get()) {
            data.ray = UIRaycaster::ScreenPointToRay(*camera, pixel);
            data.hasRay = true;
        }
    }
    pointer.position = pixel;
    Dispatch(pointer, hit, data, down, moved);
}

void PointerInputModule::ProcessRayPointer(int id, const UIRay& ray, bool down) {
    raycaster.RaycastRay(ray, hits);
    Pointer& pointer = Find(id);
    // An exact comparison: the slightest change of origin or direction counts as movement and
    // drags while the trigger is held.
    const bool moved = pointer.ray.origin != ray.origin || pointer.ray.direction != ray.direction;
    pointer.ray = ray;
    PointerEventData data;
    data.pointerId = id;
    if (pointer.down && down && moved) {
        data.ray = ray;
        data.hasRay = true;
    }
    const UIRaycaster::Hit* hit = hits.empty() ? nullptr : &hits.front();
    Dispatch(pointer, hit, data, down, moved);
}

// Keeps two versions of the event: data carries the drag ray prepared by the caller, atTarget the
// ray and position of this pass's hit. A null hit still goes through, with no target, so that
// leaving an element or releasing over nothing is reported.
void PointerInputModule::Dispatch(Pointer& pointer, const UIRaycaster::Hit* hit, PointerEventData data, bool down,
                                  bool moved) {
    pointer.seen = true;
    const bool wasDown = pointer.down;
    pointer.down = down;
    SceneObject* target = hit != nullptr ? hit->object : nullptr;
    PointerEventData atTarget = data;
    if (hit != nullptr) {
        atTarget.ray = hit->ray;
        atTarget.worldPosition = hit->worldPosition;
        atTarget.hasRay = true;
    }
    if (down && !wasDown) {
        // Remembered from the press on, since later drags rebuild their ray from this source
        // whatever the pointer is over by then.
        pointer.pressSource = hit == nullptr        ? RaySource::None
                              : hit->overlay        ? RaySource::Overlay
                              : hit->camera != nullptr ? RaySource::Camera
                                                       : RaySource::Controller;
        pointer.pressCamera = hit != nullptr ? hit->camera : nullptr;
    }
    // Handlers may add pointers: keep no reference to the pointer below.
    Ref<SceneObject> alive(target);
    // The target is read from alive anew for each event, because a handler run by this call may
    // destroy the object before the press or release.
    events.MovePointer(alive.Get(), atTarget);
    if (down && !wasDown) {
        events.PressPointer(alive.Get(), atTarget);
    } else if (down && moved) {
        // Reached only when the pointer was already down, so a press that also moved sends no drag
        // in its first frame.
        events.DragPointer(data.hasRay ? data : atTarget);
    } else if (!down && wasDown) {
        events.ReleasePointer(alive.Get(), atTarget);
    }
}

}  // namespace Engine
