// The overlays of "SolarSystemScene" from its file, headless with the null back end: the
// tagged objects the body-panel switches show and hide are there, hidden, and the
// heliocentric ones follow the system scale from the Sun's node; the Earth's data layers and
// Kirra4's label on their bodies.

#include "app/astro/AstroRootSystem.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/layers/IsosurfaceProperties.h"
#include "app/layers/RaytraceSurface.h"
#include "app/line/VLineRenderer.h"
#include "app/ui/WorldSpaceUI.h"

#include "tests/support/HeadlessSceneTest.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;

class OverlayScene : public Testing::HeadlessSceneTest<1280, 720> {
protected:
    void SetUp() override {
        LanguageManager::currentLanguage = "english";
        ASSERT_TRUE(scenes.LoadScene("SolarSystemScene"));
    }
};

TEST_F(OverlayScene, EveryOverlayTagIsThereWithItsRenderersHidden) {
    struct Row {
        const char* tag;
        size_t objects;
        bool meshRenderer;  // field lines and mission orbits also carry a mesh renderer
    };
    const Row rows[] = {
        {"Orbit_JUICE", 1, true}, {"Orbit_BepiColombo", 1, true}, {"Orbit_IMF", 12, true}, {"Orbit_Kir4", 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        const std::vector<SceneObject*> objects = world.FindObjectsWithTag(row.tag);
        ASSERT_EQ(objects.size(), row.objects);
        for (SceneObject* o : objects) {
            const auto* line = o->GetComponent<VLineRenderer>();
            ASSERT_NE(line, nullptr);
            EXPECT_FALSE(line->IsEnabled());
            EXPECT_TRUE(line->isVisible()) << "it has its line mesh";
            const auto* mesh = o->GetComponent<Engine::MeshRenderer>();
            EXPECT_EQ(mesh != nullptr, row.meshRenderer);
            if (mesh != nullptr) {
                EXPECT_FALSE(mesh->IsEnabled());
            }
        }
    }
    for (const char* tag : {"Bepi_Mercury_flyby", "Bepi_Venus_flyby", "Orbit", "Orbit_Moon", "Orbit_Galilean"}) {
        EXPECT_TRUE(world.IsTagDefined(tag)) << tag;
    }
    EXPECT_EQ(world.FindObjectsWithTag("Orbit").size(), 9u) << "eight planets and the comet";
    EXPECT_EQ(world.FindObjectsWithTag("Orbit_Galilean").size(), 4u);
    EXPECT_EQ(world.Find("Orbit (Moon)")->Tag(), "Orbit_Moon");
}

TEST_F(OverlayScene, MissionTrajectoriesScaleWithTheSystemFromTheSunsNode) {
    SceneObject* juice = world.FindWithTag("Orbit_JUICE");
    ASSERT_NE(juice, nullptr);
    EXPECT_EQ(juice->ParentObject()->Name(), "Satellite (Sun)");
    world.StepFrames(400, world.GetClock().fixedDeltaTime);  // the scales settle
    AstroRootSystem* root = GlobalControl::Instance()->rootSystem.Get();
    ASSERT_NE(root, nullptr);
    // The last point of JUICE's strip is Jupiter's place at the orbit insertion, in AU: in
    // the world it stands systemScale times as far from the Sun.
    const auto& mesh = *juice->GetComponent<VLineRenderer>()->GetMesh();
    const Engine::Vector3 last = mesh.Vertices().back();
    const Engine::Vector3 sun = juice->ParentObject()->GetTransform().Position();
    const float distance = glm::length(juice->GetTransform().TransformPoint(last) - sun);
    EXPECT_NEAR(distance, glm::length(last) * root->systemScale, 1e-3f * distance);
    EXPECT_GT(glm::length(last), 4.9f) << "Jupiter's distance, AU";
    EXPECT_LT(glm::length(last), 5.5f);
}

TEST_F(OverlayScene, TheEarthCarriesItsDataLayersHiddenAndKirra4ItsLabel) {
    SceneObject* earth = world.Find("AstroBody (Satellite (Earth))");
    ASSERT_NE(earth, nullptr);
    Engine::Transform* ionosphere = earth->GetTransform().Find("Body/Ionosphere");
    Engine::Transform* field = earth->GetTransform().Find("Body/MagneticField");
    ASSERT_NE(ionosphere, nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(ionosphere->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(field->GetSceneObject().ActiveSelf());

    // Shown, the surface reads its files in the background and has its mesh two frames on.
    Engine::LogCapture log;
    ionosphere->GetSceneObject().SetActive(true);
    auto* surface = ionosphere->GetSceneObject().GetComponent<RaytraceSurface>();
    ASSERT_NE(surface, nullptr);
    world.Step();
    EXPECT_TRUE(surface->Parsing());
    ASSERT_TRUE(world.Tasks().WaitUntilIdle(30.0));
    world.Step();
    ASSERT_NE(surface->GetMesh(), nullptr);
    EXPECT_EQ(surface->VertexCount(), 408);
    EXPECT_EQ(surface->GetMesh()->GetTopology(0), Engine::MeshTopology::Triangles);
    EXPECT_EQ(log.CountType(Engine::LogType::Error), 0);
    EXPECT_EQ(log.CountType(Engine::LogType::Warning), 0);

    // Two shells of one material, each with its own colour in its renderer's block of that material.
    field->GetSceneObject().SetActive(true);
    world.Step();
    std::vector<IsosurfaceProperties*> shells = field->GetSceneObject().GetComponentsInChildren<IsosurfaceProperties>();
    ASSERT_EQ(shells.size(), 2u);
    const auto* a = shells[0]->GetComponent<Engine::MeshRenderer>();
    const auto* b = shells[1]->GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(a->GetSharedMaterial(), b->GetSharedMaterial());
    Engine::MaterialPropertyBlock blockA;
    Engine::MaterialPropertyBlock blockB;
    a->GetPropertyBlock(blockA, 0);
    b->GetPropertyBlock(blockB, 0);
    EXPECT_NE(blockA.GetColor("_Color"), blockB.GetColor("_Color"));

    // Kirra4's label, hidden until its orbit switch shows it.
    SceneObject* label = world.FindWithTag("Label_Kir4");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetTransform().Root().GetSceneObject().Name(), "AstroBody (Satellite (Kirra4))");
    ASSERT_NE(label->GetComponent<Engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(label->GetComponent<Engine::CanvasGroup>()->alpha, 0.0f);
    ASSERT_NE(label->GetComponent<WorldSpaceUI>(), nullptr);
    const auto texts = label->GetComponentsInChildren<Engine::Text>(true);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->GetText(), "Kirra4");
}

}  // namespace
