#pragma once
// Switches for tests: a blend material template and a switch made the way a template
// instance is (every field set before the creation steps run), with its background and
// lever images and their four sprites. Other subsystems' tests use it to build panels.

#include "app/ui/levrin/ToggleButton.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"

#include <functional>
#include <memory>
#include <string>

namespace Testing {

// A material of a shader named "UIBlend" without sources (the null back end draws nothing).
inline std::shared_ptr<Engine::Material> BlendTemplate() {
    static const auto shader = std::make_shared<Engine::Shader>("UIBlend", std::string(), std::string());
    return std::make_shared<Engine::Material>(shader, "UIBlend");
}

inline std::shared_ptr<Engine::Sprite> TestSprite(const std::string& name) {
    return std::make_shared<Engine::Sprite>(name, std::make_shared<Engine::Texture2D>(4, 4, name),
                                            Engine::Rect{0.0f, 0.0f, 4.0f, 4.0f});
}

struct SwitchSprites {
    std::shared_ptr<Engine::Sprite> backgroundOff = TestSprite("BackgroundOff");
    std::shared_ptr<Engine::Sprite> backgroundOn = TestSprite("BackgroundOn");
    std::shared_ptr<Engine::Sprite> leverOff = TestSprite("LeverOff");
    std::shared_ptr<Engine::Sprite> leverOn = TestSprite("LeverOn");
};

// A switch on a new object named `name` (under parent when given, else a root of the active
// scene) with children "Background" and "Lever". settings runs before the creation steps.
inline Levrin::ToggleButton& MakeSwitch(Engine::World& world, const std::string& name,
                                        const std::shared_ptr<Engine::Material>& blend,
                                        const SwitchSprites& sprites = {}, Engine::SceneObject* parent = nullptr,
                                        const std::function<void(Levrin::ToggleButton&)>& settings = {}) {
    Engine::World::DeferredCreation creating(world);
    Engine::SceneObject& root = world.CreateObject(name);
    if (parent != nullptr) root.GetTransform().SetParent(&parent->GetTransform(), false);
    root.UseTransform<Engine::RectTransform>();
    Engine::SceneObject& background = world.CreateObject("Background");
    background.GetTransform().SetParent(&root.GetTransform(), false);
    Engine::SceneObject& lever = world.CreateObject("Lever");
    lever.GetTransform().SetParent(&root.GetTransform(), false);
    Levrin::ToggleButton& toggle = root.AddComponent<Levrin::ToggleButton>();
    toggle.backgroundImage = &background.AddComponent<Engine::UIImage>();
    toggle.leverImage = &lever.AddComponent<Engine::UIImage>();
    toggle.backgroundImage->SetSprite(sprites.backgroundOff);
    toggle.leverImage->SetSprite(sprites.leverOff);
    toggle.material = Engine::AssetRef<Engine::Material>(blend);
    toggle.backgroundOffSprite = Engine::AssetRef<Engine::Sprite>(sprites.backgroundOff);
    toggle.backgroundOnSprite = Engine::AssetRef<Engine::Sprite>(sprites.backgroundOn);
    toggle.leverOffSprite = Engine::AssetRef<Engine::Sprite>(sprites.leverOff);
    toggle.leverOnSprite = Engine::AssetRef<Engine::Sprite>(sprites.leverOn);
    if (settings) settings(toggle);
    return toggle;
}

}  // namespace Testing
