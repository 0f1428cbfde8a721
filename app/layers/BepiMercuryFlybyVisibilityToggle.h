#pragma once
// The BepiColombo fly-by switch of the Mercury panel: FlybyClockJump with the tag "Bepi_Mercury_flyby", the
// instant "20211002023400" (device-local wall-clock time), the body instance
// "AstroBody (Satellite (Mercury))" and its info window "InfoWindowMercury".
//   BepiMercuryFlybyVisibilityToggle::Toggle(true)  jumps the clock there and places the rig
//       and the window a second later (FlybyClockJump);
//   BepiMercuryFlybyVisibilityToggleOff::Toggle     when the scene defines "Orbit_BepiColombo" (the
//       mission orbit's tag), unlocks and switches off every switch of the switch list, of
//       every panel, in list order; the clock, the stepper, the rig and the window stay.
// ResetSimulationTime of the Off class sets only its own currentTime to the device's current
// time (days since J2000); GetCurrentAstroTime is the global control's clock.

#include "app/layers/FlybyClockJump.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class BepiMercuryFlybyVisibilityToggle : public FlybyClockJump {
public:
    static constexpr Flyby Values{"Bepi_Mercury_flyby", "20211002023400", "AstroBody (Satellite (Mercury))", "InfoWindowMercury"};

    Engine::Ref<Engine::SceneObject> mercury;  // the body instance

    BepiMercuryFlybyVisibilityToggle() : FlybyClockJump(Values) {}

    static bool DoesTagExist(std::string aTag);

    // Stored fields: dateFormat, timeFormat, currentTime, player, mercury, infoWindow;
    // scene-bound: Toggle.
    static void Reflect(Engine::TypeBuilder<BepiMercuryFlybyVisibilityToggle>& type);

protected:
    Engine::Ref<Engine::SceneObject>& Body() override { return mercury; }
};

class BepiMercuryFlybyVisibilityToggleOff : public Engine::Component {
public:
    double currentTime = 0.0;  // days since J2000 (UTC), written by ResetSimulationTime

    void Toggle(bool tog);
    // Sets only currentTime to the device's current time; the clock is not touched.
    void ResetSimulationTime();

    static Astro::AstroTime GetCurrentAstroTime();
    static bool DoesTagExist(std::string aTag);

    // Stored field: currentTime; scene-bound: Toggle, ResetSimulationTime.
    static void Reflect(Engine::TypeBuilder<BepiMercuryFlybyVisibilityToggleOff>& type);
};
