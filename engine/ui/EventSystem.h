#pragma once
// The pointer event system: decides which object a pointer hits and sends it click, enter
// and exit events. Programmatic: the caller (the input module, or a test) says which object
// the pointer is over; the system applies the toolkit's rules.
//
// Hits: an object can be hit when it is active, carries an enabled graphic with
//   raycastTarget set, and the canvas groups above it block raycasts.
// Click: sent to the hit object, or else its nearest ancestor, that has an enabled click
//   handler; every enabled click handler on that one object receives it.
// Enter and exit: when the pointer moves from one hit object to another, every object from
//   the old one up to (not including) the first ancestor the two share receives exit, then
//   every object from the new one up to that ancestor receives enter, each on every enabled
//   handler it carries. Nested elements therefore see one enter when the pointer comes in
//   and one exit when it leaves their subtree.
// An exception that escapes a handler is written as an error line naming the handler and
// the event, and the others still run.

#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class SceneObject;

class EventSystem {
public:
    static bool IsHittable(const SceneObject& object);

    // A click on the object the pointer is over. Returns whether a handler received it.
    bool Click(SceneObject& target, PointerEventData data = {});
    // Moves the pointer over the object (none: over nothing), sending exit and enter. An
    // object that cannot be hit counts as nothing.
    void MovePointer(SceneObject* target, PointerEventData data = {});
    // The object the pointer is over (none when it was destroyed since).
    SceneObject* Hovered() const { return hovered.Get(); }

private:
    Ref<SceneObject> hovered;
};

}  // namespace Engine
