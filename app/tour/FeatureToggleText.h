#pragma once
// The description text of a tour stop, on the stop's switch parent: the stop puts its
// description instance in `text` when it builds its switches, and a data-layer switch that
// turns on shows its feature's description there through UpdateText. Nothing here clears
// the text when a switch turns off (a switch that ends a click off empties every text
// tagged "Content").

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class FeatureToggleText : public Engine::Component {
public:
    // The description instance; it carries a Language::LanguageTextUpdater.
    Engine::Ref<Engine::SceneObject> text;

    // Sets the key of the updater on `text` and refreshes it, so the description shows the
    // key's text in the current language and follows later language changes. Without a
    // text or an updater on it nothing changes.
    void UpdateText(const std::string& entry);

    // Stored field: text; scene-bound: UpdateText.
    static void Reflect(Engine::TypeBuilder<FeatureToggleText>& type);
};
