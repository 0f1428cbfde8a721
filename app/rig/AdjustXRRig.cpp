/*
 * Picks the rig's start pose in Awake from a scene name and, in the menu, from the device as well.
 */
#include "app/rig/AdjustXRRig.h"

#include "app/rig/DeviceScenes.h"
#include "app/rig/SceneReference.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Rotation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

void AdjustXRRig::Reflect(Engine::TypeBuilder<AdjustXRRig>& type) { type.Field("XRRig", &AdjustXRRig::XRRig); }

ENGINE_REGISTER_COMPONENT(AdjustXRRig);

void AdjustXRRig::Awake() {
    if (!SceneReferenceSet(*this, XRRig, "XRRig")) return;
    Engine::Transform& rig = XRRig->GetTransform();
    // The name is that of the rig's own scene, while AdjustCamera asks for the active one; with
    // several scenes open the two can differ.
    const std::string scene = Engine::SceneManager::SceneNameOf(*XRRig);
    if (scene == DeviceScenes::kMenu) {
        rig.SetLocalPosition({2.0f, 0.0f, 0.0f});
        // In the menu only the rotation depends on the device; the position is shared.
        rig.SetLocalRotation(DeviceScenes::IsHeadset() ? Engine::Rotation::Euler(0.0f, 90.0f, 0.0f)
                                                       : Engine::Rotation::Euler(-18.0f, -75.0f, 0.0f));
    } else if (DeviceScenes::IsSolarSystem(scene)) {
        rig.SetLocalPosition({-133.9f, 44.1f, 0.0f});
        rig.SetLocalRotation(Engine::Rotation::Euler(0.0f, 0.0f, 0.0f));
    }
}
