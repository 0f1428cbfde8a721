/*
 * Wraps the action in a coroutine that takes it by value, so it outlives the scheduling call.
 */
#include "app/shell/DelayedInvoke.h"

void DelayedInvoke::Invoke(Engine::Component& mb, std::function<void()> f, float delay) {
    mb.StartRoutine(InvokeRoutine(std::move(f), delay));
}

Engine::Routine DelayedInvoke::InvokeRoutine(std::function<void()> f, float delay) {
    co_await Engine::WaitForSeconds(delay);
    // Calling an empty std::function would throw, so it is skipped.
    if (f) f();
}
