#include "engine/assets/SceneFile.h"

#include "engine/assets/Asset.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Rotation.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <set>

namespace Engine {

std::string ObjectPath(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* o = object.ParentObject(); o != nullptr; o = o->ParentObject()) {
        path = o->Name() + "/" + path;
    }
    return path;
}

namespace {

const char* const kObjectKeys[] = {"id",       "name",  "tag",        "layer",    "active",  "position",
                                   "rotation", "scale", "eulerAngles", "components", "children"};

bool IsKnownObjectKey(const std::string& key) {
    return std::any_of(std::begin(kObjectKeys), std::end(kObjectKeys), [&key](const char* k) { return key == k; });
}

bool IsIdentity(const Quaternion& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f; }

}  // namespace

// ---------------------------------------------------------------- reading

SceneReader::SceneReader(World& w, ReadContext& c, FileIds* r) : world(w), context(c), record(r) {}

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

std::vector<SceneObject*> SceneReader::ReadObjects(const Json& objects, Scene* scene, Transform* parent) {
    std::vector<SceneObject*> out;
    context.ClearPlace();
    if (!objects.is_array()) {
        SerialContext::FieldScope at(context, "objects");
        Codec::Mismatch(context, "a list of objects", objects);
        return out;
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        SceneObject* made = Create(objects[i], scene, parent, parent != nullptr ? ObjectPath(parent->GetSceneObject()) : "");
        if (made != nullptr) out.push_back(made);
    }
    ReadPending();
    return out;
}

SceneObject* SceneReader::ReadObject(const Json& object, Scene* scene, Transform* parent) {
    context.ClearPlace();
    SceneObject* made = Create(object, scene, parent, parent != nullptr ? ObjectPath(parent->GetSceneObject()) : "");
    ReadPending();
    return made;
}

void SceneReader::Register(const Json& json, Object& object) {
    auto id = json.find("id");
    if (id == json.end()) return;
    SerialContext::FieldScope at(context, "id");
    if (!id->is_number_integer() || id->get<int64_t>() < 1 || id->get<int64_t>() > INT32_MAX) {
        return Codec::Mismatch(context, "a positive whole number", *id);
    }
    int value = id->get<int>();
    if (context.HasId(value)) return context.Error("the id " + std::to_string(value) + " is used twice in this file");
    context.RegisterId(value, object);
    if (record != nullptr) (*record)[object.GetInstanceID()] = value;
}

SceneObject* SceneReader::Create(const Json& json, Scene* scene, Transform* parent, const std::string& parentPath) {
    if (!json.is_object()) {
        context.SetObject(parentPath.empty() ? "(root)" : parentPath);
        context.Error("expected an object, found " + Codec::Describe(json));
        context.ClearPlace();
        return nullptr;
    }
    std::string name;
    auto nameIt = json.find("name");
    std::string path;
    if (nameIt != json.end() && nameIt->is_string()) {
        name = nameIt->get<std::string>();
    }
    path = parentPath.empty() ? name : parentPath + "/" + name;
    context.SetObject(path);
    if (nameIt == json.end()) {
        context.Error("an object needs a \"name\"");
    } else if (!nameIt->is_string()) {
        SerialContext::FieldScope at(context, "name");
        Codec::Mismatch(context, "a string", *nameIt);
    }

    SceneObject& object = world.CreateObject(name, scene);
    if (parent != nullptr) object.GetTransform().SetParent(parent, false);
    Register(json, object);

    for (const auto& item : json.items()) {
        if (!IsKnownObjectKey(item.key())) context.Warning("unknown entry '" + item.key() + "' is skipped");
    }
    if (auto tag = json.find("tag"); tag != json.end()) {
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
    if (auto layer = json.find("layer"); layer != json.end()) {
        SerialContext::FieldScope at(context, "layer");
        int value = object.Layer();
        FieldCodec<int>::Read(value, *layer, context);
        object.SetLayer(value);
    }
    Transform& transform = object.GetTransform();
    if (auto position = json.find("position"); position != json.end()) {
        SerialContext::FieldScope at(context, "position");
        Vector3 value = transform.LocalPosition();
        FieldCodec<Vector3>::Read(value, *position, context);
        transform.SetLocalPosition(value);
    }
    if (auto rotation = json.find("rotation"); rotation != json.end()) {
        SerialContext::FieldScope at(context, "rotation");
        Quaternion value = transform.LocalRotation();
        FieldCodec<Quaternion>::Read(value, *rotation, context);
        transform.SetLocalRotation(value);
    } else if (auto euler = json.find("eulerAngles"); euler != json.end()) {
        SerialContext::FieldScope at(context, "eulerAngles");
        Vector3 value{0.0f};
        FieldCodec<Vector3>::Read(value, *euler, context);
        transform.SetLocalRotation(Rotation::Euler(value));
    }
    if (auto scale = json.find("scale"); scale != json.end()) {
        SerialContext::FieldScope at(context, "scale");
        Vector3 value = transform.LocalScale();
        FieldCodec<Vector3>::Read(value, *scale, context);
        transform.SetLocalScale(value);
    }
    if (auto components = json.find("components"); components != json.end()) {
        CreateComponents(object, *components, path);
    }
    if (auto children = json.find("children"); children != json.end()) {
        if (!children->is_array()) {
            SerialContext::FieldScope at(context, "children");
            Codec::Mismatch(context, "a list of objects", *children);
        } else {
            for (const Json& child : *children) Create(child, scene, &object.GetTransform(), path);
        }
        context.SetObject(path);
        context.SetComponent("");
    }
    if (auto active = json.find("active"); active != json.end()) {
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

void SceneReader::CreateComponents(SceneObject& object, const Json& list, const std::string& path) {
    if (!list.is_array()) {
        SerialContext::FieldScope at(context, "components");
        return Codec::Mismatch(context, "a list of components", list);
    }
    bool transformSeen = false;
    std::vector<const TypeInfo*> made;
    size_t pathIndex = paths.size();
    paths.push_back(path);
    for (size_t i = 0; i < list.size(); ++i) {
        context.SetObject(path);
        context.SetComponent("");
        const Json& entry = list[i];
        SerialContext::FieldScope at(context, "components");
        SerialContext::FieldScope item(context, i);
        if (!entry.is_object()) {
            Codec::Mismatch(context, "a component {\"type\": name, \"fields\": {...}}", entry);
            continue;
        }
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) {
            context.Error("a component needs a \"type\"");
            continue;
        }
        std::string typeName = typeIt->get<std::string>();
        const TypeInfo* type = FindType(typeName);
        if (type == nullptr || type->Category() != TypeCategory::Component) {
            context.Error("unknown component type '" + typeName + "'");
            continue;
        }
        for (const auto& e : entry.items()) {
            if (e.key() != "id" && e.key() != "type" && e.key() != "enabled" && e.key() != "fields") {
                context.Warning("unknown entry '" + e.key() + "' is skipped");
            }
        }
        Component* component = nullptr;
        if (type->IsTransform()) {
            if (transformSeen) {
                context.Error("an object has one transform; the second, '" + typeName + "', is skipped");
                continue;
            }
            transformSeen = true;
            try {
                component = &type->UseTransform(object);
            } catch (const std::logic_error& error) {
                context.Error(error.what());
                continue;
            }
        } else {
            std::unique_ptr<Component> created = type->CreateComponent();
            if (!created) {
                context.Error("the component type '" + typeName + "' cannot be made");
                continue;
            }
            component = &object.AddComponent(std::move(created));
            if (entry.contains("id")) Register(entry, *component);
        }
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
            SerialContext::FieldScope e(context, "enabled");
            if (!enabled->is_boolean()) {
                Codec::Mismatch(context, "true or false", *enabled);
            } else if (!enabled->get<bool>()) {
                component->SetEnabled(false);
            }
        }
        made.push_back(type);
        auto fields = entry.find("fields");
        pending.push_back({component, type, fields != entry.end() ? &*fields : nullptr, pathIndex});
    }
    // Components a type requires beside it, when the file lacks them.
    for (const TypeInfo* type : made) type->AddRequired(object);
    context.SetComponent("");
}

const TypeInfo* SceneReader::FindType(const std::string& name) {
    auto it = types.find(name);
    if (it != types.end()) return it->second;
    const TypeInfo* type = TypeRegistry::Instance().Find(name);
    types.emplace(name, type);
    return type;
}

void SceneReader::ReadPending() {
    std::vector<Pending> list;
    list.swap(pending);
    std::vector<std::string> names;
    names.swap(paths);
    for (const Pending& p : list) {
        if (p.fields == nullptr) continue;
        context.ClearPlace();
        context.SetObject(names[p.objectPath]);
        context.SetComponent(p.type->Name());
        p.type->ReadComponent(*p.component, *p.fields, context);
    }
    context.ClearPlace();
}

// ---------------------------------------------------------------- writing

SceneWriter::SceneWriter(WriteContext& c, const FileIds* p) : context(c), previous(p) {}

namespace {

void Collect(const SceneObject& object, std::vector<const Object*>& out) {
    out.push_back(&object);
    for (const auto& c : object.Components()) {
        if (dynamic_cast<const Transform*>(c.get()) == nullptr) out.push_back(c.get());
    }
    for (size_t i = 0; i < object.ChildObjectCount(); ++i) Collect(object.ChildObject(i), out);
}

}  // namespace

void SceneWriter::AssignIds(const std::vector<const SceneObject*>& roots) {
    std::vector<const Object*> all;
    for (const SceneObject* root : roots) Collect(*root, all);
    ids.clear();
    std::set<int> used;
    std::vector<const Object*> fresh;
    if (previous != nullptr) {
        for (const Object* o : all) {
            auto it = previous->find(o->GetInstanceID());
            if (it != previous->end() && used.insert(it->second).second) {
                ids[o->GetInstanceID()] = it->second;
                context.AssignId(*o, it->second);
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
    auto advance = [&] {
        while (used.count(next) != 0) ++next;
    };
    for (const Object* o : fresh) {
        advance();
        ids[o->GetInstanceID()] = next;
        context.AssignId(*o, next);
        used.insert(next);
    }
}

Json SceneWriter::WriteObjects(const std::vector<const SceneObject*>& roots) {
    AssignIds(roots);
    Json out = Json::array();
    for (const SceneObject* root : roots) {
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
        if (isTransform && typeid(component) == typeid(Transform)) continue;
        const TypeInfo* type = TypeRegistry::Instance().TypeOfObject(component);
        context.SetComponent(type != nullptr ? type->Name() : component.TypeName());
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
    if (object.ChildObjectCount() > 0) {
        Json children = Json::array();
        for (size_t i = 0; i < object.ChildObjectCount(); ++i) children.push_back(Write(object.ChildObject(i), path));
        out["children"] = std::move(children);
    }
    return out;
}

}  // namespace Engine
