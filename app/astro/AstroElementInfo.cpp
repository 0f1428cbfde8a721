/*
 * Turns a body's data asset into scene objects for one tree node. BringIntoScene makes the body
 * first and the badge second, because the badge's teleporter takes the PlanetBase found on the
 * body. Either half is left out when its template is empty. Both objects are made without a parent
 * and are tied to the node only by a FollowConstraint that targets its transform.
 */
#include "app/astro/AstroElementInfo.h"

#include "app/astro/AstroSatelliteSystem.h"
#include "app/astro/FollowConstraint.h"
#include "app/rig/PlanetBase.h"
#include "app/rig/PlanetTeleporterAction.h"
#include "app/tour/TourTarget.h"
#include "app/ui/OverlayIcon.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace Astro {

namespace {

// The object's FollowConstraint, added when it has none, following target in position and
// rotation.
void Follow(Engine::SceneObject& object, Engine::Transform& target) {
    FollowConstraint* follow = object.GetComponent<FollowConstraint>();
    // A constraint that came with the template is reused, so the object does not end up with two;
    // its target is overwritten either way.
    if (follow == nullptr) follow = &object.AddComponent<FollowConstraint>();
    follow->target = &target;
}

}  // namespace

void SatelliteVisualOverlayInfo::Reflect(Engine::TypeBuilder<SatelliteVisualOverlayInfo>& type) {
    type.Field("iconPrefab", &SatelliteVisualOverlayInfo::iconPrefab)
        .Field("visibilityInfo", &SatelliteVisualOverlayInfo::visibilityInfo);
}

void SatelliteVisualInfo::Reflect(Engine::TypeBuilder<SatelliteVisualInfo>& type) {
    type.Field("bodyNameKey", &SatelliteVisualInfo::bodyNameKey, {"name"})
        .Field("bodyPrefab", &SatelliteVisualInfo::bodyPrefab, {"prefab"})
        .Field("scaleOrbitWithParentVisualFactor", &SatelliteVisualInfo::scaleOrbitWithParentVisualFactor,
               {"scaleWithVisualFactor"})
        .Field("bodyVisualScaleFactor", &SatelliteVisualInfo::bodyVisualScaleFactor, {"bodyScaleFactor"})
        .Field("orbitLine", &SatelliteVisualInfo::orbitLine)
        .Field("overlay", &SatelliteVisualInfo::overlay);
}

void AstroElementInfo::Reflect(Engine::TypeBuilder<AstroElementInfo>& type) {
    type.Field("info", &AstroElementInfo::info).Field("tourBodyScaling", &AstroElementInfo::tourBodyScaling);
}

void AstroElementInfo::BringIntoScene(AstroSatelliteSystem& node) const {
    const std::string nodeName = node.GetSceneObject().Name();

    // Stays null when there is no body template or the instance lacks a PlanetBase; the badge's
    // teleporter is then given null.
    PlanetBase* planet = nullptr;
    if (info.bodyPrefab) {
        Engine::SceneObject& body = Engine::Instantiate(*info.bodyPrefab, nullptr);
        body.SetName("AstroBody (" + nodeName + ")");
        // Overwrites the scale and position saved in the template; the rotation is not reset here.
        body.GetTransform().SetLocalScale(Engine::Vector3(1.0f));
        body.GetTransform().SetLocalPosition(Engine::Vector3(0.0f));
        Follow(body, node.GetTransform());
        planet = body.GetComponent<PlanetBase>();
        if (planet == nullptr) {
            Engine::Log::Warning("Planet prefab for " + nodeName + " does not have PlanetBase component");
        }
        if (TourTarget* stop = body.GetComponent<TourTarget>()) {
            stop->tourRootSystem = &node;
            stop->tourScaleOverride = tourBodyScaling;
        } else {
            Engine::Log::Warning("Planet prefab name " + nodeName + " does not have TourTarget component");
        }
        // Without a PlanetBase the node's present visual transform is handed back to it, so the
        // call changes only the scale factor.
        node.SetVisualBody(planet != nullptr ? planet->bodyTransform.Get() : node.VisualTransform(),
                           info.bodyVisualScaleFactor);
    }

    if (info.overlay.iconPrefab) {
        Engine::SceneObject& badge = Engine::Instantiate(*info.overlay.iconPrefab, nullptr);
        badge.SetName("OverlayIcon (" + nodeName + ")");
        // A badge without an OverlayIcon or a PlanetTeleporterAction is accepted without a
        // warning, unlike a body that lacks its components.
        if (OverlayIcon* icon = badge.GetComponent<OverlayIcon>()) {
            icon->SetTitleKey(info.bodyNameKey);
            icon->visibilityInfo = info.overlay.visibilityInfo;
        }
        Follow(badge, node.GetTransform());
        if (PlanetTeleporterAction* teleporter = badge.GetComponent<PlanetTeleporterAction>()) {
            teleporter->planet = planet;
        }
    }
}

ENGINE_REGISTER_TYPE(SatelliteVisualOverlayInfo);
ENGINE_REGISTER_TYPE(SatelliteVisualInfo);
ENGINE_REGISTER_DATA_ASSET(AstroElementInfo);

}  // namespace Astro
