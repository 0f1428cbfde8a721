#pragma once
// The pointer event system: decides which object a pointer hits and sends it click, enter,
// exit, down, up and drag events. The caller (the pointer input module, or a test) says
// which object each pointer is over and when it goes down and up; the system applies the
// toolkit's rules. Every pointer (PointerEventData::pointerId) has its own state.
//
// Hits: an object can be hit when it is active, carries an enabled graphic with
//   raycastTarget set, and the canvas groups above it block raycasts.
// Enter and exit: when the pointer moves from one hit object to another, every object from
//   the old one up to (not including) the first ancestor the two share receives exit, then
//   every object from the new one up to that ancestor receives enter, each on every enabled
//   handler it carries. Nested elements therefore see one enter when the pointer comes in
//   and one exit when it leaves their subtree.
// Down: goes to the hit object, or else its nearest ancestor, that has an enabled down
//   handler; the press is held by that object, or (without one) by the nearest object with
//   a click handler. Drag events go, while the pointer is held and moves, to the nearest
//   object with a drag handler found at the press.
// Up: goes to the object that holds the press; then, when the nearest object with a click
//   handler above the object under the pointer at the release is the one found at the press,
//   that object receives the click. A press that ends elsewhere clicks nothing.
// Click(target) sends a click at once, as a press and release on the target would.
// An exception that escapes a handler is written as an error line naming the handler and
// the event, and the others still run.

#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace Engine {

class SceneObject;

class EventSystem {
public:
    static bool IsHittable(const SceneObject& object);

    // A click on the object the pointer is over. Returns whether a handler received it.
    bool Click(SceneObject& target, PointerEventData data = {});
    // Moves the pointer data.pointerId over the object (none: over nothing), sending exit and
    // enter. An object that cannot be hit counts as nothing.
    void MovePointer(SceneObject* target, PointerEventData data = {});
    // The pointer goes down over the object (none: over nothing).
    void PressPointer(SceneObject* target, PointerEventData data = {});
    // The held pointer moved: a drag event to the press's drag handler.
    void DragPointer(PointerEventData data = {});
    // The pointer goes up over the object (none: over nothing): up, then maybe a click.
    void ReleasePointer(SceneObject* target, PointerEventData data = {});
    // A pointer that is gone (a lifted touch): released without a click if it was held,
    // then moved over nothing.
    void RemovePointer(int pointerId);

    // The object the pointer is over (none when it was destroyed since).
    SceneObject* Hovered(int pointerId = 0) const;
    // The object that holds the pointer's press (none when it is not held).
    SceneObject* Pressed(int pointerId = 0) const;
    bool IsPointerDown(int pointerId = 0) const;

private:
    struct PointerState {
        int id = 0;
        Ref<SceneObject> hovered;
        bool down = false;
        Ref<SceneObject> press;  // receives up
        Ref<SceneObject> click;  // the click handler found at the press
        Ref<SceneObject> drag;
        Vector2 pressPosition{0.0f};
    };
    PointerState& State(int pointerId);
    const PointerState* FindState(int pointerId) const;

    std::vector<PointerState> pointers;
};

}  // namespace Engine
