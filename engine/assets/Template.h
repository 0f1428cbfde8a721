#pragma once
// Templates and instantiation.
//
// A template file ("*.template.json") holds one object hierarchy in the scene form
// (SceneFile.h) under "object", the tags its objects use under "tags" (defined in the
// scene that receives an instance), and the assets stored with it under "assets":
//   {"format": "template", "version": 1, "tags": [...], "object": {...}, "assets": [...]}
//
// Instantiate makes a copy, of a template or of a live object:
// - at the root of the active scene (no parent), or as the last child of parent, in the
//   parent's scene;
// - a template keeps its stored local pose (relative to the new parent); a live object at
//   the root keeps its world pose, under a parent its local pose;
// - references inside the copy (fields and bound handlers) point inside the copy;
//   references of a live object to objects outside it are kept; assets are shared;
// - every field is set before any step runs: the new components' creation and enable steps
//   run inside the call (for active objects, and only while playing unless the component
//   runs in the editor), their before-the-first-frame step at the next frame.
// Problems in a template are written to the log with the file and the place; the copy
// still comes out of what could be read.
//
// A template that would instantiate itself for ever is stopped: Instantiate throws
// AssetError naming the template, and makes nothing, when it is called for a template
// - while an Instantiate of that same template is still running (from a creation step of
//   one of its new components), or
// - from a creation, enable or before-the-first-frame step of a component that lies inside
//   an instance of that template, or with a parent inside one (a body spawner whose
//   template is its own file), or
// - from such a step inside a copy that such a step of another copy made, and so on back to
//   a step inside an instance of that template (a loop: A's copy makes B, B's copy makes A).
// The world writes the error with the step and the component, and the frame goes on.

#include "engine/assets/Asset.h"
#include "engine/assets/Diagnostics.h"
#include "engine/assets/Json.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <memory>
#include <string>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

class AssetStore;
class Transform;

class Template;
SceneObject& Instantiate(const Template& original, Transform* parent, LoadReport& report);

class Template : public Asset {
public:
    static constexpr bool readsWholeFile = true;

    void ReadFile(const std::string& bytes, ReadContext& context) override;
    void ReadJson(const Json& fields, ReadContext& context) override;
    Json WriteJson(WriteContext& context) const override;

    // The stored root object, in the scene form.
    const Json& RootObject() const { return root; }
    const std::vector<std::string>& Tags() const { return tags; }
    // The assets stored with the template, by key; shared by every instance.
    const std::map<std::string, std::shared_ptr<Asset>, std::less<>>& EmbeddedAssets() const { return embedded; }
    // The problems found in the template's own structure (instances report their own).
    const LoadReport& Report() const { return report; }

    // Makes a template from a live object (as an editor saves a prefab); not stored anywhere.
    static std::shared_ptr<Template> FromObject(const SceneObject& original);
    // The file form.
    Json ToFileJson() const;

private:
    friend SceneObject& Instantiate(const Template& original, Transform* parent, LoadReport& report);
    // Whether object is the root of a live instance; whether object came from one through
    // the creation steps of copies (see above).
    bool IsInstanceRoot(const SceneObject& object) const;
    bool ComesFromAnInstance(const SceneObject* object) const;
    Json root;
    std::vector<std::string> tags;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> embedded;
    LoadReport report;
    AssetStore* store = nullptr;
    // Guards against a template that instantiates itself: how many of its instantiations
    // are running, and the roots of its live instances by world and instance id.
    mutable int instantiating = 0;
    mutable std::unordered_map<uint64_t, Ref<SceneObject>> instances;
};

SceneObject& Instantiate(const Template& original, Transform* parent = nullptr);
// The same, also handing the problems found to report (the data check uses it).
SceneObject& Instantiate(const Template& original, Transform* parent, LoadReport& report);
SceneObject& Instantiate(const AssetRef<Template>& original, Transform* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);

// A copy of the component's object; returns the copy's matching component.
template <class T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, Transform* parent = nullptr) {
    const SceneObject& source = original.GetSceneObject();
    size_t index = 0;
    for (; index < source.Components().size(); ++index) {
        if (source.Components()[index].get() == &original) break;
    }
    SceneObject& copy = Instantiate(source, parent);
    if (index < copy.Components().size()) {
        if (auto* match = dynamic_cast<T*>(copy.Components()[index].get())) return *match;
    }
    return *copy.GetComponent<T>();
}

}  // namespace Engine
