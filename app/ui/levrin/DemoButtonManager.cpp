/*
 * Ties a button to loading a named scene, with separate paths for a playing and a non-playing
 * world. In play, Start adds the click listener; otherwise Update shows or hides the button's
 * object according to CanLoadTargetScene.
 */
#include "app/ui/levrin/DemoButtonManager.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Levrin {

void DemoButtonManager::Reflect(Engine::TypeBuilder<DemoButtonManager>& type) {
    type.Field("demoSceneButton", &DemoButtonManager::demoSceneButton).Field("targetScene", &DemoButtonManager::targetScene);
}

ENGINE_REGISTER_COMPONENT(DemoButtonManager);

bool DemoButtonManager::CanLoadTargetScene() const {
    const Engine::SceneManager* scenes = Engine::SceneManager::Current();
    return scenes != nullptr && !targetScene.empty() && scenes->Builds().IndexOf(targetScene) >= 0;
}

void DemoButtonManager::Start() {
    if (!GetSceneObject().GetWorld().IsPlaying()) return;
    Engine::Button* button = demoSceneButton.Get();
    if (button == nullptr) return;
    // The listener holds its own copy of the name, so it does not need this component at click
    // time, and a later change of targetScene does not reach it. The scene manager is looked up at
    // the click.
    button->onClick.AddListener([scene = targetScene] {
        if (Engine::SceneManager* scenes = Engine::SceneManager::Current()) scenes->LoadScene(scene);
    });
}

void DemoButtonManager::Update() {
    if (GetSceneObject().GetWorld().IsPlaying()) return;
    if (Engine::Button* button = demoSceneButton.Get()) button->GetSceneObject().SetActive(CanLoadTargetScene());
}

}  // namespace Levrin
