/*
 * Registers the stored template reference and, at start, hands it to Instantiate with this
 * object's transform as the parent.
 */
#include "app/astro/AstroBodySpawner.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/Transform.h"

void AstroBodySpawner::Reflect(Engine::TypeBuilder<AstroBodySpawner>& type) {
    type.Field("bodyPrefab", &AstroBodySpawner::bodyPrefab);
}

ENGINE_REGISTER_COMPONENT(AstroBodySpawner);

void AstroBodySpawner::Start() {
    if (!bodyPrefab) return;
    Engine::Instantiate(*bodyPrefab, &GetTransform());
}
