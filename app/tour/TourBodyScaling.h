#pragma once
// A body's tour scale override: when enabled, a travel to the body's tour stop gives the
// stop's subtree of the solar-system tree its own body scale, computed with its own system
// scale as the factor. Held by each body's element data and copied into the body's tour
// stop when the tree instantiates the body.

#include "engine/assets/Reflect.h"

struct TourBodyScaling {
    bool enableOverrides = false;
    float tourRootSystemScaleOverride = 0.0f;  // the system scale (scene units per AU) used as factor
    float tourRootBodyScaleOverride = 0.0f;    // the visual (exaggeration) scale of the subtree

    friend bool operator==(const TourBodyScaling&, const TourBodyScaling&) = default;

    static void Reflect(Engine::TypeBuilder<TourBodyScaling>& type) {
        type.Field("enableOverrides", &TourBodyScaling::enableOverrides)
            .Field("tourRootSystemScaleOverride", &TourBodyScaling::tourRootSystemScaleOverride)
            .Field("tourRootBodyScaleOverride", &TourBodyScaling::tourRootBodyScaleOverride);
    }
};
