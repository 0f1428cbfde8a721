#pragma once
// Finding the components that an edit command wires what it makes to, in the scene being
// edited: every one of a type, or the one and only one.

#include "engine/assets/EditCommand.h"
#include "engine/assets/SceneDocument.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <vector>

// Every component of type T in the scene, on inactive objects too, roots in creation order,
// each root's tree in pre-order.
template <class T>
std::vector<T*> AllOf(const Engine::Scene& scene) {
    std::vector<T*> found;
    for (Engine::SceneObject* root : scene.RootObjects()) {
        for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
}

// The scene's one component of type T. When it holds none or several, writes
// "<scene file>: the scene holds <n> <what>; <purpose> exactly one", clears ok and gives none.
template <class T>
T* Only(Engine::EditContext& edit, const char* what, const char* purpose, bool& ok) {
    const std::vector<T*> found = AllOf<T>(edit.document.GetScene());
    if (found.size() != 1) {
        edit.out << edit.document.Path() << ": the scene holds " << found.size() << " " << what << "; " << purpose
                 << " exactly one\n";
        ok = false;
        return nullptr;
    }
    return found.front();
}
