// The null back end keeps its records from frame to frame and writes them over: nothing of an
// earlier frame may show through, and a frame like the last one allocates nothing.

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullBackend.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

// The names are long on purpose. A short text can fit inside the string object itself, while a
// long one needs heap memory, so the allocation case can notice a name stored anew each frame.
class NullBackendRecords : public ::testing::Test {
protected:
    NullBackendRecords() {
        world.CreateScene("Test");
        camera = &world.CreateObject("A camera with a long enough name").AddComponent<Camera>();
        // The member initialisers run before this body, so the mesh already exists here.
        mesh->SetName("A mesh whose name is longer than a short text");
        block.SetFloat("_Blend", 0.5f);
    }

    // Two draws by the camera, the second with a property block.
    void FullFrame() {
        backend.BeginFrame(64, 32, globals);
        CameraView view;
        view.camera = camera;
        // The list is a member so that its memory lasts from call to call. Assigning two items
        // again then needs no allocation, and the helper adds nothing to the count being measured.
        std::vector<DrawItem>& items = full;
        items.assign(2, DrawItem{});
        for (DrawItem& item : items) {
            item.mesh = mesh.get();
            item.material = material.get();
        }
        items[1].properties = &block;
        backend.DrawCamera(view, items);
        backend.EndFrame();
    }

    World world;
    // Belongs to an object in the world, so it is not deleted here.
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> mesh = CreateSphereMesh(8, 4);
    std::shared_ptr<Material> material =
        std::make_shared<Material>(std::make_shared<Shader>("Body", "", "", RenderState{}), "A material named at length");
    MaterialPropertyBlock block;
    ShaderProperties globals;
    NullBackend backend;
    std::vector<DrawItem> full;
};

TEST_F(NullBackendRecords, ASmallerFrameShowsOnlyItsOwnDraws) {
    FullFrame();
    ASSERT_EQ(backend.Draws().size(), 2u);
    EXPECT_EQ(backend.Draws()[1].cameraName, "A camera with a long enough name");
    EXPECT_EQ(backend.Draws()[1].meshName, mesh->Name());
    EXPECT_EQ(backend.Draws()[1].materialName, "A material named at length");
    EXPECT_EQ(backend.Draws()[1].indexCount, mesh->GetIndices().size());
    ASSERT_TRUE(backend.Draws()[1].hasProperties);
    EXPECT_EQ(backend.Draws()[1].properties.GetFloat("_Blend"), 0.5f);

    // The second frame draws one item with nothing: no camera, mesh, material or block.
    backend.BeginFrame(64, 32, globals);
    // Starting a frame hides the last one's records at once, before anything is drawn.
    EXPECT_TRUE(backend.Draws().empty());
    const DrawItem bare;
    // Two bare draws write over both earlier records, including the second, which carried the
    // property block.
    backend.DrawCamera(CameraView{}, std::span<const DrawItem>(&bare, 1));
    backend.DrawCamera(CameraView{}, std::span<const DrawItem>(&bare, 1));
    backend.EndFrame();

    ASSERT_EQ(backend.Draws().size(), 2u);
    for (const DrawRecord& r : backend.Draws()) {
        EXPECT_EQ(r.camera, nullptr);
        EXPECT_EQ(r.cameraName, "");
        EXPECT_EQ(r.meshName, "");
        EXPECT_EQ(r.materialName, "");
        EXPECT_EQ(r.indexCount, 0u);
        EXPECT_FALSE(r.hasProperties);
        EXPECT_TRUE(r.properties.IsEmpty()) << "the first frame's block";
        EXPECT_EQ(r.frame, 2);
    }
    EXPECT_EQ(backend.CountDraws(mesh.get()), 0u);
    // The index 2 is one past the two draws of this frame.
    EXPECT_THROW((void)backend.Draws().at(2), std::out_of_range);
    // The total runs on across frames: 2 from the first and 2 from this one.
    EXPECT_EQ(backend.TotalDraws(), 4u);

    backend.BeginFrame(64, 32, globals);
    backend.EndFrame();
    EXPECT_TRUE(backend.Draws().empty());
    // The two draws of the previous frame had a null mesh, so a count that still looked at them
    // would not be zero.
    EXPECT_EQ(backend.CountDraws(nullptr), 0u);
}

TEST_F(NullBackendRecords, AFrameLikeTheLastAllocatesNothing) {
    // The first two frames let the records and lists reach the size they need; the third is the
    // one measured.
    FullFrame();
    FullFrame();
    long allocations = 0;
    {
        // The inner block ends the counter before the checks below, which may allocate memory of
        // their own.
        Testing::AllocationCounter counter;
        FullFrame();
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0);
    ASSERT_EQ(backend.Draws().size(), 2u);
    // Confirms that the measured frame still recorded its draws in full, so the zero does not come
    // from skipped work.
    EXPECT_FALSE(backend.Draws()[0].hasProperties);
    EXPECT_EQ(backend.Draws()[1].properties.GetFloat("_Blend"), 0.5f);
}

}  // namespace
}  // namespace Engine
