#pragma once
// A canvas group: the alpha, interactability and pointer blocking of a whole subtree of
// user-interface elements.
//
// The effective values for an object come from every enabled group on the object and its
// ancestors: the alphas multiply, interactable and blocksRaycasts hold only when they hold
// for every such group. A group with ignoreParentGroups set ends the walk: groups above it
// do not count. Disabled groups count as absent.

#include "engine/assets/Reflect.h"
#include "engine/scene/Component.h"

namespace Engine {

class SceneObject;

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;           // 0 (invisible) to 1
    bool interactable = true;     // whether selectables below take input
    bool blocksRaycasts = true;   // whether graphics below can be hit by the pointer
    bool ignoreParentGroups = false;

    // The effective values for this group's own object.
    float EffectiveAlpha() const { return EffectiveAlpha(GetSceneObject()); }
    bool EffectiveInteractable() const { return EffectiveInteractable(GetSceneObject()); }
    bool EffectiveBlocksRaycasts() const { return EffectiveBlocksRaycasts(GetSceneObject()); }

    // The effective values for any object: 1, true, true without groups.
    static float EffectiveAlpha(const SceneObject& object);
    static bool EffectiveInteractable(const SceneObject& object);
    static bool EffectiveBlocksRaycasts(const SceneObject& object);

    static void Reflect(TypeBuilder<CanvasGroup>& type) {
        type.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }
};

}  // namespace Engine
