/*
 * Keeps one text element in step with the current language: creation subscribes to the
 * process-wide notification, each announcement runs the lookup, and destruction unsubscribes.
 */
#include "app/language/LanguageTextUpdater.h"

#include "app/language/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER_COMPONENT(Language::LanguageTextUpdater);

namespace Language {

void LanguageTextUpdater::Awake() {
    LanguageManager::OnLanguageChanged.Join(this, [this] { UpdateString(); });
}

// The notification outlives the scene and the joined callback captures this, so without leaving
// here a later announcement would call into a destroyed component.
void LanguageTextUpdater::OnDestroy() { LanguageManager::OnLanguageChanged.Leave(this); }

void LanguageTextUpdater::UpdateString() {
    std::string value;
    if (LanguageManager::GetString(entry, value)) {
        if (Engine::Text* element = text.Get()) {
            element->SetText(value);
        } else {
            Engine::Log::Error("LanguageTextUpdater has no text element to write entry '" + entry +
                               "'. Object Name: '" + ObjectPath() + "'");
        }
        return;
    }
    // An empty key is a miss that stays silent; the element keeps its text.
    if (entry.empty()) return;
    Engine::Log::Info("Language entry '" + entry + "' not found for language " + LanguageManager::currentLanguage +
                      ". Object Name: '" + ObjectPath() + "'");
}

std::string LanguageTextUpdater::ObjectPath() const {
    std::string path;
    for (const Engine::SceneObject* object = &GetSceneObject(); object != nullptr; object = object->ParentObject()) {
        // Names are put in front while walking upward: "/Object", then "/Parent/Object", then
        // "/Root/Parent/Object".
        path.insert(0, "/" + object->Name());
    }
    return path;
}

}  // namespace Language
