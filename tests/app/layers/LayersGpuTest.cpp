// The Earth with its data layers drawn by the OpenGL back end (headless, EGL): the
// ionosphere ray-trace surface from the app's data, part of the way through its cycle, and
// two magnetic shells of one material in their own colours. Written to the build folder as
// ionosphere-gpu-test.png and isosurfaces-gpu-test.png.

#include "app/layers/IsosurfaceProperties.h"
#include "app/layers/RaytraceSurface.h"

#include "tests/support/GpuTest.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace Engine;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

class LayersGpu : public Testing::GpuTest<kWidth, kHeight> {
protected:
    void SetUp() override {
        ASSERT_TRUE(DeviceReady());
        world = std::make_unique<World>();
        world->CreateScene("GpuTest");
        store = std::make_unique<AssetStore>(SOLAR_ASSET_ROOT);
        world->AddSystem(store.get());
        render = std::make_unique<RenderSystem>(*world, *device->backend, kWidth, kHeight);
        Shader::ClearGlobals();
    }
    void TearDown() override {
        render.reset();
        world->RemoveSystem(store.get());
        world.reset();
        store.reset();
        Shader::ClearGlobals();
    }

    std::unique_ptr<World> world;
    std::unique_ptr<AssetStore> store;
    std::unique_ptr<RenderSystem> render;
};

// The Earth's body as its template has it: a sphere of radius 0.5, here 4 units across, so
// that the Earth's radius is 2 units.
SceneObject& AddEarth(World& world, AssetStore& store) {
    SceneObject& body = world.CreateObject("Body");
    body.GetTransform().SetLocalScale(Vector3(4.0f));
    body.AddComponent<MeshFilter>().sharedMesh = store.Load<Mesh>("meshes/Sphere.asset.json");
    body.AddComponent<MeshRenderer>().SetSharedMaterial(store.Load<Material>("materials/Earth.asset.json").Shared());
    return body;
}

Camera& AddCamera(World& world, const Vector3& eye, const Vector3& target) {
    SceneObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<Camera>();
    camera.SetPixelSize(kWidth, kHeight);
    camera.nearClipPlane = 0.05f;
    cam.GetTransform().SetPosition(eye);
    cam.GetTransform().SetRotation(Rotation::LookRotation(glm::normalize(target - eye)));
    return camera;
}

Color PixelAt(const Image& image, const Camera& camera, const Vector3& point) {
    const Vector3 s = camera.WorldToScreenPoint(point);
    const int x = std::clamp(static_cast<int>(std::floor(s.x)), 0, kWidth - 1);
    const int y = std::clamp(kHeight - 1 - static_cast<int>(std::floor(s.y)), 0, kHeight - 1);
    const uint8_t* p = image.At(x, y);
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f);
}

using Testing::Picture;

TEST_F(LayersGpu, TheIonosphereSurfaceStandsOverTheTransmitterAndSpreadsWithTheWavefront) {
    LogCapture log;
    SceneObject& body = AddEarth(*world, *store);
    SceneObject& ionosphere = world->CreateObject("Ionosphere");
    ionosphere.GetTransform().SetParent(&body.GetTransform(), false);
    auto& surface = ionosphere.AddComponent<RaytraceSurface>();
    surface.data = store->Load<TextAsset>("data/ionosphere/Rays.txt");
    surface.trigs = store->Load<TextAsset>("data/ionosphere/Trigs.txt");
    surface.nts = 40;
    surface.nrays = 408;
    surface.scale = 6371.0f;
    surface.scale2 = 2.0f;
    surface.timefac = 4.0f;
    ionosphere.GetComponent<MeshRenderer>()->SetSharedMaterial(
        store->Load<Material>("materials/layers/Ionosphere.asset.json").Shared());

    // The transmitter stands at 60 degrees north on longitude 0 (+X): seen from its east,
    // a little above its horizon; the Sun lights the scene from the camera's side.
    const Vector3 up(0.5f, 0.8660254f, 0.0f);
    const Vector3 east(0.0f, 0.0f, -1.0f);
    const Vector3 site = up * 2.0f;
    Camera& camera = AddCamera(*world, site + east * 2.2f + up * 0.9f, site + up * 0.35f);
    Shader::SetGlobalVector("_AstroMainLightPosition", {50.0f, 120.0f, -300.0f, 0.0f});

    // The parse finishes in the second frame; at 6.1 s and 4 steps a second the wavefront is
    // 24.4 steps out, 1,950 km of group path.
    world->Step(0.02f);
    ASSERT_TRUE(world->Tasks().WaitUntilIdle(30.0));
    world->Step(0.02f);
    ASSERT_NE(surface.GetMesh(), nullptr);
    while (world->GetClock().time < 6.1 - 1e-6) world->Step(0.05f);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    const Image image = Picture(*render, "ionosphere-gpu-test.png");

    // The ray launched at 84 degrees, nearly straight up, has passed the layer: over 1,400 km
    // up (it lost some way to the group delay in the plasma), drawn in the upper colour.
    const Vector3 top = ionosphere.GetTransform().TransformPoint(surface.GetMesh()->Vertices()[16 * 24]);
    EXPECT_GT((glm::length(top) / 2.0f - 1.0f) * 6371.0f, 1400.0f);
    const Color high = PixelAt(image, camera, top);
    EXPECT_GT(high.r, high.g) << "the surface's high colour is pink";
    EXPECT_GT(high.r + high.b, 0.4f);
    // The ray at 4 degrees to the north is still low: drawn in the lower colour.
    const Vector3 low = ionosphere.GetTransform().TransformPoint(surface.GetMesh()->Vertices()[0]);
    EXPECT_LT((glm::length(low) / 2.0f - 1.0f) * 6371.0f, 400.0f);
}

TEST_F(LayersGpu, TwoShellsOfOneMaterialShowTheirOwnColours) {
    LogCapture log;
    SceneObject& body = AddEarth(*world, *store);
    // Shells of constant field strength, one material: 4,000 nT (orange) and 1,500 nT (blue).
    auto shellMaterial = store->Load<Material>("materials/layers/Isosurface.asset.json").Shared();
    auto shell = [&](const char* name, float scale, const Color& color) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&body.GetTransform(), false);
        o.GetTransform().SetLocalScale(Vector3(scale));
        o.AddComponent<MeshFilter>().sharedMesh = store->Load<Mesh>("meshes/layers/MagneticShell.asset.json");
        auto& iso = o.AddComponent<IsosurfaceProperties>();
        o.GetComponent<MeshRenderer>()->SetSharedMaterial(shellMaterial);
        iso.color = color;
        iso.power = 1.5f;
        iso.tailFade = 1.0f;
        iso.speed = 10.0f;
    };
    const float inner = std::cbrt(30000.0f / 4000.0f);
    const float outer = std::cbrt(30000.0f / 1500.0f);
    shell("Inner shell", inner, Color(1.0f, 0.55f, 0.1f, 0.9f));
    shell("Outer shell", outer, Color(0.2f, 0.6f, 1.0f, 0.9f));
    const Vector3 eye(14.0f, 5.0f, -6.0f);
    Camera& camera = AddCamera(*world, eye, Vector3(0.0f));
    Shader::SetGlobalVector("_AstroMainLightPosition", {300.0f, 200.0f, -200.0f, 0.0f});
    world->StepFrames(3, 0.02f);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    const Image image = Picture(*render, "isosurfaces-gpu-test.png");

    // Beside the Earth, near each shell's outline (0.97 of its equatorial radius): the inner
    // one orange (red above blue), the outer one blue.
    const Vector3 side = glm::normalize(glm::cross(Vector3(0, 1, 0), glm::normalize(eye)));
    const Color onInner = PixelAt(image, camera, side * (2.0f * inner * 0.97f));
    const Color onOuter = PixelAt(image, camera, side * (2.0f * outer * 0.97f));
    EXPECT_GT(onInner.r, onInner.b + 0.1f) << "the inner shell is orange";
    EXPECT_GT(onOuter.b, onOuter.r + 0.1f) << "the outer shell is blue";
}

}  // namespace
