// The render walk on the null back end: finding cameras and renderers and sorting the
// draws of 1,000 mesh renderers and 100 immediate draws per frame.

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

// Submits one immediate draw per frame from its Update. Such a draw lasts for one frame only, so
// it has to be repeated in each.
class Drawer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    void Update() override { Graphics::DrawMesh(mesh, GetTransform().LocalToWorldMatrix(), material, 0); }
};

void BM_RenderWalkThousandRenderersHundredImmediateDraws(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    RenderSystem system(world, std::make_unique<NullBackend>());
    SceneObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    // One small sphere shared by all renderers and drawers, so the number of draws, not of meshes,
    // is what loads the walk.
    auto mesh = CreateSphereMesh(8, 4);
    RenderState transparent;
    // Only the shader of the immediate draws gets this queue; the opaque one keeps the default
    // render state. The sort thus handles draws of two materials.
    transparent.queue = 3000;
    auto opaque = std::make_shared<Material>(std::make_shared<Shader>("Opaque", "", ""));
    auto lines = std::make_shared<Material>(std::make_shared<Shader>("Lines", "", "", transparent));
    for (int i = 0; i < 1000; ++i) {
        SceneObject& o = world.CreateObject("Body");
        o.AddComponent<MeshFilter>().sharedMesh = mesh;
        o.AddComponent<MeshRenderer>().SetSharedMaterial(opaque);
    }
    for (int i = 0; i < 100; ++i) {
        auto& d = world.CreateObject("Line").AddComponent<Drawer>();
        d.mesh = mesh;
        d.material = lines;
    }
    // A whole world step is timed: the 100 Update calls that submit the immediate draws as well as
    // the render walk.
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_RenderWalkThousandRenderersHundredImmediateDraws)->Unit(benchmark::kMicrosecond);

}  // namespace
