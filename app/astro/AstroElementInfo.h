#pragma once
// The per-body data asset (asset menu "Astro/AstroElementInfo", default file name
// "AstroElementInfo"): how a body of the solar-system tree is shown (its title key, its
// body and badge templates, how strongly its size and its orbit follow the visual scale,
// its orbit line and its badge's visibility) and its tour scale override. One asset per
// body; the body's tree node reads it in its creation step, the edit-time builder copies
// the orbit factor and the line style from it into the tree.
//
// Assets stored with the earlier field names "name", "prefab", "scaleWithVisualFactor"
// and "bodyScaleFactor" are read into bodyNameKey, bodyPrefab,
// scaleOrbitWithParentVisualFactor and bodyVisualScaleFactor.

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

class AstroElementInfo : public Engine::DataAsset {
public:
    SatelliteVisualInfo info;
    TourBodyScaling tourBodyScaling;  // handed to the body's tour stop

    // Stored fields: info, tourBodyScaling.
    static void Reflect(Engine::TypeBuilder<AstroElementInfo>& type);
};

}  // namespace Astro
