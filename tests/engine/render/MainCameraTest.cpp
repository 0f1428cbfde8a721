// The main camera comes from the objects tagged "MainCamera", not from a walk over the
// world: every way that this can go stale must give what the walk gives.

#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::PrintTo;

// The rule written out as a walk over the active objects in lookup order.
Camera* MainByWalk(const World& world) {
    Camera* found = nullptr;
    // Returning true goes on to the next object and false ends the walk.
    world.ForEachActiveObject([&found](SceneObject& object) {
        if (!object.CompareTag("MainCamera")) return true;
        // A tagged object whose cameras are all disabled does not end the search; the walk goes on
        // to the next tagged one.
        for (Camera* c : object.GetComponents<Camera>()) {
            if (c->IsEnabled()) {
                found = c;
                return false;
            }
        }
        return true;
    });
    return found;
}

// Roots First, Group (with child Inner) and Last, each with a camera tagged "MainCamera"
// (Inner's under Group), and Side, an untagged camera: First is the main camera.
struct Cameras {
    // References into one world, valid only while their objects live. The world is included so
    // that a change can create and destroy objects.
    World& world;
    SceneObject& first;
    SceneObject& group;
    SceneObject& inner;
    SceneObject& last;
    SceneObject& side;
};

// Makes a root object. The tag is set before the camera is added, so the camera arrives on an
// object that is already tagged.
SceneObject& WithCamera(World& world, const char* name, bool main) {
    SceneObject& o = world.CreateObject(name);
    if (main) o.SetTag("MainCamera");
    o.AddComponent<Camera>();
    return o;
}

struct MainCameraCase {
    std::string name;
    // Runs after the main camera has been asked for once, so whatever is kept between calls is
    // already filled and has to notice the change.
    std::function<void(Cameras&)> change;
    std::string expected;  // the main camera's object; "" for none
};

class MainCameraFollows : public ::testing::TestWithParam<MainCameraCase> {};

// The world's render system keeps the candidates between calls; a world without one looks
// them up at every call. Both must give what the walk gives.
void FollowEveryChange(const MainCameraCase& row, bool withRenderSystem) {
    World world;
    world.CreateScene("Test");
    // Declared after the world so that it is destroyed before the world it refers to.
    std::unique_ptr<RenderSystem> render;
    if (withRenderSystem) render = std::make_unique<RenderSystem>(world, std::make_unique<NullBackend>());
    SceneObject& first = WithCamera(world, "First", true);
    SceneObject& group = world.CreateObject("Group");
    SceneObject& inner = WithCamera(world, "Inner", true);
    // Inner starts as a root and moves below Group, so the lookup order is First, Group, Inner,
    // Last, Side.
    inner.GetTransform().SetParent(&group.GetTransform());
    SceneObject& last = WithCamera(world, "Last", true);
    SceneObject& side = WithCamera(world, "Side", false);
    Cameras cameras{world, first, group, inner, last, side};
    // This call also fills what the render system keeps, without which the change below would have
    // nothing to make stale.
    ASSERT_EQ(Camera::Main(), first.GetComponent<Camera>());

    row.change(cameras);

    Camera* main = Camera::Main();
    // Compares the camera itself, and the next line its object's name: the walk guards against a
    // wrong camera, the name against a mistake in the walk.
    EXPECT_EQ(main, MainByWalk(world));
    EXPECT_EQ(main != nullptr ? main->GetSceneObject().Name() : std::string(), row.expected);
    // A frame later (deferred destroys done) it still agrees with the walk.
    world.Step();
    // Only the walk is compared here, since the answer may have moved on. An object destroyed at
    // the end of the frame is still the main camera's object above but is gone by now.
    EXPECT_EQ(Camera::Main(), MainByWalk(world));
}

// Each row runs twice, each time in a fresh world. The trace names the setup in which a row
// failed.
TEST_P(MainCameraFollows, EveryChange) {
    {
        SCOPED_TRACE("with a render system");
        FollowEveryChange(GetParam(), true);
    }
    {
        SCOPED_TRACE("without a render system");
        FollowEveryChange(GetParam(), false);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, MainCameraFollows,
    ::testing::Values(
        MainCameraCase{"Unchanged", [](Cameras&) {}, "First"},
        MainCameraCase{"FirstDisabled", [](Cameras& c) { c.first.GetComponent<Camera>()->SetEnabled(false); }, "Inner"},
        MainCameraCase{"FirstDisabledAndEnabledAgain",
                       [](Cameras& c) {
                           // Asking for the main camera between the two switches makes Inner the
                           // known answer, so enabling First again has to displace it.
                           c.first.GetComponent<Camera>()->SetEnabled(false);
                           (void)Camera::Main();
                           c.first.GetComponent<Camera>()->SetEnabled(true);
                       },
                       "First"},
        MainCameraCase{"FirstInactive", [](Cameras& c) { c.first.SetActive(false); }, "Inner"},
        MainCameraCase{"FirstAndTheGroupInactive",
                       [](Cameras& c) {
                           // Inner is not switched off itself; it drops out because its parent is
                           // inactive.
                           c.first.SetActive(false);
                           c.group.SetActive(false);
                       },
                       "Last"},
        MainCameraCase{"FirstUntagged", [](Cameras& c) { c.first.SetTag("Untagged"); }, "Inner"},
        MainCameraCase{"FirstTaggedOtherwise", [](Cameras& c) { c.first.SetTag("Player"); }, "Inner"},
        MainCameraCase{"SideTaggedAfterTheOthersLeft",
                       [](Cameras& c) {
                           // With the three tags gone the call in between finds no main camera.
                           // That empty answer must not outlast the tagging of Side.
                           for (SceneObject* o : {&c.first, &c.inner, &c.last}) o->SetTag("Untagged");
                           (void)Camera::Main();
                           c.side.SetTag("MainCamera");
                       },
                       "Side"},
        MainCameraCase{"LastMovedUnderTheFirst",
                       [](Cameras& c) {
                           // Only First's camera is off, the object stays active, so its new child
                           // Last is visited before Group and Inner.
                           c.first.GetComponent<Camera>()->SetEnabled(false);
                           c.last.GetTransform().SetParent(&c.first.GetTransform());
                       },
                       "Last"},
        MainCameraCase{"InnerMovedOutOfItsGroupAfterTheLast",
                       [](Cameras& c) {
                           // Last is a parent now and is visited before its child Inner.
                           c.first.SetActive(false);
                           c.inner.GetTransform().SetParent(&c.last.GetTransform());
                       },
                       "Last"},
        MainCameraCase{"SiblingOrderDecides",
                       [](Cameras& c) {
                           // Before joins Group behind Inner, and the call in between still finds
                           // Inner. Moving it to index 0 changes nothing but the order among
                           // siblings, and that alone must change the answer.
                           c.first.GetComponent<Camera>()->SetEnabled(false);
                           SceneObject& before = WithCamera(c.world, "Before", true);
                           before.GetTransform().SetParent(&c.group.GetTransform());
                           (void)Camera::Main();
                           before.GetTransform().SetSiblingIndex(0);
                       },
                       "Before"},
        MainCameraCase{"FirstDestroyedAtOnce", [](Cameras& c) { c.world.DestroyImmediate(&c.first); }, "Inner"},
        MainCameraCase{"FirstsCameraDestroyedAtOnce",
                       [](Cameras& c) { c.world.DestroyImmediate(c.first.GetComponent<Camera>()); }, "Inner"},
        // Until the end of the frame a destroyed object is still there.
        MainCameraCase{"FirstDestroyedAtTheEndOfTheFrame", [](Cameras& c) { c.world.Destroy(&c.first); }, "First"},
        MainCameraCase{"GroupDestroyedWithTheFirstOff",
                       [](Cameras& c) {
                           // Destroying Group takes its child Inner along, which leaves Last as
                           // the only tagged camera in an active object.
                           c.first.SetActive(false);
                           c.world.DestroyImmediate(&c.group);
                       },
                       "Last"},
        MainCameraCase{"ASecondCameraOnTheFirstTakesOverWhenTheFirstIsOff",
                       [](Cameras& c) {
                           // Both cameras sit on the object First, so the expected name cannot
                           // tell them apart; the comparison with the walk does.
                           Camera& second = c.first.AddComponent<Camera>();
                           c.first.GetComponents<Camera>().front()->SetEnabled(false);
                           (void)second;
                       },
                       "First"},
        MainCameraCase{"ACameraAddedToATaggedObject",
                       [](Cameras& c) {
                           // Tagged comes before Inner but has no camera when the main camera is
                           // asked for, so Inner is found then. Adding the camera must bring
                           // Tagged in without any change of tag.
                           c.first.SetActive(false);
                           SceneObject& tagged = c.world.CreateObject("Tagged");
                           tagged.SetTag("MainCamera");
                           tagged.GetTransform().SetParent(&c.group.GetTransform());
                           tagged.GetTransform().SetSiblingIndex(0);
                           (void)Camera::Main();
                           tagged.AddComponent<Camera>();
                       },
                       "Tagged"},
        // Enabled and active, its enable step held back: the walk finds it, so must this.
        MainCameraCase{"MadeWhileCreationIsDeferred",
                       [](Cameras& c) {
                           // The guard lives until the end of the change, so the check below runs
                           // while creation is still held back.
                           World::DeferredCreation loading(c.world);
                           // Switching off Group covers Inner as well, so that Made is the only
                           // candidate left.
                           for (SceneObject* o : {&c.first, &c.group, &c.last}) o->SetActive(false);
                           SceneObject& made = WithCamera(c.world, "Made", true);
                           EXPECT_EQ(Camera::Main(), made.GetComponent<Camera>());
                       },
                       "Made"},
        // Switched while its enable steps are held back: no enable or disable step runs, the
        // flag alone decides.
        MainCameraCase{"FirstSwitchedOffWhileCreationIsDeferred",
                       [](Cameras& c) {
                           (void)Camera::Main();
                           World::DeferredCreation loading(c.world);
                           c.first.GetComponent<Camera>()->SetEnabled(false);
                           // Checked inside the guard's scope; the common checks come only after
                           // it has ended.
                           EXPECT_EQ(Camera::Main(), c.inner.GetComponent<Camera>());
                       },
                       "Inner"},
        MainCameraCase{"FirstSwitchedOnAgainWhileCreationIsDeferred",
                       [](Cameras& c) {
                           // Switched off before the guard starts, so only switching it on again
                           // happens while the steps are held back.
                           c.first.GetComponent<Camera>()->SetEnabled(false);
                           (void)Camera::Main();
                           World::DeferredCreation loading(c.world);
                           c.first.GetComponent<Camera>()->SetEnabled(true);
                           EXPECT_EQ(Camera::Main(), c.first.GetComponent<Camera>());
                       },
                       "First"},
        // More tagged cameras than are kept between calls: each call looks them up.
        MainCameraCase{"ManyTaggedCamerasAndTheFirstOff",
                       [](Cameras& c) {
                           // Nine more make twelve tagged cameras in all. The extra roots come
                           // after Last in lookup order, so Inner is still next once First is off.
                           for (int i = 0; i < 9; ++i) WithCamera(c.world, "Extra", true);
                           (void)Camera::Main();
                           c.first.GetComponent<Camera>()->SetEnabled(false);
                       },
                       "Inner"},
        MainCameraCase{"ManyTaggedCamerasThenFewAgain",
                       [](Cameras& c) {
                           std::vector<SceneObject*> extra;
                           for (int i = 0; i < 9; ++i) extra.push_back(&WithCamera(c.world, "Extra", true));
                           (void)Camera::Main();
                           // Back to the three tagged cameras of the start. The call after this
                           // one has the few candidates kept again, and the two changes that
                           // follow must be noticed in them.
                           for (SceneObject* o : extra) c.world.DestroyImmediate(o);
                           (void)Camera::Main();
                           c.first.SetActive(false);
                           c.inner.GetComponent<Camera>()->SetEnabled(false);
                       },
                       "Last"}),
    [](const ::testing::TestParamInfo<MainCameraCase>& row) { return row.param.name; });

// What is kept between calls belongs to one world: a world made after another (in the same
// storage, with the same history) has its own main camera.
TEST(MainCamera, AWorldInTheStorageOfAnEarlierOneHasItsOwn) {
    // Building both worlds in this buffer gives them the same address, so the address alone cannot
    // tell the second from the first. The buffer needs the alignment of World for placement new.
    alignas(World) unsigned char storage[sizeof(World)];
    std::unique_ptr<RenderSystem> render;
    const auto build = [&storage, &render](bool enabled) {
        World* world = new (storage) World();
        world->CreateScene("Test");
        render = std::make_unique<RenderSystem>(*world, std::make_unique<NullBackend>());
        SceneObject& o = WithCamera(*world, "Main", true);
        // Both builds make the same calls and differ only in the value passed, and the last call
        // decides: the camera ends up on in the first world and off in the second.
        o.GetComponent<Camera>()->SetEnabled(enabled);
        o.GetComponent<Camera>()->SetEnabled(true);
        o.GetComponent<Camera>()->SetEnabled(enabled);
        return world;
    };
    World* first = build(true);
    ASSERT_NE(Camera::Main(), nullptr);
    // The render system refers to the world, so it must go first. Left in place, it would be
    // replaced in the next build only after its world had been destroyed.
    render.reset();
    // Placement new has no matching delete, so the destructor is called by hand before the storage
    // is used again.
    first->~World();
    World* second = build(false);
    // The only camera is off. Anything carried over from the first world would show up here as a
    // camera that is not null.
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::Main(), MainByWalk(*second));
    render.reset();
    second->~World();
}

}  // namespace
}  // namespace Engine
