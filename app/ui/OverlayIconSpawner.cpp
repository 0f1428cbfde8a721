/*
 * Creates one badge when the object starts, titles it and ties it to this object's transform. No
 * handle to the badge is kept, so later changes to titleKey do not reach it.
 */
#include "app/ui/OverlayIconSpawner.h"

#include "app/astro/FollowConstraint.h"
#include "app/ui/OverlayIcon.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

void OverlayIconSpawner::Reflect(Engine::TypeBuilder<OverlayIconSpawner>& type) {
    type.Field("iconPrefab", &OverlayIconSpawner::iconPrefab).Field("titleKey", &OverlayIconSpawner::titleKey);
}

ENGINE_REGISTER_COMPONENT(OverlayIconSpawner);

void OverlayIconSpawner::Start() {
    if (!iconPrefab) {
        Engine::Log::Error("OverlayIconSpawner on " + GetSceneObject().Name() + " has no icon template");
        return;
    }
    Engine::SceneObject& badge = Engine::Instantiate(iconPrefab, nullptr);
    badge.SetName("OverlayIcon (" + GetSceneObject().Name() + ")");

    OverlayIcon* icon = badge.GetComponent<OverlayIcon>();
    // An added icon has default fields: with neither titleText nor languageText set, SetTitleKey
    // below changes nothing visible.
    if (icon == nullptr) icon = &badge.AddComponent<OverlayIcon>();
    icon->SetTitleKey(titleKey);

    FollowConstraint* follow = badge.GetComponent<FollowConstraint>();
    if (follow == nullptr) follow = &badge.AddComponent<FollowConstraint>();
    // These values replace whatever the template stored in its own constraint.
    follow->target = &GetTransform();
    follow->enablePosition = true;
    follow->enableRotation = false;
}
