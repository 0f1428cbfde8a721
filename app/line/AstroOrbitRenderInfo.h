#pragma once
// One orbit drawn by an AstroOrbitRenderer: its elements and its line style.

#include "app/astro/AstroOrbit.h"
#include "app/line/SatelliteVisualOrbitInfo.h"

struct AstroOrbitRenderInfo {
    SatelliteVisualOrbitInfo visualInfo;  // the line style and the number of points
    Astro::AstroOrbit orbit;              // the orbit, relative to the parent body

    static void Reflect(Engine::TypeBuilder<AstroOrbitRenderInfo>& type);
};
