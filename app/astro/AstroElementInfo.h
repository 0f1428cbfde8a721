#pragma once
// The per-body data asset (asset menu "Astro/AstroElementInfo", default file name
// "AstroElementInfo"): how a body of the solar-system tree is shown (its title key, its
// body and badge templates, how strongly its size and its orbit follow the visual scale,
// its orbit line and its badge's visibility) and its tour scale override. One asset per
// body; the body's tree node hands it its creation step (BringIntoScene), the edit-time
// builder copies the orbit factor and the line style from it into the tree.
//
// The creation step: the body and the overlay badge come from the templates of the info,
// at the scene root, named "AstroBody (" + node name + ")" and "OverlayIcon (" + node
// name + ")", both following the node (FollowConstraint, added when the template has
// none). The body instance gets local position 0 and scale 1; its PlanetBase's
// bodyTransform becomes the node's visual transform, bodyVisualScaleFactor the node's
// visual scale factor; its TourTarget gets the node and a copy of tourBodyScaling. The
// badge's OverlayIcon gets the title key and the visibility settings, its
// PlanetTeleporterAction the body's PlanetBase. Warnings: "Planet prefab for <node> does
// not have PlanetBase component" (no visual transform, the teleporter gets no body),
// "Planet prefab name <node> does not have TourTarget component".
//
// Assets stored with the earlier field names "name", "prefab", "scaleWithVisualFactor"
// and "bodyScaleFactor" are read into bodyNameKey, bodyPrefab,
// scaleOrbitWithParentVisualFactor and bodyVisualScaleFactor.

#include "app/astro/AstroElementInfoBase.h"
#include "app/line/SatelliteVisualOrbitInfo.h"
#include "app/tour/TourBodyScaling.h"
#include "app/ui/OverlayIconVisibilityInfo.h"

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Astro {

// The body's overlay badge.
struct SatelliteVisualOverlayInfo {
    Engine::AssetRef<Engine::Template> iconPrefab;  // the badge's template; may be empty
    OverlayIconVisibilityInfo visibilityInfo;       // when the badge shows (distance at system scale 1)

    static void Reflect(Engine::TypeBuilder<SatelliteVisualOverlayInfo>& type);
};

// How a body is shown.
struct SatelliteVisualInfo {
    std::string bodyNameKey;                        // localisation key of the title ("body.earth.name")
    Engine::AssetRef<Engine::Template> bodyPrefab;  // the body's template; may be empty
    // How strongly this body's orbit object follows its parent's child-orbit (visual)
    // scale: 0 or less never, 1 fully; copied into the parent's child entry by the builder.
    float scaleOrbitWithParentVisualFactor = 0.0f;
    // How strongly the body's size follows the visual scale times the system scale: 0 keeps
    // its radius in AU, 1 takes the whole product.
    float bodyVisualScaleFactor = 0.0f;
    SatelliteVisualOrbitInfo orbitLine;  // the orbit line's style (width, points, colour)
    SatelliteVisualOverlayInfo overlay;  // the overlay badge

    static void Reflect(Engine::TypeBuilder<SatelliteVisualInfo>& type);
};

class AstroElementInfo : public AstroElementInfoBase {
public:
    SatelliteVisualInfo info;
    TourBodyScaling tourBodyScaling;  // handed to the body's tour stop

    // The node's creation step (above).
    void BringIntoScene(AstroSatelliteSystem& node) const override;

    // Stored fields: info, tourBodyScaling.
    static void Reflect(Engine::TypeBuilder<AstroElementInfo>& type);
};

}  // namespace Astro
