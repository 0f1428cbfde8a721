/*
 * Drives a World with a RenderSystem attached and checks what reaches the render back end. Each
 * test builds cameras and renderers on scene objects, calls Step, and then reads the draws that a
 * recording back end kept for the last frame. Step runs the Update of components, where immediate
 * draws are queued, and then renders, so expectations are read after it. The fixture owns the
 * world and the system, while the back end belongs to the system and is reached through a plain
 * pointer. Tests that replace the system must therefore repoint that pointer before reading it
 * again.
 */
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {
namespace {

// The one name goes to both the shader and the material, so a draw record can be recognised by its
// material name. The queue travels in the shader's render state: with 2000 the material draws
// among the opaque ones, and tests pass 3000 to get it drawn after them.
std::shared_ptr<Material> MakeMaterial(const char* name, int queue = 2000) {
    RenderState state;
    state.queue = queue;
    return std::make_shared<Material>(std::make_shared<Shader>(name, "", "", state), name);
}

// Draws one mesh from Update every frame, the way line renderers do.
class ImmediateDrawer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    // Limits the draw to one camera. Left null, the draw is not tied to a particular one.
    const Camera* only = nullptr;
    // Queues a single draw for the coming render. Nothing is kept between frames, so a disabled
    // drawer, whose Update does not run, disappears from the next frame.
    void Update() override { Graphics::DrawMesh(mesh, GetTransform().LocalToWorldMatrix(), material, 0, only); }
};

// Gives each test a fresh world, one scene, a 640 by 480 render system and a small sphere mesh to
// draw.
class Rendering : public ::testing::Test {
protected:
    // The body runs after the member initialisers, so the world and its scene already exist when
    // the system is attached.
    Rendering() {
        auto b = std::make_unique<NullBackend>();
        // The raw pointer has to be taken before the move, since the unique_ptr is empty
        // afterwards. The object itself stays where it is.
        backend = b.get();
        system = std::make_unique<RenderSystem>(world, std::move(b), 640, 480);
    }
    // Tags the object MainCamera unless told otherwise, so several cameras may carry the tag at
    // once. Tests that care which one is the main camera rely on the order of these calls.
    Camera& AddCamera(const char* name, float depth = 0.0f, bool main = true) {
        SceneObject& o = world.CreateObject(name);
        if (main) o.SetTag("MainCamera");
        Camera& c = o.AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
    // Builds an object that is ready to draw: a filter holding the mesh and a renderer holding the
    // material. It uses the fixture's mesh as it is at the time of the call, so a test wanting
    // another mesh must assign it first.
    MeshRenderer& AddBody(const char* name, std::shared_ptr<Material> material) {
        SceneObject& o = world.CreateObject(name);
        o.AddComponent<MeshFilter>().sharedMesh = mesh;
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(std::move(material));
        return r;
    }

    // The order of these members matters. The scene is created from the world, and since members
    // are destroyed in reverse order, the system goes before the world it was built on.
    World world;
    Scene& scene = world.CreateScene("Test");
    // Not owned: it points into the current system and dangles once that system is reset, until a
    // test assigns the next back end.
    NullBackend* backend = nullptr;
    std::unique_ptr<RenderSystem> system;
    std::shared_ptr<Mesh> mesh = CreateSphereMesh(8, 4);
};

// The untagged camera is added first, so the lookup has to go by the tag and not merely take the
// first camera it meets.
TEST_F(Rendering, MainCameraIsTheFirstEnabledActiveOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& untagged = AddCamera("Side", 0.0f, false);
    Camera& first = AddCamera("First");
    Camera& second = AddCamera("Second");
    EXPECT_EQ(Camera::Main(), &first);
    // Two ways of leaving the lookup are covered: disabling the camera component here, and
    // deactivating the whole object below. With both tagged cameras out, the answer is null and
    // not the untagged camera.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)untagged;
}

// Labels and badges ask for the main camera every frame.
TEST_F(Rendering, MainCameraLookupAllocatesNothing) {
    AddCamera("Side", 0.0f, false);
    Camera& main = AddCamera("Main");
    // Counting starts after the cameras exist, so their own allocations stay out of it. The
    // untagged camera in front makes the lookup pass over one candidate.
    Testing::AllocationCounter counter;
    EXPECT_EQ(Camera::Main(), &main);
    EXPECT_EQ(counter.Count(), 0);
}

// The cameras are added in the opposite order to their depths, 1 before -1, so the expected order
// can only come from sorting by depth, lowest first.
TEST_F(Rendering, EveryEnabledCameraDrawsEveryEnabledRendererInDepthOrder) {
    Camera& back = AddCamera("Back", 1.0f);
    AddCamera("Front", -1.0f);
    Camera& off = AddCamera("Off");
    off.SetEnabled(false);
    MeshRenderer& shown = AddBody("Shown", MakeMaterial("Body"));
    MeshRenderer& hidden = AddBody("Hidden", MakeMaterial("Body"));
    hidden.SetEnabled(false);
    AddBody("Inactive", MakeMaterial("Body")).GetSceneObject().SetActive(false);
    world.Step();
    // Three cameras less the disabled one leaves 2.
    ASSERT_EQ(backend->Cameras().size(), 2u);
    EXPECT_EQ(backend->Cameras()[0].camera->Name(), "Front");
    EXPECT_EQ(backend->Cameras()[1].camera, &back);
    // Two cameras times one visible renderer makes 2 draws. The disabled renderer and the one on
    // an inactive object add none.
    ASSERT_EQ(backend->Draws().size(), 2u);
    EXPECT_EQ(backend->Draws()[0].cameraName, "Front");
    EXPECT_EQ(backend->Draws()[1].cameraName, "Back");
    EXPECT_EQ(backend->Draws()[0].item.mesh, mesh.get());
    EXPECT_EQ(backend->Draws()[0].indexCount, mesh->GetIndices().size());
    // The width given to the system in the fixture reaches both the back end and the camera.
    EXPECT_EQ(backend->Width(), 640);
    EXPECT_EQ(back.PixelWidth(), 640);
    (void)shown;
    shown.SetEnabled(false);
    world.Step();
    // The records cover the last frame alone: the two draws of the step before are gone.
    EXPECT_TRUE(backend->Draws().empty());
}

TEST_F(Rendering, ImmediateDrawsLastOneFrameAndAreDroppedWithoutCamera) {
    SceneObject& o = world.CreateObject("Line");
    o.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto& drawer = o.AddComponent<ImmediateDrawer>();
    drawer.mesh = mesh;
    drawer.material = MakeMaterial("Line", 3000);
    world.Step();
    // A frame is still run without a camera, so the count rises although nothing is drawn.
    EXPECT_EQ(backend->Frames(), 1);
    EXPECT_TRUE(backend->Draws().empty()) << "no camera, nothing drawn";
    EXPECT_EQ(system->QueuedDraws(), 0u) << "and the queue is emptied anyway";

    AddCamera("Main");
    world.Step();
    ASSERT_EQ(backend->CountDraws(mesh.get()), 1u);
    // Index 3 picks the matrix column that holds the translation, here the drawer's position (1,
    // 2, 3) with a w of 1.
    EXPECT_EQ(backend->Draws()[0].item.objectToWorld[3], Vector4(1.0f, 2.0f, 3.0f, 1.0f));
    world.Step();
    EXPECT_EQ(backend->CountDraws(mesh.get()), 1u) << "one draw per frame, not accumulated";
    drawer.SetEnabled(false);
    world.Step();
    EXPECT_EQ(backend->CountDraws(mesh.get()), 0u);
}

// Camera A should end up with nothing: the immediate draw names B, and the body's layer is masked
// out. Both draws then belong to B.
TEST_F(Rendering, ImmediateDrawForOneCameraAndLayerMask) {
    Camera& a = AddCamera("A");
    Camera& b = AddCamera("B");
    auto& drawer = world.CreateObject("Line").AddComponent<ImmediateDrawer>();
    drawer.mesh = mesh;
    drawer.material = MakeMaterial("Line");
    drawer.only = &b;
    MeshRenderer& body = AddBody("Body", MakeMaterial("Body"));
    body.GetSceneObject().SetLayer(5);
    // Clears bit 5 and leaves the other bits set, so this camera skips layer 5, where the body was
    // just put, and nothing else.
    a.cullingMask = ~(1 << 5);
    world.Step();
    ASSERT_EQ(backend->Draws().size(), 2u);
    EXPECT_EQ(backend->Draws()[0].camera, &b);
    EXPECT_EQ(backend->Draws()[1].camera, &b);
}

// The line's object is created before the bodies, so its last place comes from queue 3000 sorting
// after 2000. The two bodies share a queue and keep the order in which they were added.
TEST_F(Rendering, OpaqueQueuesDrawBeforeTransparentOnesInSubmissionOrder) {
    AddCamera("Main");
    auto& drawer = world.CreateObject("Line").AddComponent<ImmediateDrawer>();
    drawer.mesh = mesh;
    drawer.material = MakeMaterial("Line", 3000);
    AddBody("Body1", MakeMaterial("Body1"));
    AddBody("Body2", MakeMaterial("Body2"));
    world.Step();
    ASSERT_EQ(backend->Draws().size(), 3u);
    EXPECT_EQ(backend->Draws()[0].materialName, "Body1");
    EXPECT_EQ(backend->Draws()[1].materialName, "Body2");
    EXPECT_EQ(backend->Draws()[2].materialName, "Line");
}

TEST_F(Rendering, InstanceMaterialsAndPropertyBlocksStayWithTheirRenderer) {
    AddCamera("Main");
    auto shared = MakeMaterial("Shared");
    MeshRenderer& a = AddBody("A", shared);
    MeshRenderer& b = AddBody("B", shared);
    // The first call gives this renderer a copy of its own in place of the shared material, while
    // renderer B goes on using the shared one.
    auto own = a.GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Shared (Instance)");
    EXPECT_EQ(a.GetMaterial(), own) << "made once";
    own->SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});
    // The shared material was never given this colour, and reading it yields zeros. Had the
    // instance been the same object, red would show up here.
    EXPECT_EQ(shared->GetColor("_Color"), Color(0.0f, 0.0f, 0.0f, 0.0f));
    MaterialPropertyBlock block;
    block.SetFloat("_Blend", 0.5f);
    b.SetPropertyBlock(block);
    world.Step();
    ASSERT_EQ(backend->Draws().size(), 2u);
    EXPECT_EQ(backend->Draws()[0].item.material, own.get());
    // The block set on B must not leak into A's draw, even though both started from the same
    // material.
    EXPECT_FALSE(backend->Draws()[0].hasProperties);
    EXPECT_EQ(backend->Draws()[1].item.material, shared.get());
    ASSERT_TRUE(backend->Draws()[1].hasProperties);
    EXPECT_EQ(backend->Draws()[1].properties.GetFloat("_Blend"), 0.5f);
}

// A block given to one material of a renderer reaches that material's draw alone; the
// renderer's own block serves its other materials; an empty block removes a material's own.
TEST_F(Rendering, APropertyBlockOfOneMaterialReachesOnlyItsDraw) {
    AddCamera("Main");
    // A copy, so that adding a second submesh leaves the fixture's sphere with its own layout.
    auto twoParts = std::make_shared<Mesh>(*mesh);
    // The count is raised first because the next line fills submesh 1, which has to exist by then.
    // One triangle is enough to give the second material something to draw.
    twoParts->SetSubMeshCount(2);
    twoParts->SetTriangles(std::vector<int>{0, 1, 2}, 1);
    SceneObject& o = world.CreateObject("Two materials");
    o.AddComponent<MeshFilter>().sharedMesh = twoParts;
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.sharedMaterials = {MakeMaterial("First"), MakeMaterial("Second")};
    MaterialPropertyBlock whole;
    whole.SetFloat("_Whole", 1.0f);
    r.SetPropertyBlock(whole);
    MaterialPropertyBlock first;
    first.SetFloat("_First", 2.0f);
    // The index addresses one material, whereas the call above without an index set the block of
    // the whole renderer.
    r.SetPropertyBlock(first, 0);

    MaterialPropertyBlock read;
    r.GetPropertyBlock(read, 0);
    EXPECT_EQ(read.GetFloat("_First"), 2.0f);
    // The same object is read into again on purpose: it still holds _First from material 0, so an
    // empty result also shows that reading replaces the old contents.
    r.GetPropertyBlock(read, 1);
    EXPECT_TRUE(read.IsEmpty()) << "the second material has no block of its own";
    world.Step();
    ASSERT_EQ(backend->Draws().size(), 2u);
    ASSERT_TRUE(backend->Draws()[0].hasProperties);
    EXPECT_EQ(backend->Draws()[0].properties.GetFloat("_First"), 2.0f);
    // A material's own block replaces the renderer's block for that draw. The two are not merged,
    // so _Whole is missing here.
    EXPECT_FALSE(backend->Draws()[0].properties.HasProperty("_Whole"));
    ASSERT_TRUE(backend->Draws()[1].hasProperties);
    EXPECT_EQ(backend->Draws()[1].properties.GetFloat("_Whole"), 1.0f);
    EXPECT_FALSE(backend->Draws()[1].properties.HasProperty("_First"));

    r.SetPropertyBlock(MaterialPropertyBlock(), 0);
    world.Step();
    ASSERT_EQ(backend->Draws().size(), 2u);
    EXPECT_EQ(backend->Draws()[0].properties.GetFloat("_Whole"), 1.0f) << "back to the renderer's block";
}

TEST_F(Rendering, GlobalValuesReachTheBackEndEveryFrame) {
    // Shader globals are static and outlive a single test, so they are cleared before the values
    // are set and again at the end, to keep tests independent of one another.
    Shader::ClearGlobals();
    Shader::SetGlobalVector("_AstroMainLightPosition", {4.0f, 5.0f, 6.0f, 0.0f});
    // No camera was added: the globals are handed over with the frame itself and do not depend on
    // anything being drawn.
    world.Step();
    const Vector4* v = backend->Globals().FindVector(Shader::PropertyToID("_AstroMainLightPosition"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(*v, Vector4(4.0f, 5.0f, 6.0f, 0.0f));
    Shader::ClearGlobals();
}

TEST_F(Rendering, TheGameTimeReachesTheBackEndAsTime) {
    world.Step(0.25f);
    world.Step(0.5f);
    const float* time = backend->Globals().FindFloat(Shader::PropertyToID("_Time"));
    ASSERT_NE(time, nullptr);
    // The two steps add up, 0.25 + 0.5 = 0.75. These values are exact in binary floating point,
    // which is why a plain equality works.
    EXPECT_EQ(*time, 0.75f);
    EXPECT_EQ(Shader::GetGlobalFloat("_Time"), 0.0f) << "not a global the app set";
}

TEST_F(Rendering, CameraLooksAlongItsForwardAxis) {
    Camera& c = AddCamera("Main");
    c.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    world.Step();
    // The origin lies straight ahead, so it lands in the middle of the 640 by 480 window at (320,
    // 240). The z is the distance in front of the camera, from -10 to 0, thus 10.
    const Vector3 centre = c.WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(centre.x, 320.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 240.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(c.WorldToScreenPoint({1.0f, 0.0f, 0.0f}).x, 320.0f) << "+X is to the right";
    EXPECT_GT(c.WorldToScreenPoint({0.0f, 1.0f, 0.0f}).y, 240.0f) << "+Y is up";
    // Turned 90 degrees about up, the camera looks along +X.
    c.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    // From x = -10 and facing +X, the origin is straight ahead again: halfway across the viewport,
    // with a positive z because it is in front of the camera.
    c.GetTransform().SetPosition({-10.0f, 0.0f, 0.0f});
    EXPECT_NEAR(c.WorldToViewportPoint({0.0f, 0.0f, 0.0f}).x, 0.5f, 1e-5f);
    EXPECT_GT(c.WorldToViewportPoint({0.0f, 0.0f, 0.0f}).z, 0.0f);
    // A vertical field of view of 60 degrees: a point at 30 degrees up sits on the top edge.
    c.GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    c.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    // Half of 60 degrees is 30, and at distance 1 the top edge is tan(30 degrees), about 0.577,
    // above the axis. The viewport runs from 0 to 1, so that height maps to y = 1.
    EXPECT_NEAR(c.WorldToViewportPoint({0.0f, std::tan(glm::radians(30.0f)), 1.0f}).y, 1.0f, 1e-4f);
}

// The names of the materials drawn in the last frame, in drawing order.
std::vector<std::string> Drawn(const NullBackend& backend) {
    std::vector<std::string> names;
    // One entry per draw, not per material: a body seen by two cameras would be listed twice.
    for (const DrawRecord& d : backend.Draws()) names.push_back(d.materialName);
    return names;
}

using Names = std::vector<std::string>;

// What is drawn follows every way a renderer or camera is turned on and off, and the lists
// the system keeps hold exactly what is enabled on active objects.
TEST_F(Rendering, TheListsFollowEnablingDisablingActivationAndDestruction) {
    Camera& main = AddCamera("Main");
    MeshRenderer& a = AddBody("A", MakeMaterial("A"));
    MeshRenderer& b = AddBody("B", MakeMaterial("B"));
    MeshRenderer& c = AddBody("C", MakeMaterial("C"));
    world.Step();
    EXPECT_EQ(Drawn(*backend), (Names{"A", "B", "C"}));
    // The registered counts are checked beside the drawn names, so an entry left behind in a list
    // is noticed even if it draws nothing.
    EXPECT_EQ(system->RegisteredRenderers(), 3u);
    EXPECT_EQ(system->RegisteredCameras(), 1u);

    b.SetEnabled(false);
    world.Step();
    EXPECT_EQ(Drawn(*backend), (Names{"A", "C"}));
    // Enabled again, it is drawn after those that stayed enabled.
    b.SetEnabled(true);
    world.Step();
    EXPECT_EQ(Drawn(*backend), (Names{"A", "C", "B"}));

    // An inactive parent takes its children's renderers out, and back in.
    SceneObject& group = world.CreateObject("Group");
    // The renderer itself stays enabled throughout; just the state of its parent changes below.
    a.GetTransform().SetParent(&group.GetTransform());
    group.SetActive(false);
    world.Step();
    EXPECT_EQ(Drawn(*backend), (Names{"C", "B"}));
    EXPECT_EQ(system->RegisteredRenderers(), 2u);
    group.SetActive(true);
    world.Step();
    // Coming back through its parent puts A at the end, exactly as enabling B again did.
    EXPECT_EQ(Drawn(*backend), (Names{"C", "B", "A"}));

    // Destroyed at once with its object, or at the end of the frame (drawn in that frame).
    world.Destroy(&c);
    // B goes before the step and is missing from it, while C was merely marked and is still drawn
    // once. Neither reference is used after this.
    world.DestroyImmediate(&b.GetSceneObject());
    world.Step();
    // A single step would not tell the two apart: C appears in this frame and is gone in the next.
    EXPECT_EQ(Drawn(*backend), (Names{"C", "A"}));
    world.Step();
    EXPECT_EQ(Drawn(*backend), (Names{"A"}));
    EXPECT_EQ(system->RegisteredRenderers(), 1u);

    main.GetSceneObject().SetActive(false);
    world.Step();
    EXPECT_TRUE(backend->Draws().empty());
    EXPECT_EQ(system->RegisteredCameras(), 0u);
    main.GetSceneObject().SetActive(true);
    world.Step();
    EXPECT_EQ(Drawn(*backend), (Names{"A"}));
}

TEST_F(Rendering, ASystemMadeAfterTheSceneDrawsWhatIsAlreadyEnabled) {
    // The fixture's system goes first, so the components below are enabled while no system is
    // there to register them.
    system.reset();
    AddCamera("Main");
    AddBody("A", MakeMaterial("A"));
    AddBody("Off", MakeMaterial("Off")).SetEnabled(false);
    AddBody("Inactive", MakeMaterial("Inactive")).GetSceneObject().SetActive(false);
    auto second = std::make_unique<NullBackend>();
    // Bound before ownership moves into the system, as the unique_ptr can't be used afterwards.
    NullBackend& drawn = *second;
    system = std::make_unique<RenderSystem>(world, std::move(second));
    // Of the three renderers just one is enabled on an active object. The count is right straight
    // after construction, before any step.
    EXPECT_EQ(system->RegisteredRenderers(), 1u);
    world.Step();
    EXPECT_EQ(Drawn(drawn), (Names{"A"}));
    // The old pointer went stale with the first system, so the fixture is pointed at the back end
    // in use.
    backend = &drawn;
}

// Components outlive a system that goes first, and a system outlives components destroyed
// while it stands (the sanitizer builds check that nothing dangles).
TEST_F(Rendering, ComponentsAndTheSystemMayGoInEitherOrder) {
    AddCamera("Main");
    MeshRenderer& a = AddBody("A", MakeMaterial("A"));
    system.reset();
    // Switching the renderer off and on runs its disable and enable steps with no system present;
    // they must not reach for the one just destroyed.
    a.SetEnabled(false);
    a.SetEnabled(true);
    world.DestroyImmediate(&a.GetSceneObject());
    auto b = std::make_unique<NullBackend>();
    backend = b.get();
    system = std::make_unique<RenderSystem>(world, std::move(b));
    AddBody("B", MakeMaterial("B"));
    world.Step();
    // A was destroyed between the two systems and must not reappear in the new one.
    EXPECT_EQ(Drawn(*backend), (Names{"B"}));
}

// A scene opened for editing is drawn too.
TEST_F(Rendering, CamerasAndRenderersDrawWhileTheSceneIsEdited) {
    // Set before anything is created, so the camera and the renderer are added while the world is
    // not playing.
    world.SetPlaying(false);
    AddCamera("Main");
    AddBody("A", MakeMaterial("A"));
    world.Step();
    EXPECT_EQ(Drawn(*backend), (Names{"A"}));
}

// A renderer keeps the MeshFilter it found while that filter lives: whatever happens to
// the filters beside it, it draws what the first MeshFilter on its object holds.
struct FilterCase {
    // Also becomes the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores but no spaces.
    std::string name;
    // Changes the body after it has been drawn once. The other mesh is there for the cases that
    // need a replacement.
    std::function<void(World&, SceneObject& body, const std::shared_ptr<Mesh>& other)> change;
    std::string drawn;  // the mesh drawn; "" for none
};

// Takes the parameter interface alone, because Rendering already derives from Test and
// TestWithParam would bring in a second Test base.
class RendererFilter : public Rendering, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(RendererFilter, FollowsTheFiltersBesideIt) {
    AddCamera("Main");
    // Assigned before AddBody, which hands the fixture's current mesh to the filter.
    mesh = std::make_shared<Mesh>("Kept");
    SceneObject& body = AddBody("Body", MakeMaterial("Body")).GetSceneObject();
    // This first frame lets the renderer find its filter, so the change below meets a renderer
    // that already holds one.
    world.Step();
    ASSERT_EQ(backend->Draws().size(), 1u);
    ASSERT_EQ(backend->Draws()[0].meshName, "Kept");

    GetParam().change(world, body, std::make_shared<Mesh>("Other"));
    world.Step();
    // A filter destroyed at the end of the frame still draws in the first of these steps. The
    // second step shows the settled result.
    world.Step();
    std::vector<std::string> drawn;
    for (const DrawRecord& d : backend->Draws()) drawn.push_back(d.meshName);
    // A case without a mesh expects no draws at all, an empty list, and not one draw with an empty
    // name.
    EXPECT_EQ(drawn, GetParam().drawn.empty() ? std::vector<std::string>{} : std::vector<std::string>{GetParam().drawn});
}

// The rows cover replacing, adding and destroying filters, at once or deferred, and with the
// renderer on or off. The function at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Rendering, RendererFilter,
    ::testing::Values(
        FilterCase{"Unchanged", [](World&, SceneObject&, const std::shared_ptr<Mesh>&) {}, "Kept"},
        FilterCase{"ItsMeshReplaced",
                   [](World&, SceneObject& b, const std::shared_ptr<Mesh>& other) {
                       // The filter stays and its mesh changes, so a renderer that remembered the
                       // mesh instead of the filter would fail.
                       b.GetComponent<MeshFilter>()->sharedMesh = other;
                   },
                   "Other"},
        FilterCase{"ASecondFilterAdded",
                   [](World&, SceneObject& b, const std::shared_ptr<Mesh>& other) {
                       // The new filter comes second on the object, so the first one keeps
                       // supplying the mesh.
                       b.AddComponent<MeshFilter>().sharedMesh = other;
                   },
                   "Kept"},
        FilterCase{"FilterDestroyedAtOnce",
                   [](World& w, SceneObject& b, const std::shared_ptr<Mesh>&) {
                       w.DestroyImmediate(b.GetComponent<MeshFilter>());
                   },
                   ""},
        FilterCase{"FilterDestroyedAtTheEndOfTheFrame",
                   [](World& w, SceneObject& b, const std::shared_ptr<Mesh>&) { w.Destroy(b.GetComponent<MeshFilter>()); },
                   ""},
        FilterCase{"FilterDestroyedThenAnotherAdded",
                   [](World& w, SceneObject& b, const std::shared_ptr<Mesh>& other) {
                       w.DestroyImmediate(b.GetComponent<MeshFilter>());
                       // Renders a frame without any filter in between, so the renderer has to
                       // give up the old one and later search again.
                       w.Step();
                       b.AddComponent<MeshFilter>().sharedMesh = other;
                   },
                   "Other"},
        FilterCase{"FirstOfTwoFiltersDestroyed",
                   [](World& w, SceneObject& b, const std::shared_ptr<Mesh>& other) {
                       MeshFilter* first = b.GetComponent<MeshFilter>();
                       b.AddComponent<MeshFilter>().sharedMesh = other;
                       // Renders while both filters exist, with the first in use. Once that is
                       // destroyed, the second must take over.
                       w.Step();
                       w.DestroyImmediate(first);
                   },
                   "Other"},
        FilterCase{"RendererDisabledWhileItsFilterIsReplaced",
                   [](World& w, SceneObject& b, const std::shared_ptr<Mesh>& other) {
                       // The swap happens entirely while the renderer is off, so enabling it must
                       // not bring back the filter it held before.
                       b.GetComponent<MeshRenderer>()->SetEnabled(false);
                       w.DestroyImmediate(b.GetComponent<MeshFilter>());
                       b.AddComponent<MeshFilter>().sharedMesh = other;
                       b.GetComponent<MeshRenderer>()->SetEnabled(true);
                   },
                   "Other"}),
    [](const ::testing::TestParamInfo<FilterCase>& row) { return row.param.name; });

// A renderer on an object without a MeshFilter draws once one is added.
TEST_F(Rendering, ARendererWithoutAFilterDrawsOnceOneIsAdded) {
    AddCamera("Main");
    SceneObject& o = world.CreateObject("Bare");
    o.AddComponent<MeshRenderer>().SetSharedMaterial(MakeMaterial("Bare"));
    world.Step();
    EXPECT_TRUE(backend->Draws().empty());
    // The step above found no filter. That result must not be remembered, or this one would never
    // be noticed.
    o.AddComponent<MeshFilter>().sharedMesh = mesh;
    world.Step();
    EXPECT_EQ(Drawn(*backend), (Names{"Bare"}));
}

// Keeps the materials of each frame's draws in place, allocating nothing once it has grown.
class MaterialsBackend : public RenderBackend {
public:
    // Room for 64 entries, well above the nine draws of the test below, so that the recorder
    // itself does not allocate while allocations are counted.
    MaterialsBackend() { drawn.reserve(64); }
    // Clearing keeps the vector's capacity, so later frames reuse the same storage.
    void BeginFrame(int, int, const ShaderProperties&) override { drawn.clear(); }
    void DrawCamera(const CameraView&, std::span<const DrawItem> items) override {
        // Plain pointers without ownership: they can be compared as long as the test keeps the
        // materials alive.
        for (const DrawItem& item : items) drawn.push_back(item.material);
    }
    void EndFrame() override {}
    std::string Describe() const override { return "materials"; }
    std::vector<const Material*> drawn;
};

// Queues mixed in every order: the frame sorts them stably (opaque first, each queue in
// submission order) and, once its buffers have grown, without allocating.
TEST_F(Rendering, AMixedFrameIsSortedStablyWithoutAllocating) {
    MaterialsBackend materials;
    // Destroyed explicitly first. Otherwise make_unique would build the new system while the old
    // one was still attached to the same world.
    system.reset();
    system = std::make_unique<RenderSystem>(world, materials);
    AddCamera("Main");
    std::vector<std::shared_ptr<Material>> made;
    const int queues[] = {3000, 2000, 3000, 2500, 2000, 3000, 1000, 2000};
    for (int i = 0; i < 8; ++i) {
        made.push_back(MakeMaterial(("M" + std::to_string(i)).c_str(), queues[i]));
        AddBody("Body", made.back());
    }
    auto& line = world.CreateObject("Line").AddComponent<ImmediateDrawer>();
    line.mesh = mesh;
    line.material = MakeMaterial("Line", 2000);
    // Two full frames let the buffers reach their size before the measured one.
    world.Step();
    world.Step();
    // Sorted by queue: 1000 gives M6; 2000 gives M1, M4, M7 and then the line, whose immediate
    // draw follows the renderers; 2500 gives M3; 3000 gives M0, M2, M5.
    const std::vector<const Material*> expected{made[6].get(), made[1].get(), made[4].get(), made[7].get(),
                                                line.material.get(), made[3].get(), made[0].get(), made[2].get(),
                                                made[5].get()};
    EXPECT_EQ(materials.drawn, expected);

    long allocations = 0;
    {
        Testing::AllocationCounter counter;
        // Render is called directly so that the count leaves out the world's own step. No Update
        // runs, so the line is not queued and the eight bodies are sorted.
        system->Render();
        // Copied out so that the assertion runs after the counter is gone and can't add to the
        // count.
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0);
    // The system refers to the local back end without owning it, and as a fixture member it would
    // outlive it, so it has to go first.
    system.reset();
}

// Inside a deferred creation scope the world holds back enable steps; a renderer disabled
// there is not drawn all the same.
TEST_F(Rendering, ARendererDisabledWhileCreationIsDeferredIsNotDrawn) {
    AddCamera("Main");
    MeshRenderer& a = AddBody("A", MakeMaterial("A"));
    {
        // The scope closes before the step. B's enabling, held back inside it, has then taken
        // effect, while A stays disabled and out of the frame.
        World::DeferredCreation loading(world);
        a.SetEnabled(false);
        AddBody("B", MakeMaterial("B"));
    }
    world.Step();
    EXPECT_EQ(Drawn(*backend), (Names{"B"}));
}

}  // namespace
}  // namespace Engine
