/*
 * Manages ownership of the coroutine frame and lets the timed waits note on the promise when they
 * are due.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/World.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far has no other owner, so it would leak if overwritten.
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = Routine::WaitKind::Seconds;
    // Stored as a point in time: a 0.5 second wait begun at 10.0 is due at 10.5.
    h.promise().waitUntil = World::Current().GetClock().time + static_cast<double>(seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = Routine::WaitKind::UnscaledSeconds;
    h.promise().waitUntil = World::Current().GetClock().unscaledTime + static_cast<double>(seconds);
}

}  // namespace Engine
