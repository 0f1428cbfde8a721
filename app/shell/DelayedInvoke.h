#pragma once
// Delayed actions: run an action once, some seconds of game (scaled) time later, on behalf of
// a component.
//
// Invoke schedules the action as a routine owned by the component (see
// engine/scene/Routine.h for the rules every routine follows):
//   - the action never runs inside Invoke: it runs in the first later frame whose game time
//     is at least `delay` seconds after the call, so a delay of 0 or below runs it in the
//     next frame;
//   - actions due in the same frame run in the order in which they were scheduled (first
//     scheduled, first run), whatever their delays, after that frame's per-frame steps and
//     before its after-frame steps;
//   - destroying the component or its object, or deactivating the object, drops every
//     pending action of it for good (reactivating does not bring one back); disabling the
//     component alone does not;
//   - on a component whose object is inactive nothing is scheduled and the world writes an
//     error line.
// Every call schedules its own action, also for the same action and component. There is no
// handle and no way to cancel one action.

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <functional>

class DelayedInvoke {
public:
    // f: an action without arguments or result; delay: seconds of game time.
    static void Invoke(Engine::Component& mb, std::function<void()> f, float delay);

private:
    static Engine::Routine InvokeRoutine(std::function<void()> f, float delay);
};
