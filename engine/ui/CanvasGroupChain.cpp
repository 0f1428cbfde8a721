/*
 * Collects the canvas groups from an object up to its root and folds their current settings into
 * one set of values.
 */
#include "engine/ui/CanvasGroupChain.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

#include <typeinfo>

namespace Engine {

void CanvasGroupChain::Make(const SceneObject& object) {
    groups.clear();
    uint32_t level = 0;
    for (const SceneObject* o = &object; o != nullptr; o = o->ParentObject(), ++level) {
        for (const auto& component : o->Components()) {
            // The class is final: the exact type is enough.
            const Component* c = component.get();
            // Disabled groups are listed too: enabling one later need not move the hierarchy
            // version, so Of tests the flag itself.
            if (typeid(*c) == typeid(CanvasGroup)) groups.push_back({static_cast<const CanvasGroup*>(c), level});
        }
    }
}

CanvasGroupChain::Values CanvasGroupChain::Of(const SceneObject& object) {
    const uint64_t version = object.GetWorld().HierarchyVersion();
    remade = version != keptVersion;
    if (remade) {
        Make(object);
        keptVersion = version;
    }
    Values values;
    bool stop = false;
    uint32_t level = 0;
    for (const Entry& entry : groups) {
        // A stop takes effect only on reaching another object, so groups sharing one object all
        // count: two at alpha 0.5, the first ignoring parents, give 0.25.
        if (entry.level != level) {
            if (stop) break;
            level = entry.level;
        }
        const CanvasGroup& group = *entry.group;
        if (!group.IsEnabled()) continue;
        values.alpha *= group.alpha;
        values.interactable = values.interactable && group.interactable;
        values.blocksRaycasts = values.blocksRaycasts && group.blocksRaycasts;
        stop = stop || group.ignoreParentGroups;
    }
    return values;
}

}  // namespace Engine
