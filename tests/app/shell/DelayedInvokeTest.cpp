// Delayed actions: when they run, in which order, and when they are dropped.

#include "app/shell/DelayedInvoke.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An empty component, there because Invoke needs an owner whose life and active state can be
// changed.
class Owner : public Engine::Component {};

class Delayed : public ::testing::Test {
protected:
    // The reference is bound from world, which therefore has to be declared before owner.
    Delayed() : owner(world.CreateObject("Owner").AddComponent<Owner>()) {}

    // Schedules an action that records its name and the frame it ran in.
    void Schedule(const std::string& name, float delay) {
        // The name is copied into the action, since the caller's string may be gone when it runs.
        // An entry such as "a@3" means that "a" ran in frame 3.
        DelayedInvoke::Invoke(
            owner, [this, name] { ran.push_back(name + "@" + std::to_string(world.GetClock().frameCount)); }, delay);
    }

    Engine::World world;
    Owner& owner;
    std::vector<std::string> ran;
};

struct WhenCase {
    std::string name;
    float delay;      // seconds
    float frameTime;  // seconds per frame
    float timeScale;
    int frame;  // the frame in which the action runs
};

class DelayedWhen : public Delayed, public ::testing::WithParamInterface<WhenCase> {};

TEST_P(DelayedWhen, RunsOnceInTheFirstFrameWhoseGameTimeReachesTheDelay) {
    const WhenCase& c = GetParam();
    world.GetClock().timeScale = c.timeScale;
    Schedule("a", c.delay);
    EXPECT_TRUE(ran.empty()) << "never inside Invoke";
    // For an action due in frame 1 this steps zero frames, and the check below just repeats the
    // one above.
    world.StepFrames(c.frame - 1, c.frameTime);
    EXPECT_TRUE(ran.empty()) << "not before frame " << c.frame;
    // Goes well past the due frame; since the whole list is compared, a second run would fail the
    // test as well.
    world.StepFrames(20, c.frameTime);
    EXPECT_EQ(ran, std::vector<std::string>{"a@" + std::to_string(c.frame)});
}

// With frames of 0.02 a delay of 0.05 is passed at 0.06, in frame 3. The cases that land exactly
// on a frame use 0.125, which floats add without rounding: 4 x 0.125 = 0.5, and at half speed 8 x
// 0.0625 = 0.5.
INSTANTIATE_TEST_SUITE_P(Table, DelayedWhen,
                         ::testing::Values(WhenCase{"ZeroDelayRunsInTheNextFrame", 0.0f, 0.02f, 1.0f, 1},
                                           WhenCase{"NegativeDelayRunsInTheNextFrame", -3.0f, 0.02f, 1.0f, 1},
                                           WhenCase{"DelayBetweenFrames", 0.05f, 0.02f, 1.0f, 3},
                                           WhenCase{"DelayOnAFrame", 0.5f, 0.125f, 1.0f, 4},
                                           WhenCase{"HalfSpeedGameTimeTakesTwiceTheFrames", 0.5f, 0.125f, 0.5f, 8}),
                         Testing::CaseName());

TEST_F(Delayed, PausedGameTimeHoldsTheAction) {
    world.GetClock().timeScale = 0.0f;
    Schedule("a", 0.125f);
    world.StepFrames(100, 0.03125f);
    EXPECT_TRUE(ran.empty());
    world.GetClock().timeScale = 1.0f;
    world.StepFrames(5, 0.03125f);
    // Frames are still counted during the pause, but game time stands still. The delay of 0.125
    // then needs 4 frames of 0.03125, hence 100 + 4.
    EXPECT_EQ(ran, std::vector<std::string>{"a@104"});
}

TEST_F(Delayed, TheSameActionScheduledTwiceRunsTwice) {
    int count = 0;
    auto action = [&count] { ++count; };
    DelayedInvoke::Invoke(owner, action, 0.01f);
    DelayedInvoke::Invoke(owner, action, 0.01f);
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(count, 2);
}

TEST_F(Delayed, ActionsDueInOneFrameRunFirstScheduledFirstWhateverTheirDelays) {
    Schedule("long", 0.9f);
    Schedule("short", 0.1f);
    Schedule("zero", 0.0f);
    // One step of a second makes all three due together, so the result shows the order of
    // scheduling and not that of the delays.
    world.Step(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"long@1", "short@1", "zero@1"}));
}

TEST_F(Delayed, AnActionScheduledByAnActionRunsInALaterFrame) {
    // The outer action runs in frame 1 and records nothing itself. The inner one has no delay left
    // to wait for, yet must not join the pass that is already running.
    DelayedInvoke::Invoke(
        owner, [this] { Schedule("inner", 0.0f); }, 0.0f);
    world.Step(0.02f);
    EXPECT_TRUE(ran.empty());
    world.Step(0.02f);
    EXPECT_EQ(ran, std::vector<std::string>{"inner@2"});
}

// Each case gets a world of its own, lets one frame pass so that the action is pending but not
// due, ends the owner in its own way, and then runs long enough for the action to have fired.
TEST(DelayedOwner, DeactivatingOrDestroyingTheOwnerDropsItsActionsForGood) {
    struct Case {
        const char* name;
        void (*end)(Engine::World&, Owner&);
        // Set where the test itself must switch the owner's object on again; the parent case does
        // this inside its own function, which holds the parent.
        bool reactivate;
    };
    const Case cases[] = {
        {"Deactivate", [](Engine::World&, Owner& o) { o.GetSceneObject().SetActive(false); }, true},
        {"DeactivateParent",
         [](Engine::World& w, Owner& o) {
             Engine::SceneObject& parent = w.CreateObject("Parent");
             o.GetTransform().SetParent(&parent.GetTransform());
             parent.SetActive(false);
             parent.SetActive(true);
         },
         false},
        {"DestroyComponent", [](Engine::World& w, Owner& o) { w.DestroyImmediate(&o); }, false},
    };
    for (const Case& c : cases) {
        Engine::World local;
        Owner& localOwner = local.CreateObject("Owner").AddComponent<Owner>();
        bool fired = false;
        DelayedInvoke::Invoke(
            localOwner, [&fired] { fired = true; }, 0.05f);
        local.Step(0.02f);
        // Taken before the owner is ended, because DestroyComponent leaves localOwner dangling
        // while its object lives on.
        Engine::SceneObject& object = localOwner.GetSceneObject();
        c.end(local, localOwner);
        if (c.reactivate) object.SetActive(true);
        // Ten frames add 0.2 seconds, far beyond the delay of 0.05, so an action merely held back
        // during the inactive time would show up.
        local.StepFrames(10, 0.02f);
        EXPECT_FALSE(fired) << c.name;
    }
}

TEST_F(Delayed, DisablingTheOwnerAloneKeepsItsActions) {
    Schedule("a", 0.05f);
    // Disabling the component differs from deactivating its object: the action still runs on time,
    // in frame 3.
    owner.SetEnabled(false);
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(ran, std::vector<std::string>{"a@3"});
}

TEST_F(Delayed, AnOwnerOnAnInactiveObjectSchedulesNothingAndWritesAnError) {
    owner.GetSceneObject().SetActive(false);
    Engine::LogCapture log;
    Schedule("a", 0.0f);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "'Owner' is inactive"), 1);
    // Switching the object on afterwards shows that the refused action was not kept for later.
    owner.GetSceneObject().SetActive(true);
    world.StepFrames(5, 0.02f);
    EXPECT_TRUE(ran.empty());
}

TEST_F(Delayed, AnActionThatThrowsIsLoggedAndTheOthersStillRun) {
    Engine::LogCapture log;
    DelayedInvoke::Invoke(
        owner, [] { throw std::runtime_error("broken step"); }, 0.0f);
    // Scheduled second and due in the same frame, so it runs after the throwing action and proves
    // that the exception does not end the pass.
    Schedule("after", 0.0f);
    world.Step(0.02f);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "broken step"), 1);
    EXPECT_EQ(ran, std::vector<std::string>{"after@1"});
}

}  // namespace
