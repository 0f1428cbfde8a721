#pragma once
// The BepiColombo fly-by switch of the Venus panel: FlybyClockJump with the tag "Bepi_Venus_flyby", the
// instant "20210810165100" (device-local wall-clock time), the body instance
// "AstroBody (Satellite (Venus))" and its info window "InfoWindowVenus".
//   BepiVenusFlybyVisibilityToggle::Toggle(true)  jumps the clock there and places the rig
//       and the window a second later (FlybyClockJump);
//   BepiVenusFlybyVisibilityToggleOff::Toggle     does nothing: the clock, the stepper, the rig,
//       the window and the switches stay as they are.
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

class BepiVenusFlybyVisibilityToggle : public FlybyClockJump {
public:
    static constexpr Flyby Values{"Bepi_Venus_flyby", "20210810165100", "AstroBody (Satellite (Venus))", "InfoWindowVenus"};

    Engine::Ref<Engine::SceneObject> venus;  // the body instance

    BepiVenusFlybyVisibilityToggle() : FlybyClockJump(Values) {}

    static bool DoesTagExist(std::string aTag);

    // Stored fields: dateFormat, timeFormat, currentTime, player, venus, infoWindow;
    // scene-bound: Toggle.
    static void Reflect(Engine::TypeBuilder<BepiVenusFlybyVisibilityToggle>& type);

protected:
    Engine::Ref<Engine::SceneObject>& Body() override { return venus; }
};

class BepiVenusFlybyVisibilityToggleOff : public Engine::Component {
public:
    double currentTime = 0.0;  // days since J2000 (UTC), written by ResetSimulationTime

    void Toggle(bool tog);
    // Sets only currentTime to the device's current time; the clock is not touched.
    void ResetSimulationTime();

    static Astro::AstroTime GetCurrentAstroTime();
    static bool DoesTagExist(std::string aTag);

    // Stored field: currentTime; scene-bound: Toggle, ResetSimulationTime.
    static void Reflect(Engine::TypeBuilder<BepiVenusFlybyVisibilityToggleOff>& type);
};
