/*
 * Fills the given world with a camera aimed at the origin, an unlit sphere for the Sun and, for
 * each row of a small table, an orbit line and a lit sphere. One orbit value per row feeds both
 * the line and the planet's position, so the planet sits on its own line. The spheres share one
 * built-in mesh but have a material each, so their colours stay independent.
 */
#include "app/main/PreviewScene.h"

#include "app/astro/AstroOrbit.h"
#include "app/line/AstroOrbitRenderer.h"

#include "engine/core/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"

#include <memory>

namespace {

struct PreviewBody {
    const char* name;
    double semiMajorAxis;  // AU
    double eccentricity;
    double inclination;  // degrees
    double meanAnomaly;  // degrees
    float diameter;      // scene units
    Engine::Color color;
};

}  // namespace

void BuildPreviewScene(Engine::World& world, int width, int height) {
    using namespace Engine;
    // A scene is created only when none is active, so a world that already has one gets no second
    // scene.
    if (world.ActiveScene() == nullptr) world.CreateScene("Preview");

    SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    camera.nearClipPlane = 0.05f;
    camera.backgroundColor = {0.01f, 0.01f, 0.03f, 1.0f};
    camera.SetPixelSize(width, height);
    cameraObject.GetTransform().SetPosition({0.0f, 2.2f, -2.6f});
    // The negated position is the direction from the camera to the origin, here (0, -2.2, 2.6), so
    // the position has to be set before this line.
    cameraObject.GetTransform().SetRotation(Rotation::LookRotation(-cameraObject.GetTransform().Position()));

    auto sphere = Resources::BuiltinMesh("Sphere");
    SceneObject& sun = world.CreateObject("Sun");
    sun.GetTransform().SetLocalScale(Vector3(0.18f));
    sun.AddComponent<MeshFilter>().sharedMesh = sphere;
    auto sunMaterial = std::make_shared<Material>(Shader::Find("Unlit"), "Sun");
    sunMaterial->SetColor("_Color", {1.0f, 0.85f, 0.4f, 1.0f});
    sun.AddComponent<MeshRenderer>().SetSharedMaterial(sunMaterial);
    // The Sun's position is read once, here; moving the Sun later does not update this global.
    Shader::SetGlobalVector("_AstroMainLightPosition", Vector4(sun.GetTransform().Position(), 0.0f));

    const PreviewBody bodies[] = {
        {"Mercury", 0.387, 0.206, 7.0, 40.0, 0.04f, {0.7f, 0.7f, 0.7f, 1.0f}},
        {"Venus", 0.723, 0.007, 3.4, 160.0, 0.07f, {0.95f, 0.85f, 0.6f, 1.0f}},
        {"Earth", 1.0, 0.017, 0.0, 250.0, 0.075f, {0.3f, 0.5f, 1.0f, 1.0f}},
        {"Mars", 1.524, 0.093, 1.85, 320.0, 0.05f, {0.9f, 0.4f, 0.25f, 1.0f}},
    };
    for (const PreviewBody& b : bodies) {
        // Only three elements are filled in below; the others keep the defaults of AstroOrbit.
        Astro::AstroOrbit orbit;
        orbit.semiMajorAxis = b.semiMajorAxis;
        orbit.eccentricity = b.eccentricity;
        orbit.inclination = b.inclination;
        SceneObject& orbitObject = world.CreateObject(std::string("Orbit (") + b.name + ")");
        auto& orbits = orbitObject.AddComponent<AstroOrbitRenderer>();
        SatelliteVisualOrbitInfo style;
        style.width = 2.0f;
        style.segments = 256;
        style.color = {b.color.r, b.color.g, b.color.b, 0.8f};
        orbits.AddOrbit(orbit, style);
        // Scenes store their baked lines; this preview is made in code, so it bakes here.
        orbits.UpdateMesh();

        SceneObject& planet = world.CreateObject(b.name);
        planet.GetTransform().SetLocalScale(Vector3(b.diameter));
        // The table holds degrees and the orbit takes radians: Earth's 250 becomes about 4.363.
        planet.GetTransform().SetPosition(Vector3(orbit.OrbitPositionAtMeanAnomaly(glm::radians(b.meanAnomaly))));
        planet.AddComponent<MeshFilter>().sharedMesh = sphere;
        auto material = std::make_shared<Material>(Shader::Find("Lit"), b.name);
        material->SetColor("_Color", b.color);
        planet.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    }
}
