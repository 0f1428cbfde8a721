#pragma once
// A simulation instant: days since AstroUtils::J2000Epoch (2000-01-01 12:00:00 UTC), in UTC
// calendar days of 86,400 s (no leap seconds, no offset between UTC and terrestrial time).

#include "engine/base/DateTime.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Astro {

class AstroTime {
public:
    double t = 0.0;  // days since J2000, UTC

    AstroTime() = default;
    explicit AstroTime(double days) : t(days) {}
    // The instant of a calendar date-time. A value not marked UTC is read as the device's
    // local wall-clock time and converted to UTC by the device's time zone; the difference
    // from the epoch in 100-ns ticks is divided by the ticks of a day.
    explicit AstroTime(const Engine::DateTime& dateTime);

    // A new instant ds days later; the receiver is unchanged.
    AstroTime AddDays(double ds) const { return AstroTime(t + ds); }

    // The UTC date-time of the instant: the epoch plus t days, first rounded to whole
    // milliseconds (t x 86,400 x 1000, halves away from zero). Throws
    // Engine::ArgumentOutOfRangeError when the result falls outside the years 1 to 9999 or t
    // is not finite.
    Engine::DateTime ToUTC() const;

    // ToUTC() in the pattern "yyyy-MM-ddTHH:mm:ss.fffZ" (T and Z literal) with the current
    // culture's separators, e.g. 2000-01-01T12:00:00.000Z. Throws like ToUTC.
    std::string ToString() const;

    // Stored field: t.
    static void Reflect(Engine::TypeBuilder<AstroTime>& type);
};

}  // namespace Astro
