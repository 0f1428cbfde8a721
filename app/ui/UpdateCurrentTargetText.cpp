/*
 * Finds a text object by its fixed name on each enable and writes the stored text into it.
 */
#include "app/ui/UpdateCurrentTargetText.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kTargetTextName = "CurrentTargetText";

}  // namespace

void UpdateCurrentTargetText::Reflect(Engine::TypeBuilder<UpdateCurrentTargetText>& type) {
    type.Field("newTarget", &UpdateCurrentTargetText::newTarget);
}

ENGINE_REGISTER_COMPONENT(UpdateCurrentTargetText);

void UpdateCurrentTargetText::OnEnable() {
    Engine::SceneObject* found = GetSceneObject().GetWorld().Find(kTargetTextName);
    // Stored before the null test, so a failed lookup also clears the object kept from an earlier
    // enable.
    currentTargetText = found;
    if (found == nullptr) return;
    if (auto* text = found->GetComponent<Engine::Text>()) text->SetText(newTarget);
}
