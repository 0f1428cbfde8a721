/*
 * Keeps the current language, looks up texts in it and tells subscribers when they should read
 * their texts again. ChangeLanguage sets the language and then goes through UpdateLanguage, which
 * raises OnLanguageChanged; Awake raises it once as well. Apart from that, the four show
 * operations switch the information panels through ShowPanel, using the alpha of their canvas
 * groups.
 */
#include "app/language/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

#include <array>

ENGINE_REGISTER_COMPONENT(LanguageManager);

void LanguageManager::Reflect(Engine::TypeBuilder<LanguageManager>& type) {
    type.Field("data", &LanguageManager::data)
        .Field("instructions", &LanguageManager::instructions)
        .Field("simulations", &LanguageManager::simulations)
        .Field("imagery", &LanguageManager::imagery)
        .Field("developers", &LanguageManager::developers)
        .Operation("ChangeLanguage", &LanguageManager::ChangeLanguage)
        // Scenes bind it to a start event, so that every text created after the manager's
        // own announcement takes the current language before the first frame.
        .Operation("UpdateLanguage", &LanguageManager::UpdateLanguage)
        .Operation("showInstructions", &LanguageManager::showInstructions)
        .Operation("showSimulations", &LanguageManager::showSimulations)
        .Operation("showImagery", &LanguageManager::showImagery)
        .Operation("showDevelopers", &LanguageManager::showDevelopers);
}

void LanguageManager::Awake() {
    // A duplicate ends here: the base removes it and raises its error.
    SingletonBehaviour<LanguageManager>::Awake();
    UpdateLanguage();
}

// Tries the current language first, then FallbackLanguage, so a key missing from one translation
// still gives a text. With no manager, no data or no match, the result is false and an empty
// value.
bool LanguageManager::GetString(const std::string& entry, std::string& value) {
    LanguageManager* manager = Instance();
    if (manager != nullptr && manager->data) {
        if (manager->data->GetString(currentLanguage, entry, value)) return true;
        if (manager->data->GetString(FallbackLanguage, entry, value)) return true;
    }
    // Needed because the table's lookup leaves value unchanged when only the key is absent;
    // without it the caller would keep an old text.
    value.clear();
    return false;
}

std::string LanguageManager::GetLanguage() { return currentLanguage; }

LanguageData* LanguageManager::GetData() {
    LanguageManager* manager = Instance();
    return manager != nullptr ? manager->data.Get() : nullptr;
}

// An unknown name leaves the current language in force and raises nothing. Choosing the language
// already in use still notifies the subscribers.
void LanguageManager::ChangeLanguage(const std::string& language) {
    if (!data || !data->ContainsLanguage(language)) {
        Engine::Log::Warning("Language " + language + " not found");
        return;
    }
    Engine::Log::Info("Language was to " + currentLanguage);
    // Must be set before the notification, since handlers that call GetString read it.
    currentLanguage = language;
    UpdateLanguage();
}

void LanguageManager::UpdateLanguage() {
    if (!data || !data->ContainsLanguage(currentLanguage)) {
        Engine::Log::Warning("Language " + currentLanguage + " not found");
    }
    // Raised even after the warning: subscribers refresh anyway, and their lookups can still find
    // fallback texts.
    OnLanguageChanged.Raise();
}

void LanguageManager::LogPrintAll() {
    if (!data) return;
    for (const auto& [language, table] : data->languages) {
        for (const auto& [key, text] : table.entries) Engine::Log::Info(language + "." + key + ": " + text);
    }
}

void LanguageManager::showInstructions() { ShowPanel(Panel::Instructions); }
void LanguageManager::showSimulations() { ShowPanel(Panel::Simulations); }
void LanguageManager::showImagery() { ShowPanel(Panel::Imagery); }
void LanguageManager::showDevelopers() { ShowPanel(Panel::Developers); }

// Works as a toggle: a hidden panel is shown and the others are hidden, while a shown panel is
// hidden. With Instructions visible, showImagery leaves only Imagery visible, and a second call
// leaves none.
void LanguageManager::ShowPanel(Panel target) {
    // The value of Panel indexes this list and panels below, so both must keep the order of the
    // enum.
    static constexpr std::array<const char*, 4> names = {"EntryInstructions", "EntrySimulations", "EntryImagery",
                                                         "EntryDevelopers"};
    Engine::World& world = GetSceneObject().GetWorld();
    // The panels are looked up by name on each call, which overwrites the stored references.
    instructions = world.Find(names[0]);
    simulations = world.Find(names[1]);
    imagery = world.Find(names[2]);
    developers = world.Find(names[3]);
    const std::array<Engine::SceneObject*, 4> panels = {instructions.Get(), simulations.Get(), imagery.Get(),
                                                        developers.Get()};

    // Gives null both for a missing object and for one without a canvas group. That ends the call
    // for the target panel, but the other panels are merely skipped.
    auto groupOf = [&panels](size_t index) -> Engine::CanvasGroup* {
        return panels[index] != nullptr ? panels[index]->GetComponent<Engine::CanvasGroup>() : nullptr;
    };
    const auto index = static_cast<size_t>(target);
    Engine::CanvasGroup* shown = groupOf(index);
    if (shown == nullptr) {
        Engine::Log::Warning(std::string("Information panel ") + names[index] +
                             (panels[index] == nullptr ? " not found" : " has no canvas group"));
        return;
    }
    // The comparisons are exact, so a panel at an alpha in between, such as 0.5, is left alone and
    // the call changes no panel.
    if (shown->alpha == 0.0f) {
        shown->alpha = 1.0f;
        for (size_t other = 0; other < panels.size(); ++other) {
            if (other == index) continue;
            if (Engine::CanvasGroup* group = groupOf(other)) group->alpha = 0.0f;
        }
    } else if (shown->alpha == 1.0f) {
        shown->alpha = 0.0f;
    }
}
