// Orbit lines are baked at edit time and stored with the scene: a saved scene loads back
// with the same line mesh, which nothing rebuilds at run time.

#include "app/line/AstroOrbitRenderer.h"
#include "app/line/VLineRenderer.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/EditCommand.h"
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

// Gives each test its own asset folder, with an asset store and a world opened on it. Tests save
// scenes into that folder, call Restart() to lose everything held in memory, and load again, so
// what they then see has come back through the files.
class OrbitScene : public ::testing::Test {
protected:
    OrbitScene() {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Tests within one process share the path, which is why it is emptied before use.
        root = std::filesystem::path(SOLAR_BUILD_DIR) / "test-assets" / ("orbit-scene-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "scenes");
        // The line material and the shaders, as the app ships them.
        for (const char* folder : {"resources", "shaders"}) {
            std::filesystem::copy(std::filesystem::path(SOLAR_ASSET_ROOT) / folder, root / folder,
                                  std::filesystem::copy_options::recursive);
        }
        // Resources reads from the shipped assets, while the store works on the copy under root,
        // so saving a scene never writes into the shipped folder.
        Resources::SetAssetRoot(SOLAR_ASSET_ROOT);
        Restart();
    }
    // The world goes first because it holds a plain pointer to the store, given to it by
    // AddSystem. The error_code form of remove_all reports a failed delete through its argument,
    // so no filesystem error is thrown out of the destructor.
    ~OrbitScene() override {
        world.reset();
        store.reset();
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    // Stands in for closing and reopening the app. The old world must be gone before the
    // assignment to store destroys the old store it points to. References to scenes, objects and
    // components taken before this call are dangling after it.
    void Restart() {
        world.reset();
        store = std::make_unique<AssetStore>(root);
        world = std::make_unique<World>();
        world->AddSystem(store.get());
    }
    // A file that can't be opened gives an empty string, so a search in the result fails instead
    // of throwing.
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
    // The style is reused: only the segment count changes, so the second orbit keeps width 2.5 and
    // the blue colour. The checks on infos[1] after loading rely on this.
    style.segments = 16;
    orbits.AddOrbit(moon, style);
    orbits.UpdateMesh();
    // Copied by value, because Restart() destroys the world that owns the component and the
    // comparison below still needs the baked arrays.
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
    // Stops the test here if loading reported anything, and prints the report, since the lookups
    // below would only show the symptoms.
    ASSERT_TRUE(document->Report().Empty()) << document->Report().Text();
    SceneObject* loadedOrbit = world->Find("Orbit (Earth)");
    ASSERT_NE(loadedOrbit, nullptr);
    auto* loadedOrbits = loadedOrbit->GetComponent<AstroOrbitRenderer>();
    auto* line = loadedOrbit->GetComponent<VLineRenderer>();
    ASSERT_NE(loadedOrbits, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(loadedOrbits->infos.size(), 2u);
    // Numbers are compared exactly, here and in the mesh arrays below, so writing them as text and
    // reading them back must not lose a single bit.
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
    // Compares which mesh object is held, not its contents: a new bake would give equal vertices
    // but a different object, and would fail here.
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

// The five numbers in "vertices" make one whole point and leave two over, so they can't be read as
// x, y, z triples. The renderer's "#line" refers to the asset with the key "line" in the same
// file. Load still returns a document for such a file, and the errors are read from its report.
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

// Two orbit objects with settings but no mesh in their line renderers, the state before a bake.
// Mars is inactive, to show that baking doesn't skip such objects. The segment counts differ so
// that the vertex counts in the command's output tell the two apart.
const char* const kUnbaked = R"json({"format": "scene", "version": 1, "objects": [
  {"id": 1, "name": "Orbit (Earth)", "components": [
    {"id": 2, "type": "AstroOrbitRenderer", "fields": {"infos": [
      {"visualInfo": {"width": 2, "segments": 8, "color": [1, 1, 1, 1]},
       "orbit": {"eccentricity": 0.1, "semiMajorAxis": 1}}]}},
    {"id": 3, "type": "VLineRenderer", "fields": {}}]},
  {"id": 4, "name": "Orbit (Mars)", "active": false, "components": [
    {"id": 5, "type": "AstroOrbitRenderer", "fields": {"infos": [
      {"visualInfo": {"width": 2, "segments": 4, "color": [1, 0, 0, 1]},
       "orbit": {"semiMajorAxis": 1.5}}]}},
    {"id": 6, "type": "VLineRenderer", "fields": {}}]}]})json";

class BakeCommand : public OrbitScene {
protected:
    // Runs the bake command on a document and hands back its text and its modified flag. An
    // unregistered command also returns false, so it is recorded as a failure as well; otherwise a
    // test that expects a refusal would pass without running anything. In that case out and
    // modified keep their old values.
    bool Run(SceneDocument& document, std::vector<std::string> arguments, std::string& out, bool& modified) {
        const EditCommand* command = EditCommands::Find("bake orbit lines");
        if (command == nullptr) {
            ADD_FAILURE() << "the command is not registered";
            return false;
        }
        std::ostringstream text;
        EditContext edit{*world, *store, document, std::move(arguments), text};
        const bool ok = command->run(edit);
        out = text.str();
        modified = edit.modified;
        return ok;
    }
};

TEST_F(BakeCommand, BakesEveryOrbitObjectIntoTheSavedScene) {
    std::ofstream(root / "scenes" / "Unbaked.scene.json") << kUnbaked;
    // Switched off before loading, so the objects are loaded and baked in a world that is being
    // edited, not played.
    world->SetPlaying(false);
    auto document = SceneDocument::Load(*world, *store, "scenes/Unbaked.scene.json");
    ASSERT_TRUE(document->Report().Empty()) << document->Report().Text();
    std::string out;
    bool modified = false;
    // With no arguments the command bakes all orbit objects in the scene.
    ASSERT_TRUE(Run(*document, {}, out, modified));
    EXPECT_TRUE(modified);
    // An orbit of n segments has n + 1 points with two vertices each: 8 segments give 9 points and
    // 18 vertices, and the 4 segments of Mars give 5 points and 10 vertices.
    EXPECT_NE(out.find("baked Orbit (Earth): 1 orbit, 18 vertices"), std::string::npos) << out;
    EXPECT_NE(out.find("baked Orbit (Mars): 1 orbit, 10 vertices"), std::string::npos) << "inactive objects too";
    // Without this the meshes would exist only in memory and be lost in the Restart() below.
    document->Save();

    Restart();
    auto loaded = SceneDocument::Load(*world, *store, "scenes/Unbaked.scene.json");
    ASSERT_TRUE(loaded->Report().Empty()) << loaded->Report().Text();
    SceneObject* earth = world->Find("Orbit (Earth)");
    ASSERT_NE(earth, nullptr);
    const auto mesh = earth->GetComponent<VLineRenderer>()->GetMesh();
    ASSERT_NE(mesh, nullptr);
    // The stored mesh must equal one generated afresh from the loaded orbit settings, which checks
    // the saved mesh and the saved settings against each other.
    EXPECT_EQ(mesh->Vertices(), earth->GetComponent<AstroOrbitRenderer>()->GenerateOrbitsMesh()->Vertices());
}

TEST_F(BakeCommand, ANamedObjectBakesAloneAndAnUnknownNameFails) {
    std::ofstream(root / "scenes" / "Unbaked.scene.json") << kUnbaked;
    world->SetPlaying(false);
    auto document = SceneDocument::Load(*world, *store, "scenes/Unbaked.scene.json");
    std::string out;
    bool modified = false;
    // The name arrives as two arguments and is matched as "Orbit (Mars)", so a name with a space
    // needs no quoting. Comparing the whole output proves that Earth was left alone.
    ASSERT_TRUE(Run(*document, {"Orbit", "(Mars)"}, out, modified));
    EXPECT_EQ(out, "baked Orbit (Mars): 1 orbit, 10 vertices\n");
    // Run() collects text in a new stream each time, so out holds just this call's message and
    // nothing of the Mars bake.
    EXPECT_FALSE(Run(*document, {"Orbit (Venus)"}, out, modified));
    EXPECT_NE(out.find("no object \"Orbit (Venus)\""), std::string::npos) << out;
}

}  // namespace
