/*
 * Chooses one fixed field of view in Awake, from the device and, on a phone, from the active
 * scene's name.
 */
#include "app/rig/AdjustCamera.h"

#include "app/rig/DeviceScenes.h"
#include "app/rig/SceneReference.h"

#include "engine/assets/Reflect.h"
#include "engine/render/Camera.h"

void AdjustCamera::Reflect(Engine::TypeBuilder<AdjustCamera>& type) { type.Field("cam", &AdjustCamera::cam); }

ENGINE_REGISTER_COMPONENT(AdjustCamera);

void AdjustCamera::Awake() {
    if (!SceneReferenceSet(*this, cam, "cam")) return;
    // The headset is tested first and returns, so there the scene name plays no part.
    if (DeviceScenes::IsHeadset()) {
        cam->fieldOfView = kHeadsetFieldOfView;
        return;
    }
    const std::string_view scene = DeviceScenes::ActiveSceneName();
    if (DeviceScenes::IsSolarSystem(scene)) {
        cam->fieldOfView = kPhoneSolarSystemFieldOfView;
    } else if (scene == DeviceScenes::kMenu) {
        cam->fieldOfView = kPhoneMenuFieldOfView;
    }
}
