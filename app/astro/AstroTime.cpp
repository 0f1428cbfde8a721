/*
 * Turns a calendar date-time into a day count held in one double and back again; the text form
 * goes through the way back, so it has the same millisecond rounding.
 */
#include "app/astro/AstroTime.h"

#include "app/astro/AstroUtils.h"

#include "engine/assets/Reflect.h"
#include "engine/base/CultureInfo.h"

namespace Astro {

void AstroTime::Reflect(Engine::TypeBuilder<AstroTime>& type) { type.Field("t", &AstroTime::t); }

ENGINE_REGISTER_TYPE(AstroTime);

AstroTime::AstroTime(const Engine::DateTime& dateTime) {
    const Engine::DateTime utc = dateTime.ToUniversalTime();
    // 2000-01-02 00:00 UTC lies 432,000,000,000 ticks after the epoch; divided by 864,000,000,000
    // that gives t = 0.5.
    t = static_cast<double>((utc - AstroUtils::J2000Epoch).Ticks()) / static_cast<double>(Engine::TimeSpan::TicksPerDay);
}

Engine::DateTime AstroTime::ToUTC() const {
    // AddMilliseconds rounds halves away from zero and throws outside the years 1 to 9999.
    return Engine::DateTime::SpecifyKind(AstroUtils::J2000Epoch.AddMilliseconds(t * AstroUtils::SecsPerDay * 1000.0),
                                         Engine::DateTimeKind::Utc);
}

std::string AstroTime::ToString() const {
    return ToUTC().ToString("yyyy-MM-ddTHH:mm:ss.fffZ", Engine::CultureInfo::Current());
}

}  // namespace Astro
