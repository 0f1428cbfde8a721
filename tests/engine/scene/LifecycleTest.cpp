/*
 * Checks the order in which components receive their lifecycle calls, from creation through frames
 * to quitting. Recorders append each call to one journal, and the tests compare that with the
 * expected sequence after adding, activating, disabling or stepping. Awake and OnEnable normally
 * run inside AddComponent or SetActive, whereas Start waits for the next Step. A DeferredCreation
 * scope holds the creation calls back until it closes, which gives a test time to set fields or
 * flags that Awake and OnEnable depend on. Further tests cover exceptions, edit mode and the
 * clock.
 */
#include "Recorder.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Engine {
namespace {

using Testing::EarlyRecorder;
using Testing::Journal;

class Lifecycle : public ::testing::Test {
protected:
    Journal journal;  // outlives the world, whose teardown still records
    World world;
    Scene& scene = world.CreateScene("Test");
};

TEST_F(Lifecycle, AddOnActiveObjectRunsCreationAndEnableInsideTheCall) {
    SceneObject& o = world.CreateObject("A");
    o.AddComponent<EarlyRecorder>(journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    world.Step(0.02f);
    world.Step(0.02f);
    // Start appears once, ahead of the first Update; the second frame adds only Update and
    // LateUpdate.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectRunsItsCreationStepAtFirstActivation) {
    SceneObject& o = world.CreateObject("A");
    // This has to come before AddComponent, which would otherwise run Awake and OnEnable at once.
    o.SetActive(false);
    o.AddComponent<EarlyRecorder>(journal, "a");
    EXPECT_TRUE(journal.empty());
    world.Step(0.02f);
    EXPECT_TRUE(journal.empty());
    o.SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    world.Step(0.02f);
    EXPECT_EQ(journal.back(), "a.LateUpdate");
    // Index 2 follows Awake and OnEnable, so Start was the first call the step made.
    EXPECT_EQ(journal[2], "a.Start");
}

TEST_F(Lifecycle, DeactivateAndReactivateRunDisableAndEnableOnly) {
    SceneObject& o = world.CreateObject("A");
    o.AddComponent<EarlyRecorder>(journal, "a");
    world.Step(0.02f);
    journal.clear();
    o.SetActive(false);
    world.Step(0.02f);
    o.SetActive(true);
    world.Step(0.02f);
    // The frame stepped while inactive leaves no trace, and reactivation repeats neither Awake nor
    // Start.
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ParentActivationReachesChildrenInPreOrder) {
    SceneObject& parent = world.CreateObject("P");
    parent.SetActive(false);
    SceneObject& child = world.CreateObject("C");
    child.GetTransform().SetParent(&parent.GetTransform());
    SceneObject& grandChild = world.CreateObject("G");
    grandChild.GetTransform().SetParent(&child.GetTransform());
    parent.AddComponent<EarlyRecorder>(journal, "p");
    child.AddComponent<EarlyRecorder>(journal, "c");
    grandChild.AddComponent<EarlyRecorder>(journal, "g");
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by its parent; only the combined state along the hierarchy
    // is false. That is why activating the parent alone is enough to wake all three.
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    // Awake and OnEnable run as a pair for one object before the walk goes down to its child, not
    // as one pass of Awake followed by one of OnEnable.
    EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "g.Awake", "g.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentGetsCreationButNoEnableOrStart) {
    SceneObject& o = world.CreateObject("A");
    {
        // Without the deferred scope, OnEnable would already have run inside AddComponent, before
        // SetEnabled(false) could prevent it.
        World::DeferredCreation deferred(world);
        auto& r = o.AddComponent<EarlyRecorder>(journal, "a");
        r.SetEnabled(false);
    }
    world.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"a.Awake"}));
    o.GetComponent<EarlyRecorder>()->SetEnabled(true);
    world.Step(0.02f);
    // Enabling catches up on OnEnable and, in the next step, Start. Awake is not repeated, as it
    // ran while the component was disabled.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// A scene load: every object is made first, then every creation step runs, then every
// before-the-first-frame step before the first per-frame step.
TEST_F(Lifecycle, DeferredCreationRunsAllCreationStepsBeforeAnyStart) {
    {
        World::DeferredCreation deferred(world);
        SceneObject& a = world.CreateObject("A");
        a.AddComponent<EarlyRecorder>(journal, "a");
        SceneObject& b = world.CreateObject("B");
        b.GetTransform().SetParent(&a.GetTransform());
        b.AddComponent<EarlyRecorder>(journal, "b");
        SceneObject& hidden = world.CreateObject("H");
        hidden.AddComponent<EarlyRecorder>(journal, "h");
        // What counts is the state when the scope closes: the object is inactive by then, so its
        // recorder gets no Awake.
        hidden.SetActive(false);
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    world.Step(0.02f);
    // Each kind of step finishes for both objects before the next kind begins, so an Update can
    // rely on the other object having started.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update",
                                "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

class AddsInStart : public Component {
public:
    // Used by Start, so it may be set after AddComponent returns but must be set before the first
    // step.
    Journal* journal = nullptr;
    void Start() override {
        journal->push_back("adder.Start");
        GetSceneObject().AddComponent<EarlyRecorder>(*journal, "late");
    }
};

TEST_F(Lifecycle, ComponentAddedDuringStartStartsBeforeTheFirstUpdateOfThatFrame) {
    SceneObject& o = world.CreateObject("A");
    o.AddComponent<AddsInStart>().journal = &journal;
    world.Step(0.02f);
    // A component added while the Start calls are running still joins them, and so takes part in
    // the whole of that frame.
    EXPECT_EQ(journal, (Journal{"adder.Start", "late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                "late.LateUpdate"}));
}

class AddsInUpdate : public Component {
public:
    Journal* journal = nullptr;
    bool added = false;
    void Update() override {
        // Without this guard each frame would add another recorder.
        if (added) return;
        added = true;
        GetSceneObject().AddComponent<EarlyRecorder>(*journal, "late");
    }
};

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    SceneObject& o = world.CreateObject("A");
    o.AddComponent<AddsInUpdate>().journal = &journal;
    world.Step(0.02f);
    // Creation happens at once even in the middle of a frame, but the newcomer gets no LateUpdate
    // in that frame, because it has not had its Start.
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
    world.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

class Thrower : public Component {
public:
    // Selects the step that throws; with any value other than the two tested below, nothing is
    // thrown.
    std::string where;
    void Awake() override {
        if (where == "Awake") throw std::runtime_error("boom in awake");
    }
    void Update() override {
        if (where == "Update") throw std::runtime_error("boom in update");
    }
};

TEST_F(Lifecycle, ExceptionInAStepIsLoggedWithItsComponentAndTheFrameGoesOn) {
    LogCapture log;
    SceneObject& bad = world.CreateObject("Bad");
    bad.AddComponent<Thrower>().where = "Update";
    SceneObject& good = world.CreateObject("Good");
    auto& recorder = good.AddComponent<EarlyRecorder>(journal, "good");
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(recorder.updates, 2);
    // Two frames give two errors: a component that throws is neither removed nor disabled, and is
    // called again in the next frame. The ASSERT also guards the access to the first entry below.
    ASSERT_EQ(log.Count(LogType::Error, "boom in update"), 2);
    EXPECT_NE(log.Entries()[0].context.find("Update of Bad ("), std::string::npos);
    EXPECT_NE(log.Entries()[0].context.find("Thrower"), std::string::npos);
}

TEST_F(Lifecycle, ExceptionInCreationStepEndsItButTheObjectLives) {
    LogCapture log;
    SceneObject& o = world.CreateObject("Bad");
    auto& t = o.AddComponent<Thrower>();
    (void)t;
    EXPECT_EQ(log.Count(LogType::Error, "boom in awake"), 0);  // where is set after construction
    SceneObject& o2 = world.CreateObject("Bad2");
    {
        // Deferring Awake to the end of the scope lets the field be set first. On a plain
        // AddComponent, as above, Awake would run before the assignment.
        World::DeferredCreation deferred(world);
        o2.AddComponent<Thrower>().where = "Awake";
    }
    EXPECT_EQ(log.Count(LogType::Error, "boom in awake"), 1);
    EXPECT_NE(log.Entries().back().context.find("Awake of Bad2"), std::string::npos);
    world.Step(0.02f);
    EXPECT_NE(world.Find("Bad2"), nullptr);
}

TEST_F(Lifecycle, EditModeRunsOnlyComponentsMarkedForTheEditor) {
    class EditorRecorder : public EarlyRecorder {
    public:
        using EarlyRecorder::EarlyRecorder;
        bool RunsInEditor() const override { return true; }
    };
    // Set before the components are added, since AddComponent decides right then whether Awake
    // runs.
    world.SetPlaying(false);
    SceneObject& o = world.CreateObject("A");
    o.AddComponent<EarlyRecorder>(journal, "play");
    o.AddComponent<EditorRecorder>(journal, "edit");
    world.Step(0.02f);
    // The marked component gets the full sequence, Start and Update included; the other gets
    // nothing at all, not even Awake.
    EXPECT_EQ(journal, (Journal{"edit.Awake", "edit.OnEnable", "edit.Start", "edit.Update", "edit.LateUpdate"}));
}

TEST_F(Lifecycle, QuitRunsTheQuitStepsOnceAtTheEndOfTheFrame) {
    SceneObject& o = world.CreateObject("A");
    o.AddComponent<EarlyRecorder>(journal, "a");
    class Quitter : public Component {
    public:
        // Called in the middle of a frame, this only makes a request: the frame is completed
        // before the quit calls go out.
        void Update() override { GetSceneObject().GetWorld().Quit(); }
    };
    o.AddComponent<Quitter>();
    world.Step(0.02f);
    EXPECT_TRUE(world.QuitRequested());
    EXPECT_TRUE(world.IsQuitting());
    EXPECT_EQ(journal.back(), "a.OnApplicationQuit");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnApplicationQuit"), 1);
}

TEST_F(Lifecycle, ClockAdvancesScaledAndUnscaled) {
    world.GetClock().timeScale = 0.5f;
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(world.GetClock().frameCount, 2);
    // Two steps of 0.1 at a scale of 0.5 give 2 * 0.1 * 0.5 = 0.1 of scaled time against 0.2
    // unscaled. The last deltaTime is scaled as well, to 0.05, while fixedDeltaTime is still 0.02.
    EXPECT_NEAR(world.GetClock().time, 0.1, 1e-6);
    EXPECT_NEAR(world.GetClock().unscaledTime, 0.2, 1e-6);
    EXPECT_FLOAT_EQ(world.GetClock().deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(world.GetClock().fixedDeltaTime, 0.02f);
}

}  // namespace
}  // namespace Engine
