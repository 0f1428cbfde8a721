#pragma once
// The time panel's unit selection and date steps; the scene binds its operations to the
// panel's buttons.
//
// Unit selection (year, month, day, hour): the unit label(s) (tag "TimeField") show the
// unit's title (the current language's "ui.title.*", or "Hour"); the value labels (tag
// "TimeFieldValue") show the unit's value, taken from the clock's UTC date-time formatted
// in the device's current culture: characters 1-4 (year), 6-7 (month), 9-10 (day) of
// dateFormat's text, 1-2 of timeFormat's (hour); the stepper gets that value.
//
// Date step (+1 or -1): the panel's UTC year, month and day fields moved by one of the
// selected unit, at the device's current local time of day, are read as local wall-clock
// time ("yyyyMMddHHmmss", culture "en-GB") and the clock is set to that instant. The UTC
// date and the local time of day are mixed on purpose. A date that does not exist falls
// back: a month or day overflow carries into the next month or year, an underflow borrows
// from the previous one, a day the month lacks is pulled back to 30, then 29; when nothing
// valid is found the clock goes to the device's current time. With no unit selected (the
// hour, or a title of another language) the date stays and the time of day becomes now.
//
// A field object that is missing or not a whole number, and a pattern whose text is too
// short for the characters named, are warnings naming the object: that step changes
// nothing.

#include "engine/base/DateTime.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

class TimeControls : public Engine::Component {
public:
    std::string dateFormat = "yyyy-MM-dd";  // the year, month and day of the unit selection
    std::string timeFormat = "HH:mm:ssZ";   // the hour of the unit selection

    // The device's current time, kind Utc; the system clock unless a test sets another. The
    // local time of day is derived from it.
    std::function<Engine::DateTime()> deviceNow;

    void OnClickedYear();
    void OnClickedMonth();
    void OnClickedDay();
    void OnClickedHour();
    void onClickDateChangePlus();
    void onClickDateChangeMinus();

    static void Reflect(Engine::TypeBuilder<TimeControls>& type);

private:
    enum class Unit { Year, Month, Day, Hour };
    void SelectUnit(Unit unit);
    void StepDate(int s);
    bool ReadField(const char* name, int& value) const;
    Engine::DateTime Now() const;
};
