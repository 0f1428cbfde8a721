/*
 * Builds interface objects inside one scene. Element makes the object and its rect transform, and
 * the stretched, canvas, button and toggle makers start from it, then adjust it or add components.
 * Localised builds on Label and also adds its updater to a list shared by the whole instance,
 * which TakeUpdaters hands over. The language table has to be set before Localised runs for
 * English text to be stored.
 */
#include "tools/solar-edit/UIElements.h"

#include "app/language/LanguageData.h"
#include "app/language/LanguageTextUpdater.h"
#include "app/ui/NonDrawingGraphic.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"

#include <utility>

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

UIElements::UIElements(Engine::World& w, Engine::Scene& s) : world(w), scene(s) {}

SceneObject& UIElements::Element(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size) {
    SceneObject& object = world.CreateObject(name, &scene);
    Engine::RectTransform& rect = object.UseTransform<Engine::RectTransform>();
    if (parent != nullptr) rect.SetParent(&parent->GetTransform(), false);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

SceneObject& UIElements::Stretched(const std::string& name, SceneObject& parent, float margin) {
    // The size is relative to the parent once the anchors lie on its corners: a margin of 10 gives
    // -20, so a parent 200 wide holds an element 180 wide.
    SceneObject& object = Element(name, &parent, Vector2(0.0f), Vector2(-2.0f * margin));
    auto& rect = object.UseTransform<Engine::RectTransform>();
    rect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
    rect.SetAnchoredPosition(Vector2(0.0f));
    return object;
}

SceneObject& UIElements::WorldCanvas(const std::string& name, SceneObject* parent, const Vector3& place, Vector2 size,
                                     float scale) {
    SceneObject& root = Element(name, parent, Vector2(0.0f), size);
    // Replaces the zero position that Element has just set, so it has to come after that call.
    root.GetTransform().SetLocalPosition(place);
    // With a scale of 0.001, a canvas 400 units wide measures 0.4 m under an unscaled parent.
    root.GetTransform().SetLocalScale(Vector3(scale));
    root.AddComponent<Engine::Canvas>().renderMode = Engine::RenderMode::WorldSpace;
    return root;
}

Engine::UIImage& UIElements::Image(SceneObject& object, const Color& color, bool raycastTarget) {
    auto& image = object.AddComponent<Engine::UIImage>();
    image.SetColor(color);
    image.raycastTarget = raycastTarget;
    return image;
}

Engine::Text& UIElements::Label(SceneObject& object, const std::string& text, float size,
                                Engine::TextAlignment alignment, const Color& color) {
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(color);
    label.raycastTarget = false;
    return label;
}

Engine::Text& UIElements::Localised(SceneObject& object, const std::string& key, float size,
                                    Engine::TextAlignment alignment, const Color& color) {
    std::string english;
    // Without a table the string stays empty, but the updater below still gets the key.
    if (languages != nullptr) languages->GetString("english", key, english);
    Engine::Text& label = Label(object, english, size, alignment, color);
    auto& updater = object.AddComponent<Language::LanguageTextUpdater>();
    updater.text = &label;
    updater.entry = key;
    // These are plain pointers to components added to scene objects, so the list is good only
    // while those objects live.
    updaters.push_back(&updater);
    return label;
}

// The exchange leaves the member empty, so each updater is handed over once and a second call
// straight after gives an empty list.
std::vector<Language::LanguageTextUpdater*> UIElements::TakeUpdaters() { return std::exchange(updaters, {}); }

Engine::Button& UIElements::Button(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                                   const Color& color) {
    SceneObject& object = Element(name, &parent, position, size);
    // Raycasts are on here, unlike in Label, so a label laid over the button leaves the pointer to
    // this image.
    Image(object, color, true);
    return object.AddComponent<Engine::Button>();
}

Engine::Toggle& UIElements::Toggle(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    SceneObject& object = Element(name, &parent, position, size);
    object.AddComponent<NonDrawingGraphic>();
    return object.AddComponent<Engine::Toggle>();
}
