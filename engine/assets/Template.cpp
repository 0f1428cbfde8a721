/*
 * Keeps an object tree as JSON, with its tags and embedded assets, and builds live objects from
 * it. ReadFile fills a template from a file and FromObject from a live object; either must come
 * before Instantiate, which reads the JSON afresh for each copy. A live object is copied the same
 * way, through JSON held only for that call. Instances and the objects that made them are
 * recorded, so that a template that would go on instantiating itself is refused with an
 * AssetError.
 */
#include "engine/assets/Template.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/Serialization.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <cstring>
#include <unordered_set>
#include <set>
#include <stdexcept>

namespace Engine {

namespace {

void WriteToLog(const LoadReport& report) {
    for (const Diagnostic& d : report.Diagnostics()) {
        Log::Write(d.severity == Severity::Error ? LogType::Error : LogType::Warning, d.Text());
    }
}

// Walks the whole subtree; the set drops repeats and sorts the tags, so the order of the children
// does not affect the stored list.
void CollectTags(const SceneObject& object, std::set<std::string>& tags) {
    if (object.Tag() != "Untagged") tags.insert(object.Tag());
    for (size_t i = 0; i < object.ChildObjectCount(); ++i) CollectTags(object.ChildObject(i), tags);
}

// The scene an instance lands in, with the template's tags defined.
Scene* SceneFor(World& world, Transform* parent) {
    // The parent decides first, so the copy lands in the parent's scene even when another scene is
    // active.
    if (parent != nullptr) return parent->GetSceneObject().GetScene();
    if (world.ActiveScene() == nullptr) world.CreateScene("Untitled");
    return world.ActiveScene();
}

// The world's serial fills the upper half and the object's id the lower: world 3 and id 5 give
// 12884901893. Without the cast to 32 unsigned bits a negative id would spread its sign over the
// serial.
uint64_t InstanceKey(const SceneObject& object) {
    return (object.GetWorld().Serial() << 32) | static_cast<uint32_t>(object.GetInstanceID());
}

bool IsCreationStep(const char* step) {
    return std::strcmp(step, "Awake") == 0 || std::strcmp(step, "OnEnable") == 0 || std::strcmp(step, "Start") == 0;
}

}  // namespace

// The checks of the file's form come before any member is changed, so a file they refuse leaves
// the template as it was.
void Template::ReadFile(const std::string& bytes, ReadContext& context) {
    Json document;
    try {
        document = ParseJson(bytes);
    } catch (const JsonParseError& error) {
        throw AssetError(context.File() + ": the file is not JSON (" + error.what() + ")");
    }
    if (!document.is_object()) throw AssetError(context.File() + ": a template file holds a JSON object");
    auto format = document.find("format");
    if (format == document.end() || !format->is_string() || format->get<std::string>() != "template") {
        throw AssetError(context.File() + ": the file is not a template (its \"format\" is not \"template\")");
    }
    auto object = document.find("object");
    if (object == document.end() || !object->is_object()) {
        throw AssetError(context.File() + ": a template holds one object under \"object\"");
    }
    auto rootName = object->find("name");
    if (rootName == object->end() || !rootName->is_string()) {
        throw AssetError(context.File() + ": the template's object needs a \"name\"");
    }
    for (const auto& item : document.items()) {
        const std::string& key = item.key();
        if (key != "format" && key != "version" && key != "tags" && key != "object" && key != "assets") {
            context.Warning("unknown entry '" + key + "' is skipped");
        }
    }
    store = context.Store();
    // Only the JSON is kept here; no object of the template exists until Instantiate reads it.
    root = *object;
    // Cleared first, since a file without "tags" must not keep the tags of an earlier load.
    tags.clear();
    if (auto list = document.find("tags"); list != document.end()) {
        SerialContext::FieldScope at(context, "tags");
        FieldCodec<std::vector<std::string>>::Read(tags, *list, context);
    }
    embedded.clear();
    if (auto assets = document.find("assets"); assets != document.end()) {
        SceneReader::ReadEmbeddedAssets(*assets, context);
        // The embedded assets that loaded, shared by every instance.
        for (const auto& item : *assets) {
            if (!item.is_object() || !item.contains("key") || !item["key"].is_string()) continue;
            std::string key = item["key"].get<std::string>();
            // An asset that did not load is left out of the table. If a key occurs twice, the
            // first entry stays.
            if (auto asset = context.Embedded(key)) embedded.emplace(key, asset);
        }
    }
    report = LoadReport();
    report.Append(context.Report());
}

void Template::ReadJson(const Json&, ReadContext& context) { context.Error("a template is stored in its own file"); }

Json Template::WriteJson(WriteContext& context) const {
    context.Error("a template is stored in its own file");
    return Json::object();
}

// References are written in file form, so one that leads out of the original's tree becomes null
// with a warning. Assets without a path are shared with the original, not copied.
std::shared_ptr<Template> Template::FromObject(const SceneObject& original) {
    auto made = std::make_shared<Template>();
    made->SetName(original.Name());
    LoadReport writeReport;
    WriteContext context("(template of " + original.Name() + ")", writeReport);
    SceneWriter writer(context);
    made->root = writer.WriteObject(original);
    // The keys must stay as the writer gave them, because the JSON in root names these assets as
    // "#key".
    for (const auto& entry : context.EmbeddedAssets()) made->embedded.emplace(entry.key, entry.asset);
    std::set<std::string> used;
    CollectTags(original, used);
    made->tags.assign(used.begin(), used.end());
    made->store = AssetStore::Current();
    made->report = writeReport;
    WriteToLog(writeReport);
    return made;
}

Json Template::ToFileJson() const {
    Json out = Json::object();
    out["format"] = "template";
    out["version"] = 1;
    out["tags"] = tags;
    out["object"] = root;
    if (!embedded.empty()) {
        LoadReport writeReport;
        WriteContext context(Path(), writeReport);
        Json assets = Json::array();
        for (const auto& [key, asset] : embedded) {
            const TypeInfo* type = TypeRegistry::Instance().TypeOfAsset(*asset);
            if (type == nullptr) continue;
            Json entry = Json::object();
            entry["key"] = key;
            entry["type"] = type->Name();
            entry["name"] = asset->Name();
            entry["fields"] = asset->WriteJson(context);
            assets.push_back(std::move(entry));
        }
        out["assets"] = std::move(assets);
    }
    return out;
}

// ---------------------------------------------------------------- instantiation

bool Template::IsInstanceRoot(const SceneObject& object) const {
    auto it = instances.find(InstanceKey(object));
    // The key alone is not enough: the recorded handle must still lead to this very object.
    return it != instances.end() && it->second.Get() == &object;
}

// Whether object came from an instance of the template through the steps of copies: it lies
// in a copy that a component made as it came up, whose own object lies in such a copy, and
// so on, until one lies inside an instance of the template.
bool Template::ComesFromAnInstance(const SceneObject* object) const {
    // Holds the makers still to be followed. The object's own parents are searched only for makers
    // here, because Instantiate has already looked among them for an instance root. For example,
    // an instance of A makes a copy of B as it wakes, and that copy asks for A: the copy's maker
    // leads back into the instance of A, and the result is true.
    std::vector<const SceneObject*> open;
    std::unordered_set<const SceneObject*> seen;
    for (const SceneObject* o = object; o != nullptr; o = o->ParentObject()) {
        if (const SceneObject* from = o->MadeFrom()) open.push_back(from);
    }
    while (!open.empty()) {
        const SceneObject* at = open.back();
        open.pop_back();
        for (const SceneObject* o = at; o != nullptr; o = o->ParentObject()) {
            // The parents of an object seen before have been walked already, so this walk can
            // stop; it also ends the search when makers form a ring.
            if (!seen.insert(o).second) break;
            if (IsInstanceRoot(*o)) return true;
            if (const SceneObject* from = o->MadeFrom()) open.push_back(from);
        }
    }
    return false;
}

SceneObject& Instantiate(const Template& original, Transform* parent) {
    LoadReport report;
    return Instantiate(original, parent, report);
}

SceneObject& Instantiate(const Template& original, Transform* parent, LoadReport& outReport) {
    World& world = World::Current();
    const std::string name = original.Path().empty() ? "(template " + original.Name() + ")" : original.Path();
    // A copy of the template inside its own instance, made by that instance's steps as it
    // comes up, would make another copy in turn, for ever.
    auto insideAnInstance = [&original](const SceneObject* object) {
        for (; object != nullptr; object = object->ParentObject()) {
            if (original.IsInstanceRoot(*object)) return true;
        }
        return false;
    };
    // Catches a request for the same template while an outer call is still building it, before the
    // new instance has to be on record.
    if (original.instantiating > 0) {
        throw AssetError(name + ": the template instantiates itself while it is being instantiated; the copy is not made");
    }
    const Component* running = world.RunningComponent();
    // Only these steps are restricted, because they run for each new copy and could repeat without
    // end. From any other step an instance may make further copies of its own template.
    const bool fromCreationStep = running != nullptr && IsCreationStep(world.RunningStep());
    if (fromCreationStep) {
        const SceneObject* where = &running->GetSceneObject();
        // Both places are tested, since the copy may be put under an object far from the component
        // that asks. Without a parent this is null, which both searches take as not found.
        const SceneObject* under = parent != nullptr ? &parent->GetSceneObject() : nullptr;
        if (insideAnInstance(where) || insideAnInstance(under)) {
            throw AssetError(name + ": the template instantiates itself from the " + world.RunningStep() +
                             " step of one of its instances; the copy is not made");
        }
        if (original.ComesFromAnInstance(where) || original.ComesFromAnInstance(under)) {
            throw AssetError(name + ": the template instantiates itself through other templates, from the " +
                             world.RunningStep() + " step of a copy that one of its instances made; the copy is not made");
        }
    }
    Scene* scene = SceneFor(world, parent);
    for (const std::string& tag : original.Tags()) {
        // Done before the objects are read, so that their tags are defined by then; a tag the
        // world knows already is left alone.
        if (!world.IsTagDefined(tag)) scene->DefineTag(tag);
    }
    LoadReport report;
    ReadContext context(name, report);
    context.SetWorld(&world);
    context.SetStore(original.store != nullptr ? original.store : AssetStore::Of(world));
    // The table is passed by pointer, so all instances share the same embedded assets.
    context.SetEmbeddedTable(&original.EmbeddedAssets());
    SceneObject* root = nullptr;
    {
        struct Running {
            const Template& of;
            // The count goes down in the destructor, so an exception during reading cannot leave
            // the template locked. The guard is declared before defer and so destroyed after it,
            // which keeps the count raised while the deferred creation ends.
            explicit Running(const Template& t) : of(t) { ++of.instantiating; }
            ~Running() { --of.instantiating; }
        } guard(original);
        World::DeferredCreation defer(world);
        SceneReader reader(world, context);
        root = reader.ReadObject(original.RootObject(), scene, parent);
        if (root != nullptr) {
            // Forget instances that are gone once they outnumber the live ones.
            if (original.instances.size() >= 64 && original.instances.size() % 64 == 0) {
                // Runs at sizes such as 64 and 128, before the new entry is added; at 65 the walk
                // over all entries is skipped.
                std::erase_if(original.instances, [](const auto& entry) { return !entry.second.IsAlive(); });
            }
            // The instance and its maker are recorded inside the scope of defer, so steps that run
            // once it closes are checked against them.
            original.instances[InstanceKey(*root)] = root;
            if (fromCreationStep) root->SetMadeFrom(&running->GetSceneObject());
        }
    }
    // Logged and handed to the caller before the throw below, so the reasons are not lost when no
    // object was made.
    WriteToLog(report);
    outReport.Append(report);
    if (root == nullptr) throw AssetError(context.File() + ": the template holds no object");
    return *root;
}

SceneObject& Instantiate(const AssetRef<Template>& original, Transform* parent) {
    if (!original) throw std::invalid_argument("Instantiate: the template is not set");
    return Instantiate(*original, parent);
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    World& world = World::Current();
    Scene* scene = SceneFor(world, parent);
    std::string label = "(copy of " + ObjectPath(original) + ")";
    LoadReport report;
    WriteContext writeContext(label, report);
    // Parts of the original get ids and are linked anew within the copy, while references to
    // objects outside it become live handles to those same objects. The reading context must allow
    // such handles too.
    writeContext.WriteLiveReferences(true);
    SceneWriter writer(writeContext);
    Json copy = writer.WriteObject(original);

    ReadContext context(label, report);
    context.SetWorld(&world);
    context.SetStore(AssetStore::Of(world));
    context.AllowLiveReferences(true);
    // Hands over the assets under the keys used in the JSON, so the copy shares them with the
    // original.
    for (const auto& entry : writeContext.EmbeddedAssets()) context.AddEmbedded(entry.key, entry.asset);
    const Transform& source = original.GetTransform();
    // World values, taken before the copy is made. An original with scale 1.5 under a parent with
    // scale 2, neither rotated, gives 3 here. They go into the local setters below only when there
    // is no parent, where local and world pose are the same; under a parent the copy keeps the
    // local values it was read with.
    Vector3 position = source.Position();
    Quaternion rotation = source.Rotation();
    Vector3 scale = source.LossyScale();
    SceneObject* root = nullptr;
    {
        World::DeferredCreation defer(world);
        SceneReader reader(world, context);
        root = reader.ReadObject(copy, scene, parent);
        if (root != nullptr && parent == nullptr) {
            // At the root a copy keeps the original's world pose.
            root->GetTransform().SetLocalPosition(position);
            root->GetTransform().SetLocalRotation(rotation);
            root->GetTransform().SetLocalScale(scale);
        }
    }
    WriteToLog(report);
    if (root == nullptr) throw std::logic_error("Instantiate: the copy could not be made");
    return *root;
}

}  // namespace Engine
