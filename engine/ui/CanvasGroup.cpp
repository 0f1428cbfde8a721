#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

#include <typeinfo>

namespace Engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup);

namespace {

// Visits every enabled group from the object up, stopping after the object whose group
// ignores its parents. visit returns false to stop early.
template <class F>
void ForEachGroup(const SceneObject& object, F&& visit) {
    for (const SceneObject* o = &object; o != nullptr; o = o->ParentObject()) {
        bool stop = false;
        for (const auto& component : o->Components()) {
            // The class is final: comparing the exact type is enough, and far cheaper than a
            // cast (controls ask every frame).
            Component* c = component.get();
            if (typeid(*c) != typeid(CanvasGroup)) continue;
            auto* group = static_cast<CanvasGroup*>(c);
            if (!group->IsEnabled()) continue;
            if (!visit(*group)) return;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&alpha](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject& object) {
    bool result = true;
    ForEachGroup(object, [&result](const CanvasGroup& g) {
        result = g.interactable;
        return result;
    });
    return result;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const SceneObject& object) {
    bool result = true;
    ForEachGroup(object, [&result](const CanvasGroup& g) {
        result = g.blocksRaycasts;
        return result;
    });
    return result;
}

}  // namespace Engine
