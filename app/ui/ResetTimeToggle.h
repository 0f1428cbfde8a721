#pragma once
// The time panel's reset switch: every change of the switch sets the simulation clock to
// the device's current time and brings the stepper display to the new date (the
// time-slider sync with dateFormat, see TimePanel).

#include "app/astro/AstroTime.h"

#include "engine/base/DateTime.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

class ResetTimeToggle : public Engine::Component {
public:
    std::string dateFormat = "yyyy-MM-dd";  // pattern of the time-slider sync
    std::string timeFormat = "HH:mm:ssZ";   // carried beside it; no step uses it
    double currentTime = 0.0;               // the instant of the last reset, days since J2000

    // The device's current time, kind Utc; the system clock unless a test sets another.
    std::function<Engine::DateTime()> deviceNow;

    // Reset to now; the switch's state is not read, so every change resets.
    void Toggle(bool tog);
    // Sets only currentTime to the device's current time (days since J2000).
    void ResetSimulationTime();

    // A new instant at the global control's clock.
    static Astro::AstroTime GetCurrentAstroTime();
    // Whether the scene defines the tag (SwitchList::DoesTagExist); nothing here calls it.
    static bool DoesTagExist(std::string aTag);

    static void Reflect(Engine::TypeBuilder<ResetTimeToggle>& type);
};
