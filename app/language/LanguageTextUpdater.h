#pragma once
// The component that every localised text carries: it binds one text element to one key of
// the language table and writes the key's text in the current language into the element at
// every language announcement, and whenever a caller that changed the key asks it to.
//
// It joins LanguageManager::OnLanguageChanged in its creation step and leaves it when it is
// destroyed, so it follows every announcement in between, also while its object is inactive.
// Nothing refreshes it when it is enabled or before its first frame: callers that set the key
// at run time call UpdateString right after.

#include "engine/assets/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

#include <string>

namespace Language {

class LanguageTextUpdater : public Engine::Component {
public:
    // The element whose text is written; set in the scene or template.
    Engine::Ref<Engine::Text> text;
    // The key in the language table.
    std::string entry;

    // Looks the key up (current language, then "english") and writes the text. On a miss
    // the element keeps its text; a key that is not empty writes the information line
    // "Language entry '<key>' not found for language <current>. Object Name: '<path>'".
    void UpdateString();

    // "/Root/Parent/Object": the names of the updater's object and its ancestors.
    std::string ObjectPath() const;

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<LanguageTextUpdater>& type) {
        type.Field("text", &LanguageTextUpdater::text)
            .Field("entry", &LanguageTextUpdater::entry)
            .Operation("UpdateString", &LanguageTextUpdater::UpdateString);
    }
};

}  // namespace Language
