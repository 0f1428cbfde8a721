#include "app/ui/TimeControls.h"

#include "app/astro/AstroTime.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/ui/TimePanel.h"

#include "engine/assets/Reflect.h"
#include "engine/base/CultureInfo.h"
#include "engine/base/DateTimeFormat.h"
#include "engine/base/Errors.h"
#include "engine/base/LocalTimeZone.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

#include <cstdlib>

namespace {

// At least the given digits with leading zeros; a negative number keeps its sign in front.
std::string Digits(int value, int digits) {
    std::string s = std::to_string(std::abs(value));
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
    return value < 0 ? "-" + s : s;
}

// Composes year, month, day, hour, minute and second into "yyyyMMddHHmmss" and reads it in
// the "en-GB" culture: true with the local wall-clock date-time when the text names one.
// Any field out of its range (month 13, day 0, 30 February, a year outside 1 to 9999, which
// also gives a text of the wrong length) fails.
bool TryDate(int year, int month, int day, int hour, int minute, int second, Engine::DateTime& result) {
    const std::string text = Digits(year, 4) + Digits(month, 2) + Digits(day, 2) + Digits(hour, 2) +
                             Digits(minute, 2) + Digits(second, 2);
    return Engine::DateTimeFormat::TryParseExact(text, "yyyyMMddHHmmss", *Engine::CultureInfo::Find("en-GB"), result,
                                                 Engine::DateTimeKind::Local);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(TimeControls);

void TimeControls::Reflect(Engine::TypeBuilder<TimeControls>& type) {
    type.Field("dateFormat", &TimeControls::dateFormat)
        .Field("timeFormat", &TimeControls::timeFormat)
        .Operation("OnClickedYear", &TimeControls::OnClickedYear)
        .Operation("OnClickedMonth", &TimeControls::OnClickedMonth)
        .Operation("OnClickedDay", &TimeControls::OnClickedDay)
        .Operation("OnClickedHour", &TimeControls::OnClickedHour)
        .Operation("onClickDateChangePlus", &TimeControls::onClickDateChangePlus)
        .Operation("onClickDateChangeMinus", &TimeControls::onClickDateChangeMinus);
}

void TimeControls::OnClickedYear() { SelectUnit(Unit::Year); }
void TimeControls::OnClickedMonth() { SelectUnit(Unit::Month); }
void TimeControls::OnClickedDay() { SelectUnit(Unit::Day); }
void TimeControls::OnClickedHour() { SelectUnit(Unit::Hour); }
void TimeControls::onClickDateChangePlus() { StepDate(+1); }
void TimeControls::onClickDateChangeMinus() { StepDate(-1); }

Engine::DateTime TimeControls::Now() const { return deviceNow ? deviceNow() : Engine::DateTime::UtcNow(); }

void TimeControls::SelectUnit(Unit unit) {
    struct Selection {
        const char* titleKey;  // none for the hour, whose title is fixed
        bool time;             // taken from timeFormat's text, else dateFormat's
        size_t first;
        size_t count;
    };
    static constexpr Selection selections[] = {
        {TimePanel::YearTitleKey, false, 1, 4},
        {TimePanel::MonthTitleKey, false, 6, 2},
        {TimePanel::DayTitleKey, false, 9, 2},
        {nullptr, true, 1, 2},
    };
    const Selection& selection = selections[static_cast<int>(unit)];
    const std::string& pattern = selection.time ? timeFormat : dateFormat;
    const Engine::CultureInfo& culture = Engine::CultureInfo::Current();

    // The value first: a pattern that gives no number at its place changes nothing.
    const Engine::DateTime u = GlobalControl::GetCurrentAstroTime().ToUTC();
    std::string text;
    try {
        text = Engine::DateTimeFormat::Format(u, pattern, culture);
    } catch (const Engine::FormatError& e) {
        Engine::Log::Warning(ToString() + ": the pattern '" + pattern + "' cannot be used (" + e.what() +
                             "); the unit is not selected");
        return;
    }
    std::string value;
    float number = 0.0f;
    if (!TimePanel::Characters(text, selection.first, selection.count, value) ||
        !Engine::TryParseNumber(value, Engine::NumberStyles::Float | Engine::NumberStyles::AllowThousands, culture,
                                number)) {
        Engine::Log::Warning(ToString() + ": the pattern '" + pattern + "' gives '" + text + "', which holds no number in characters " +
                             std::to_string(selection.first) + "-" + std::to_string(selection.first + selection.count - 1) +
                             "; the unit is not selected");
        return;
    }

    for (Engine::Text* label : TimePanel::TaggedTexts(TimePanel::UnitLabelTag)) {
        if (selection.titleKey == nullptr) {
            label->SetText(TimePanel::HourTitle);
            continue;
        }
        std::string title;
        if (LanguageManager::GetString(selection.titleKey, title)) label->SetText(title);
    }
    for (Engine::Text* label : TimePanel::TaggedTexts(TimePanel::ValueLabelTag)) label->SetText(value);
    TimePanel::StepperUpdate(number, *this);
}

bool TimeControls::ReadField(const char* name, int& value) const {
    Engine::SceneObject* object = GetSceneObject().GetWorld().Find(name);
    Engine::Text* text = object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
    if (text == nullptr) {
        Engine::Log::Warning(ToString() + ": no active object named '" + name +
                             "' with a text; the date step is skipped");
        return false;
    }
    if (!Engine::TryParseNumber(text->GetText(), Engine::NumberStyles::Integer, Engine::CultureInfo::Current(), value)) {
        Engine::Log::Warning(ToString() + ": the field '" + name + "' reads '" + text->GetText() +
                             "', which is not a whole number; the date step is skipped");
        return false;
    }
    return true;
}

void TimeControls::StepDate(int s) {
    const std::string label = TimePanel::UnitLabel();
    int Y = 0;
    int M = 0;
    int D = 0;
    if (!ReadField(TimePanel::YearFieldName, Y) || !ReadField(TimePanel::MonthFieldName, M) ||
        !ReadField(TimePanel::DayFieldName, D)) {
        return;
    }
    // The device's current time as an instant, and its local wall-clock reading. Going to
    // "now" takes the instant itself, so the hour repeated when daylight saving ends is not
    // read back as standard time, an hour off.
    const Engine::DateTime now = Now();
    const Engine::DateTime localNow = Engine::LocalTimeZone::FromUtc(now);
    const int h = localNow.Hour();
    const int m = localNow.Minute();
    const int c = localNow.Second();

    const bool year = TimePanel::LabelNames(label, TimePanel::YearTitleKey);
    const bool month = TimePanel::LabelNames(label, TimePanel::MonthTitleKey);
    const bool day = TimePanel::LabelNames(label, TimePanel::DayTitleKey);
    if (year) Y += s;
    if (month) M += s;
    if (day) D += s;

    Engine::DateTime result;
    if (!TryDate(Y, M, D, h, m, c, result)) {
        // The fallbacks start from the device's current time; a try that names a valid
        // date-time replaces it, one that does not leaves it.
        result = now;
        auto attempt = [&] {
            Engine::DateTime found;
            if (!TryDate(Y, M, D, h, m, c, found)) return false;
            result = found;
            return true;
        };
        // The day pull-back on the current year and month: 31 to 30, then 30 to 29; it
        // never goes below 29.
        auto pullBack = [&] {
            if (D == 31) {
                D = 30;
                if (attempt()) return;
            }
            if (D == 30) {
                D = 29;
                attempt();
            }
        };
        if (year) {
            // Only 29 February into a common year and the ends of the years 1 to 9999 fail.
            Y -= s;
            if (s < 0) pullBack();
            TimePanel::StepperUpdate(static_cast<float>(Y), *this);
        }
        if (month) {
            if (s > 0 && M == 13) {
                M = 1;
                Y += 1;
            } else if (s < 0 && M == 0) {
                M = 12;
                Y -= 1;
            }
            if (!attempt()) pullBack();
            TimePanel::StepperUpdate(static_cast<float>(M), *this);
        }
        if (day) {
            if (s > 0) {
                D = 1;
                M += 1;
                if (M == 13) {
                    M = 1;
                    Y += 1;
                }
                attempt();
            } else {
                if (D == 0) {
                    D = 31;
                    M -= 1;
                    if (M == 0) {
                        M = 12;
                        Y -= 1;
                    }
                }
                if (!attempt()) pullBack();
            }
            TimePanel::StepperUpdate(static_cast<float>(D), *this);
        }
    }
    // The result is local wall-clock time, converted to UTC by the device's zone rules at
    // that date. A wall-clock time that occurs twice (the hour repeated when daylight saving
    // ends) and one that does not occur (the hour skipped when it starts) are both read with
    // the zone's standard offset: in Helsinki 2024-10-27 03:30 is 01:30 UTC, and the skipped
    // 2024-03-31 03:30 is 01:30 UTC as well.
    TimePanel::SetClock(Astro::AstroTime(result).t);
}
