/*
 * Loads scenes by build index behind a loading screen. The menu, main and tour loads all go
 * through LoadLevel, which refuses an index it cannot load and otherwise starts the
 * LoadAsynchronously routine. That routine requests the load, shows the screen and updates the
 * slider and the text once per frame until the operation is done.
 */
#include "app/shell/SceneChanger.h"

#include "engine/assets/SceneManager.h"
#include "engine/base/CultureInfo.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void SceneChanger::Reflect(Engine::TypeBuilder<SceneChanger>& type) {
    type.Field("LoadingScreen", &SceneChanger::LoadingScreen)
        .Field("Slider", &SceneChanger::Slider)
        .Field("progressText", &SceneChanger::progressText)
        .Operation("LoadMenuScene", &SceneChanger::LoadMenuScene)
        .Operation("LoadMainScene", &SceneChanger::LoadMainScene)
        .Operation("LoadMainTourScene", &SceneChanger::LoadMainTourScene)
        .Operation("LoadLevel", &SceneChanger::LoadLevel)
        .Operation("Quit", &SceneChanger::Quit);
}

ENGINE_REGISTER_COMPONENT(SceneChanger);

// The fixed indices here and in the next two methods are positions in the build list, so
// reordering that list changes which scene each one opens.
void SceneChanger::LoadMenuScene() { LoadLevel(0); }

void SceneChanger::LoadMainScene() { LoadLevel(1); }

void SceneChanger::LoadMainTourScene() { LoadLevel(2); }

void SceneChanger::LoadLevel(int sceneIndex) {
    Engine::SceneManager* scenes = Engine::SceneManager::Current();
    if (scenes == nullptr) {
        Engine::Log::Error("Scene with build index " + std::to_string(sceneIndex) +
                           " couldn't be loaded because no scene manager runs");
        return;
    }
    // Checked before anything is shown: a refused load would leave the loading screen up
    // for good.
    if (!scenes->Builds().Contains(sceneIndex)) {
        Engine::Log::Error("Scene with build index " + std::to_string(sceneIndex) +
                           " couldn't be loaded because it is not in the build list (" +
                           std::to_string(scenes->Builds().Count()) + " scenes)");
        return;
    }
    StartRoutine(LoadAsynchronously(sceneIndex));
}

void SceneChanger::Quit() { GetSceneObject().GetWorld().Quit(); }

// Stretches the range 0 to 0.9 over the whole bar: 0.45 shows as 0.5, and 0.9 or more shows as 1.
float SceneChanger::ShownProgress(float operationProgress) { return Engine::Mathf::Clamp01(operationProgress / 0.9f); }

std::string SceneChanger::PercentText(float shownProgress) {
    // The current culture sets the decimal sign, so 0.456 reads "45.6%" or "45,6%".
    return Engine::FormatNumber(shownProgress * 100.0f, "F1", Engine::CultureInfo::Current()) + "%";
}

Engine::Routine SceneChanger::LoadAsynchronously(int sceneIndex) {
    // The manager is used untested because LoadLevel has just checked it and the index; any other
    // caller must do the same first.
    std::shared_ptr<Engine::SceneLoadOperation> operation = Engine::SceneManager::Current()->LoadSceneAsync(sceneIndex);
    if (Engine::SceneObject* screen = LoadingScreen.Get()) screen->SetActive(true);
    while (!operation->IsDone()) {
        const float progress = ShownProgress(operation->Progress());
        // The slider and the text are both optional, and are tested on each pass because they can
        // go away while the routine waits.
        if (Slider) Slider->SetValue(progress);
        if (progressText) progressText->SetText(PercentText(progress));
        co_await Engine::NextFrame();
    }
}
