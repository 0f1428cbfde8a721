// Background tasks: the work on the worker thread, the continuation on the main thread in a
// later frame, dropped with its component; errors in the work written as error lines.

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// A gate the test opens to let a waiting work function go on.
class Gate {
public:
    // The flag is set under the mutex, so a waiter in Pass either sees it at its next check or is
    // already waiting when the notification comes.
    void Open() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        wake.notify_all();
    }
    // Waits until opened or the token is cancelled; false when cancelled.
    bool Pass(const CancelToken& token) {
        // Opening is tested before cancellation, so a gate that is already open lets the work
        // through even when its token has been cancelled. Cancelling a token does not signal this
        // condition variable, so the loop wakes about every millisecond to look at the token
        // again. The wait releases the mutex meanwhile, which is what lets Open take it.
        std::unique_lock<std::mutex> lock(mutex);
        while (!open) {
            if (token.IsCancelled()) return false;
            wake.wait_for(lock, std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    std::mutex mutex;
    std::condition_variable wake;
    bool open = false;
};

class Worker : public Component {};

// Members are initialised in the order they are declared: world has to come first because scene
// and owner are made from it.
class BackgroundTask : public ::testing::Test {
protected:
    World world;
    Scene& scene = world.CreateScene("Test");
    Worker& owner = world.CreateObject("Owner").AddComponent<Worker>();
    std::vector<std::string> journal;  // main thread only

    // Returns once the worker has nothing left to do, which says nothing about continuations:
    // those still need a Step. The time limit turns a stuck worker into a failure instead of a
    // hang. A failed ASSERT leaves this helper only, so the calling test goes on after it.
    void WaitIdle() { ASSERT_TRUE(world.Tasks().WaitUntilIdle(10.0)); }
};

TEST_F(BackgroundTask, WorkRunsOnAnotherThreadAndItsResultReachesTheMainThreadInALaterFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // Written on the worker and read on the main thread without a lock, which works because the
    // reads come after WaitIdle.
    std::thread::id workThread;
    std::thread::id continuationThread;
    // One step before the task starts brings the frame count to 1, so the continuation is expected
    // to report "got 3 in frame 2".
    world.Step(0.02f);
    const int startFrame = world.GetClock().frameCount;
    owner.RunInBackground<std::vector<int>>(
        [&workThread](const CancelToken&) {
            workThread = std::this_thread::get_id();
            return std::vector<int>{1, 2, 3};
        },
        [&](std::vector<int> result) {
            continuationThread = std::this_thread::get_id();
            journal.push_back("got " + std::to_string(result.size()) + " in frame " +
                              std::to_string(world.GetClock().frameCount));
        });
    WaitIdle();
    EXPECT_TRUE(journal.empty()) << "the continuation waits for a frame";
    // A task whose work is done still counts until its continuation has run; the count falls to 0
    // only after the next step.
    EXPECT_EQ(world.BackgroundTaskCount(), 1u);
    world.Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"got 3 in frame " + std::to_string(startFrame + 1)}));
    EXPECT_NE(workThread, mainThread);
    EXPECT_EQ(continuationThread, mainThread);
    EXPECT_EQ(world.BackgroundTaskCount(), 0u);
}

// A component whose task is started inside a frame step.
class StartsInUpdate : public Component {
public:
    // Must be set before the first step, and the vector must live until the continuation has run,
    // since only its address is kept.
    std::vector<int>* finishedIn = nullptr;
    bool started = false;
    void Update() override {
        // Update comes every frame; without this guard the second frame would start another task
        // and wait for it as well.
        if (started) return;
        started = true;
        RunInBackground<int>([](const CancelToken&) { return 7; },
                             [this](int) { finishedIn->push_back(Time::FrameCount()); });
        // Give the worker every chance to be done before this frame's continuation step.
        GetSceneObject().GetWorld().Tasks().WaitUntilIdle(10.0);
    }
};

TEST_F(BackgroundTask, ATaskThatFinishesWithinItsOwnFrameContinuesInTheNextOne) {
    std::vector<int> finishedIn;
    auto& starter = world.CreateObject("Starter").AddComponent<StartsInUpdate>();
    starter.finishedIn = &finishedIn;
    world.Step(0.02f);
    EXPECT_TRUE(finishedIn.empty());
    world.Step(0.02f);
    // The first step starts the task and also sees its work finished, all in frame 1. The
    // continuation is still held back and records frame 2, so a result never arrives in the frame
    // that asked for it, however fast the work was.
    EXPECT_EQ(finishedIn, (std::vector<int>{2}));
}

TEST_F(BackgroundTask, TasksRunOneAtATimeAndContinueInStartOrder) {
    std::atomic<int> running{0};
    std::atomic<int> overlap{0};
    std::vector<int> workOrder;  // written by the worker only
    for (int i = 0; i < 5; ++i) {
        owner.RunInBackground<int>(
            [i, &running, &overlap, &workOrder](const CancelToken&) {
                // fetch_add gives the value from before the addition, so anything but 0 means
                // another work function has entered and not yet left.
                if (running.fetch_add(1) != 0) ++overlap;
                workOrder.push_back(i);
                // Staying inside for a moment widens the window in which two work functions
                // running at once would be noticed.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                running.fetch_sub(1);
                return i;
            },
            [this](int value) { journal.push_back(std::to_string(value)); });
    }
    WaitIdle();
    // A single step runs all five waiting continuations; they are not spread over one frame each.
    world.Step(0.02f);
    EXPECT_EQ(overlap.load(), 0);
    EXPECT_EQ(workOrder, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(journal, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

TEST_F(BackgroundTask, FramesGoOnWhileTheWorkRuns) {
    Gate gate;
    // The gate is closed, so this work occupies the worker until Open is called. If Step waited
    // for running work, the ten steps below would never get past the first.
    owner.RunInBackground<int>([&gate](const CancelToken& token) { return gate.Pass(token) ? 1 : 0; },
                               [this](int) { journal.push_back("done"); });
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_TRUE(journal.empty());
    gate.Open();
    // Open only allows the work to go on. Waiting here makes sure its result is ready before the
    // step that should deliver it.
    WaitIdle();
    world.Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
}

TEST_F(BackgroundTask, DestroyingTheComponentDropsTheContinuationAndCancelsTheWork) {
    struct Case {
        const char* name;
        bool destroyObject;  // the whole object, or the component alone
        bool beforeTheWorkEnds;
    };
    const Case cases[] = {
        {"component destroyed while the work runs", false, true},
        {"object destroyed while the work runs", true, true},
        {"component destroyed after the work, before its continuation", false, false},
    };
    // The rounds share one world and one journal, so each clears the journal first and leaves no
    // object behind for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        SceneObject& object = world.CreateObject("Doomed");
        Worker& doomed = object.AddComponent<Worker>();
        Gate gate;
        std::atomic<bool> sawCancel{false};
        std::atomic<bool> started{false};
        doomed.RunInBackground<int>(
            [&](const CancelToken& token) {
                // Set before anything else so that the main thread can tell the work is under way.
                // If the component were destroyed earlier than that, whether the work ever saw the
                // cancellation would depend on timing.
                started = true;
                // In the case where the work ends first, nobody opens the gate or cancels the
                // token before WaitIdle, so waiting at the gate would run into its time limit.
                if (!c.beforeTheWorkEnds) return 1;
                const bool passed = gate.Pass(token);
                // The gate is never opened in this test, so Pass can return only because of
                // cancellation.
                sawCancel = !passed;
                return 1;
            },
            [this](int) { journal.push_back("continued"); });
        if (!c.beforeTheWorkEnds) WaitIdle();
        while (!started) std::this_thread::yield();
        if (c.destroyObject) {
            world.DestroyImmediate(&object);
        } else {
            world.DestroyImmediate(&doomed);
        }
        // The work refers to this round's gate and flags, so it must have ended before the round
        // does and they go out of scope.
        WaitIdle();
        // Several frames are stepped, so a continuation that was merely delayed would be caught
        // too.
        world.StepFrames(3, 0.02f);
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(world.BackgroundTaskCount(), 0u);
        if (c.beforeTheWorkEnds) {
            EXPECT_TRUE(sawCancel.load());
        }
        // Destroying the component alone leaves its object in the world, so it is removed here.
        if (!c.destroyObject) world.DestroyImmediate(&object);
    }
}

TEST_F(BackgroundTask, AnExceptionInTheWorkIsAnErrorLineNamingTheComponentAndSkipsTheContinuation) {
    LogCapture log;
    // The return type is written out because a lambda that only throws would be deduced to return
    // void, not the int the task needs.
    owner.RunInBackground<int>([](const CancelToken&) -> int { throw std::runtime_error("data.txt: line 3: bad number"); },
                               [this](int) { journal.push_back("continued"); });
    // The second task shows that the worker survives the exception and goes on to the next work
    // function.
    owner.RunInBackground<int>([](const CancelToken&) { return 2; },
                               [this](int) { journal.push_back("second"); });
    WaitIdle();
    world.Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
    ASSERT_EQ(log.CountType(LogType::Error), 1);
    const LogEntry& entry = log.Entries().front();
    // The message is the exception's own text, unchanged; the object's name and the kind of step
    // are found in the context instead.
    EXPECT_EQ(entry.message, "data.txt: line 3: bad number");
    EXPECT_NE(entry.context.find("Owner"), std::string::npos) << entry.context;
    EXPECT_NE(entry.context.find("background task"), std::string::npos) << entry.context;
}

TEST_F(BackgroundTask, AnExceptionInAContinuationIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    owner.RunInBackground<int>([](const CancelToken&) { return 1; },
                               [](int) { throw std::runtime_error("continuation failed"); });
    owner.RunInBackground<int>([](const CancelToken&) { return 2; }, [this](int) { journal.push_back("second"); });
    WaitIdle();
    world.Step(0.02f);
    // Both continuations were due in the same step, so the exception from the first did not end
    // the pass over the rest.
    EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
    EXPECT_EQ(log.Count(LogType::Error, "continuation failed"), 1);
}

TEST_F(BackgroundTask, CancellingOneTaskLeavesTheOthersAndWorksFromAnEarlierContinuation) {
    // Declared ahead of the first task so that its continuation can capture it by reference. It is
    // filled in only after that task has started, which is early enough because the continuation
    // does not run before the Step below.
    TaskHandle later;
    owner.RunInBackground<int>([](const CancelToken&) { return 1; }, [&](int) {
        journal.push_back("first");
        owner.CancelBackgroundTask(later);
    });
    later = owner.RunInBackground<int>([](const CancelToken&) { return 2; },
                                       [this](int) { journal.push_back("later"); });
    const TaskHandle third = owner.RunInBackground<int>([](const CancelToken&) { return 3; },
                                                        [this](int) { journal.push_back("third"); });
    EXPECT_TRUE(third);
    // All three work functions have finished by now, so the cancellation made from the first
    // continuation can only stop the second one's continuation, not its work.
    WaitIdle();
    world.Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "third"}));
}

TEST_F(BackgroundTask, DeactivatingTheObjectKeepsTheTask) {
    owner.RunInBackground<int>([](const CancelToken&) { return 1; }, [this](int) { journal.push_back("done"); });
    // Being inactive is not treated like being destroyed: the work is not dropped and the
    // continuation still runs while the object is inactive.
    owner.GetSceneObject().SetActive(false);
    WaitIdle();
    world.Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
}

// The world is a local in an inner block, not a fixture member, so the test decides when it is
// destroyed. The gate and the flags are declared outside that block because the work still uses
// them while the world is being torn down.
TEST(BackgroundTaskWorld, DestroyingTheWorldCancelsTheWorkUnderWayAndJoinsTheWorker) {
    std::atomic<bool> sawCancel{false};
    std::atomic<bool> continued{false};
    std::atomic<bool> started{false};
    Gate gate;
    {
        World world;
        world.CreateScene("Test");
        Worker& owner = world.CreateObject("Owner").AddComponent<Worker>();
        owner.RunInBackground<int>(
            [&](const CancelToken& token) {
                started = true;
                // Nothing opens the gate, so the work ends only when the world's destruction
                // cancels its token.
                sawCancel = !gate.Pass(token);
                return 0;
            },
            [&](int) { continued = true; });
        // Queued behind work that cannot finish, this task is still pending when the world goes,
        // and its continuation must be dropped as well.
        owner.RunInBackground<int>([](const CancelToken&) { return 1; }, [&](int) { continued = true; });
        world.Step(0.02f);
        while (!started) std::this_thread::yield();
    }
    EXPECT_TRUE(sawCancel.load());
    EXPECT_FALSE(continued.load());
}

}  // namespace
}  // namespace Engine
