#pragma once
// What a node of the solar-system tree asks of its per-body data asset: its creation step.
// The tree knows nothing of how a body is shown; the asset (Astro::AstroElementInfo, in the
// library app_astro_bodies) brings the node's body and overlay badge into the scene and
// hands the node its visual transform (AstroSatelliteSystem::SetVisualBody).

#include "engine/assets/Asset.h"

class AstroSatelliteSystem;

namespace Astro {

class AstroElementInfoBase : public Engine::DataAsset {
public:
    // The node's creation step for a node that has this element info; runs once, while the
    // scene plays, from the node's own creation step.
    virtual void BringIntoScene(AstroSatelliteSystem& node) const = 0;
};

}  // namespace Astro
