#pragma once
// The Earth panel's Moon switch: shows or hides the Moon (its orbit line, label and body)
// with MoonOverlay::Toggle. The switch interlock (switch off and lock by the running count
// of Earth-panel switches when shown; unlock and switch off every switch when hidden)
// applies outside the tour scene "SolarSystemTourScene" only; hiding also hides the Kirra4
// orbit in every scene. The flag is the one fixed in the binding: true shows, false hides.

#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class MoonOnOff : public Engine::Component {
public:
    static constexpr const char* TourSceneName = "SolarSystemTourScene";

    void Toggle_Changed(bool newValue);

    // Scene-bound: Toggle_Changed.
    static void Reflect(Engine::TypeBuilder<MoonOnOff>& type);
};
