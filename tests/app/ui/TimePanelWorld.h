#pragma once
// The time panel as "SolarSystemScene" has it, built in a test world: "Globals" with the
// global control (clock standing still) and the language manager, and the panel object with
// its GlobalUIHandler, the date and time texts, the three date fields, the unit and value
// labels, the "TimeControl" stepper, the unit and step controls and the reset switch.
//
// The device's current local time is `now`, handed to the controls; the culture is "en-GB"
// (time separator ":") unless a test sets another; every stepper notification is recorded.

#include "app/astro/AstroTime.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageData.h"
#include "app/language/LanguageManager.h"
#include "app/language/LanguageTextUpdater.h"
#include "app/ui/GlobalUIHandler.h"
#include "app/ui/ResetTimeToggle.h"
#include "app/ui/TimeControls.h"
#include "app/ui/UISliderControl.h"

#include "engine/base/CultureInfo.h"
#include "engine/base/DateTime.h"
#include "engine/base/LocalTimeZone.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TimeTesting {

using Engine::DateTime;
using Engine::DateTimeKind;

inline DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}
inline DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}
// Days since J2000 of a date-time; a local one is converted by the process's time zone.
inline double Days(const DateTime& value) { return Astro::AstroTime(value).t; }

// english: the default patterns and the three titles; finnish: its own patterns and titles;
// swedish: its titles only, so its patterns fall back to english.
inline std::shared_ptr<LanguageData> PanelTable() {
    auto table = std::make_shared<LanguageData>();
    table->SetString("english", "ui.format.date", "yyyy-MM-dd");
    table->SetString("english", "ui.format.time", "HH:mm:ssZ");
    table->SetString("english", "ui.title.year", "Year");
    table->SetString("english", "ui.title.month", "Month");
    table->SetString("english", "ui.title.day", "Day");
    table->SetString("finnish", "ui.format.date", "dd.MM.yyyy");
    table->SetString("finnish", "ui.format.time", "HH:mm:ss' UTC'");
    table->SetString("finnish", "ui.title.year", "Vuosi");
    table->SetString("finnish", "ui.title.month", "Kuukausi");
    table->SetString("finnish", "ui.title.day", "P\xC3\xA4iv\xC3\xA4");
    table->SetString("swedish", "ui.title.year", "\xC3\x85r");
    table->SetString("swedish", "ui.title.month", "M\xC3\xA5nad");
    table->SetString("swedish", "ui.title.day", "Dag");
    return table;
}

enum class Order { ManagerFirst, PanelFirst };

class TimePanelWorld {
public:
    TimePanelWorld() {
        LanguageManager::currentLanguage = "english";
        Engine::CultureInfo::SetCurrent(*Engine::CultureInfo::Find("en-GB"));
        for (const char* tag : {"TimeField", "TimeFieldValue"}) scene.DefineTag(tag);
    }
    virtual ~TimePanelWorld() {
        Engine::CultureInfo::UseEnvironment();
        LanguageManager::currentLanguage = "english";
    }
    TimePanelWorld(const TimePanelWorld&) = delete;
    TimePanelWorld& operator=(const TimePanelWorld&) = delete;

    // Builds the scene as a load does (every field set before any creation step), with the
    // clock at the instant; the panel's first frame has not come yet.
    void Build(const DateTime& clock, std::shared_ptr<LanguageData> table = PanelTable(),
               Order order = Order::ManagerFirst) {
        Engine::World::DeferredCreation loading(world);
        if (order == Order::ManagerFirst) {
            MakeGlobals(clock, table);
            MakePanel();
        } else {
            MakePanel();
            MakeGlobals(clock, table);
        }
    }
    // Builds, runs the first frame (the panel hides itself) and shows the panel for one
    // frame, so that its fields hold the clock's date; the notifications so far are dropped.
    void Open(const DateTime& clock, std::shared_ptr<LanguageData> table = PanelTable()) {
        Build(clock, std::move(table));
        world.Step();
        panel->SetActive(true);
        world.Step();
        heard.clear();
    }
    // One frame with the panel shown, so its fields follow the clock.
    void Frame() { world.Step(); }

    void SetClock(const DateTime& value) { control->currentTime = Days(value); }
    DateTime ClockUtc() const { return Astro::AstroTime(control->currentTime).ToUTC(); }

    // Destroyed last, after the world: every panel has left the language announcement.
    struct NoSubscriberLeft {
        ~NoSubscriberLeft() { EXPECT_EQ(LanguageManager::OnLanguageChanged.Count(), 0u); }
    } noSubscriberLeft;
    Engine::World world;
    Engine::InputSystem input{world};
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    Engine::LogCapture log;

    // The device's current time: a local wall-clock time (read in the zone in force when the
    // controls ask), or an instant in UTC.
    DateTime now = Local(2024, 6, 1, 14, 30, 5);
    DateTime DeviceNow() const { return now.Kind() == DateTimeKind::Utc ? now : Engine::LocalTimeZone::ToUtc(now); }
    std::vector<float> heard;                     // every stepper notification

    GlobalControl* control = nullptr;
    LanguageManager* manager = nullptr;
    GlobalUIHandler* panel = nullptr;
    Engine::Text* dateText = nullptr;
    Engine::Text* timeText = nullptr;
    Engine::Text* yearField = nullptr;
    Engine::Text* monthField = nullptr;
    Engine::Text* dayField = nullptr;
    Engine::Text* unitLabel = nullptr;
    Engine::Text* valueLabel = nullptr;
    UISliderControl* stepper = nullptr;
    Engine::Text* stepperText = nullptr;
    Engine::Text* dayButtonLabel = nullptr;  // localised ("ui.title.day")
    TimeControls* controls = nullptr;
    ResetTimeToggle* reset = nullptr;

    Engine::SceneObject& Child(const std::string& name, Engine::SceneObject& parent) {
        Engine::SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }
    Engine::Text& TextChild(const std::string& name, Engine::SceneObject& parent, const std::string& start = "") {
        auto& text = Child(name, parent).AddComponent<Engine::Text>();
        text.SetText(start);
        return text;
    }

private:
    void MakeGlobals(const DateTime& clock, std::shared_ptr<LanguageData> table) {
        Engine::SceneObject& globals = world.CreateObject("Globals");
        control = &globals.AddComponent<GlobalControl>();
        control->simulationSpeed = 0.0f;
        control->currentTime = Days(clock);
        if (table) {
            manager = &globals.AddComponent<LanguageManager>();
            manager->data = Engine::AssetRef<LanguageData>(std::move(table));
        }
    }
    void MakePanel() {
        Engine::SceneObject& root = world.CreateObject("GlobalUI");
        panel = &root.AddComponent<GlobalUIHandler>();
        panel->simulationDateField = dateText = &TextChild("SimulationDate", root);
        panel->simulationTimeField = timeText = &TextChild("SimulationTime", root);
        panel->simYearField = yearField = &TextChild("SimYearField", root);
        panel->simMonthField = monthField = &TextChild("SimMonthField", root);
        panel->simDayField = dayField = &TextChild("SimDayField", root);
        unitLabel = &TextChild("UnitLabel", root, "Year");
        unitLabel->GetSceneObject().SetTag("TimeField");
        valueLabel = &TextChild("UnitValue", root, "----");
        valueLabel->GetSceneObject().SetTag("TimeFieldValue");
        Engine::SceneObject& stepperObject = Child("TimeControl", root);
        stepper = &stepperObject.AddComponent<UISliderControl>();
        stepper->format = "0";
        stepper->valueElement = stepperText = &TextChild("Value", stepperObject);
        stepper->OnValueChange.AddListener([this](float v) { heard.push_back(v); });
        dayButtonLabel = &TextChild("DayButtonLabel", root, "Day");
        auto& localised = dayButtonLabel->GetSceneObject().AddComponent<Language::LanguageTextUpdater>();
        localised.text = dayButtonLabel;
        localised.entry = "ui.title.day";
        controls = &Child("Controls", root).AddComponent<TimeControls>();
        controls->deviceNow = [this] { return DeviceNow(); };
        reset = &Child("Reset", root).AddComponent<ResetTimeToggle>();
        reset->deviceNow = [this] { return DeviceNow(); };
    }
};

}  // namespace TimeTesting
