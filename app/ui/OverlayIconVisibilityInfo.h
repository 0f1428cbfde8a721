#pragma once
// When an overlay badge shows: at any distance, or while the camera's distance from it,
// measured at system scale 1 (scene units divided by the root system's scene units per
// AU), is at most minVisibleDistance. Part of each body's element data.

#include "engine/assets/Reflect.h"

struct OverlayIconVisibilityInfo {
    bool alwaysVisible = false;
    float minVisibleDistance = 0.0f;  // the largest scaled camera distance at which the badge shows

    friend bool operator==(const OverlayIconVisibilityInfo&, const OverlayIconVisibilityInfo&) = default;

    static void Reflect(Engine::TypeBuilder<OverlayIconVisibilityInfo>& type) {
        type.Field("alwaysVisible", &OverlayIconVisibilityInfo::alwaysVisible)
            .Field("minVisibleDistance", &OverlayIconVisibilityInfo::minVisibleDistance);
    }
};
