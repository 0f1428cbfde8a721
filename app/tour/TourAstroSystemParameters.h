#pragma once
// The tour-wide scales and speed that every tour travel applies (set in the scene on the
// tour controller): the root system's scale (scene units per AU), the visual (exaggeration)
// scale of the bodies and the simulation speed (simulated seconds per second). No defaults
// of their own: all 0 unless the scene sets them.

#include "engine/assets/Reflect.h"

struct TourAstroSystemParameters {
    float systemScale = 0.0f;
    float bodyScale = 0.0f;
    float simulationSpeed = 0.0f;

    friend bool operator==(const TourAstroSystemParameters&, const TourAstroSystemParameters&) = default;

    static void Reflect(Engine::TypeBuilder<TourAstroSystemParameters>& type) {
        type.Field("systemScale", &TourAstroSystemParameters::systemScale)
            .Field("bodyScale", &TourAstroSystemParameters::bodyScale)
            .Field("simulationSpeed", &TourAstroSystemParameters::simulationSpeed);
    }
};
