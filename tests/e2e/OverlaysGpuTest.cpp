// The overlays of "SolarSystemScene" around the Sun drawn by the OpenGL back end (headless,
// EGL): the scene from its file, seen from above the ecliptic; the JUICE and BepiColombo
// trajectories and the field lines of the interplanetary magnetic field hidden at start,
// then shown through their line and mesh renderers as the body-panel switches show them.
// Written to the build folder as overlays-gpu-test.png; the Earth's data layers, the
// ionosphere surface and the magnetic shells, as ionosphere-scene-gpu-test.png.

#include "app/astro/GlobalControl.h"
#include "app/layers/RaytraceSurface.h"
#include "app/line/VLineRenderer.h"

#include "tests/support/GpuTest.h"

#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace Engine;

constexpr int kWidth = 1024;
constexpr int kHeight = 1024;

class OverlaysGpu : public Testing::GpuSceneTest<kWidth, kHeight> {};

// The colour nearest to `want` within two pixels of (x, y): how far it is (0 = the same).
float NearestColour(const Image& image, int x, int y, const Color& want) {
    float best = 3.0f;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int px = std::clamp(x + dx, 0, image.width - 1);
            const int py = std::clamp(y + dy, 0, image.height - 1);
            const uint8_t* p = image.At(px, py);
            const float d = std::fabs(p[0] / 255.0f - want.r) + std::fabs(p[1] / 255.0f - want.g) +
                            std::fabs(p[2] / 255.0f - want.b);
            best = std::min(best, d);
        }
    }
    return best;
}

TEST_F(OverlaysGpu, MissionTrajectoriesAndFieldLinesAroundTheSun) {
    LogCapture log;
    ASSERT_TRUE(scenes->LoadScene("SolarSystemScene"));
    world->StepFrames(300, world->GetClock().fixedDeltaTime);  // the system scale has settled

    // A camera of our own high above the Sun, looking down on the ecliptic.
    for (Camera* c : world->FindObjectsOfType<Camera>()) c->SetEnabled(false);
    SceneObject& sun = *world->Find("Satellite (Sun)");
    const Vector3 centre = sun.GetTransform().Position();
    SceneObject& cam = world->CreateObject("Overlay Camera");
    auto& camera = cam.AddComponent<Camera>();
    camera.SetPixelSize(kWidth, kHeight);
    camera.farClipPlane = 1000.0f;
    cam.GetTransform().SetPosition(centre + Vector3(0.0f, 150.0f, 0.0f));
    cam.GetTransform().SetRotation(Rotation::LookRotation(Vector3(0, -1, 0), Vector3(0, 0, 1)));

    SceneObject* juice = world->FindWithTag("Orbit_JUICE");
    SceneObject* bepi = world->FindWithTag("Orbit_BepiColombo");
    const std::vector<SceneObject*> field = world->FindObjectsWithTag("Orbit_IMF");
    ASSERT_NE(juice, nullptr);
    ASSERT_NE(bepi, nullptr);
    ASSERT_EQ(field.size(), 12u);

    // Where a line's point falls in the picture (column, row from the top).
    auto place = [&](const SceneObject& line, size_t vertex, int& x, int& y) {
        const Vector3 local = line.GetComponent<VLineRenderer>()->GetMesh()->Vertices().at(vertex);
        const Vector3 s = camera.WorldToScreenPoint(line.GetTransform().TransformPoint(local));
        x = static_cast<int>(std::floor(s.x));
        y = kHeight - 1 - static_cast<int>(std::floor(s.y));
    };
    const Color juiceColour(0.35f, 1.0f, 0.75f, 1.0f);
    const Color bepiColour(1.0f, 0.85f, 0.2f, 1.0f);
    const Color away(0.85f, 0.38f, 0.3f, 1.0f);
    // JUICE on its way out to Jupiter (late in its strip), BepiColombo between the Earth and
    // Venus, and the first field line at about 3 AU.
    const size_t juiceAt = juice->GetComponent<VLineRenderer>()->GetMesh()->VertexCount() - 200;
    const size_t bepiAt = 2 * 300;
    const size_t fieldAt = 2 * 73;

    world->Step();
    Image hidden;
    ASSERT_TRUE(render->ReadPixels(hidden));
    int x = 0;
    int y = 0;
    place(*juice, juiceAt, x, y);
    EXPECT_GT(NearestColour(hidden, x, y, juiceColour), 0.3f) << "hidden at start";

    for (SceneObject* o : std::vector<SceneObject*>{juice, bepi}) {
        o->GetComponent<VLineRenderer>()->SetEnabled(true);
        o->GetComponent<MeshRenderer>()->SetEnabled(true);
    }
    for (SceneObject* o : field) {
        o->GetComponent<VLineRenderer>()->SetEnabled(true);
        o->GetComponent<MeshRenderer>()->SetEnabled(true);
    }
    world->Step();
    Image shown;
    ASSERT_TRUE(render->ReadPixels(shown));
    Testing::WritePicture(shown, "overlays-gpu-test.png");

    place(*juice, juiceAt, x, y);
    EXPECT_LT(NearestColour(shown, x, y, juiceColour), 0.15f) << "JUICE at " << x << ", " << y;
    place(*bepi, bepiAt, x, y);
    EXPECT_LT(NearestColour(shown, x, y, bepiColour), 0.15f) << "BepiColombo at " << x << ", " << y;
    place(*field.front(), fieldAt, x, y);
    EXPECT_LT(NearestColour(shown, x, y, away), 0.15f) << "field line at " << x << ", " << y;
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

TEST_F(OverlaysGpu, TheIonosphereSurfaceAndTheMagneticShellsAtTheEarth) {
    LogCapture log;
    ASSERT_TRUE(scenes->LoadScene("SolarSystemScene"));
    world->StepFrames(300, world->GetClock().fixedDeltaTime);  // the Earth has its shown size

    // The data layers under the Earth's body, hidden at start, shown as their switches do.
    SceneObject* earth = world->Find("AstroBody (Satellite (Earth))");
    ASSERT_NE(earth, nullptr);
    Transform* body = earth->GetTransform().Find("Body");
    ASSERT_NE(body, nullptr);
    Transform* ionosphere = body->Find("Ionosphere");
    Transform* field = body->Find("MagneticField");
    ASSERT_NE(ionosphere, nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(ionosphere->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(field->GetSceneObject().ActiveSelf());
    ionosphere->GetSceneObject().SetActive(true);
    field->GetSceneObject().SetActive(true);
    auto* surface = ionosphere->GetSceneObject().GetComponent<RaytraceSurface>();
    ASSERT_NE(surface, nullptr);
    world->Step();
    ASSERT_TRUE(world->Tasks().WaitUntilIdle(30.0));
    world->Step();
    ASSERT_NE(surface->GetMesh(), nullptr);
    EXPECT_EQ(surface->VertexCount(), 408);

    // The clock stands still; the camera looks at the transmitter's side of the Earth from
    // about two of its shown radii away, beside the Sun's direction.
    GlobalControl::Instance()->simulationSpeed = 0.0f;
    for (Camera* c : world->FindObjectsOfType<Camera>()) c->SetEnabled(false);
    const Vector3 centre = body->Position();
    const float radius = 0.5f * body->LossyScale().x;
    const Vector3 toSun = glm::normalize(world->Find("Satellite (Sun)")->GetTransform().Position() - centre);
    const Vector3 site = centre + radius * Vector3(0.5f, 0.8660254f, 0.0f);
    SceneObject& cam = world->CreateObject("Earth Camera");
    auto& camera = cam.AddComponent<Camera>();
    camera.SetPixelSize(kWidth, kHeight);
    camera.nearClipPlane = 0.01f;
    const Vector3 eye = centre + glm::normalize(Vector3(0.5f, 0.8660254f, 0.0f) + 0.8f * toSun) * (radius * 3.2f);
    cam.GetTransform().SetPosition(eye);
    cam.GetTransform().SetRotation(Rotation::LookRotation(glm::normalize(site - eye)));
    // Half-way through the wavefront's cycle of 40 steps at 4 a second.
    while (std::fmod(world->GetClock().time * 4.0, 40.0) < 24.0 || std::fmod(world->GetClock().time * 4.0, 40.0) > 25.0) {
        world->Step();
    }
    world->Step();
    Image image;
    ASSERT_TRUE(render->ReadPixels(image));
    Testing::WritePicture(image, "ionosphere-scene-gpu-test.png");

    // The ray launched nearly straight up is drawn where it stands.
    const Vector3 top = ionosphere->TransformPoint(surface->GetMesh()->Vertices()[16 * 24]);
    const Vector3 s = camera.WorldToScreenPoint(top);
    const uint8_t* p = image.At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    EXPECT_GT(p[0] + p[1] + p[2], 120) << "the wavefront is drawn";
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

}  // namespace
