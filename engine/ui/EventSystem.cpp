/*
 * Delivers pointer events to the components of scene objects. The pointer methods treat a target
 * that cannot be hit as nothing, search upward for an object with the right handler and hand the
 * event to Send. Each pointer's hover and press are kept in a list between calls, as Refs, so an
 * object destroyed meanwhile reads as none. Handlers may call back into the system, so state is
 * written before an event is sent, and no reference into the list is used after it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <exception>
#include <vector>

namespace Engine {

namespace {

// Whether the object carries an enabled component that implements H.
template <class H>
bool HasHandler(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (const auto& c : object.Components()) {
        if (dynamic_cast<H*>(c.get()) != nullptr && c->IsActiveAndEnabled()) return true;
    }
    return false;
}

// Sends the event to every enabled handler H of the object (a snapshot, taken first).
template <class H, class F>
bool Send(const SceneObject& object, const char* step, F&& call) {
    // The interface pointer cannot tell whether its component still lives, so a Ref travels beside
    // it. An earlier handler may destroy a later one, which the loop then skips; one that is
    // merely disabled meanwhile still gets the event.
    std::vector<std::pair<Ref<Component>, H*>> handlers;
    if (!object.ActiveInHierarchy()) return false;
    for (const auto& c : object.Components()) {
        if (auto* h = dynamic_cast<H*>(c.get()); h != nullptr && c->IsActiveAndEnabled()) handlers.emplace_back(c.get(), h);
    }
    for (auto& [component, handler] : handlers) {
        if (!component) continue;
        try {
            call(*handler);
        } catch (...) {
            World::ReportException(component.Get(), step, std::current_exception());
        }
    }
    // True means that a handler was found, even if it threw.
    return !handlers.empty();
}

// The object itself or its nearest ancestor that carries a handler H.
template <class H>
SceneObject* HandlerInParents(SceneObject* object) {
    for (SceneObject* o = object; o != nullptr; o = o->ParentObject()) {
        if (HasHandler<H>(*o)) return o;
    }
    return nullptr;
}

// Lists the object first and its root last; no object gives an empty list.
std::vector<SceneObject*> Chain(SceneObject* object) {
    std::vector<SceneObject*> out;
    for (SceneObject* o = object; o != nullptr; o = o->ParentObject()) out.push_back(o);
    return out;
}

}  // namespace

bool EventSystem::IsHittable(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    bool graphic = false;
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->IsActiveAndEnabled() && g->raycastTarget) graphic = true;
    }
    // One enabled graphic that accepts raycasts is enough, and the canvas groups are consulted
    // only when there is one.
    return graphic && CanvasGroup::EffectiveBlocksRaycasts(object);
}

EventSystem::PointerState& EventSystem::State(int pointerId) {
    for (PointerState& p : pointers) {
        if (p.id == pointerId) return p;
    }
    // Adding a pointer can move the whole list, so a reference returned earlier is invalid once
    // State has been called with a new id.
    pointers.push_back({});
    pointers.back().id = pointerId;
    return pointers.back();
}

// Unlike State this adds no entry, so asking about an unknown pointer changes nothing.
const EventSystem::PointerState* EventSystem::FindState(int pointerId) const {
    for (const PointerState& p : pointers) {
        if (p.id == pointerId) return &p;
    }
    return nullptr;
}

SceneObject* EventSystem::Hovered(int pointerId) const {
    const PointerState* p = FindState(pointerId);
    return p != nullptr ? p->hovered.Get() : nullptr;
}

SceneObject* EventSystem::Pressed(int pointerId) const {
    const PointerState* p = FindState(pointerId);
    return p != nullptr && p->down ? p->press.Get() : nullptr;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    const PointerState* p = FindState(pointerId);
    return p != nullptr && p->down;
}

bool EventSystem::Click(SceneObject& target, PointerEventData data) {
    if (!IsHittable(target)) return false;
    // The target stays the object that was hit even when an ancestor receives the click. No down
    // or up is sent and the pointer's stored state is untouched.
    data.target = &target;
    SceneObject* receiver = HandlerInParents<IPointerClickHandler>(&target);
    if (receiver == nullptr) return false;
    return Send<IPointerClickHandler>(*receiver, "OnPointerClick",
                                      [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::MovePointer(SceneObject* target, PointerEventData data) {
    if (target != nullptr && !IsHittable(*target)) target = nullptr;
    // The state may move while handlers run (they can start other pointers): copy what is needed.
    SceneObject* previous = State(data.pointerId).hovered.Get();
    if (previous == target) return;
    std::vector<SceneObject*> oldChain = Chain(previous);
    std::vector<SceneObject*> newChain = Chain(target);
    // The first shared ancestor ends both walks.
    SceneObject* shared = nullptr;
    for (SceneObject* o : newChain) {
        bool inOld = false;
        for (SceneObject* p : oldChain) inOld = inOld || p == o;
        if (inOld) {
            shared = o;
            break;
        }
    }
    // Stored before any handler runs, so a handler that asks for the hovered object gets the new
    // one, and a nested move starts from it.
    State(data.pointerId).hovered = target;
    data.target = target;
    // With A the parent of B and D, and C under B, moving from C to D shares A: C and B receive
    // exit, then D receives enter. Without a shared ancestor the null never matches, and both
    // chains are walked to their roots.
    std::vector<Ref<SceneObject>> leaving;
    for (SceneObject* o : oldChain) {
        if (o == shared) break;
        leaving.emplace_back(o);
    }
    std::vector<Ref<SceneObject>> entering;
    for (SceneObject* o : newChain) {
        if (o == shared) break;
        entering.emplace_back(o);
    }
    for (const auto& o : leaving) {
        // An earlier handler may have destroyed an object that still waits in the list, hence the
        // test on each Ref.
        if (o) Send<IPointerExitHandler>(*o, "OnPointerExit", [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    for (const auto& o : entering) {
        if (o) Send<IPointerEnterHandler>(*o, "OnPointerEnter", [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void EventSystem::PressPointer(SceneObject* target, PointerEventData data) {
    if (target != nullptr && !IsHittable(*target)) target = nullptr;
    PointerState& state = State(data.pointerId);
    // A press over nothing still counts as held, but all three receivers are empty, so dragging
    // and releasing it send no events.
    state.down = true;
    state.pressPosition = data.position;
    data.pressPosition = data.position;
    data.target = target;
    SceneObject* down = HandlerInParents<IPointerDownHandler>(target);
    SceneObject* click = HandlerInParents<IPointerClickHandler>(target);
    // A click handler's object can hold the press without a down handler, so that Pressed reports
    // it, but it is sent no down event.
    state.press = down != nullptr ? down : click;
    state.click = click;
    state.drag = HandlerInParents<IDragHandler>(target);
    if (down != nullptr) {
        Send<IPointerDownHandler>(*down, "OnPointerDown", [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
    }
}

void EventSystem::DragPointer(PointerEventData data) {
    const PointerState* state = FindState(data.pointerId);
    if (state == nullptr || !state->down) return;
    SceneObject* drag = state->drag.Get();
    if (drag == nullptr) return;
    data.pressPosition = state->pressPosition;
    // The target is what the pointer is over now, which may lie outside the object that receives
    // the drag.
    data.target = Hovered(data.pointerId);
    Send<IDragHandler>(*drag, "OnDrag", [&data](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ReleasePointer(SceneObject* target, PointerEventData data) {
    if (target != nullptr && !IsHittable(*target)) target = nullptr;
    PointerState& state = State(data.pointerId);
    if (!state.down) return;
    // The receivers are copied and the state is cleared before up is sent: a handler then sees the
    // pointer as released, and a new press that it starts is not wiped afterwards.
    Ref<SceneObject> press = state.press;
    Ref<SceneObject> click = state.click;
    data.pressPosition = state.pressPosition;
    state.down = false;
    state.press.Reset();
    state.click.Reset();
    state.drag.Reset();
    data.target = target;
    if (press) Send<IPointerUpHandler>(*press, "OnPointerUp", [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    SceneObject* clickNow = HandlerInParents<IPointerClickHandler>(target);
    // The first test matters when both press and release were over nothing: two nulls would
    // compare equal and a null object would be sent the click.
    if (click && clickNow == click.Get()) {
        Send<IPointerClickHandler>(*clickNow, "OnPointerClick",
                                   [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
}

void EventSystem::RemovePointer(int pointerId) {
    PointerState& state = State(pointerId);
    // Both the up and the exits carry just the pointer id and default values, since a vanished
    // pointer has no position to report.
    PointerEventData data;
    data.pointerId = pointerId;
    if (state.down) {
        Ref<SceneObject> press = state.press;
        state.down = false;
        state.press.Reset();
        state.click.Reset();
        state.drag.Reset();
        if (press) Send<IPointerUpHandler>(*press, "OnPointerUp", [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    // Runs after the up event and looks the state up again, as the up handlers may have moved the
    // list. The entry itself stays and is reused if the id returns.
    MovePointer(nullptr, data);
}

}  // namespace Engine
