#pragma once
// The user-interface elements that the edit commands make in a scene opened for editing:
// objects with rect transforms (placed in the parent's canvas units), world-space canvases,
// images, texts fixed or localised, buttons and toggles. Every element is made in the scene
// given, as the last child of its parent; components go on in the order the calls are made,
// so a command that makes the same calls again writes the same scene.

#include "engine/core/Math.h"

#include <string>
#include <vector>

class LanguageData;

namespace Engine {
class Button;
class Scene;
class SceneObject;
class Text;
class Toggle;
class UIImage;
class World;
enum class TextAlignment;
}  // namespace Engine

namespace Language {
class LanguageTextUpdater;
}

class UIElements {
public:
    UIElements(Engine::World& world, Engine::Scene& scene);

    // The language table whose English texts localised elements are made with (none: they
    // are made empty, and the updater writes the text at run time).
    void SetLanguageTable(const LanguageData* table) { languages = table; }

    // An element under parent (a root object when parent is none): centred anchors, the
    // given place of its centre and its size, in the parent's units.
    Engine::SceneObject& Element(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 position,
                                 Engine::Vector2 size);
    // An element that fills its parent, less a margin on every side.
    Engine::SceneObject& Stretched(const std::string& name, Engine::SceneObject& parent, float margin);
    // A world-space canvas of size canvas units, at a local place under parent (a root when
    // none), each canvas unit `scale` metres.
    Engine::SceneObject& WorldCanvas(const std::string& name, Engine::SceneObject* parent,
                                     const Engine::Vector3& place, Engine::Vector2 size, float scale);

    // An image of one colour; raycastTarget says whether the pointer's rays stop on it.
    Engine::UIImage& Image(Engine::SceneObject& object, const Engine::Color& color, bool raycastTarget);
    // A text that the pointer's rays go through.
    Engine::Text& Label(Engine::SceneObject& object, const std::string& text, float size,
                        Engine::TextAlignment alignment, const Engine::Color& color = Engine::Color::White());
    // A text from the language table by its key, stored with its English text, and the
    // updater that writes the current language's text into it (kept for TakeUpdaters).
    Engine::Text& Localised(Engine::SceneObject& object, const std::string& key, float size,
                            Engine::TextAlignment alignment, const Engine::Color& color = Engine::Color::White());
    // The updaters Localised made since the last call, in the order they were made.
    std::vector<Language::LanguageTextUpdater*> TakeUpdaters();

    // A button: an element with an image of the colour that the rays stop on.
    Engine::Button& Button(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 position,
                           Engine::Vector2 size, const Engine::Color& color);
    // A toggle on an element whose whole rectangle takes clicks without drawing anything;
    // its looks are the caller's children.
    Engine::Toggle& Toggle(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 position,
                           Engine::Vector2 size);

private:
    Engine::World& world;
    Engine::Scene& scene;
    const LanguageData* languages = nullptr;
    std::vector<Language::LanguageTextUpdater*> updaters;
};
