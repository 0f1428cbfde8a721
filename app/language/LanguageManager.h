#pragma once
// The language manager: one per scene, on the object "Globals". It holds the scene's language
// table, answers lookups in the current language with a fallback to "english", switches the
// language on request and announces every switch, and its own start, through the app-wide
// notification OnLanguageChanged.
//
// The current language and the notification belong to the process: they start as "english"
// and empty, survive scene loads (a load destroys the old scene's manager, not them) and
// last until the app ends; nothing stores them.
//
// Its creation step registers it as the one instance (SingletonBehaviour); a manager that
// registers announces once, so every subscriber that joined before it takes the language's
// texts and patterns. A duplicate is removed there and does not announce.
//
// The same component carries the menu scene's four information panels: each panel operation
// shows its panel and hides the other three, or hides its panel when it is shown.

#include "app/astro/SingletonBehaviour.h"
#include "app/language/AppNotification.h"
#include "app/language/LanguageData.h"

#include "engine/assets/Asset.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/Object.h"

#include <string>

namespace Engine {
class SceneObject;
}

class LanguageManager : public SingletonBehaviour<LanguageManager> {
public:
    inline static const std::string FallbackLanguage = "english";

    // The language table; set in the scene.
    Engine::AssetRef<LanguageData> data;
    // The current language name; written only by ChangeLanguage.
    inline static std::string currentLanguage = "english";
    // Raised at every announcement; subscribers run in the order in which they joined.
    inline static AppNotification OnLanguageChanged;
    // The four information panels of the menu scene; found again by name ("EntryInstructions",
    // "EntrySimulations", "EntryImagery", "EntryDevelopers") on every panel operation.
    Engine::Ref<Engine::SceneObject> instructions;
    Engine::Ref<Engine::SceneObject> simulations;
    Engine::Ref<Engine::SceneObject> imagery;
    Engine::Ref<Engine::SceneObject> developers;

    // The key's text in the current language, else in "english": true and the text. A miss,
    // no live manager or a manager without a table: false and the empty text. Callers use
    // value only on true.
    static bool GetString(const std::string& entry, std::string& value);
    static std::string GetLanguage();
    // The live manager's table; none without a live manager or without a table.
    static LanguageData* GetData();

    // Switches to a language of the table and announces; a language that the table lacks
    // is a warning and changes nothing. The current language's own name re-announces it.
    void ChangeLanguage(const std::string& language);

    // The information panels: alpha exactly 0 shows the panel (alpha 1) and hides the other
    // three (alpha 0); exactly 1 hides it; any other alpha changes nothing.
    void showInstructions();
    void showSimulations();
    void showImagery();
    void showDevelopers();

    static void Reflect(Engine::TypeBuilder<LanguageManager>& type);

protected:
    // Registers through SingletonBehaviour, then announces.
    void Awake() override;

private:
    // The editor commands of the component reach the two private operations.
    friend struct LanguageManagerCommands;

    enum class Panel { Instructions, Simulations, Imagery, Developers };

    // Announces the current language: a warning when the table lacks it, then the notification.
    // Also scene-bound ("UpdateLanguage"): a scene's start event announces again before the
    // first frame, for the texts created after the manager.
    void UpdateLanguage();
    // One information line per text: language + "." + key + ": " + text.
    void LogPrintAll();
    void ShowPanel(Panel target);
};

// The component's editor commands ("Update Language", "Log Print All").
struct LanguageManagerCommands {
    static void UpdateLanguage(LanguageManager& manager) { manager.UpdateLanguage(); }
    static void LogPrintAll(LanguageManager& manager) { manager.LogPrintAll(); }
};
