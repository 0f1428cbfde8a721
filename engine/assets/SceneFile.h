#pragma once
// The scene form of object hierarchies, shared by scene files, template files and
// in-memory copies.
//
// A scene file ("scenes/Menu.scene.json"; the scene is named after the file, "Menu"):
//   {
//     "format": "scene", "version": 1,
//     "tags": ["XRRig", "Content"],              // the tags the scene defines
//     "settings": {"fixedDeltaTime": 0.0111111}, // optional, see below
//     "objects": [ <object>, ... ],              // root objects in creation order
//     "assets": [ <embedded asset>, ... ]        // assets stored with the scene (optional)
//   }
// An object:
//   {
//     "id": 1,                                   // file-local id, unique in the file
//     "name": "Globals",
//     "tag": "XRRig",                            // default "Untagged"
//     "layer": 5,                                // default 0
//     "active": false,                           // default true
//     "position": [0, 1.5, 0],                   // local pose; defaults 0, identity, 1
//     "rotation": [0, 0, 0, 1],                  // quaternion [x, y, z, w] ("eulerAngles",
//     "scale": [1, 1, 1],                        //   degrees z-x-y, is read too)
//     "components": [
//       {"id": 2, "type": "GlobalControl", "enabled": true, "fields": {"simulationSpeed": 1}},
//       {"type": "Engine.RectTransform", "fields": {...}}   // a transform type replaces the
//     ],                                                    // object's transform; no own id
//     "children": [ <object>, ... ]              // in sibling order
//   }
// A reference to a scene object, or to its transform, is the object's id; a reference to a
// component is the component's id (an object's id also reads as that object's first
// component of the field's type). An embedded asset:
//   {"key": "Orbit (Earth)/Engine.VLineRenderer/mesh", "type": "Engine.Mesh", "name": "VLine Generated",
//    "fields": {...}}
// referred to from fields as "#<key>".
//
// Settings (optional; each one is kept on the Scene and written back when it was given):
//   "fixedDeltaTime"  the world clock's fixed time step in seconds (above 0), set when the
//                     scene loads and kept after it unloads until another scene sets it
//
// Saving writes every object and component with an id (the ids read from the file are kept,
// so a save diffs cleanly; objects without one take the smallest ids not in use), omits
// values that equal the defaults above, and writes every stored field.

#include "engine/assets/Diagnostics.h"
#include "engine/assets/Json.h"
#include "engine/assets/Serialization.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class Scene;
class SceneObject;
class Transform;
class TypeInfo;
class World;

// File-local ids of live objects, by instance id: kept from a load so a save reuses them.
// A load records them in rising instance ids, so they stay a sorted list without a node per
// object; entries recorded out of order are sorted at the next lookup.
class FileIds {
public:
    // Records (or replaces) the file id of an object.
    void Set(int instanceId, int fileId);
    // The file id of an object, none when it has none.
    std::optional<int> Find(int instanceId) const;
    void Clear() { entries.clear(); sorted = true; }
    size_t Size() const;

private:
    void Sort() const;
    mutable std::vector<std::pair<int, int>> entries;  // instance id, file id
    mutable bool sorted = true;
};

class SceneReader {
public:
    SceneReader(World& world, ReadContext& context, FileIds* record = nullptr);

    // Reads the assets stored with the file into the context, so fields can refer to them.
    static void ReadEmbeddedAssets(const Json& assets, ReadContext& context);
    // Creates the objects (with their components and children) as roots of scene or as the
    // last children of parent, then reads every component's fields. Call inside a
    // World::DeferredCreation scope so that no step runs before every field is set.
    std::vector<SceneObject*> ReadObjects(const Json& objects, Scene* scene, Transform* parent);
    SceneObject* ReadObject(const Json& object, Scene* scene, Transform* parent);

private:
    struct Pending {
        Component* component;
        const TypeInfo* type;
        const Json* fields;
    };

    SceneObject* Create(const Json& json, Scene* scene, Transform* parent);
    void CreateComponents(SceneObject& object, const Json& list);
    // The place of a component entry in messages, written only when one is needed.
    class EntryPlace;
    void Register(const Json& id, Object& object, EntryPlace* place = nullptr);
    void ReadPending();
    const TypeInfo* FindType(const std::string& name);
    const TypeInfo* FindTypeByName(const std::string& name);

    World& world;
    ReadContext& context;
    FileIds* record;
    std::vector<Pending> pending;
    std::unordered_map<std::string, const TypeInfo*> types;  // lookups of this read
    std::array<std::pair<std::string, const TypeInfo*>, 4> recentTypes{};
    size_t nextRecent = 0;
};

class SceneWriter {
public:
    SceneWriter(WriteContext& context, const FileIds* previous = nullptr);

    // The objects in the scene form, with ids for every object and component.
    Json WriteObjects(const std::vector<const SceneObject*>& roots);
    Json WriteObject(const SceneObject& root);
    // The ids given out by the last write.
    const FileIds& Ids() const { return ids; }

private:
    void AssignIds(const std::vector<const SceneObject*>& roots);
    Json Write(const SceneObject& object, const std::string& parentPath);

    WriteContext& context;
    const FileIds* previous;
    FileIds ids;
};

// "A/B/C": the names from the root down.
std::string ObjectPath(const SceneObject& object);

}  // namespace Engine
