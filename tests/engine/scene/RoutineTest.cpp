/*
 * Drives coroutines owned by a component through a World stepped by hand, and compares the lines
 * they wrote in a shared journal with the exact expected ones. The fixture builds the world, a
 * scene, one object and its Runner; a test hands a routine made by the Runner to StartRoutine and
 * then steps the world, so the journal shows in which step each part ran. RoutineCount falling
 * back to zero shows that the world has dropped the routines that ended or were stopped.
 */
#include "Recorder.h"

#include "engine/core/Log.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Engine {
namespace {

using Testing::Journal;

class Runner : public Component {
public:
    Journal* journal = nullptr;

    // With steps = 2 the lines are a0, a1 and a.end, and the last one takes a second resume. The
    // name is passed by value because the coroutine keeps its own copy across suspensions, where a
    // reference to the caller's temporary would dangle.
    Routine Counting(std::string name, int steps) {
        for (int i = 0; i < steps; ++i) {
            journal->push_back(name + std::to_string(i));
            co_await NextFrame();
        }
        journal->push_back(name + ".end");
    }

    Routine Delayed(std::string name, float seconds) {
        journal->push_back(name + ".before");
        co_await WaitForSeconds(seconds);
        journal->push_back(name + ".after@" + std::to_string(Time::FrameCount()));
    }

    Routine Failing() {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
};

class Routines : public ::testing::Test {
protected:
    Journal journal;  // outlives the world, whose teardown still records
    World world;
    // Members are initialized in the order of declaration: the object needs the world, and
    // AddRunner needs both the object and the journal.
    Scene& scene = world.CreateScene("Test");
    SceneObject& object = world.CreateObject("Owner");
    Runner& runner = AddRunner();

    Runner& AddRunner() {
        Runner& r = object.AddComponent<Runner>();
        r.journal = &journal;
        return r;
    }
};

TEST_F(Routines, FirstStepRunsInsideTheStartCall) {
    runner.StartRoutine(runner.Counting("a", 2));
    EXPECT_EQ(journal, (Journal{"a0"}));
    world.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"a0", "a1"}));
    world.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"a0", "a1", "a.end"}));
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(Routines, DueRoutinesResumeInStartOrder) {
    runner.StartRoutine(runner.Counting("a", 3));
    runner.StartRoutine(runner.Counting("b", 3));
    // Drops a0 and b0, which the two start calls wrote themselves.
    journal.clear();
    world.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"a1", "b1"}));
}

TEST_F(Routines, WaitForSecondsUsesScaledGameTime) {
    runner.StartRoutine(runner.Delayed("d", 0.5f));
    // Each step of 0.25 s now adds 0.125 s of game time, so the wait of 0.5 s is still open after
    // three steps. Measured in real time it would have been over by then. Both numbers are exact
    // in binary, so no rounding moves the frame.
    world.GetClock().timeScale = 0.5f;
    world.StepFrames(3, 0.25f);  // 0.375 s of game time, 0.75 s of real time
    EXPECT_EQ(journal, (Journal{"d.before"}));
    world.StepFrames(2, 0.25f);
    EXPECT_EQ(journal, (Journal{"d.before", "d.after@4"}));
}

TEST_F(Routines, StopForGoodWhenTheObjectBecomesInactive) {
    runner.StartRoutine(runner.Counting("a", 5));
    world.Step(0.02f);
    object.SetActive(false);
    world.Step(0.02f);
    // Activating the object again must not revive the routine: a2 never appears.
    object.SetActive(true);
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(journal, (Journal{"a0", "a1"}));
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(Routines, StopWhenAParentBecomesInactive) {
    SceneObject& parent = world.CreateObject("Parent");
    object.GetTransform().SetParent(&parent.GetTransform());
    runner.StartRoutine(runner.Counting("a", 5));
    // Off and on again with no step in between, so the parent is active by the next step. The
    // routine has to be stopped by the deactivation itself.
    parent.SetActive(false);
    parent.SetActive(true);
    world.StepFrames(2, 0.02f);
    EXPECT_EQ(journal, (Journal{"a0"}));
}

TEST_F(Routines, DisablingTheComponentAloneDoesNotStopThem) {
    runner.StartRoutine(runner.Counting("a", 2));
    runner.SetEnabled(false);
    world.StepFrames(2, 0.02f);
    EXPECT_EQ(journal, (Journal{"a0", "a1", "a.end"}));
}

TEST_F(Routines, StopWhenTheOwnerIsDestroyed) {
    runner.StartRoutine(runner.Counting("a", 5));
    world.Destroy(&runner);
    world.Step(0.02f);  // still resumes this frame: the destroy takes effect at its end
    world.StepFrames(2, 0.02f);
    EXPECT_EQ(journal, (Journal{"a0", "a1"}));
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectWritesAnErrorAndRunsNothing) {
    LogCapture log;
    object.SetActive(false);
    // The empty journal also shows that calling Counting runs none of its body: the routine waits
    // for StartRoutine to run the first step.
    RoutineHandle h = runner.StartRoutine(runner.Counting("a", 2));
    EXPECT_FALSE(h);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.CountType(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("Owner"));
}

TEST_F(Routines, StopRoutineEndsOnlyThatOne) {
    RoutineHandle a = runner.StartRoutine(runner.Counting("a", 3));
    runner.StartRoutine(runner.Counting("b", 3));
    runner.StopRoutine(a);
    journal.clear();
    world.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"b1"}));
}

TEST_F(Routines, AnExceptionEndsTheRoutineWithAnErrorLine) {
    LogCapture log;
    runner.StartRoutine(runner.Failing());
    // The throw comes at the first resume. The further steps show that it does not escape from
    // Step and that the routine is not resumed to log a second error.
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(log.Count(LogType::Error, "routine failed"), 1);
    EXPECT_NE(log.Entries()[0].context.find("Owner"), std::string::npos);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

class SelfDestroyer : public Component {
public:
    Routine Run() {
        co_await NextFrame();
        // Destroys the owner while this coroutine is still running, so its frame must last until
        // the next suspension. The wait that follows gives it that suspension, from which it must
        // not be resumed.
        GetSceneObject().GetWorld().DestroyImmediate(&GetSceneObject());
        co_await NextFrame();
    }
};

TEST_F(Routines, ARoutineMayDestroyItsOwnObject) {
    SceneObject& o = world.CreateObject("Doomed");
    auto& s = o.AddComponent<SelfDestroyer>();
    s.StartRoutine(s.Run());
    world.StepFrames(3, 0.02f);
    // Looked up by name, since o and s refer to destroyed objects by now.
    EXPECT_EQ(world.Find("Doomed"), nullptr);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

}  // namespace
}  // namespace Engine
