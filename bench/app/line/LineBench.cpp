// Orbit line baking and one headless frame of 20 orbit lines and 20 lit spheres.
//   Goals: 20 orbits of 512 segments baked in under 1.5 ms; the frame at 1280x720 with 4x
//   multisampling under 25 ms on the software rasteriser.

#include "app/line/AstroOrbitRenderer.h"
#include "app/line/VLineRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Engine;

Astro::AstroOrbit OrbitNumber(int i) {
    Astro::AstroOrbit o;
    o.semiMajorAxis = 0.4 + 0.25 * i;
    o.eccentricity = 0.01 + 0.02 * (i % 10);
    o.inclination = 1.5 * (i % 7);
    o.ascendingNode = 17.0 * i;
    o.argPeriapsis = 29.0 * i;
    return o;
}

// Twenty orbit objects, each baked by its own UpdateMesh as the edit-time command does.
void BM_BakeTwentyOrbitsOf512Segments(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    std::vector<AstroOrbitRenderer*> orbits;
    for (int i = 0; i < 20; ++i) {
        auto& r = world.CreateObject("Orbit").AddComponent<AstroOrbitRenderer>();
        SatelliteVisualOrbitInfo style;
        style.width = 2.0f;
        style.segments = 512;
        style.color = Color::White();
        r.AddOrbit(OrbitNumber(i), style);
        orbits.push_back(&r);
    }
    for (auto _ : state) {
        for (AstroOrbitRenderer* r : orbits) r->UpdateMesh();
        benchmark::DoNotOptimize(orbits.front()->GetComponent<VLineRenderer>()->GetMesh().get());
    }
}
BENCHMARK(BM_BakeTwentyOrbitsOf512Segments)->Unit(benchmark::kMillisecond);

// The scene of the frame benchmarks: a camera looking down at 20 orbit lines of 512
// segments and 20 lit spheres (32 x 32, 1,984 triangles each) spread over the view.
void BuildScene(World& world) {
    world.CreateScene("Bench");
    Resources::SetAssetRoot(SOLAR_ASSET_ROOT);
    SceneObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().fieldOfView = 60.0f;
    cam.GetTransform().SetPosition({0.0f, 6.0f, -6.0f});
    cam.GetTransform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    Shader::SetGlobalVector("_AstroMainLightPosition", {0.0f, 0.0f, 0.0f, 0.0f});
    auto lit = std::make_shared<Material>(Shader::Find("Lit"));
    auto sphere = Resources::BuiltinMesh("Sphere");
    for (int i = 0; i < 20; ++i) {
        auto& r = world.CreateObject("Orbit").AddComponent<AstroOrbitRenderer>();
        SatelliteVisualOrbitInfo style;
        style.width = 2.0f;
        style.segments = 512;
        style.color = {0.5f, 0.7f, 1.0f, 0.8f};
        r.AddOrbit(OrbitNumber(i), style);
        r.UpdateMesh();
        SceneObject& body = world.CreateObject("Body");
        body.GetTransform().SetPosition(Vector3(OrbitNumber(i).OrbitPositionAtMeanAnomaly(0.3 * i)));
        body.GetTransform().SetLocalScale(Vector3(0.4f));
        body.AddComponent<MeshFilter>().sharedMesh = sphere;
        body.AddComponent<MeshRenderer>().SetSharedMaterial(lit);
    }
}

void BM_HeadlessFrame1280x720TwentyOrbitsTwentySpheres(benchmark::State& state) {
    GlDevice device;
    std::string error;
    if (!CreateHeadlessGlDevice(1280, 720, device, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        World world;
        RenderSystem system(world, *device.backend, 1280, 720);
        BuildScene(world);
        world.StepFrames(3, 0.02f);  // compile the programs and upload the meshes first
        const bool readBack = state.range(0) != 0;
        Image image;
        for (auto _ : state) {
            world.Step();
            if (readBack) {
                system.ReadPixels(image);  // what a picture costs on top
            } else {
                device.backend->Finish();  // the frame is done when the rasteriser is
            }
        }
    }
}
BENCHMARK(BM_HeadlessFrame1280x720TwentyOrbitsTwentySpheres)
    ->ArgName("readback")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same frame on the null back end: what the render walk costs without drawing.
void BM_NullFrameTwentyOrbitsTwentySpheres(benchmark::State& state) {
    World world;
    RenderSystem system(world, std::make_unique<NullBackend>(), 1280, 720);
    BuildScene(world);
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_NullFrameTwentyOrbitsTwentySpheres)->Unit(benchmark::kMicrosecond);

}  // namespace
