#pragma once
// The canvas groups that count for one object, kept between frames instead of found by a
// walk to the root every time.
//
// The list holds every canvas group on the object and its ancestors, nearest first, and is
// made again when the world's hierarchy version has moved (an object reparented, created
// or destroyed, a component added or destroyed, an object activated or deactivated). The
// groups' fields and enabled flags are read when the values are asked for, so a change of
// alpha, interactable, blocksRaycasts or ignoreParentGroups, or a group enabled or disabled,
// counts at once. The values follow CanvasGroup's rules: alphas multiply, interactable and
// blocksRaycasts hold when they hold for every counted group, disabled groups count as
// absent, and an object with an enabled group that ignores its parents ends the list.

#include <cstdint>
#include <vector>

namespace Engine {

class CanvasGroup;
class SceneObject;

class CanvasGroupChain {
public:
    struct Values {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    // The effective values for the object (always the same object for one chain).
    Values Of(const SceneObject& object);
    // Whether the list was made again by the last call (for tests).
    bool Remade() const { return remade; }

private:
    struct Entry {
        const CanvasGroup* group;
        uint32_t level;  // 0: the object itself, 1: its parent, ...
    };
    void Make(const SceneObject& object);

    std::vector<Entry> groups;
    uint64_t keptVersion = 0;  // the hierarchy version the list was made at; 0: never
    bool remade = false;
};

}  // namespace Engine
