/*
 * Links the unit label, a numeric stepper and the simulation clock. The sync turns an instant into
 * text, cuts three numbers out of it by character position and sends the stepper the number whose
 * unit title matches the label. Scene objects are looked up again on every call and no pointer is
 * kept between calls.
 */
#include "app/ui/TimePanel.h"

#include "app/astro/AstroRootSystem.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/ui/SwitchList.h"
#include "app/ui/UISliderControl.h"

#include "engine/base/CultureInfo.h"
#include "engine/base/DateTimeFormat.h"
#include "engine/base/Errors.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

std::vector<Engine::Text*> TimePanel::TaggedTexts(std::string_view tag) {
    std::vector<Engine::Text*> texts;
    // The tag is checked first, so a scene that does not define it gives an empty list and the
    // world is not searched for it.
    if (!SwitchList::DoesTagExist(tag)) return texts;
    Engine::World& world = Engine::World::Current();
    for (Engine::SceneObject* object : world.FindObjectsWithTag(tag)) {
        if (auto* text = object->GetComponent<Engine::Text>()) texts.push_back(text);
    }
    return texts;
}

std::string TimePanel::UnitLabel() {
    const std::vector<Engine::Text*> labels = TaggedTexts(UnitLabelTag);
    return labels.empty() ? std::string() : labels.back()->GetText();
}

bool TimePanel::LabelNames(const std::string& label, const char* titleKey) {
    std::string title;
    // An empty title must not match, because UnitLabel returns the empty text when there is no
    // label and the two would compare equal.
    return LanguageManager::GetString(titleKey, title) && !title.empty() && title == label;
}

void TimePanel::StepperUpdate(float value, const Engine::Component& caller) {
    Engine::SceneObject* object = Engine::World::Current().Find(StepperName);
    UISliderControl* stepper = object != nullptr ? object->GetComponent<UISliderControl>() : nullptr;
    if (stepper == nullptr) {
        Engine::Log::Warning(caller.ToString() + ": no active object named '" + StepperName +
                             "' with a UISliderControl; the stepper is left as it is");
        return;
    }
    stepper->SetValue(value);
    stepper->RegisterValueChange();
}

void TimePanel::SetClock(double days) {
    GlobalControl* control = GlobalControl::Instance();
    if (control == nullptr) return;
    // A control without a root system still takes the new time below; only the placing of the tree
    // is skipped.
    if (AstroRootSystem* root = control->rootSystem.Get()) root->SetSystemTime(Astro::AstroTime(days));
    control->currentTime = days;
}

void TimePanel::TimeSliderSync(const Astro::AstroTime& instant, const std::string& datePattern,
                               const Engine::Component& caller) {
    const Engine::CultureInfo& culture = Engine::CultureInfo::Current();
    std::string text;
    try {
        text = Engine::DateTimeFormat::Format(instant.ToUTC(), datePattern, culture);
    } catch (const Engine::FormatError& e) {
        Engine::Log::Warning(caller.ToString() + ": the date pattern '" + datePattern + "' cannot be used (" +
                             e.what() + "); the stepper is left as it is");
        return;
    }
    int numbers[3] = {0, 0, 0};
    // Each pair is a start counted from 1 and a length. For "2024-03-15", {1, 4} cuts "2024", {6,
    // 2} cuts "03" and {9, 2} cuts "15". The characters between them are not checked.
    const size_t places[3][2] = {{1, 4}, {6, 2}, {9, 2}};
    // All three numbers must parse before the stepper is touched, so a pattern without a day is
    // refused even when the label names the year.
    for (int i = 0; i < 3; ++i) {
        std::string part;
        if (!Characters(text, places[i][0], places[i][1], part) ||
            !Engine::TryParseNumber(part, Engine::NumberStyles::Integer, culture, numbers[i])) {
            Engine::Log::Warning(caller.ToString() + ": the date pattern '" + datePattern + "' gives '" + text +
                                 "', which does not hold the year, month and day in characters 1-4, 6-7 and "
                                 "9-10; the stepper is left as it is");
            return;
        }
    }
    // The label is read once, before any update, so a stepper listener that rewrites it cannot
    // change which unit the loop below matches.
    const std::string label = UnitLabel();
    const char* const keys[3] = {YearTitleKey, MonthTitleKey, DayTitleKey};
    for (int i = 0; i < 3; ++i) {
        if (LabelNames(label, keys[i])) StepperUpdate(static_cast<float>(numbers[i]), caller);
    }
}

bool TimePanel::Characters(const std::string& text, size_t first, size_t count, std::string& out) {
    // Byte offsets of the code points: a byte that is not a continuation byte starts one.
    size_t index = 0;  // code points seen
    size_t begin = std::string::npos;
    // The loop runs one step past the last byte so that the end of the text counts as a boundary.
    // With "2024-03-15", first 9 and count 2, begin becomes 8 and the match comes at i = 10, the
    // end of the text.
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool starts = i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (!starts) continue;
        // The parameter first must be at least 1: the subtraction is unsigned, so 0 would wrap to
        // a huge index.
        if (index == first - 1) begin = i;
        if (index == first - 1 + count) {
            out = text.substr(begin, i - begin);
            return true;
        }
        ++index;
    }
    return false;
}
