/*
 * Runs queued work on one thread and its continuations on the thread that calls RunContinuations.
 * A task is one shared record held in two lists: the queue until the worker takes it, and live
 * until its continuation is taken or dropped. One mutex guards both lists, but work and
 * continuations run with it released, so a continuation can start or cancel tasks. Cancelling does
 * not interrupt running work: it sets the token and unlists the record, which the worker's own
 * reference keeps alive until the work returns.
 */
#include "engine/scene/BackgroundTasks.h"

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <chrono>

namespace Engine {

BackgroundTasks::~BackgroundTasks() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        stopping = true;
        for (auto& r : queue) r->token.flag->store(true);
        for (auto& r : live) {
            r->token.flag->store(true);
            r->finish = nullptr;
        }
        queue.clear();
        live.clear();
    }
    wake.notify_all();
    // No thread exists if no task was ever started.
    if (worker.joinable()) worker.join();
}

void BackgroundTasks::StartWorker() {
    // Called with the mutex held, so two starts cannot both create the thread.
    if (!worker.joinable()) worker = std::thread([this] { WorkerLoop(); });
}

TaskHandle BackgroundTasks::Start(Component& owner, int frame, std::function<void(const CancelToken&)> work,
                                  std::function<void()> finish) {
    auto record = std::make_shared<Record>();
    record->owner = &owner;
    record->ownerSlot = owner.Slot();
    record->ownerGeneration = owner.Generation();
    record->startFrame = frame;
    record->work = std::move(work);
    record->finish = std::move(finish);
    TaskHandle handle;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The id and both list entries are made under one lock, so ids, queue and live agree on
        // start order.
        record->id = nextId++;
        handle.id = record->id;
        queue.push_back(record);
        live.push_back(record);
        StartWorker();
    }
    wake.notify_one();
    return handle;
}

void BackgroundTasks::WorkerLoop() {
    for (;;) {
        std::shared_ptr<Record> record;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Tested before the queue is used, so tasks still waiting at shutdown are not run.
            if (stopping) return;
            record = std::move(queue.front());
            queue.pop_front();
            // Set under the same lock that takes the task; otherwise WaitUntilIdle could see an
            // empty queue and report idle before the work has run.
            busy = true;
        }
        std::exception_ptr error;
        // The task may have been cancelled between leaving the queue and this point.
        if (!record->token.IsCancelled()) {
            try {
                record->work(record->token);
            } catch (...) {
                error = std::current_exception();
            }
        }
        // The work's inputs die here, on the thread that used them.
        record->work = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex);
            record->error = error;
            // Setting done under the mutex makes the error and whatever the work wrote visible to
            // the thread that later reads done under it.
            record->done = true;
            busy = false;
        }
        record.reset();
        idleWake.notify_all();
    }
}

// A default handle has id 0 and ids start at 1, so it matches nothing; neither does a task whose
// continuation was already taken.
void BackgroundTasks::Cancel(TaskHandle handle) {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = live.begin(); it != live.end(); ++it) {
        if ((*it)->id != handle.id) continue;
        (*it)->token.flag->store(true);
        (*it)->finish = nullptr;
        live.erase(it);
        break;
    }
    queue.erase(std::remove_if(queue.begin(), queue.end(), [&](const auto& r) { return r->id == handle.id; }),
                queue.end());
}

void BackgroundTasks::CancelAllOf(const Component& owner) {
    std::lock_guard<std::mutex> lock(mutex);
    auto owned = [&owner](const std::shared_ptr<Record>& r) { return r->owner == &owner; };
    for (auto& r : live) {
        if (!owned(r)) continue;
        r->token.flag->store(true);
        r->finish = nullptr;
    }
    // The removal keeps the order of the remaining tasks, and so the start order of their
    // continuations.
    live.erase(std::remove_if(live.begin(), live.end(), owned), live.end());
    queue.erase(std::remove_if(queue.begin(), queue.end(), owned), queue.end());
}

void BackgroundTasks::RunContinuations(int frame) {
    std::vector<uint64_t> due;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto& r : live) {
            // A task started in frame 7 is due in frame 8 at the earliest, even if its work
            // finished at once. One that finishes after this pass waits for the next call.
            if (r->done && r->startFrame < frame) due.push_back(r->id);
        }
    }
    for (uint64_t id : due) {
        // Taken one at a time: a continuation may cancel tasks that are due after it.
        std::shared_ptr<Record> r;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = std::find_if(live.begin(), live.end(), [id](const auto& x) { return x->id == id; });
            // No longer listed: an earlier continuation in this loop cancelled it.
            if (it == live.end()) continue;
            r = std::move(*it);
            live.erase(it);
        }
        // Looked up by slot and generation, since the stored pointer may belong to a destroyed
        // component.
        auto* owner = static_cast<Component*>(ResolveObject(r->ownerSlot, r->ownerGeneration));
        if (owner != nullptr && r->finish) {
            if (r->error) {
                World::ReportException(owner, "background task", r->error);
            } else {
                World::Current().Guarded(owner, "background task continuation", r->finish);
            }
        }
        // Frees what the continuation captured on this thread; the worker may still hold the
        // record briefly and could otherwise be the one to destroy it.
        r->finish = nullptr;
    }
}

size_t BackgroundTasks::Pending() const {
    std::lock_guard<std::mutex> lock(mutex);
    // Includes tasks whose work is done but whose continuation has not been taken.
    return live.size();
}

bool BackgroundTasks::WaitUntilIdle(double timeoutSeconds) const {
    std::unique_lock<std::mutex> lock(mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Both tests are needed, because the queue is already empty while the last task runs. A
    // timeout of zero just reports the current state.
    return idleWake.wait_until(lock, deadline, [this] { return queue.empty() && !busy; });
}

}  // namespace Engine
