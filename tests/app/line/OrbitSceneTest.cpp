// Orbit lines are baked at edit time and stored with the scene: a saved scene loads back
// with the same line mesh, which nothing rebuilds at run time.

#include "app/line/AstroOrbitRenderer.h"
#include "app/line/VLineRenderer.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneDocument.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace Engine;

class OrbitScene : public ::testing::Test {
protected:
    OrbitScene() {
        root = std::filesystem::path(SOLAR_BUILD_DIR) / "test-assets" / ("orbit-scene-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "scenes");
        // The line material and the shaders, as the app ships them.
        for (const char* folder : {"resources", "shaders"}) {
            std::filesystem::copy(std::filesystem::path(SOLAR_ASSET_ROOT) / folder, root / folder,
                                  std::filesystem::copy_options::recursive);
        }
        Resources::SetAssetRoot(SOLAR_ASSET_ROOT);
        Restart();
    }
    ~OrbitScene() override {
        world.reset();
        store.reset();
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    void Restart() {
        world.reset();
        store = std::make_unique<AssetStore>(root);
        world = std::make_unique<World>();
        world->AddSystem(store.get());
    }
    std::string ReadFile(const char* relative) const {
        std::ifstream in(root / relative);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path root;
    std::unique_ptr<AssetStore> store;
    std::unique_ptr<World> world;
};

TEST_F(OrbitScene, TheBakedMeshIsStoredWithTheSceneAndLoadsBackUnchanged) {
    Scene& scene = world->CreateScene("Orbits");
    SceneObject& orbitObject = world->CreateObject("Orbit (Earth)", &scene);
    auto& orbits = orbitObject.AddComponent<AstroOrbitRenderer>();
    Astro::AstroOrbit earth;
    earth.semiMajorAxis = 1.0;
    earth.eccentricity = 0.0167;
    earth.inclination = 3.0;
    earth.argPeriapsis = 102.9;
    SatelliteVisualOrbitInfo style;
    style.width = 2.5f;
    style.segments = 64;
    style.color = {0.2f, 0.4f, 1.0f, 0.75f};
    orbits.AddOrbit(earth, style);
    Astro::AstroOrbit moon;
    moon.semiMajorAxis = 0.00257;
    moon.eccentricity = 0.0549;
    style.segments = 16;
    orbits.AddOrbit(moon, style);
    orbits.UpdateMesh();
    const Mesh baked = *orbitObject.GetComponent<VLineRenderer>()->GetMesh();

    SceneObject& body = world->CreateObject("Earth", &scene);
    body.AddComponent<MeshFilter>().sharedMesh = Resources::BuiltinMesh("Sphere");
    auto lit = std::make_shared<Material>(Shader::Find("Lit"), "Earth");
    lit->SetColor("_Color", {0.3f, 0.5f, 1.0f, 1.0f});
    body.AddComponent<MeshRenderer>().SetSharedMaterial(lit);
    SceneObject& cameraObject = world->CreateObject("Main Camera", &scene);
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 42.0f;
    camera.clearFlags = CameraClearFlags::Depth;
    camera.backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};

    SceneDocument::Adopt(scene, *store, "scenes/Orbits.scene.json")->Save();
    const std::string text = ReadFile("scenes/Orbits.scene.json");
    EXPECT_NE(text.find("\"Engine.Mesh\""), std::string::npos) << "the mesh is stored inside the scene file";
    EXPECT_NE(text.find("\"VLine Generated\""), std::string::npos);

    Restart();
    auto document = SceneDocument::Load(*world, *store, "scenes/Orbits.scene.json");
    ASSERT_TRUE(document->Report().Empty()) << document->Report().Text();
    SceneObject* loadedOrbit = world->Find("Orbit (Earth)");
    ASSERT_NE(loadedOrbit, nullptr);
    auto* loadedOrbits = loadedOrbit->GetComponent<AstroOrbitRenderer>();
    auto* line = loadedOrbit->GetComponent<VLineRenderer>();
    ASSERT_NE(loadedOrbits, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(loadedOrbits->infos.size(), 2u);
    EXPECT_EQ(loadedOrbits->infos[0].orbit.argPeriapsis, 102.9);
    EXPECT_EQ(loadedOrbits->infos[1].visualInfo.segments, 16);
    EXPECT_EQ(loadedOrbits->infos[1].visualInfo.color, Color(0.2f, 0.4f, 1.0f, 0.75f));
    EXPECT_EQ(loadedOrbits->infos[0].visualInfo.width, 2.5f);

    const auto mesh = line->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "VLine Generated");
    EXPECT_EQ(mesh->Vertices(), baked.Vertices());
    EXPECT_EQ(mesh->Normals(), baked.Normals());
    EXPECT_EQ(mesh->Tangents(), baked.Tangents());
    EXPECT_EQ(mesh->UV(), baked.UV());
    EXPECT_EQ(mesh->Colors(), baked.Colors());
    EXPECT_EQ(mesh->GetIndices(), baked.GetIndices());
    EXPECT_EQ(mesh->GetIndexFormat(), baked.GetIndexFormat());
    EXPECT_EQ(mesh->GetBounds(), baked.GetBounds());

    // Running the scene draws the stored mesh; nothing bakes it again.
    world->StepFrames(3, 0.02f);
    EXPECT_EQ(line->GetMesh(), mesh);

    auto* renderer = world->Find("Earth")->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetSharedMaterial(), nullptr);
    EXPECT_EQ(renderer->GetSharedMaterial()->GetShader()->Name(), "Lit");
    EXPECT_EQ(renderer->GetSharedMaterial()->GetColor("_Color"), Color(0.3f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(world->Find("Earth")->GetComponent<MeshFilter>()->sharedMesh->VertexCount(),
              Resources::BuiltinMesh("Sphere")->VertexCount());
    Camera* loadedCamera = world->Find("Main Camera")->GetComponent<Camera>();
    ASSERT_NE(loadedCamera, nullptr);
    EXPECT_EQ(loadedCamera->fieldOfView, 42.0f);
    EXPECT_EQ(loadedCamera->clearFlags, CameraClearFlags::Depth);
    EXPECT_EQ(loadedCamera->backgroundColor, Color(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST_F(OrbitScene, ABrokenStoredMeshIsAnErrorNamingTheFileAndTheField) {
    std::ofstream(root / "scenes" / "Broken.scene.json") << R"json({
      "format": "scene", "version": 1,
      "objects": [{"id": 1, "name": "Orbit (Mars)", "components": [
        {"id": 2, "type": "VLineRenderer", "fields": {"mesh": "#line"}}]}],
      "assets": [{"key": "line", "type": "Engine.Mesh", "name": "VLine Generated",
                  "fields": {"vertices": [0, 0, 0, 1, 0], "subMeshes": []}}]
    })json";
    auto document = SceneDocument::Load(*world, *store, "scenes/Broken.scene.json");
    ASSERT_TRUE(document->LoadedWithErrors());
    const std::string report = document->Report().Text();
    EXPECT_NE(report.find("Broken.scene.json"), std::string::npos) << report;
    EXPECT_NE(report.find("vertices"), std::string::npos) << report;
}

}  // namespace
