#pragma once
// Background tasks: work that runs on the world's worker thread, and a continuation that
// runs on the main thread in a later frame.
//
//   struct Parsed { std::vector<Vector3> points; };
//   handle = RunInBackground<Parsed>(
//       [text](const Engine::CancelToken& token) { return ParseText(*text, token); },  // worker
//       [this](Parsed parsed) { points = std::move(parsed.points); });                // main thread
//
// Rules (the same for every task):
// - The work runs on one worker thread that the world starts at its first task; tasks run
//   one at a time, in start order. The work gets its inputs by value (copies or shared
//   snapshots) and hands its result back by value: it must not touch scene objects,
//   components, assets that the main thread may change, or the log.
// - The continuation belongs to the component that started the task. It runs on the main
//   thread, at the earliest in the frame after the one in which the task was started, in
//   the frame step after the routines (World.h); continuations due in the same frame run in
//   start order. The result is moved into it.
// - When that component is destroyed before the continuation has run, the continuation is
//   dropped and the work's token reads as cancelled (long work checks it and returns early;
//   its result is thrown away). CancelBackgroundTask does the same for one task.
// - An exception that escapes the work is written as an error line naming the component,
//   and the continuation does not run. An exception that escapes the continuation is
//   written like that of any other step.
// - Deactivating or disabling the component does not drop its tasks.
// - When the world is destroyed, every task is cancelled and the worker thread is joined
//   (the work under way finishes first).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class Component;

// What the work reads to learn that its result is no longer wanted.
class CancelToken {
public:
    CancelToken() : flag(std::make_shared<std::atomic<bool>>(false)) {}
    bool IsCancelled() const { return flag->load(std::memory_order_relaxed); }

private:
    friend class BackgroundTasks;
    std::shared_ptr<std::atomic<bool>> flag;
};

// Identifies one started task, for CancelBackgroundTask. A default handle names none.
struct TaskHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const TaskHandle&, const TaskHandle&) = default;
};

// The world's worker thread and the tasks waiting for their continuation. Owned by the
// world; components use Component::RunInBackground.
class BackgroundTasks {
public:
    BackgroundTasks() = default;
    ~BackgroundTasks();
    BackgroundTasks(const BackgroundTasks&) = delete;
    BackgroundTasks& operator=(const BackgroundTasks&) = delete;

    // Queues the work; finish runs on the main thread once the work has returned.
    TaskHandle Start(Component& owner, int frame, std::function<void(const CancelToken&)> work,
                     std::function<void()> finish);
    // Drops the task's continuation and cancels its token.
    void Cancel(TaskHandle handle);
    // The same for every task of the component (its destruction).
    void CancelAllOf(const Component& owner);
    // Runs the continuations of the tasks that finished and were started before `frame`.
    void RunContinuations(int frame);
    // Tasks started and not yet finished or dropped.
    size_t Pending() const;
    // Blocks until the worker has nothing left to do, or the timeout (seconds) passes; true
    // when it is idle. Continuations still wait for the next frame (tests, tools).
    bool WaitUntilIdle(double timeoutSeconds) const;

private:
    struct Record {
        uint64_t id = 0;
        const Component* owner = nullptr;  // compared only; liveness is checked through ownerRef
        uint32_t ownerSlot = 0;
        uint32_t ownerGeneration = 0;
        int startFrame = 0;
        CancelToken token;
        std::function<void(const CancelToken&)> work;
        std::function<void()> finish;
        std::exception_ptr error;  // written by the worker before done is set
        bool done = false;         // guarded by the mutex
    };
    void WorkerLoop();
    void StartWorker();

    mutable std::mutex mutex;
    mutable std::condition_variable wake;       // the worker waits for work
    mutable std::condition_variable idleWake;   // WaitUntilIdle waits for the worker
    std::deque<std::shared_ptr<Record>> queue;  // not yet started by the worker
    std::vector<std::shared_ptr<Record>> live;  // started, waiting for their continuation
    bool busy = false;
    bool stopping = false;
    uint64_t nextId = 1;
    std::thread worker;
};

}  // namespace Engine
