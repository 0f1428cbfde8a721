#include "app/astro/AstroSatelliteSystem.h"

#include "app/astro/AstroElementInfo.h"
#include "app/astro/FollowConstraint.h"
#include "app/astro/SatelliteInfo.h"
#include "app/line/AstroOrbitRenderer.h"
#include "app/rig/PlanetBase.h"
#include "app/rig/PlanetTeleporterAction.h"
#include "app/tour/TourTarget.h"
#include "app/ui/OverlayIcon.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kTopSpot = "Satellite (TopSpot)";
constexpr const char* kTopSpotJupiter = "Satellite (TopSpotJupiter)";

bool IsFinite(const Engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The object's FollowConstraint, added when it has none, following target in position and
// rotation.
void Follow(Engine::SceneObject& object, Engine::Transform& target) {
    FollowConstraint* follow = object.GetComponent<FollowConstraint>();
    if (follow == nullptr) follow = &object.AddComponent<FollowConstraint>();
    follow->target = &target;
}

// Marks the node as being walked for the life of the scope.
class WalkScope {
public:
    explicit WalkScope(bool& flag) : walking(flag) { walking = true; }
    ~WalkScope() { walking = false; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    bool& walking;
};

}  // namespace

void SatelliteSystemChild::Reflect(Engine::TypeBuilder<SatelliteSystemChild>& type) {
    type.Field("satelliteTransform", &SatelliteSystemChild::satelliteTransform)
        .Field("satelliteOrbitTransform", &SatelliteSystemChild::satelliteOrbitTransform)
        .Field("satelliteSystem", &SatelliteSystemChild::satelliteSystem)
        .Field("orbit", &SatelliteSystemChild::orbit)
        .Field("body", &SatelliteSystemChild::body)
        .Field("scaleWithVisualFactor", &SatelliteSystemChild::scaleWithVisualFactor);
}

ENGINE_REGISTER_TYPE(SatelliteSystemChild);

void SatelliteInfo::Reflect(Engine::TypeBuilder<SatelliteInfo>& type) {
    type.Field("name", &SatelliteInfo::name)
        .Field("orbit", &SatelliteInfo::orbit)
        .Field("body", &SatelliteInfo::body)
        .Field("visualInfo", &SatelliteInfo::visualInfo);
}

ENGINE_REGISTER_TYPE(SatelliteInfo);

void AstroSatelliteSystem::Reflect(Engine::TypeBuilder<AstroSatelliteSystem>& type) {
    type.Field("elementInfo", &AstroSatelliteSystem::elementInfo)
        .Field("barycenter", &AstroSatelliteSystem::barycenter)
        .Field("children", &AstroSatelliteSystem::children);
}

ENGINE_REGISTER_COMPONENT(AstroSatelliteSystem);

AstroSatelliteSystem::AstroSatelliteSystem() = default;
AstroSatelliteSystem::~AstroSatelliteSystem() = default;

void AstroSatelliteSystem::Awake() {
    const Astro::AstroElementInfo* element = elementInfo.Get();
    if (element == nullptr) {
        Engine::Log::Warning("No element info is set");
        return;
    }
    const Astro::SatelliteVisualInfo& info = element->info;
    const std::string nodeName = GetSceneObject().Name();

    PlanetBase* planet = nullptr;
    if (info.bodyPrefab) {
        Engine::SceneObject& body = Engine::Instantiate(*info.bodyPrefab, nullptr);
        body.SetName("AstroBody (" + nodeName + ")");
        body.GetTransform().SetLocalScale(Engine::Vector3(1.0f));
        body.GetTransform().SetLocalPosition(Engine::Vector3(0.0f));
        Follow(body, GetTransform());
        planet = body.GetComponent<PlanetBase>();
        if (planet == nullptr) {
            Engine::Log::Warning("Planet prefab for " + nodeName + " does not have PlanetBase component");
        }
        if (TourTarget* stop = body.GetComponent<TourTarget>()) {
            stop->tourRootSystem = this;
            stop->tourScaleOverride = element->tourBodyScaling;
        } else {
            Engine::Log::Warning("Planet prefab name " + nodeName + " does not have TourTarget component");
        }
        if (planet != nullptr) visualTransform = planet->bodyTransform;
        visualScaleFactor = info.bodyVisualScaleFactor;
    }

    if (info.overlay.iconPrefab) {
        Engine::SceneObject& badge = Engine::Instantiate(*info.overlay.iconPrefab, nullptr);
        badge.SetName("OverlayIcon (" + nodeName + ")");
        if (OverlayIcon* icon = badge.GetComponent<OverlayIcon>()) {
            icon->SetTitleKey(info.bodyNameKey);
            icon->visibilityInfo = info.overlay.visibilityInfo;
        }
        Follow(badge, GetTransform());
        if (PlanetTeleporterAction* teleporter = badge.GetComponent<PlanetTeleporterAction>()) {
            teleporter->planet = planet;
        }
    }
}

AstroSatelliteSystem* AstroSatelliteSystem::AddSatellite(const SatelliteInfo& satellite) {
    Engine::World& world = GetSceneObject().GetWorld();
    Engine::Scene* scene = GetSceneObject().GetScene();

    Engine::SceneObject& orbitObject = world.CreateObject("Orbit (" + satellite.name + ")", scene);
    Engine::Transform& orbitTransform = orbitObject.GetTransform();
    orbitTransform.SetParent(&GetTransform(), false);
    orbitTransform.SetLocalScale(Engine::Vector3(1.0f));
    orbitTransform.SetLocalPosition(Engine::Vector3(0.0f));
    AstroOrbitRenderer& renderer = orbitObject.AddComponent<AstroOrbitRenderer>();

    Engine::SceneObject& satelliteObject = world.CreateObject("Satellite (" + satellite.name + ")", scene);
    Engine::Transform& satelliteTransform = satelliteObject.GetTransform();
    satelliteTransform.SetParent(&orbitTransform, false);
    satelliteTransform.SetLocalScale(Engine::Vector3(1.0f));
    satelliteTransform.SetLocalPosition(
        Engine::Vector3(satellite.orbit.OrbitPositionAtTime(barycenter, Astro::AstroTime(0.0))));
    AstroSatelliteSystem& node = satelliteObject.AddComponent<AstroSatelliteSystem>();

    renderer.AddOrbit(satellite.orbit, satellite.visualInfo.orbitLine);

    SatelliteSystemChild child;
    child.satelliteTransform = &satelliteTransform;
    child.satelliteOrbitTransform = &orbitTransform;
    child.satelliteSystem = &node;
    child.orbit = satellite.orbit;
    child.body = satellite.body;
    child.scaleWithVisualFactor = satellite.visualInfo.scaleOrbitWithParentVisualFactor;
    children.push_back(child);
    return &node;
}

bool AstroSatelliteSystem::Enter() {
    if (!walking) return true;
    if (!loopReported) {
        loopReported = true;
        Engine::Log::Error("AstroSatelliteSystem " + Name() +
                           " is listed among its own descendants; the branch that comes back to it is skipped");
    }
    return false;
}

void AstroSatelliteSystem::UpdateSatelliteSystem(const Astro::AstroTime& time) {
    const Engine::World& world = GetSceneObject().GetWorld();
    Place(time, world.Find(kTopSpot), world.Find(kTopSpotJupiter));
}

void AstroSatelliteSystem::Place(const Astro::AstroTime& time, Engine::SceneObject* topSpot,
                                 Engine::SceneObject* topSpotJupiter) {
    if (!Enter()) return;
    WalkScope walk(walking);
    sat = topSpot;
    sat2 = topSpotJupiter;
    for (const SatelliteSystemChild& child : children) {
        if (Engine::Transform* placed = child.satelliteTransform.Get()) {
            const Engine::Vector3 p(child.orbit.OrbitPositionAtTime(barycenter, time));
            if (IsFinite(p)) placed->SetLocalPosition(p);
        }
        if (topSpot != nullptr) topSpot->GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
        if (topSpotJupiter != nullptr) {
            Engine::Transform& t = topSpotJupiter->GetTransform();
            const Engine::Vector3 local = t.LocalPosition();
            t.SetLocalPosition({local.x, 0.05f, local.z});
        }
        if (AstroSatelliteSystem* node = child.satelliteSystem.Get()) node->Place(time, topSpot, topSpotJupiter);
    }
}

void AstroSatelliteSystem::SetVisualScale(float scale, bool recurse, float bodyScaleFactor) {
    if (!std::isfinite(scale) || !std::isfinite(bodyScaleFactor) || !Enter()) return;
    WalkScope walk(walking);
    if (visualTransform) {
        Engine::Vector3 s = barycenter.BodyScale();
        if (s.x <= 0.0f && s.y <= 0.0f && s.z <= 0.0f) s = Engine::Vector3(0.01f);
        const float k = (scale * bodyScaleFactor - 1.0f) * visualScaleFactor + 1.0f;
        const Engine::Vector3 target = k * s;
        if (IsFinite(target)) targetVisualScale = target;
    }
    targetChildOrbitScale = Engine::Vector3(scale);
    if (!recurse) return;
    for (const SatelliteSystemChild& child : children) {
        if (AstroSatelliteSystem* node = child.satelliteSystem.Get()) {
            node->SetVisualScale(scale, recurse, bodyScaleFactor);
        }
    }
}

void AstroSatelliteSystem::SetSystemScale(float scale) {
    if (!std::isfinite(scale)) return;
    targetSystemScale = Engine::Vector3(scale);
}

void AstroSatelliteSystem::SetVisualBody(Engine::Transform* transform, float scaleFactor) {
    visualTransform = transform;
    visualScaleFactor = scaleFactor;
}

void AstroSatelliteSystem::UpdateScales() {
    using Engine::Mathf::SmoothDamp;
    const float dt = Engine::Time::DeltaTime();
    constexpr float noLimit = Engine::Mathf::Infinity;
    currentSystemScale =
        SmoothDamp(currentSystemScale, targetSystemScale, systemScaleLerpSpeed, scaleLerpTime, noLimit, dt);
    currentVisualScale =
        SmoothDamp(currentVisualScale, targetVisualScale, visualScaleLerpSpeed, scaleLerpTime, noLimit, dt);
    currentChildOrbitScale =
        SmoothDamp(currentChildOrbitScale, targetChildOrbitScale, childOrbitScaleLerpSpeed, scaleLerpTime, noLimit, dt);

    GetTransform().SetLocalScale(currentSystemScale);
    if (Engine::Transform* visual = visualTransform.Get()) visual->SetLocalScale(currentVisualScale);
    for (const SatelliteSystemChild& child : children) {
        const float f = child.scaleWithVisualFactor;
        if (!(f > 0.0f)) continue;
        if (Engine::Transform* orbitObject = child.satelliteOrbitTransform.Get()) {
            orbitObject->SetLocalScale(f * (currentChildOrbitScale - Engine::Vector3(1.0f)) + Engine::Vector3(1.0f));
        }
    }
}
