#include "app/astro/SolarSystemBuilder.h"

#include "app/astro/AstroRootSystem.h"
#include "app/astro/AstroSatelliteSystem.h"
#include "app/astro/SatelliteInfo.h"
#include "app/astro/SolarSystemTable.h"
#include "app/line/AstroOrbitRenderer.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <map>
#include <vector>

SolarSystemBuildResult BuildSolarSystem(AstroRootSystem& rootSystem, const Astro::SolarSystemTable& table) {
    SolarSystemBuildResult result;
    const std::vector<std::string> problems = table.Problems();
    if (!problems.empty()) {
        result.error = "the table of bodies cannot be built: " + problems.front();
        return result;
    }

    Engine::SceneObject& rootObject = rootSystem.GetSceneObject();
    Engine::World& world = rootObject.GetWorld();
    Engine::Transform& rootTransform = rootObject.GetTransform();
    while (rootTransform.ChildCount() > 0) {
        world.DestroyImmediate(&rootTransform.GetChild(rootTransform.ChildCount() - 1).GetSceneObject());
    }

    const Astro::BodyTableEntry& top = table.bodies.front();
    Engine::SceneObject& topObject = world.CreateObject("Satellite (" + top.name + ")", rootObject.GetScene());
    topObject.GetTransform().SetParent(&rootTransform, false);
    topObject.GetTransform().SetLocalPosition(Engine::Vector3(0.0f));
    topObject.GetTransform().SetLocalScale(Engine::Vector3(1.0f));
    AstroSatelliteSystem& topNode = topObject.AddComponent<AstroSatelliteSystem>();
    topNode.SetBarycenterBody(top.body);
    topNode.elementInfo = top.elementInfo;

    std::map<std::string, AstroSatelliteSystem*> nodes{{top.name, &topNode}};
    for (size_t i = 1; i < table.bodies.size(); ++i) {
        const Astro::BodyTableEntry& entry = table.bodies[i];
        SatelliteInfo satellite;
        satellite.name = entry.name;
        satellite.orbit = entry.Orbit();
        satellite.body = entry.body;
        if (entry.elementInfo) satellite.visualInfo = entry.elementInfo->info;
        AstroSatelliteSystem* node = nodes.at(entry.parent)->AddSatellite(satellite);
        node->SetBarycenterBody(entry.body);
        node->elementInfo = entry.elementInfo;
        nodes[entry.name] = node;
    }
    rootSystem.satelliteSystem = &topNode;

    for (AstroOrbitRenderer* renderer : topObject.GetComponentsInChildren<AstroOrbitRenderer>(true)) {
        renderer->UpdateMesh();
        ++result.orbitLines;
    }
    result.root = &topNode;
    result.nodes = static_cast<int>(nodes.size());
    return result;
}
