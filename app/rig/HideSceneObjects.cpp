/*
 * Switches scene objects on or off once, in Awake, for the device in use. Both components send
 * each reference through one local helper, so an unset one is skipped and the rest are still
 * handled. The base grid goes off on headset and phone alike.
 */
#include "app/rig/HideSceneObjects.h"

#include "app/rig/DeviceScenes.h"
#include "app/rig/SceneReference.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace {

// The owner and field name serve only the check; the object is touched after it passes.
void SetActive(const Engine::Component& owner, const Engine::Ref<Engine::SceneObject>& object, const char* field,
               bool active) {
    if (SceneReferenceSet(owner, object, field)) object->SetActive(active);
}

}  // namespace

void HideSceneObjectsMenu::Reflect(Engine::TypeBuilder<HideSceneObjectsMenu>& type) {
    type.Field("instructionsButton", &HideSceneObjectsMenu::instructionsButton)
        .Field("xrDevSim", &HideSceneObjectsMenu::xrDevSim)
        .Field("baseGrid", &HideSceneObjectsMenu::baseGrid);
}

ENGINE_REGISTER_COMPONENT(HideSceneObjectsMenu);

void HideSceneObjectsMenu::Awake() {
    // Read once for both uses: a headset gives button on, grid off, xrDevSim on; a phone turns all
    // three off.
    const bool headset = DeviceScenes::IsHeadset();
    SetActive(*this, instructionsButton, "instructionsButton", headset);
    SetActive(*this, baseGrid, "baseGrid", false);
    SetActive(*this, xrDevSim, "xrDevSim", headset);
}

void HideSceneObjectsSolarSystemScene::Reflect(Engine::TypeBuilder<HideSceneObjectsSolarSystemScene>& type) {
    type.Field("xrDevSim", &HideSceneObjectsSolarSystemScene::xrDevSim)
        .Field("baseGrid", &HideSceneObjectsSolarSystemScene::baseGrid);
}

ENGINE_REGISTER_COMPONENT(HideSceneObjectsSolarSystemScene);

void HideSceneObjectsSolarSystemScene::Awake() {
    SetActive(*this, baseGrid, "baseGrid", false);
    SetActive(*this, xrDevSim, "xrDevSim", DeviceScenes::IsHeadset());
}
