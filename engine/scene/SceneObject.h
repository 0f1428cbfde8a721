#pragma once
// Scene objects: named, tagged objects with a transform, a place in a hierarchy and
// an ordered list of components.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Scene;
class Transform;
class World;

// A component type may list components it needs beside it:
//   using RequiredComponents = std::tuple<VLineRenderer>;
// AddComponent adds each missing one first.
template <class T>
concept HasRequiredComponents = requires { typename T::RequiredComponents; };

template <class Tuple>
struct AddRequired;

class SceneObject : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string_view value);
    const std::string& Tag() const { return tag; }
    // Throws UndefinedTagError when no loaded scene defines the tag.
    void SetTag(std::string_view value);
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    // The own active flag, and whether this object and all its ancestors are active.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Runs the enable (and, the first time, creation) steps or the disable steps of the
    // affected components inside this call.
    void SetActive(bool value);

    Transform& GetTransform() const { return *transform; }
    // The hierarchy seen from the object (the same as through the transform).
    SceneObject* ParentObject() const;
    size_t ChildObjectCount() const;
    SceneObject& ChildObject(size_t index) const;
    Scene* GetScene() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Adds an already constructed component (used by the scene loader).
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants in pre-order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // Room for count components, the transform included (a loader that knows how many
    // come), so that adding them moves nothing.
    void ReserveComponents(size_t count) { components.reserve(count); }

    // Swaps the plain transform for a subclass (a rectangle transform), keeping pose,
    // parent and children. Returns the new transform.
    template <class T>
    T& UseTransform();

    // The object whose component made this object, as a copy, from its creation, enable or
    // before-the-first-frame step (none for anything else, or once that object is gone).
    // Set by instantiation; it lets a loop of copies through several templates be seen.
    SceneObject* MadeFrom() const { return madeFrom.Get(); }
    void SetMadeFrom(SceneObject* object) { madeFrom = object; }

    std::string ToString() const override { return name; }
    bool IsDestroyQueued() const { return destroyQueued; }
    World& GetWorld() const { return *world; }

private:
    friend class World;
    friend class Transform;
    SceneObject(World& world, std::string_view name);

    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    World* world;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyQueued = false;
    Scene* scene = nullptr;  // set on root objects; children take their root's
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;  // [0] is the transform
    Ref<SceneObject> madeFrom;
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    if constexpr (HasRequiredComponents<T>) {
        AddRequired<typename T::RequiredComponents>::Add(*this);
    }
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AddComponent(std::move(component));
    return ref;
}

template <class... R>
struct AddRequired<std::tuple<R...>> {
    static void Add(SceneObject& object) {
        ((object.GetComponent<R>() == nullptr ? void(object.AddComponent<R>()) : void()), ...);
    }
};

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy) return;
    for (const auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (size_t i = 0; i < ChildObjectCount(); ++i) {
        ChildObject(i).CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->ParentObject()) {
        if (auto* c = o->template GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T& SceneObject::UseTransform() {
    static_assert(std::is_base_of_v<Transform, T>, "UseTransform needs a transform type");
    if (auto* existing = dynamic_cast<T*>(transform)) return *existing;
    auto replacement = std::make_unique<T>();
    T& ref = *replacement;
    ReplaceTransform(std::move(replacement));
    return ref;
}

}  // namespace Engine

#include "engine/scene/Transform.h"
