/*
 * Runs world frames against a backend that only records draws, to check when a line component
 * submits its mesh and where its material comes from. The fixture supplies a world, a render
 * system, a camera and a two-point line mesh; a test adds the component, steps the world and reads
 * the records. Counts from CountDraws cover the latest frame alone, so each check follows its own
 * Step().
 */
#include "app/line/VLineGenerator.h"
#include "app/line/VLineRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Engine;

class LineRendering : public ::testing::Test {
protected:
    LineRendering() {
        // Loaded resources outlive a test, and the tests expect exact load counts, so whatever an
        // earlier test loaded is dropped first.
        Resources::UnloadAll();
        Resources::SetAssetRoot(SOLAR_ASSET_ROOT);
        auto b = std::make_unique<NullBackend>();
        // Ownership moves to the render system on the next line; this pointer is kept for reading
        // the records and is valid as long as system lives.
        backend = b.get();
        system = std::make_unique<RenderSystem>(world, std::move(b));
        SceneObject& cam = world.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        const std::vector<Vector3> points{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
        mesh = VLineGenerator::GenerateMesh(points);
    }
    ~LineRendering() override { Resources::UnloadAll(); }

    // The order matters: scene is created from world, and system, which refers to world, is
    // declared later and so destroyed before it.
    World world;
    Scene& scene = world.CreateScene("Test");
    NullBackend* backend = nullptr;
    std::unique_ptr<RenderSystem> system;
    std::shared_ptr<Mesh> mesh;
};

TEST_F(LineRendering, DrawsItsMeshOncePerFrameWhileEnabled) {
    SceneObject& o = world.CreateObject("Orbit (Earth)");
    // A scale and a layer are set so that the matrix and layer in the draw record must have come
    // from this object.
    o.GetTransform().SetLocalScale(Vector3(10.0f));
    o.SetLayer(3);
    auto& line = o.AddComponent<VLineRenderer>();
    line.SetMesh(mesh);
    EXPECT_TRUE(line.isVisible());
    world.Step();
    ASSERT_EQ(backend->CountDraws(mesh.get()), 1u);
    const DrawRecord& r = backend->Draws()[0];
    EXPECT_EQ(r.item.objectToWorld, o.GetTransform().LocalToWorldMatrix());
    EXPECT_EQ(r.item.layer, 3);
    EXPECT_EQ(r.item.subMesh, 0u);
    EXPECT_FALSE(r.hasProperties);
    EXPECT_EQ(r.item.camera, nullptr) << "for all cameras";
    world.Step();
    EXPECT_EQ(backend->CountDraws(mesh.get()), 1u);

    line.SetEnabled(false);
    world.Step();
    EXPECT_EQ(backend->CountDraws(mesh.get()), 0u) << "hidden from the next frame on";
    line.SetEnabled(true);
    world.Step();
    EXPECT_EQ(backend->CountDraws(mesh.get()), 1u);
}

// The material is loaded only when there is a mesh to draw, so a component without one costs no
// load however many frames pass.
TEST_F(LineRendering, WithoutMeshDrawsNothingAndLoadsNoMaterial) {
    auto& line = world.CreateObject("Empty").AddComponent<VLineRenderer>();
    EXPECT_FALSE(line.isVisible());
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(backend->TotalDraws(), 0u);
    EXPECT_EQ(line.StoredMaterial(), nullptr);
    EXPECT_EQ(Resources::MaterialLoadCount("VLine"), 0);
}

TEST_F(LineRendering, LoadsTheLineMaterialOnceAndKeepsIt) {
    auto& a = world.CreateObject("A").AddComponent<VLineRenderer>();
    auto& b = world.CreateObject("B").AddComponent<VLineRenderer>();
    a.SetMesh(mesh);
    b.SetMesh(mesh);
    world.StepFrames(3, 0.02f);
    ASSERT_NE(a.StoredMaterial(), nullptr);
    EXPECT_EQ(a.StoredMaterial()->GetShader()->Name(), "VLine");
    EXPECT_EQ(a.StoredMaterial(), b.StoredMaterial());
    // Two components over three frames cause a single load, and both hold the same material
    // object.
    EXPECT_EQ(Resources::MaterialLoadCount("VLine"), 1);
    EXPECT_EQ(backend->Draws()[0].item.material, a.StoredMaterial().get());
}

// A material that is already set suppresses the default one altogether: the load count stays at 0.
TEST_F(LineRendering, AStoredMaterialIsUsedAsIs) {
    auto own = std::make_shared<Material>(Shader::Find("Unlit"), "Own");
    auto& line = world.CreateObject("A").AddComponent<VLineRenderer>();
    line.SetMaterial(own);
    line.SetMesh(mesh);
    world.Step();
    EXPECT_EQ(backend->Draws().at(0).item.material, own.get());
    EXPECT_EQ(Resources::MaterialLoadCount("VLine"), 0);
}

TEST_F(LineRendering, DrawsWhileTheSceneIsEditedToo) {
    world.SetPlaying(false);
    auto& line = world.CreateObject("A").AddComponent<VLineRenderer>();
    line.SetMesh(mesh);
    world.Step();
    EXPECT_EQ(backend->CountDraws(mesh.get()), 1u);
}

TEST_F(LineRendering, AMissingLineMaterialIsReportedOnce) {
    // Clears cached materials so that the next request has to look in the missing folder set
    // below.
    Resources::UnloadAll();
    Resources::SetAssetRoot(std::string(SOLAR_BUILD_DIR) + "/no-such-assets");
    LogCapture log;
    auto& line = world.CreateObject("A").AddComponent<VLineRenderer>();
    line.SetMesh(mesh);
    world.StepFrames(5, 0.02f);
    EXPECT_EQ(backend->TotalDraws(), 0u);
    // Five frames but one error: the failed load is remembered and not reported again each frame.
    EXPECT_EQ(log.CountType(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("VLine.asset.json"));
    // The root is shared by the whole process and the fixture's destructor doesn't reset it, so it
    // is put back here.
    Resources::SetAssetRoot(SOLAR_ASSET_ROOT);
}

}  // namespace
