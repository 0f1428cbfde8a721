/*
 * Gives the referenced object a fixed pose once, in Awake; the pose is relative to its parent, so
 * it follows when the parent moves.
 */
#include "app/rig/AdjustUIOffset.h"

#include "app/rig/SceneReference.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Rotation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

void AdjustUIOffset::Reflect(Engine::TypeBuilder<AdjustUIOffset>& type) {
    type.Field("UIOffset", &AdjustUIOffset::UIOffset);
}

ENGINE_REGISTER_COMPONENT(AdjustUIOffset);

void AdjustUIOffset::Awake() {
    // This check has to precede the next line, which follows the reference.
    if (!SceneReferenceSet(*this, UIOffset, "UIOffset")) return;
    Engine::Transform& offset = UIOffset->GetTransform();
    offset.SetLocalPosition({0.0f, 0.0295f, 0.0351f});
    offset.SetLocalRotation(Engine::Rotation::Euler(34.906f, 0.0f, 0.0f));
}
