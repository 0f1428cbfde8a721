/*
 * Finds the rig by name once, in Start, and overwrites its world rotation; its position is left
 * alone.
 */
#include "app/rig/AdjustAndroid.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Rotation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

void AdjustAndroid::Reflect(Engine::TypeBuilder<AdjustAndroid>& type) {
    type.Field("camOffset", &AdjustAndroid::camOffset);
}

ENGINE_REGISTER_COMPONENT(AdjustAndroid);

void AdjustAndroid::Start() {
    camOffset = GetSceneObject().GetWorld().Find("XR Rig");
    // The whole rotation is replaced, so pitch and roll become 0 too.
    if (Engine::SceneObject* rig = camOffset.Get()) rig->GetTransform().SetRotation(Engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
}
