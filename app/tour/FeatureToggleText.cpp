/*
 * Swaps the description shown at a tour stop by giving the text's language updater another key and
 * having it refresh at once.
 */
#include "app/tour/FeatureToggleText.h"

#include "app/language/LanguageTextUpdater.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/SceneObject.h"

void FeatureToggleText::Reflect(Engine::TypeBuilder<FeatureToggleText>& type) {
    type.Field("text", &FeatureToggleText::text).Operation("UpdateText", &FeatureToggleText::UpdateText);
}

ENGINE_REGISTER_COMPONENT(FeatureToggleText);

void FeatureToggleText::UpdateText(const std::string& entry) {
    Engine::SceneObject* object = text.Get();
    if (object == nullptr) return;
    auto* updater = object->GetComponent<Language::LanguageTextUpdater>();
    if (updater == nullptr) return;
    // The key must be set first, since the refresh would otherwise still work from the previous
    // one.
    updater->entry = entry;
    updater->UpdateString();
}
