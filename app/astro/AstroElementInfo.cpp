#include "app/astro/AstroElementInfo.h"

#include "engine/assets/Reflect.h"

namespace Astro {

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

ENGINE_REGISTER_TYPE(SatelliteVisualOverlayInfo);
ENGINE_REGISTER_TYPE(SatelliteVisualInfo);
ENGINE_REGISTER_DATA_ASSET(AstroElementInfo);

}  // namespace Astro
