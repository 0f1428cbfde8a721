/*
 * Checks when destroyed objects and components disappear and which lifecycle calls they receive on
 * the way out. Recorder components write their calls to the fixture's journal, and tests compare
 * it with an exact sequence, so a missing, extra or misplaced call fails. Destroy leaves the
 * target usable until the end of the frame, while DestroyImmediate removes it inside the call. Ref
 * handles taken beforehand show whether the target is still alive, without touching a dangling
 * pointer.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::EarlyRecorder;
using Testing::Journal;

class Destroying : public ::testing::Test {
protected:
    Journal journal;  // outlives the world, whose teardown still records
    World world;
    Scene& scene = world.CreateScene("Test");
};

TEST_F(Destroying, TakesEffectAtTheEndOfTheFrame) {
    SceneObject& o = world.CreateObject("A");
    auto& r = o.AddComponent<EarlyRecorder>(journal, "a");
    Ref<SceneObject> handle(&o);
    Ref<Testing::Recorder> component(&r);
    world.Step(0.02f);
    // Drops the creation calls and the first full frame, leaving only what happens from the
    // Destroy call on.
    journal.clear();
    world.Destroy(&o);
    EXPECT_TRUE(handle);
    EXPECT_EQ(world.Find("A"), &o);
    world.Step(0.02f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_EQ(handle.Get(), nullptr);
    // WasSet stays true after the target has died, which tells such a handle from one that never
    // pointed at anything.
    EXPECT_TRUE(handle.WasSet());
    EXPECT_EQ(world.Find("A"), nullptr);
    // The object takes part in its last frame in full: Update and LateUpdate come first, then
    // OnDisable and OnDestroy.
    EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Destroying, ChildrenGoWithTheirParent) {
    SceneObject& p = world.CreateObject("P");
    SceneObject& c = world.CreateObject("C");
    c.GetTransform().SetParent(&p.GetTransform());
    c.AddComponent<EarlyRecorder>(journal, "c");
    Ref<SceneObject> child(&c);
    world.DestroyImmediate(&p);
    EXPECT_FALSE(child);
    // No frame is stepped, so there is no Start or Update between creation and destruction.
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_TRUE(world.RootObjects().empty());
}

TEST_F(Destroying, DestroyingOneComponentKeepsTheObject) {
    SceneObject& o = world.CreateObject("A");
    auto& r = o.AddComponent<EarlyRecorder>(journal, "a");
    Ref<Testing::Recorder> handle(&r);
    world.Destroy(&r);
    EXPECT_EQ(o.GetComponent<Testing::Recorder>(), &r);
    world.Step(0.02f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(o.GetComponent<Testing::Recorder>(), nullptr);
    EXPECT_TRUE(Ref<SceneObject>(&o));
}

TEST_F(Destroying, NeverActiveObjectGetsNoDestroyStep) {
    SceneObject& o = world.CreateObject("A");
    // Deactivated before the component is added, so Awake never runs. A component that was never
    // awakened gets no OnDisable or OnDestroy either.
    o.SetActive(false);
    o.AddComponent<EarlyRecorder>(journal, "a");
    world.DestroyImmediate(&o);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Destroying, SlotsAreReusedButOldHandlesStayDead) {
    SceneObject& a = world.CreateObject("A");
    Ref<SceneObject> old(&a);
    world.DestroyImmediate(&a);
    SceneObject& b = world.CreateObject("B");
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<SceneObject>(&b));
    // Even if B takes over the place A had, the old handle must not resolve to it.
    EXPECT_NE(old.Get(), &b);
}

class Killer : public Component {
public:
    Component* target = nullptr;
    void Update() override {
        if (target != nullptr) GetSceneObject().GetWorld().DestroyImmediate(target);
        // Cleared after use, as the pointer dangles once the target is gone and Update runs again
        // next frame.
        target = nullptr;
    }
};

TEST_F(Destroying, ComponentDestroyedEarlierInTheFrameGetsNoStepThatFrame) {
    SceneObject& k = world.CreateObject("K");
    auto& killer = k.AddComponent<Killer>();
    SceneObject& o = world.CreateObject("A");
    auto& victim = o.AddComponent<EarlyRecorder>(journal, "victim");
    killer.target = &victim;
    world.Step(0.02f);
    world.Step(0.02f);
    // Start had already run when Killer's Update destroyed the victim, so Start is recorded but
    // neither Update nor LateUpdate follows. The second step shows that nothing arrives late.
    EXPECT_EQ(journal, (Journal{"victim.Awake", "victim.OnEnable", "victim.Start", "victim.OnDisable",
                                "victim.OnDestroy"}));
}

TEST_F(Destroying, UnloadingASceneDestroysItsObjectsButNotKeptOnes) {
    Scene& other = world.CreateScene("Other");
    SceneObject& kept = world.CreateObject("Kept", &other);
    // The kept object ends up in a scene of its own, which is why unloading the scene it was made
    // in does not reach it.
    world.KeepAcrossLoads(kept);
    SceneObject& gone = world.CreateObject("Gone", &other);
    Ref<SceneObject> keptRef(&kept);
    Ref<SceneObject> goneRef(&gone);
    world.UnloadScene(other);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(kept.GetScene()->Name(), "DontDestroyOnLoad");
    EXPECT_EQ(world.Find("Kept"), &kept);
}

}  // namespace
}  // namespace Engine
