#pragma once
// A node of the solar-system tree: one body (its barycenter) and the children that orbit it.
//
// Placement (UpdateSatelliteSystem) puts every child on its orbit for an instant, depth
// first, pre-order, children in list order; positions are local, in AU of the node's frame,
// converted to single precision. After every child placement the two viewpoints are pinned:
// the active object "Satellite (TopSpot)" to local (0, 3, 0) and "Satellite (TopSpotJupiter)"
// to local y = 0.05 with the x and z it has; both are looked up by name on every call of
// every node (the walk finds them once and hands them down: placing moves objects and
// changes neither their names nor whether they are active). A missing viewpoint or child
// reference skips that step for that entry without a log line; a position that is not
// finite in single precision is not written.
//
// Creation (only while the scene plays; a scene opened for editing runs no creation step):
// without element info the node warns "No element info is set" and makes nothing (it is
// still placed and scaled); otherwise its element info brings the node's body and badge into
// the scene (AstroElementInfoBase::BringIntoScene; Astro::AstroElementInfo, library
// app_astro_bodies, says what that makes and how it is wired). The edit-time builder that
// adds children to a node is AddSatellite (app/astro/SolarSystemBuilder.h).
//
// Scales: three targets per node (system scale, the body's visual scale, the children's
// orbit scale), which only the setters change, and three current values that glide toward
// them every frame while the scene runs (critically damped, smooth time 0.5 s, the frame's
// scaled time step). The node's own local scale takes the system scale, its visual
// transform the visual scale, and each child's orbit object f x (child-orbit scale - 1) + 1
// for its factor f > 0. Non-finite arguments to the scale setters are ignored.

#include "app/astro/AstroBody.h"
#include "app/astro/AstroTime.h"
#include "app/astro/SatelliteSystemChild.h"

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <vector>

namespace Astro {
class AstroElementInfoBase;
}  // namespace Astro

namespace Engine {
class SceneObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

class AstroSatelliteSystem : public Engine::Component {
public:
    AstroSatelliteSystem();
    ~AstroSatelliteSystem() override;

    // How the node's body is shown ("Visual Info", an Astro::AstroElementInfo); read only by
    // the creation step.
    Engine::AssetRef<Astro::AstroElementInfoBase> elementInfo;
    // The node's central body: its mass drives the children's orbits, its radius (m) the
    // size of this node's body.
    Astro::AstroBody barycenter;
    std::vector<SatelliteSystemChild> children;

    // Places this node's subtree for the instant (days since J2000, UTC).
    void UpdateSatelliteSystem(const Astro::AstroTime& time);
    // Body target: s = barycenter.BodyScale() (radius in AU; 0.01 per component when all are
    // 0 or less), k = (scale x bodyScaleFactor - 1) x visualScaleFactor + 1, target k x s,
    // only when a visual transform is set. Child-orbit target: (scale, scale, scale). With
    // recurse, the same for every child node in list order.
    void SetVisualScale(float scale, bool recurse, float bodyScaleFactor);
    // The system-scale target: (scale, scale, scale).
    void SetSystemScale(float scale);
    // One step of the glide, and the scale writes; runs every frame.
    void UpdateScales();
    void SetBarycenterBody(const Astro::AstroBody& body) { barycenter = body; }

    // The body's visual transform and how strongly its size follows the visual scale, from
    // the node's creation step.
    void SetVisualBody(Engine::Transform* transform, float scaleFactor);
    Engine::Transform* VisualTransform() const { return visualTransform.Get(); }
    float VisualScaleFactor() const { return visualScaleFactor; }

    const Engine::Vector3& TargetSystemScale() const { return targetSystemScale; }
    const Engine::Vector3& TargetVisualScale() const { return targetVisualScale; }
    const Engine::Vector3& TargetChildOrbitScale() const { return targetChildOrbitScale; }
    const Engine::Vector3& CurrentSystemScale() const { return currentSystemScale; }
    const Engine::Vector3& CurrentVisualScale() const { return currentVisualScale; }
    const Engine::Vector3& CurrentChildOrbitScale() const { return currentChildOrbitScale; }

    void Awake() override;
    void Update() override { UpdateScales(); }

    // Stored fields: elementInfo, barycenter, children; the private run-time state is not
    // stored.
    static void Reflect(Engine::TypeBuilder<AstroSatelliteSystem>& type);

private:
    // Recursion that reaches a node which is already being walked (a node listed among its
    // own descendants) skips that branch and says so once.
    bool Enter();
    void Place(const Astro::AstroTime& time, Engine::SceneObject* topSpot, Engine::SceneObject* topSpotJupiter);

    Engine::Ref<Engine::Transform> visualTransform;
    float visualScaleFactor = 0.0f;
    float scaleLerpTime = 0.5f;  // seconds
    Engine::Vector3 targetSystemScale{1.0f};
    Engine::Vector3 targetVisualScale{1.0f};
    Engine::Vector3 targetChildOrbitScale{1.0f};
    Engine::Vector3 currentSystemScale{1.0f};
    Engine::Vector3 currentVisualScale{1.0f};
    Engine::Vector3 currentChildOrbitScale{1.0f};
    Engine::Vector3 systemScaleLerpSpeed{0.0f};
    Engine::Vector3 visualScaleLerpSpeed{0.0f};
    Engine::Vector3 childOrbitScaleLerpSpeed{0.0f};
    Engine::Ref<Engine::SceneObject> sat;   // "Satellite (TopSpot)", found by the last placement
    Engine::Ref<Engine::SceneObject> sat2;  // "Satellite (TopSpotJupiter)"
    bool walking = false;                   // inside a placement or a recursive scale change of this node
    bool loopReported = false;
};
