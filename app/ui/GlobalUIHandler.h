#pragma once
// The main time panel's component: while the panel is shown it writes the simulation
// clock's UTC date and time every frame, in date and time patterns that the language table
// supplies, and keeps three fields with the UTC year, month and day that the date stepper
// (TimeControls) reads back. Showing and hiding the panel is GlobalUIPanel's.
//
// Patterns are the platform's custom date-time patterns ("yyyy-MM-dd", "HH:mm:ssZ"),
// formatted in the device's current culture (its separators: "HH:mm" writes 18.30 in a
// culture whose time separator is "."). The three fields are the Gregorian UTC date in the
// digits 0 to 9 whatever the patterns and the culture: the year in four digits with
// leading zeros (0987), month and day in two (03, 09).
//
// Lifecycle:
//   creation      joins LanguageManager::OnLanguageChanged with UpdateFormats (leaves it when
//                 destroyed)
//   first frame   before it: takes the current language's patterns, and refreshes the
//                 localised texts below it, when no announcement has reached the panel yet
//                 (it was created after the language manager announced) and a language
//                 manager is live; then the start sequence: the
//                 year field, the "TimeFieldValue" labels to the year, the stepper
//                 "TimeControl" to the year (its notification fires twice), the panel hidden
//   every frame   while the panel's object is active: the date and time texts and the three
//                 fields; a hidden panel's texts keep their last values
//
// A pattern from the language table that cannot be used (empty, an unknown standard
// pattern, an unterminated quote, ...) writes one warning naming the key and the panel uses
// the invariant pattern ("yyyy-MM-dd" or "HH:mm:ssZ") instead; a scene pattern that cannot
// be used writes one warning when it is first met and is replaced the same way when shown.

#include "app/ui/GlobalUIPanel.h"

#include "engine/base/DateTime.h"
#include "engine/scene/Object.h"

#include <optional>
#include <string>

namespace Engine {
class Text;
}

class GlobalUIHandler : public GlobalUIPanel {
public:
    static constexpr const char* InvariantDateFormat = "yyyy-MM-dd";
    static constexpr const char* InvariantTimeFormat = "HH:mm:ssZ";

    Engine::Ref<Engine::Text> simulationDateField;  // the UTC date in dateFormat
    Engine::Ref<Engine::Text> simulationTimeField;  // the UTC time in timeFormat
    Engine::Ref<Engine::Text> simYearField;         // object "SimYearField"
    Engine::Ref<Engine::Text> simMonthField;        // object "SimMonthField"
    Engine::Ref<Engine::Text> simDayField;          // object "SimDayField"
    std::string dateFormat = InvariantDateFormat;   // replaced from the language table
    std::string timeFormat = InvariantTimeFormat;   // replaced from the language table
    std::string dateFormatEntry = "ui.format.date";
    std::string timeFormatEntry = "ui.format.time";

    // Re-reads both patterns from the language table; a pattern whose key has no text
    // keeps its value. The panel's subscriber to the language announcement.
    void UpdateFormats();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<GlobalUIHandler>& type);

private:
    // Looks the key up; on a hit the pattern becomes the text, or the invariant pattern
    // with a warning when the text cannot be used.
    void TakePattern(const std::string& entry, std::string& pattern, const char* invariant);
    // The value formatted with the pattern; a pattern that cannot be used gives the
    // invariant pattern's text, with a warning the first time that pattern is met.
    std::string Formatted(const Engine::DateTime& value, const std::string& pattern, const char* invariant,
                          std::optional<std::string>& reported);

    bool announcementHeard = false;  // UpdateFormats has run
    std::optional<std::string> reportedDateFormat;  // the last unusable pattern warned about
    std::optional<std::string> reportedTimeFormat;
};
