/*
 * Holds a scene's tags and gathers its roots on request by filtering the world's root list, so the
 * returned vector is a snapshot.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/World.h"

namespace Engine {

Scene::Scene(World& w, std::string n, int index) : world(&w), name(std::move(n)), buildIndex(index) {}

void Scene::DefineTag(std::string_view tag) { tags.emplace(tag); }

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    for (SceneObject* root : world->RootObjects()) {
        if (root->GetScene() == this) out.push_back(root);
    }
    return out;
}

}  // namespace Engine
