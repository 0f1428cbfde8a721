/*
 * Keeps a scene object's name, tag, active state and component list in step with the world's
 * indexes and object table. Changes are made here and then reported to the world, which runs the
 * steps that follow from them. The transform is both a component, at index 0, and a pointer cached
 * by the object and each of its components, so replacing it means updating all of these.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/World.h"

namespace Engine {

SceneObject::SceneObject(World& w, std::string_view n) : world(&w), name(n) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string_view value) {
    if (name == value) return;
    // The index is keyed by name, so the entry has to be taken out under the old name before the
    // field changes.
    world->Unindex(world->nameIndex, name, *this);
    name = std::string(value);
    world->Index(world->nameIndex, name, *this);
}

void SceneObject::SetTag(std::string_view value) {
    if (tag == value) return;
    // Checked before anything is altered, so a throw leaves the tag and its index as they were.
    if (!world->IsTagDefined(value)) throw UndefinedTagError(value);
    world->UnindexTag(tag, *this);
    tag = std::string(value);
    world->IndexTag(tag, *this);
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    Transform* parent = transform->Parent();
    bool parentActive = parent == nullptr || parent->GetSceneObject().ActiveInHierarchy();
    bool nowActive = value && parentActive;
    // Under an inactive parent only the object's own flag changes: nowActive and activeInHierarchy
    // are both false, and no steps run.
    if (nowActive == activeInHierarchy) return;
    if (nowActive) {
        world->UpdateHierarchyActive(*this, parentActive);
        world->ActivateSubtree(*this);
    } else {
        world->DeactivateSubtree(*this);
    }
}

SceneObject* SceneObject::ParentObject() const {
    Transform* parent = transform->Parent();
    return parent == nullptr ? nullptr : &parent->GetSceneObject();
}

size_t SceneObject::ChildObjectCount() const { return transform->ChildCount(); }

SceneObject& SceneObject::ChildObject(size_t index) const { return transform->GetChild(index).GetSceneObject(); }

Scene* SceneObject::GetScene() const {
    const Transform* t = transform;
    while (t->Parent() != nullptr) t = t->Parent();
    return t->GetSceneObject().scene;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner = this;
    ref.transformOfOwner = transform;
    world->Objects().Register(ref);
    components.push_back(std::move(component));
    // The creation step can run inside this call, so the owner, transform and table slot are set
    // beforehand.
    world->OnComponentAdded(ref);
    return ref;
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform* old = transform;
    // The children's kept world values go with the old transform's.
    old->PoseChanged();
    replacement->owner = this;
    replacement->localPosition = old->localPosition;
    replacement->localRotation = old->localRotation;
    replacement->localScale = old->localScale;
    replacement->parent = old->parent;
    replacement->children = old->children;
    // The replacement doesn't go through OnComponentAdded, so its step flags are set by hand.
    replacement->awakeCalled = true;
    replacement->noUpdate = true;
    replacement->noLateUpdate = true;
    world->Objects().Register(*replacement);
    if (old->parent != nullptr) {
        // Overwriting the entry in place keeps the object's position among its siblings.
        for (auto& sibling : old->parent->children) {
            if (sibling == old) sibling = replacement.get();
        }
    }
    for (Transform* child : replacement->children) child->parent = replacement.get();
    transform = replacement.get();
    // The old transform's routines end with it.
    if (old->ownsRoutines) world->StopRoutinesOf(*old);
    // Destroys the old transform, so its pose and links must be copied, and its routines stopped,
    // before this.
    components[0] = std::move(replacement);
    for (auto& component : components) component->transformOfOwner = transform;
}

}  // namespace Engine
