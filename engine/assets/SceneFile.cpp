/*
 * Turns stored JSON into live scene objects and back. Reading builds the whole object tree first,
 * with poses, components and children, and registers the stored ids in the context on the way;
 * component fields wait in the pending list until the tree stands, so an id in them can name
 * anything in the same input. Writing likewise gives out all ids before the first value is
 * written. FileIds links the two: ids recorded by a read can be handed to a writer, which keeps
 * them. Bad entries are reported to the context and the work goes on.
 */
#include "engine/assets/SceneFile.h"

#include "engine/assets/Asset.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Rotation.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <set>

namespace Engine {

// Climbs to the root and puts each parent's name in front: "C" grows to "B/C" and then "A/B/C".
std::string ObjectPath(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* o = object.ParentObject(); o != nullptr; o = o->ParentObject()) {
        path = o->Name() + "/" + path;
    }
    return path;
}

namespace {

// Must agree with ObjectEntries::Slot. A key added here alone would be dropped without a warning;
// a key added to Slot alone would be warned about whenever the same object also holds an unknown
// key.
const char* const kObjectKeys[] = {"id",       "name",  "tag",        "layer",    "active",  "position",
                                   "rotation", "scale", "eulerAngles", "components", "children"};

bool IsKnownObjectKey(const std::string& key) {
    return std::any_of(std::begin(kObjectKeys), std::end(kObjectKeys),
                       [&key](std::string_view k) { return std::string_view(key) == k; });
}

// The comparison is exact, so a rotation that is off by rounding is written out, and so is (0, 0,
// 0, -1), although it turns nothing either.
bool IsIdentity(const Quaternion& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f; }

}  // namespace

// ---------------------------------------------------------------- file ids

void FileIds::Set(int instanceId, int fileId) {
    // An equal id clears the flag as well as a smaller one, because only Sort removes the older of
    // two records. Instance ids 4, 7, 9 keep the list sorted; a further 9 or a 5 leaves the work
    // to the next lookup.
    if (sorted && !entries.empty() && instanceId <= entries.back().first) sorted = false;
    entries.emplace_back(instanceId, fileId);
}

// The sort has to be stable: records for one instance id stay in the order they were set, so the
// overwrite below ends with the newest. For example (5,1), (3,2), (5,9) sorts to (3,2), (5,1),
// (5,9) and shrinks to (3,2), (5,9).
void FileIds::Sort() const {
    if (sorted) return;
    // The last value recorded for an instance id wins.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t out = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (out > 0 && entries[out - 1].first == entries[i].first) {
            entries[out - 1] = entries[i];
        } else {
            entries[out++] = entries[i];
        }
    }
    entries.resize(out);
    sorted = true;
}

std::optional<int> FileIds::Find(int instanceId) const {
    Sort();
    auto it = std::lower_bound(entries.begin(), entries.end(), instanceId,
                               [](const std::pair<int, int>& entry, int id) { return entry.first < id; });
    // lower_bound may stop at a larger id or at the end, so both are ruled out first.
    if (it == entries.end() || it->first != instanceId) return std::nullopt;
    return it->second;
}

size_t FileIds::Size() const {
    Sort();
    return entries.size();
}

// ---------------------------------------------------------------- reading

SceneReader::SceneReader(World& w, ReadContext& c, FileIds* r) : world(w), context(c), record(r) {}

// The first pass makes each asset and adds it to the context under its key, the second reads the
// fields. A bad entry is left out while the others go on. The list made points into the JSON,
// which must stay alive for the whole call.
void SceneReader::ReadEmbeddedAssets(const Json& assets, ReadContext& context) {
    context.ClearPlace();
    SerialContext::FieldScope at(context, "assets");
    if (!assets.is_array()) return Codec::Mismatch(context, "a list of assets", assets);
    std::set<std::string> keys;
    std::vector<std::pair<std::shared_ptr<Asset>, const Json*>> made;
    // Every asset exists before any is read, so they may refer to one another.
    for (size_t i = 0; i < assets.size(); ++i) {
        SerialContext::FieldScope item(context, i);
        const Json& entry = assets[i];
        if (!entry.is_object()) {
            Codec::Mismatch(context, "an asset entry", entry);
            continue;
        }
        auto key = entry.find("key");
        auto type = entry.find("type");
        if (key == entry.end() || !key->is_string() || key->get<std::string>().empty()) {
            context.Error("an embedded asset needs a \"key\"");
            continue;
        }
        // The first asset with a key keeps it. The key is taken before the type is checked, so an
        // entry that fails below still blocks a later one with the same key.
        if (!keys.insert(key->get<std::string>()).second) {
            context.Error("the key '" + key->get<std::string>() + "' is used by two assets");
            continue;
        }
        if (type == entry.end() || !type->is_string()) {
            context.Error("the asset '" + key->get<std::string>() + "' needs a \"type\"");
            continue;
        }
        const TypeInfo* info = TypeRegistry::Instance().Find(type->get<std::string>());
        if (info == nullptr || info->Category() != TypeCategory::Asset) {
            context.Error("unknown asset type '" + type->get<std::string>() + "'");
            continue;
        }
        std::shared_ptr<Asset> asset = info->CreateAsset();
        if (!asset) {
            context.Error("the asset type '" + info->Name() + "' cannot be made");
            continue;
        }
        auto name = entry.find("name");
        asset->SetName(name != entry.end() && name->is_string() ? name->get<std::string>() : key->get<std::string>());
        asset->embeddedKey = key->get<std::string>();
        for (const auto& e : entry.items()) {
            if (e.key() != "key" && e.key() != "type" && e.key() != "name" && e.key() != "fields") {
                context.Warning("unknown entry '" + e.key() + "' is skipped");
            }
        }
        context.AddEmbedded(key->get<std::string>(), asset);
        auto fields = entry.find("fields");
        made.emplace_back(asset, fields != entry.end() ? &*fields : nullptr);
    }
    for (size_t i = 0; i < made.size(); ++i) {
        if (made[i].second == nullptr) continue;
        SerialContext::FieldScope item(context, i);
        SerialContext::FieldScope fields(context, "fields");
        if (!made[i].second->is_object()) {
            Codec::Mismatch(context, "an object of fields", *made[i].second);
            continue;
        }
        made[i].first->ReadJson(*made[i].second, context);
    }
    context.ClearPlace();
}

// An entry that is not an object adds no element, so positions in the result need not match the
// input. ReadPending runs once, after the whole list, so fields under the first root can refer to
// objects under the last.
std::vector<SceneObject*> SceneReader::ReadObjects(const Json& objects, Scene* scene, Transform* parent) {
    std::vector<SceneObject*> out;
    context.ClearPlace();
    if (!objects.is_array()) {
        SerialContext::FieldScope at(context, "objects");
        Codec::Mismatch(context, "a list of objects", objects);
        return out;
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        SceneObject* made = Create(objects[i], scene, parent);
        if (made != nullptr) out.push_back(made);
    }
    ReadPending();
    return out;
}

SceneObject* SceneReader::ReadObject(const Json& object, Scene* scene, Transform* parent) {
    context.ClearPlace();
    SceneObject* made = Create(object, scene, parent);
    ReadPending();
    return made;
}

// "components[i]": pushed on the place when the first message about the entry is written,
// so that an entry without problems costs no text, and popped with the entry.
class SceneReader::EntryPlace {
public:
    EntryPlace(ReadContext& c, size_t i) : context(c), index(i) {}
    // Pops twice because the place took two pushes, the list name and the index. Scopes opened on
    // top of it must end first, as those declared later in the same block do.
    ~EntryPlace() {
        if (pushed) {
            context.PopField();
            context.PopField();
        }
    }
    EntryPlace(const EntryPlace&) = delete;
    EntryPlace& operator=(const EntryPlace&) = delete;

    // The context with the entry's place on it, for a message.
    ReadContext& operator()() {
        if (!pushed) {
            context.PushField("components");
            context.PushIndex(index);
            pushed = true;
        }
        return context;
    }

private:
    ReadContext& context;
    size_t index;
    bool pushed = false;
};

// Links a file id to an object in the context and, when a record was given, notes it for a later
// save. Whole numbers from 1 to 2147483647 are accepted; 0, -3 and 2.0 are reported. A duplicate
// leaves the id with its first holder, and the second object gets no record.
void SceneReader::Register(const Json& idValue, Object& object, EntryPlace* place) {
    const bool fits = idValue.is_number_integer() && idValue.get<int64_t>() >= 1 && idValue.get<int64_t>() <= INT32_MAX;
    const int value = fits ? idValue.get<int>() : 0;
    if (!fits || context.HasId(value)) {
        if (place != nullptr) (*place)();
        SerialContext::FieldScope at(context, "id");
        if (!fits) return Codec::Mismatch(context, "a positive whole number", idValue);
        return context.Error("the id " + std::to_string(value) + " is used twice in this file");
    }
    context.RegisterId(value, object);
    if (record != nullptr) record->Set(object.GetInstanceID(), value);
}

namespace {

// The entries of a stored object, found in one pass over its members.
struct ObjectEntries {
    const Json* id = nullptr;
    const Json* name = nullptr;
    const Json* tag = nullptr;
    const Json* layer = nullptr;
    const Json* active = nullptr;
    const Json* position = nullptr;
    const Json* rotation = nullptr;
    const Json* scale = nullptr;
    const Json* eulerAngles = nullptr;
    const Json* components = nullptr;
    const Json* children = nullptr;

    // The slot of a key; none for an unknown one.
    const Json** Slot(std::string_view key) {
        // The key's length picks the candidates, so a key is compared with three names at most.
        // The result is the address of the member pointer, which lets the caller fill it directly.
        switch (key.size()) {
            case 2: return key == "id" ? &id : nullptr;
            case 3: return key == "tag" ? &tag : nullptr;
            case 4: return key == "name" ? &name : nullptr;
            case 5: return key == "layer" ? &layer : key == "scale" ? &scale : nullptr;
            case 6: return key == "active" ? &active : nullptr;
            case 8: return key == "position" ? &position : key == "rotation" ? &rotation : key == "children" ? &children
                                                                                                              : nullptr;
            case 10: return key == "components" ? &components : nullptr;
            case 11: return key == "eulerAngles" ? &eulerAngles : nullptr;
            default: return nullptr;
        }
    }
};

}  // namespace

// Builds one object and, by recursion, everything below it, but leaves component fields to
// ReadPending. If the input is a JSON object, a scene object is made even when its name is
// missing. Each call ends with an empty place in the context, so a caller with more to report must
// set its own again.
SceneObject* SceneReader::Create(const Json& json, Scene* scene, Transform* parent) {
    if (!json.is_object()) {
        context.SetObject(parent != nullptr ? ObjectPath(parent->GetSceneObject()) : "(root)");
        context.Error("expected an object, found " + Codec::Describe(json));
        context.ClearPlace();
        return nullptr;
    }
    ObjectEntries entries;
    bool unknown = false;
    for (const auto& member : json.get_ref<const Json::object_t&>()) {
        if (const Json** slot = entries.Slot(member.first)) {
            *slot = &member.second;
        } else {
            unknown = true;
        }
    }
    std::string_view name;
    if (entries.name != nullptr && entries.name->is_string()) name = entries.name->get_ref<const std::string&>();

    SceneObject& object = world.CreateObject(name, scene);
    if (parent != nullptr) object.GetTransform().SetParent(parent, false);
    // The extra one is for the transform, which a new object already holds among its components.
    if (entries.components != nullptr && entries.components->is_array()) {
        object.ReserveComponents(entries.components->size() + 1);
    }
    // Messages name the object by its path, made only when one is written.
    context.SetObject(object);
    if (entries.name == nullptr) {
        context.Error("an object needs a \"name\"");
    } else if (!entries.name->is_string()) {
        SerialContext::FieldScope at(context, "name");
        Codec::Mismatch(context, "a string", *entries.name);
    }
    if (entries.id != nullptr) Register(*entries.id, object);

    if (unknown) {
        for (const auto& item : json.items()) {
            if (!IsKnownObjectKey(item.key())) context.Warning("unknown entry '" + item.key() + "' is skipped");
        }
    }
    if (const Json* tag = entries.tag) {
        SerialContext::FieldScope at(context, "tag");
        if (!tag->is_string()) {
            Codec::Mismatch(context, "a string", *tag);
        } else {
            try {
                object.SetTag(tag->get<std::string>());
            } catch (const UndefinedTagError&) {
                context.Error("the tag '" + tag->get<std::string>() + "' is not defined");
            }
        }
    }
    if (const Json* layer = entries.layer) {
        SerialContext::FieldScope at(context, "layer");
        // Starts from the current value, so whatever Read leaves untouched keeps the object's own
        // setting; position, rotation and scale below do the same.
        int value = object.Layer();
        FieldCodec<int>::Read(value, *layer, context);
        object.SetLayer(value);
    }
    Transform& transform = object.GetTransform();
    if (const Json* position = entries.position) {
        SerialContext::FieldScope at(context, "position");
        Vector3 value = transform.LocalPosition();
        FieldCodec<Vector3>::Read(value, *position, context);
        transform.SetLocalPosition(value);
    }
    // A rotation entry wins over eulerAngles, even when it cannot be read. With both present the
    // angles are ignored without a warning, since their key is a known one.
    if (const Json* rotation = entries.rotation) {
        SerialContext::FieldScope at(context, "rotation");
        Quaternion value = transform.LocalRotation();
        FieldCodec<Quaternion>::Read(value, *rotation, context);
        transform.SetLocalRotation(value);
    } else if (const Json* euler = entries.eulerAngles) {
        SerialContext::FieldScope at(context, "eulerAngles");
        Vector3 value{0.0f};
        FieldCodec<Vector3>::Read(value, *euler, context);
        transform.SetLocalRotation(Rotation::Euler(value));
    }
    if (const Json* scale = entries.scale) {
        SerialContext::FieldScope at(context, "scale");
        Vector3 value = transform.LocalScale();
        FieldCodec<Vector3>::Read(value, *scale, context);
        transform.SetLocalScale(value);
    }
    if (entries.components != nullptr) CreateComponents(object, *entries.components);
    if (const Json* children = entries.children) {
        if (!children->is_array()) {
            SerialContext::FieldScope at(context, "children");
            Codec::Mismatch(context, "a list of objects", *children);
        } else {
            // The transform is fetched again, not taken from the reference above: a transform type
            // among the components may have replaced it, and the children belong under the one in
            // use now. This is why components are made before children.
            object.GetTransform().ReserveChildren(children->size());
            for (const Json& child : *children) Create(child, scene, &object.GetTransform());
        }
        // Each child's Create cleared the place, so it is set back to this object for the messages
        // about "active".
        context.SetObject(object);
        context.SetComponent("");
    }
    // Applied last, once components and children are in place. A stored true needs no call.
    if (const Json* active = entries.active) {
        SerialContext::FieldScope at(context, "active");
        if (!active->is_boolean()) {
            Codec::Mismatch(context, "true or false", *active);
        } else if (!active->get<bool>()) {
            object.SetActive(false);
        }
    }
    context.ClearPlace();
    return &object;
}

void SceneReader::CreateComponents(SceneObject& object, const Json& list) {
    if (!list.is_array()) {
        SerialContext::FieldScope at(context, "components");
        return Codec::Mismatch(context, "a list of components", list);
    }
    bool transformSeen = false;
    // pending is shared by the whole read, so this marks where the entries of this object start;
    // children are created only after this method returns. The closing loop waits for the full
    // list, so that a required type listed later in the file is already there.
    const size_t firstMade = pending.size();
    for (size_t i = 0; i < list.size(); ++i) {
        context.SetObject(object);
        context.SetComponent("");
        const Json& entry = list[i];
        EntryPlace place(context, i);
        if (!entry.is_object()) {
            Codec::Mismatch(place(), "a component {\"type\": name, \"fields\": {...}}", entry);
            continue;
        }
        const Json* typeValue = nullptr;
        const Json* idValue = nullptr;
        const Json* enabledValue = nullptr;
        const Json* fieldsValue = nullptr;
        bool unknown = false;
        for (const auto& member : entry.get_ref<const Json::object_t&>()) {
            const std::string_view key = member.first;
            if (key == "type") {
                typeValue = &member.second;
            } else if (key == "fields") {
                fieldsValue = &member.second;
            } else if (key == "id") {
                idValue = &member.second;
            } else if (key == "enabled") {
                enabledValue = &member.second;
            } else {
                unknown = true;
            }
        }
        if (typeValue == nullptr || !typeValue->is_string()) {
            place().Error("a component needs a \"type\"");
            continue;
        }
        const std::string& typeName = typeValue->get_ref<const std::string&>();
        const TypeInfo* type = FindType(typeName);
        if (type == nullptr || type->Category() != TypeCategory::Component) {
            place().Error("unknown component type '" + typeName + "'");
            continue;
        }
        if (unknown) {
            for (const auto& e : entry.items()) {
                if (e.key() != "id" && e.key() != "type" && e.key() != "enabled" && e.key() != "fields") {
                    place().Warning("unknown entry '" + e.key() + "' is skipped");
                }
            }
        }
        Component* component = nullptr;
        // A transform is not added but taken over through UseTransform, whose refusal arrives as a
        // logic_error. An id in its entry is not registered, since references to a transform use
        // the object's id.
        if (type->IsTransform()) {
            if (transformSeen) {
                place().Error("an object has one transform; the second, '" + typeName + "', is skipped");
                continue;
            }
            // Set before the attempt, so a second transform is turned away even if the first one
            // failed.
            transformSeen = true;
            try {
                component = &type->UseTransform(object);
            } catch (const std::logic_error& error) {
                place().Error(error.what());
                continue;
            }
        } else {
            std::unique_ptr<Component> created = type->CreateComponent();
            if (!created) {
                place().Error("the component type '" + typeName + "' cannot be made");
                continue;
            }
            component = &object.AddComponent(std::move(created));
            if (idValue != nullptr) Register(*idValue, *component, &place);
        }
        if (const Json* enabled = enabledValue) {
            if (!enabled->is_boolean()) {
                SerialContext::FieldScope e(place(), "enabled");
                Codec::Mismatch(context, "true or false", *enabled);
            } else if (!enabled->get<bool>()) {
                component->SetEnabled(false);
            }
        }
        // The fields wait because they may name an id that is registered only later: a component
        // on the first object can refer to id 7 before the object with id 7 exists. The stored
        // pointer leads into the JSON, which must outlive ReadPending.
        pending.push_back({component, type, fieldsValue});
    }
    // Components a type requires beside it, when the file lacks them.
    for (size_t i = firstMade; i < pending.size(); ++i) pending[i].type->AddRequired(object);
    context.SetComponent("");
}

const TypeInfo* SceneReader::FindType(const std::string& name) {
    // Components of one kind follow one another in files: the last few answers first.
    for (const auto& recent : recentTypes) {
        if (recent.first == name) return recent.second;
    }
    const TypeInfo* found = FindTypeByName(name);
    // The four slots are refilled in turn: after A, B, C and D, a fifth name E takes the slot of
    // A.
    recentTypes[nextRecent] = {name, found};
    nextRecent = (nextRecent + 1) % recentTypes.size();
    return found;
}

const TypeInfo* SceneReader::FindTypeByName(const std::string& name) {
    auto it = types.find(name);
    if (it != types.end()) return it->second;
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    // A null answer is stored too, so an unknown name reaches the registry once, however often the
    // file repeats it.
    types.emplace(name, type);
    return type;
}

void SceneReader::ReadPending() {
    std::vector<Pending> list;
    // Empties the member before the first field is read, so the next read on this reader starts
    // without leftovers.
    list.swap(pending);
    for (const Pending& p : list) {
        // Without a "fields" entry the component keeps the values it was made with.
        if (p.fields == nullptr) continue;
        context.ClearPlace();
        context.SetObject(p.component->GetSceneObject());
        context.SetComponent(p.type->Name());
        p.type->ReadComponent(*p.component, *p.fields, context);
    }
    context.ClearPlace();
}

// ---------------------------------------------------------------- writing

SceneWriter::SceneWriter(WriteContext& c, const FileIds* p) : context(c), previous(p) {}

namespace {

// Lists an object, then its components, then its children, and fresh ids are dealt out in this
// order: an object with one component gets 1 and 2, and its child gets 3. Transforms are left out
// because they have no id of their own.
void Collect(const SceneObject& object, std::vector<const Object*>& out) {
    out.push_back(&object);
    for (const auto& c : object.Components()) {
        if (dynamic_cast<const Transform*>(c.get()) == nullptr) out.push_back(c.get());
    }
    for (size_t i = 0; i < object.ChildObjectCount(); ++i) Collect(object.ChildObject(i), out);
}

}  // namespace

// Has to run before any Write, so that a field can store the id of an object written later. The
// numbers are unique over all roots together.
void SceneWriter::AssignIds(const std::vector<const SceneObject*>& roots) {
    std::vector<const Object*> all;
    for (const SceneObject* root : roots) Collect(*root, all);
    ids.Clear();
    std::set<int> used;
    std::vector<const Object*> fresh;
    if (previous != nullptr) {
        for (const Object* o : all) {
            const std::optional<int> kept = previous->Find(o->GetInstanceID());
            if (kept && used.insert(*kept).second) {
                ids.Set(o->GetInstanceID(), *kept);
                context.AssignId(*o, *kept);
            } else {
                fresh.push_back(o);
            }
        }
    } else {
        fresh = all;
    }
    // Fresh objects take the smallest ids that no kept object uses, so objects added by hand
    // with ids from a high range never shift the ids of objects that a command makes again.
    int next = 1;
    // next only grows, so the range is searched once. With 1, 2 and 5 kept, three fresh objects
    // get 3, 4 and 6.
    auto advance = [&] {
        while (used.count(next) != 0) ++next;
    };
    for (const Object* o : fresh) {
        advance();
        ids.Set(o->GetInstanceID(), next);
        context.AssignId(*o, next);
        used.insert(next);
    }
}

Json SceneWriter::WriteObjects(const std::vector<const SceneObject*>& roots) {
    AssignIds(roots);
    Json out = Json::array();
    for (const SceneObject* root : roots) {
        // A root here may sit under a parent that is not written; messages still give its path
        // from the top of the hierarchy.
        std::string parentPath = root->ParentObject() != nullptr ? ObjectPath(*root->ParentObject()) : "";
        out.push_back(Write(*root, parentPath));
    }
    context.ClearPlace();
    return out;
}

Json SceneWriter::WriteObject(const SceneObject& root) {
    AssignIds({&root});
    std::string parentPath = root.ParentObject() != nullptr ? ObjectPath(*root.ParentObject()) : "";
    Json out = Write(root, parentPath);
    context.ClearPlace();
    return out;
}

// Writes one object and its subtree; the path is handed down and serves messages only. The reader
// relies on defaults being left out safely: an absent entry leaves the created object as it is.
Json SceneWriter::Write(const SceneObject& object, const std::string& parentPath) {
    std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
    context.ClearPlace();
    context.SetObject(path);
    Json out = Json::object();
    out["id"] = context.IdOf(object);
    out["name"] = object.Name();
    if (object.Tag() != "Untagged") out["tag"] = object.Tag();
    if (object.Layer() != 0) out["layer"] = object.Layer();
    if (!object.ActiveSelf()) out["active"] = false;
    const Transform& transform = object.GetTransform();
    if (transform.LocalPosition() != Vector3(0.0f)) {
        out["position"] = FieldCodec<Vector3>::Write(transform.LocalPosition(), context);
    }
    if (!IsIdentity(transform.LocalRotation())) {
        out["rotation"] = FieldCodec<Quaternion>::Write(transform.LocalRotation(), context);
    }
    if (transform.LocalScale() != Vector3(1.0f)) {
        out["scale"] = FieldCodec<Vector3>::Write(transform.LocalScale(), context);
    }
    Json components = Json::array();
    for (const auto& owned : object.Components()) {
        const Component& component = *owned;
        bool isTransform = dynamic_cast<const Transform*>(&component) != nullptr;
        // typeid asks for the exact class: a plain Transform is already covered by position,
        // rotation and scale, while a class derived from it may have fields of its own and gets an
        // entry, without an id.
        if (isTransform && typeid(component) == typeid(Transform)) continue;
        const TypeInfo* type = TypeRegistry::Instance().TypeOfObject(component);
        context.SetComponent(type != nullptr ? type->Name() : component.TypeName());
        // AssignIds gave this component an id all the same, so the ids in the output can have a
        // gap.
        if (type == nullptr) {
            context.Error("the component type " + component.TypeName() + " is not registered, so it is not stored");
            continue;
        }
        Json entry = Json::object();
        if (!isTransform) entry["id"] = context.IdOf(component);
        entry["type"] = type->Name();
        if (!component.IsEnabled()) entry["enabled"] = false;
        entry["fields"] = type->WriteComponent(component, context);
        components.push_back(std::move(entry));
    }
    context.SetComponent("");
    if (!components.empty()) out["components"] = std::move(components);
    // Children come last because each Write moves the context's place to its own object, and
    // nothing about this one is reported after them.
    if (object.ChildObjectCount() > 0) {
        Json children = Json::array();
        for (size_t i = 0; i < object.ChildObjectCount(); ++i) children.push_back(Write(object.ChildObject(i), path));
        out["children"] = std::move(children);
    }
    return out;
}

}  // namespace Engine
