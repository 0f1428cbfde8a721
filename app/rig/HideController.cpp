/*
 * Sets up a controller's visuals once, in Awake, from a single headset test. The four registered
 * components add no behaviour: each inherits Awake and both references, and passes its own type
 * builder to the shared field template.
 */
#include "app/rig/HideController.h"

#include "app/rig/DeviceScenes.h"
#include "app/rig/SceneReference.h"

#include "engine/assets/Reflect.h"
#include "engine/xr/XRController.h"
#include "engine/xr/XRInteractorLineVisual.h"

// Defined here rather than in the header because the Reflect methods below are its only users. T
// is the concrete component, while the member pointers name the base that holds the fields.
template <class T>
void HideControllerVisuals::ReflectFields(Engine::TypeBuilder<T>& type) {
    type.Field("XRController", &HideControllerVisuals::XRController)
        .Field("interactorLine", &HideControllerVisuals::interactorLine);
}

void HideLeftControllerMenu::Reflect(Engine::TypeBuilder<HideLeftControllerMenu>& type) { ReflectFields(type); }
void HideLeftControllerSolarSystemScene::Reflect(Engine::TypeBuilder<HideLeftControllerSolarSystemScene>& type) {
    ReflectFields(type);
}
void HideRightControllerMenu::Reflect(Engine::TypeBuilder<HideRightControllerMenu>& type) { ReflectFields(type); }
void HideRightControllerSolarSystemScene::Reflect(Engine::TypeBuilder<HideRightControllerSolarSystemScene>& type) {
    ReflectFields(type);
}

ENGINE_REGISTER_COMPONENT(HideLeftControllerMenu);
ENGINE_REGISTER_COMPONENT(HideLeftControllerSolarSystemScene);
ENGINE_REGISTER_COMPONENT(HideRightControllerMenu);
ENGINE_REGISTER_COMPONENT(HideRightControllerSolarSystemScene);

void HideControllerVisuals::Awake() {
    // On a headset the && below stops at its first operand, so the controller reference is not
    // even checked there.
    const bool headset = DeviceScenes::IsHeadset();
    // The controller is used on a phone only: a headset leaves it as it is.
    if (!headset && SceneReferenceSet(*this, XRController, "XRController")) XRController->modelPrefab.Reset();
    if (SceneReferenceSet(*this, interactorLine, "interactorLine")) interactorLine->SetEnabled(headset);
}
