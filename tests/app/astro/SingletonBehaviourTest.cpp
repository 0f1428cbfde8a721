#include "app/astro/SingletonBehaviour.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>

// Test components of the global namespace, like the app's own: the error names the type.
class SoloTestComponent : public SingletonBehaviour<SoloTestComponent> {
public:
    int ownWork = 0;  // the derived creation work after the base step

protected:
    void Awake() override {
        SingletonBehaviour::Awake();
        ++ownWork;
    }
};

// Asks for the instance inside its own creation step, before the base step.
class EagerTestComponent : public SingletonBehaviour<EagerTestComponent> {
public:
    EagerTestComponent* seenInAwake = nullptr;

protected:
    void Awake() override {
        seenInAwake = Instance();
        SingletonBehaviour::Awake();
    }
};

namespace {

using Engine::LogCapture;
using Engine::LogType;
using Engine::SceneObject;
using Engine::World;

class Singleton : public ::testing::Test {
protected:
    World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    LogCapture log;

    SceneObject& WithSolo(const char* name, Engine::Scene* in = nullptr) {
        SceneObject& o = world.CreateObject(name, in);
        o.AddComponent<SoloTestComponent>();
        return o;
    }
};

TEST_F(Singleton, FirstCreationRegistersAndTheSecondObjectIsDestroyedWithTheError) {
    SceneObject& first = WithSolo("Globals");
    SceneObject& second = WithSolo("Globals 2");
    Engine::Ref<SceneObject> secondRef(&second);
    SoloTestComponent* firstSolo = first.GetComponent<SoloTestComponent>();
    SoloTestComponent* secondSolo = second.GetComponent<SoloTestComponent>();

    EXPECT_EQ(SoloTestComponent::Instance(), firstSolo);
    EXPECT_EQ(firstSolo->ownWork, 1);
    EXPECT_EQ(secondSolo->ownWork, 0);  // the error ended its creation step
    ASSERT_EQ(log.CountType(LogType::Error), 1);
    EXPECT_EQ(log.Entries()[0].message,
              "Instance of SoloTestComponent already exists, removing Globals 2 (SoloTestComponent)");
    EXPECT_EQ(log.Entries()[0].context, "Awake of Globals 2 (SoloTestComponent)");

    world.Step(0.02f);  // removed at the end of the frame
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(SoloTestComponent::Instance(), firstSolo);
}

TEST_F(Singleton, ACreationStepOfTheInstanceThatWasFoundFirstRaisesNothing) {
    SoloTestComponent* solo = nullptr;
    {
        World::DeferredCreation loading(world);  // as a scene load: creation steps wait
        solo = &world.CreateObject("Globals").AddComponent<SoloTestComponent>();
        EXPECT_EQ(solo->ownWork, 0);
        EXPECT_EQ(SoloTestComponent::Instance(), solo);  // found in the scene
    }
    EXPECT_EQ(solo->ownWork, 1);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(SoloTestComponent::Instance(), solo);
    EXPECT_FALSE(solo->CreatedOnDemand());
}

TEST_F(Singleton, InstanceWithoutOneCreatesAnObjectNamedAfterTheTypeKeptAcrossLoads) {
    SoloTestComponent* made = SoloTestComponent::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->CreatedOnDemand());
    EXPECT_EQ(made->Name(), "SoloTestComponent");
    EXPECT_EQ(made->ownWork, 1);
    EXPECT_EQ(made->GetSceneObject().GetScene(), &world.PersistentScene());
    EXPECT_EQ(SoloTestComponent::Instance(), made);

    world.UnloadScene(scene);
    world.CreateScene("Menu", 0);
    EXPECT_EQ(SoloTestComponent::Instance(), made);
    EXPECT_EQ(world.FindObjectsOfType<SoloTestComponent>().size(), 1u);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

TEST_F(Singleton, ASceneInstanceLivesAndDiesWithItsScene) {
    SoloTestComponent* own = WithSolo("Globals").GetComponent<SoloTestComponent>();
    EXPECT_EQ(SoloTestComponent::Instance(), own);
    world.UnloadScene(scene);
    Engine::Scene& next = world.CreateScene("SolarSystemTourScene", 2);
    SoloTestComponent* again = WithSolo("Globals", &next).GetComponent<SoloTestComponent>();
    EXPECT_EQ(SoloTestComponent::Instance(), again);
    EXPECT_FALSE(again->CreatedOnDemand());
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

TEST_F(Singleton, ASceneInstanceWinsOverOneCreatedOnDemand) {
    SoloTestComponent* made = SoloTestComponent::Instance();
    Engine::Ref<SceneObject> madeObject(&made->GetSceneObject());

    // The next scene brings its own instance.
    Engine::Scene& next = world.CreateScene("SolarSystemTourScene", 2);
    SoloTestComponent* own = nullptr;
    {
        World::DeferredCreation loading(world);
        own = &world.CreateObject("Globals", &next).AddComponent<SoloTestComponent>();
    }
    EXPECT_EQ(SoloTestComponent::Instance(), own);
    EXPECT_EQ(own->ownWork, 1);  // its own creation work ran
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    world.Step(0.02f);
    EXPECT_FALSE(madeObject);  // the on-demand object is gone
    ASSERT_TRUE(Engine::Ref<SoloTestComponent>(own));
    EXPECT_EQ(SoloTestComponent::Instance(), own);
}

TEST_F(Singleton, TwoSceneInstancesStillClashAfterOneCreatedOnDemand) {
    SoloTestComponent::Instance();
    SoloTestComponent* first = WithSolo("Globals").GetComponent<SoloTestComponent>();
    WithSolo("Globals 2");
    EXPECT_EQ(SoloTestComponent::Instance(), first);
    EXPECT_EQ(log.Count(LogType::Error,
                        "Instance of SoloTestComponent already exists, removing Globals 2 (SoloTestComponent)"),
              1);
}

TEST_F(Singleton, AfterQuittingInstanceNeitherFindsNorCreates) {
    SoloTestComponent* own = WithSolo("Globals").GetComponent<SoloTestComponent>();
    world.Quit();
    EXPECT_EQ(SoloTestComponent::Instance(), own);  // still registered and live

    world.DestroyImmediate(&own->GetSceneObject());
    WithSolo("Late").GetComponent<SoloTestComponent>();  // its creation step registers it...
    SoloTestComponent* late = world.Find("Late")->GetComponent<SoloTestComponent>();
    EXPECT_EQ(SoloTestComponent::Instance(), late);  // ...so Instance returns it
    world.DestroyImmediate(&late->GetSceneObject());

    EXPECT_EQ(SoloTestComponent::Instance(), nullptr);
    EXPECT_EQ(world.Find("SoloTestComponent"), nullptr);
    EXPECT_TRUE(world.FindObjectsOfType<SoloTestComponent>().empty());
}

TEST_F(Singleton, ADestroyedInstanceIsReplacedByTheNextOne) {
    SceneObject& first = WithSolo("Globals");
    world.DestroyImmediate(&first);
    SoloTestComponent* second = WithSolo("Globals 2").GetComponent<SoloTestComponent>();
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(SoloTestComponent::Instance(), second);
}

// The registered instance is kept typed for the fast path: once its object is gone and its
// table slot holds another object (even another instance of the type), the kept pointer must
// not be handed out.
TEST_F(Singleton, AnInstanceWhoseSlotWasTakenByAnotherObjectIsNotHandedOut) {
    SoloTestComponent* first = WithSolo("Globals").GetComponent<SoloTestComponent>();
    ASSERT_EQ(SoloTestComponent::Instance(), first);
    world.DestroyImmediate(&first->GetSceneObject());
    for (int i = 0; i < 8; ++i) world.CreateObject("Filler");  // takes the freed slots

    SoloTestComponent* next = SoloTestComponent::Instance();
    ASSERT_NE(next, nullptr);
    const auto all = world.FindObjectsOfType<SoloTestComponent>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(next, all.front());
    EXPECT_TRUE(next->CreatedOnDemand());
    EXPECT_EQ(SoloTestComponent::Instance(), next);
}

TEST_F(Singleton, CreatingAnInstanceMayAskForItAgain) {
    EagerTestComponent* made = EagerTestComponent::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seenInAwake, made);
    EXPECT_EQ(world.FindObjectsOfType<EagerTestComponent>().size(), 1u);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

TEST(SingletonWorlds, ANewWorldStartsWithoutRegistrationOrQuitFlag) {
    {
        World world;
        world.CreateScene("A");
        world.CreateObject("Globals").AddComponent<SoloTestComponent>();
        world.Quit();
    }
    World world;
    world.CreateScene("B");
    LogCapture log;
    SoloTestComponent& fresh = world.CreateObject("Globals").AddComponent<SoloTestComponent>();
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    EXPECT_EQ(SoloTestComponent::Instance(), &fresh);
    world.DestroyImmediate(&fresh.GetSceneObject());
    EXPECT_NE(SoloTestComponent::Instance(), nullptr);  // not quitting in this world: creates
}

// A second world that makes the same objects in the same order has the first world's
// instance's slot (and generation) in use: the first world's instance is never returned.
TEST(SingletonWorlds, TheSameSlotInTheNextWorldDoesNotReturnTheOldInstance) {
    {
        World world;
        world.CreateScene("A");
        world.CreateObject("Globals").AddComponent<SoloTestComponent>();
        ASSERT_NE(SoloTestComponent::Instance(), nullptr);
    }
    World world;
    world.CreateScene("B");
    SceneObject& same = world.CreateObject("Globals");  // the same place as the old instance
    SoloTestComponent* made = SoloTestComponent::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(&made->GetSceneObject(), &same);
    EXPECT_EQ(world.FindObjectsOfType<SoloTestComponent>().size(), 1u);
    EXPECT_EQ(SoloTestComponent::Instance(), made);

    world.Quit();
    world.DestroyImmediate(&made->GetSceneObject());
    EXPECT_EQ(SoloTestComponent::Instance(), nullptr);  // quitting: the kept pointer is not used
}

}  // namespace
