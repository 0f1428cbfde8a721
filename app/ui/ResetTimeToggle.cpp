#include "app/ui/ResetTimeToggle.h"

#include "app/astro/GlobalControl.h"
#include "app/ui/SwitchList.h"
#include "app/ui/TimePanel.h"

#include "engine/assets/Reflect.h"

ENGINE_REGISTER_COMPONENT(ResetTimeToggle);

void ResetTimeToggle::Reflect(Engine::TypeBuilder<ResetTimeToggle>& type) {
    type.Field("dateFormat", &ResetTimeToggle::dateFormat)
        .Field("timeFormat", &ResetTimeToggle::timeFormat)
        .Field("currentTime", &ResetTimeToggle::currentTime)
        .Operation("Toggle", &ResetTimeToggle::Toggle)
        .Operation("ResetSimulationTime", &ResetTimeToggle::ResetSimulationTime);
}

void ResetTimeToggle::Toggle(bool /*tog*/) {
    ResetSimulationTime();
    TimePanel::SetClock(currentTime);
    TimePanel::TimeSliderSync(Astro::AstroTime(currentTime), dateFormat, *this);
}

void ResetTimeToggle::ResetSimulationTime() {
    // The device's time taken as an instant: the local date-time read back through the zone
    // would put the hour repeated when daylight saving ends an hour off.
    currentTime = Astro::AstroTime(deviceNow ? deviceNow() : Engine::DateTime::UtcNow()).t;
}

Astro::AstroTime ResetTimeToggle::GetCurrentAstroTime() { return GlobalControl::GetCurrentAstroTime(); }

bool ResetTimeToggle::DoesTagExist(std::string aTag) { return SwitchList::DoesTagExist(aTag); }
