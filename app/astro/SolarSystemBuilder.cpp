/*
 * Rebuilds the tree of solar-system objects in a scene from a table of bodies. BuildSolarSystem
 * checks the table, clears what hangs under the root object, makes the node of the first body and
 * then calls AddSatellite once for each further entry. A map from body name to node links the
 * steps: an entry finds its parent's node there and is then entered itself, so parents must come
 * first in the table. Attachments and the baking of orbit lines wait until all nodes exist.
 */
#include "app/astro/SolarSystemBuilder.h"

#include "app/astro/AstroRootSystem.h"
#include "app/astro/AstroSatelliteSystem.h"
#include "app/astro/SatelliteInfo.h"
#include "app/astro/SolarSystemTable.h"
#include "app/line/AstroOrbitRenderer.h"
#include "app/line/VLineRenderer.h"

#include "engine/assets/Template.h"
#include "engine/scene/Scene.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <map>
#include <vector>

void SatelliteInfo::Reflect(Engine::TypeBuilder<SatelliteInfo>& type) {
    type.Field("name", &SatelliteInfo::name)
        .Field("orbit", &SatelliteInfo::orbit)
        .Field("body", &SatelliteInfo::body)
        .Field("visualInfo", &SatelliteInfo::visualInfo);
}

ENGINE_REGISTER_TYPE(SatelliteInfo);

// Nests two objects per body: the orbit object sits under the parent's node, and the satellite
// object sits under the orbit object. The caller must have set node's barycenter beforehand,
// because the starting position is computed from it.
AstroSatelliteSystem* AddSatellite(AstroSatelliteSystem& node, const SatelliteInfo& satellite) {
    Engine::World& world = node.GetSceneObject().GetWorld();
    Engine::Scene* scene = node.GetSceneObject().GetScene();

    Engine::SceneObject& orbitObject = world.CreateObject("Orbit (" + satellite.name + ")", scene);
    Engine::Transform& orbitTransform = orbitObject.GetTransform();
    orbitTransform.SetParent(&node.GetTransform(), false);
    orbitTransform.SetLocalScale(Engine::Vector3(1.0f));
    orbitTransform.SetLocalPosition(Engine::Vector3(0.0f));
    AstroOrbitRenderer& renderer = orbitObject.AddComponent<AstroOrbitRenderer>();

    Engine::SceneObject& satelliteObject = world.CreateObject("Satellite (" + satellite.name + ")", scene);
    Engine::Transform& satelliteTransform = satelliteObject.GetTransform();
    satelliteTransform.SetParent(&orbitTransform, false);
    satelliteTransform.SetLocalScale(Engine::Vector3(1.0f));
    // The position is taken at time 0 and is relative to the parent, since the orbit object adds
    // no offset or scale of its own.
    satelliteTransform.SetLocalPosition(
        Engine::Vector3(satellite.orbit.OrbitPositionAtTime(node.barycenter, Astro::AstroTime(0.0))));
    AstroSatelliteSystem& child = satelliteObject.AddComponent<AstroSatelliteSystem>();

    renderer.AddOrbit(satellite.orbit, satellite.visualInfo.orbitLine);

    SatelliteSystemChild entry;
    // The entry points at the new transforms and the child system but holds its own orbit and
    // body, so a later change to the SatelliteInfo does not reach it.
    entry.satelliteTransform = &satelliteTransform;
    entry.satelliteOrbitTransform = &orbitTransform;
    entry.satelliteSystem = &child;
    entry.orbit = satellite.orbit;
    entry.body = satellite.body;
    entry.scaleWithVisualFactor = satellite.visualInfo.scaleOrbitWithParentVisualFactor;
    node.children.push_back(entry);
    return &child;
}

SolarSystemBuildResult BuildSolarSystem(AstroRootSystem& rootSystem, const Astro::SolarSystemTable& table) {
    SolarSystemBuildResult result;
    // The check runs before anything is destroyed, so a rejected table leaves the old tree
    // standing. Only the first problem goes into the error text.
    const std::vector<std::string> problems = table.Problems();
    if (!problems.empty()) {
        result.error = "the table of bodies cannot be built: " + problems.front();
        return result;
    }

    Engine::SceneObject& rootObject = rootSystem.GetSceneObject();
    Engine::World& world = rootObject.GetWorld();
    Engine::Transform& rootTransform = rootObject.GetTransform();
    // Children are taken from the end until none is left. The destruction has to be immediate: the
    // loop ends only when ChildCount drops within each pass.
    while (rootTransform.ChildCount() > 0) {
        world.DestroyImmediate(&rootTransform.GetChild(rootTransform.ChildCount() - 1).GetSceneObject());
    }

    const Astro::BodyTableEntry& top = table.bodies.front();
    Engine::SceneObject& topObject = world.CreateObject("Satellite (" + top.name + ")", rootObject.GetScene());
    topObject.GetTransform().SetParent(&rootTransform, false);
    topObject.GetTransform().SetLocalPosition(Engine::Vector3(0.0f));
    topObject.GetTransform().SetLocalScale(Engine::Vector3(1.0f));
    AstroSatelliteSystem& topNode = topObject.AddComponent<AstroSatelliteSystem>();
    // Must precede the loop below, where AddSatellite reads this barycenter to place the root
    // body's children.
    topNode.SetBarycenterBody(top.body);
    topNode.elementInfo = top.elementInfo;

    // The checks in Problems guarantee unique names and parents that stand earlier, so nodes.at
    // finds the parent of every entry in the loop.
    std::map<std::string, AstroSatelliteSystem*> nodes{{top.name, &topNode}};
    for (size_t i = 1; i < table.bodies.size(); ++i) {
        const Astro::BodyTableEntry& entry = table.bodies[i];
        SatelliteInfo satellite;
        satellite.name = entry.name;
        satellite.orbit = entry.Orbit();
        satellite.body = entry.body;
        // Without element info the satellite keeps the default visual info.
        if (entry.elementInfo) satellite.visualInfo = entry.elementInfo->info;
        AstroSatelliteSystem* node = AddSatellite(*nodes.at(entry.parent), satellite);
        node->SetBarycenterBody(entry.body);
        node->elementInfo = entry.elementInfo;
        nodes[entry.name] = node;
        // AddSatellite returns only the satellite's node; its orbit object is that node's direct
        // parent.
        Engine::SceneObject& orbitObject = node->GetTransform().Parent()->GetSceneObject();
        if (!entry.orbitTag.empty()) {
            rootObject.GetScene()->DefineTag(entry.orbitTag);
            orbitObject.SetTag(entry.orbitTag);
        }
        if (!entry.orbitLineEnabled) {
            // Only the line component is switched off, not the orbit object, because the body's
            // own node hangs under that object.
            if (auto* line = orbitObject.GetComponent<VLineRenderer>()) line->SetEnabled(false);
        }
    }
    rootSystem.satelliteSystem = &topNode;
    for (const Astro::BodyTableEntry& entry : table.bodies) {
        for (const auto& attachment : entry.attachments) {
            // Empty references are passed over and not counted.
            if (attachment) {
                Engine::Instantiate(*attachment, &nodes.at(entry.name)->GetTransform());
                ++result.attachments;
            }
        }
    }

    // Since this search follows the attachments, an orbit renderer inside an instantiated template
    // is baked and counted too.
    for (AstroOrbitRenderer* renderer : topObject.GetComponentsInChildren<AstroOrbitRenderer>(true)) {
        renderer->UpdateMesh();
        ++result.orbitLines;
    }
    result.root = &topNode;
    result.nodes = static_cast<int>(nodes.size());
    return result;
}
