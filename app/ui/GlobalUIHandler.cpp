#include "app/ui/GlobalUIHandler.h"

#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/language/LanguageTextUpdater.h"
#include "app/ui/TimePanel.h"

#include "engine/base/CultureInfo.h"
#include "engine/base/DateTimeFormat.h"
#include "engine/base/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace {

// Whether the pattern formats a date-time; why says what is wrong when it does not. An
// empty pattern would fall back to the culture's general pattern, which is no panel text.
bool Usable(const std::string& pattern, std::string& why) {
    if (pattern.empty()) {
        why = "the pattern is empty";
        return false;
    }
    try {
        (void)Engine::DateTimeFormat::Format(Engine::DateTime(2000, 1, 1, Engine::DateTimeKind::Utc), pattern,
                                             Engine::CultureInfo::Current());
    } catch (const Engine::FormatError& e) {
        why = e.what();
        return false;
    }
    return true;
}

// The number with at least the given digits, leading zeros, digits 0 to 9.
std::string Padded(int value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", digits, value);
    return buffer;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(GlobalUIHandler);

void GlobalUIHandler::Reflect(Engine::TypeBuilder<GlobalUIHandler>& type) {
    type.Base<GlobalUIPanel>()
        .Field("simulationDateField", &GlobalUIHandler::simulationDateField)
        .Field("simulationTimeField", &GlobalUIHandler::simulationTimeField)
        .Field("simYearField", &GlobalUIHandler::simYearField)
        .Field("simMonthField", &GlobalUIHandler::simMonthField)
        .Field("simDayField", &GlobalUIHandler::simDayField)
        .Field("dateFormat", &GlobalUIHandler::dateFormat)
        .Field("timeFormat", &GlobalUIHandler::timeFormat)
        .Field("dateFormatEntry", &GlobalUIHandler::dateFormatEntry)
        .Field("timeFormatEntry", &GlobalUIHandler::timeFormatEntry)
        .Operation("UpdateFormats", &GlobalUIHandler::UpdateFormats);
}

void GlobalUIHandler::Awake() {
    LanguageManager::OnLanguageChanged.Join(this, [this] { UpdateFormats(); });
}

void GlobalUIHandler::OnDestroy() { LanguageManager::OnLanguageChanged.Leave(this); }

void GlobalUIHandler::UpdateFormats() {
    announcementHeard = true;
    TakePattern(dateFormatEntry, dateFormat, InvariantDateFormat);
    TakePattern(timeFormatEntry, timeFormat, InvariantTimeFormat);
}

void GlobalUIHandler::TakePattern(const std::string& entry, std::string& pattern, const char* invariant) {
    std::string text;
    if (!LanguageManager::GetString(entry, text)) return;
    std::string why;
    if (Usable(text, why)) {
        pattern = text;
        return;
    }
    Engine::Log::Warning(ToString() + ": the pattern '" + text + "' of the language key '" + entry + "' (" +
                         LanguageManager::currentLanguage + ") cannot be used: " + why + "; the panel uses '" +
                         invariant + "'");
    pattern = invariant;
}

void GlobalUIHandler::Start() {
    // The panel joined the announcement in its creation step; when it was created after the
    // language manager had announced, it takes the current language's patterns here, so the
    // display does not depend on which of the two the scene created first.
    // Its own localised labels (the unit buttons' titles) missed that announcement as well.
    if (!announcementHeard && GetSceneObject().GetWorld().FindObjectOfType<LanguageManager>() != nullptr) {
        UpdateFormats();
        for (Language::LanguageTextUpdater* label :
             GetSceneObject().GetComponentsInChildren<Language::LanguageTextUpdater>(true)) {
            label->UpdateString();
        }
    }

    const Engine::DateTime u = GlobalControl::GetCurrentAstroTime().ToUTC();
    // Without a year field there is no year text for the value labels: both are skipped.
    if (Engine::Text* year = simYearField.Get()) {
        year->SetText(Padded(u.Year(), 4));
        for (Engine::Text* label : TimePanel::TaggedTexts(TimePanel::ValueLabelTag)) label->SetText(year->GetText());
    }
    TimePanel::StepperUpdate(static_cast<float>(u.Year()), *this);
    SetActive(false);
}

void GlobalUIHandler::Update() {
    const Engine::DateTime u = GlobalControl::GetCurrentAstroTime().ToUTC();
    if (Engine::Text* date = simulationDateField.Get()) {
        date->SetText(Formatted(u, dateFormat, InvariantDateFormat, reportedDateFormat));
    }
    if (Engine::Text* time = simulationTimeField.Get()) {
        time->SetText(Formatted(u, timeFormat, InvariantTimeFormat, reportedTimeFormat));
    }
    if (Engine::Text* year = simYearField.Get()) year->SetText(Padded(u.Year(), 4));
    if (Engine::Text* month = simMonthField.Get()) month->SetText(Padded(u.Month(), 2));
    if (Engine::Text* day = simDayField.Get()) day->SetText(Padded(u.Day(), 2));
}

std::string GlobalUIHandler::Formatted(const Engine::DateTime& value, const std::string& pattern,
                                       const char* invariant, std::optional<std::string>& reported) {
    const Engine::CultureInfo& culture = Engine::CultureInfo::Current();
    if (!pattern.empty()) {
        try {
            return Engine::DateTimeFormat::Format(value, pattern, culture);
        } catch (const Engine::FormatError&) {
            // reported below
        }
    }
    if (reported != pattern) {
        std::string why;
        (void)Usable(pattern, why);
        Engine::Log::Warning(ToString() + ": the pattern '" + pattern + "' cannot be used: " + why +
                             "; the panel uses '" + invariant + "'");
        reported = pattern;
    }
    return Engine::DateTimeFormat::Format(value, invariant, culture);
}
