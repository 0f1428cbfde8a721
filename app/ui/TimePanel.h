#pragma once
// The scene contract of the time panel and the two blocks that several controls share.
//
// Scene objects (lookups see active objects only, so nothing on a hidden panel is found):
//   "SimYearField", "SimMonthField", "SimDayField"  by name: the clock's UTC year (four
//       digits), month and day (two), written by the main panel every frame it is shown
//   tag "TimeField"       the unit label: the selected unit's title
//   tag "TimeFieldValue"  the value labels: the selected unit's value
//   "TimeControl"         by name: the stepper display (UISliderControl)
// The selected unit is the year, month or day whose title (the current language's text of
// "ui.title.year", "ui.title.month", "ui.title.day") equals the unit label; the hour's
// title "Hour" is the same in every language and names no unit that the date steps or the
// sync know.
//
// Entry points for other controls (the reset switch, the fly-by switches):
//   StepperUpdate(v)                    SetValue(v) and one more RegisterValueChange on the
//                                       "TimeControl" stepper: its notification fires twice
//   TimeSliderSync(instant, pattern)    the stepper to the year, month or day of the
//                                       instant's UTC date that the unit label names
// Main thread only.

#include "app/astro/AstroTime.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Component;
class Text;
}  // namespace Engine

class TimePanel {
public:
    static constexpr const char* YearTitleKey = "ui.title.year";
    static constexpr const char* MonthTitleKey = "ui.title.month";
    static constexpr const char* DayTitleKey = "ui.title.day";
    static constexpr const char* HourTitle = "Hour";
    static constexpr const char* UnitLabelTag = "TimeField";
    static constexpr const char* ValueLabelTag = "TimeFieldValue";
    static constexpr const char* StepperName = "TimeControl";
    static constexpr const char* YearFieldName = "SimYearField";
    static constexpr const char* MonthFieldName = "SimMonthField";
    static constexpr const char* DayFieldName = "SimDayField";

    // The text elements of the active objects carrying the tag, in lookup order; none when
    // the scene does not define the tag.
    static std::vector<Engine::Text*> TaggedTexts(std::string_view tag);
    // The unit label: the text of the last active "TimeField" object that has a text
    // element; the empty text when there is none.
    static std::string UnitLabel();
    // Whether the label names the unit of the title key: the language table has a text
    // for the key that is not empty and the label equals it.
    static bool LabelNames(const std::string& label, const char* titleKey);

    // The stepper update (see above). Without an active "TimeControl" object with a
    // stepper, a warning naming the caller, and nothing changes.
    static void StepperUpdate(float value, const Engine::Component& caller);

    // Sets the simulation clock: the tree is placed for the instant (days since J2000, UTC)
    // at once, then the global control's clock takes it.
    static void SetClock(double days);

    // The time-slider sync: the instant's UTC date-time formatted with datePattern in the
    // device's current culture gives the year (characters 1 to 4), the month (6 and 7) and
    // the day (9 and 10) as whole numbers; for the year, the month and the day in this
    // order, a stepper update with that number when the unit label names the unit. The
    // labels are not written. A pattern that cannot be used, or whose text does not hold
    // the three numbers at those places, is a warning naming the caller, and the stepper
    // stays as it is.
    static void TimeSliderSync(const Astro::AstroTime& instant, const std::string& datePattern,
                               const Engine::Component& caller);

    // The characters first..first+count-1 of a UTF-8 text (counted from 1, in code points);
    // false when the text is shorter.
    static bool Characters(const std::string& text, size_t first, size_t count, std::string& out);
};
