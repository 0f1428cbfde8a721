#pragma once
// Routines: C++20 coroutines that a component starts and the world resumes once per
// frame or after a delay of game time.
//
//   Engine::Routine Blink() {
//       while (true) {
//           Toggle();
//           co_await Engine::WaitForSeconds(0.5f);   // scaled game time
//       }
//   }
//   ...
//   StartRoutine(Blink());
//
// Rules (the same for every routine):
// - The first step runs inside StartRoutine, up to the first co_await.
// - A routine belongs to the component that started it. It stops for good when that
//   component or its scene object is destroyed, or when the object becomes inactive;
//   reactivating the object does not resume it. Disabling the component alone does not
//   stop it.
// - Starting one on a component whose object is inactive writes an error line and runs
//   nothing.
// - Routines due in the same frame resume in the order in which they were started, after
//   the per-frame steps and before the after-frame steps.
// - co_await NextFrame() resumes in the next frame; WaitForSeconds(s) resumes in the
//   first frame whose game time is at least s seconds after the wait began.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace Engine {

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, Seconds, UnscaledSeconds, Until };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitUntil = 0.0;
        std::function<bool()> condition;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// Resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitKind = Routine::WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

// Resume once this many seconds of game (scaled) time have passed.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
    float seconds;
};

// Resume once this many seconds of unscaled time have passed.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
    float seconds;
};

// Resume in the first frame in which the condition holds (tested once per frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().waitKind = Routine::WaitKind::Until;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
    std::function<bool()> condition;
};

// Identifies one started routine, for StopRoutine. A default handle names none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace Engine
