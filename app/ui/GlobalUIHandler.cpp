#include "app/ui/GlobalUIHandler.h"

#include "app/ui/SettingsWindow.h"
#include "engine/scene/SceneObject.h"

bool GlobalUIHandler::Active() const { return GetSceneObject().ActiveSelf(); }

void GlobalUIHandler::SetActive(bool state) {
    GetSceneObject().SetActive(state);
    if (SettingsWindow* settings = additionalSettings.Get()) settings->SetActive(false);
}

void GlobalUIHandler::ToggleActive() { SetActive(!Active()); }

void GlobalUIHandler::Start() { SetActive(false); }

ENGINE_REGISTER_COMPONENT(GlobalUIHandler);

void GlobalUIHandler::Reflect(Engine::TypeBuilder<GlobalUIHandler>& type) {
    type.Field("additionalSettings", &GlobalUIHandler::additionalSettings)
        .Operation("SetActive", &GlobalUIHandler::SetActive)
        .Operation("ToggleActive", &GlobalUIHandler::ToggleActive);
}
