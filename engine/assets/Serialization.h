#pragma once
// The contexts that field readers and writers work in: where in the file they are (for
// messages), how file-local ids map to live objects, and where assets come from.
//
// Custom field codecs (a specialisation of Engine::FieldCodec<T>, FieldCodec.h) report
// problems through Error and Warning; the context adds the file and the place.

#include "engine/assets/Diagnostics.h"
#include "engine/assets/Json.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Asset;
class AssetStore;
class Object;
class SceneObject;
class World;

class SerialContext {
public:
    SerialContext(std::string file, LoadReport& report);
    virtual ~SerialContext();
    SerialContext(const SerialContext&) = delete;
    SerialContext& operator=(const SerialContext&) = delete;

    const std::string& File() const { return file; }
    // "object 'A/B', component 'T', field 'f.g[2]'" (the parts that are set).
    std::string Place() const;
    // The same as a key: "A/B/T/f.g[2]".
    std::string PlaceKey() const;
    void Error(std::string_view message);
    void Warning(std::string_view message);
    LoadReport& Report() { return report; }

    // Where the reader or writer is.
    void SetObject(std::string_view path) {
        objectPath.assign(path);
        placeObject = nullptr;
    }
    // The same for a live object: its path is made only when a message needs it.
    void SetObject(const SceneObject& object) {
        objectPath.clear();
        placeObject = &object;
    }
    void SetComponent(std::string_view type) { componentType.assign(type); }
    void ClearPlace();
    void PushField(std::string_view name);
    void PushIndex(size_t index);
    void PopField();

    // Pushes a field (or an index) for the life of the scope.
    class FieldScope {
    public:
        FieldScope(SerialContext& context, std::string_view name) : ctx(context) { ctx.PushField(name); }
        FieldScope(SerialContext& context, size_t index) : ctx(context) { ctx.PushIndex(index); }
        ~FieldScope() { ctx.PopField(); }
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

    private:
        SerialContext& ctx;
    };

private:
    void Add(Severity severity, std::string_view message);
    std::string ObjectPlace() const;

    std::string file;
    LoadReport& report;
    std::string objectPath;
    const SceneObject* placeObject = nullptr;
    std::string componentType;
    // The field path as written in messages ("f.g[2]"), and where each pushed part begins.
    std::string fieldPath;
    std::vector<size_t> fieldMarks;
};

class ReadContext : public SerialContext {
public:
    ReadContext(std::string file, LoadReport& report);
    ~ReadContext() override;

    World* GetWorld() const { return world; }
    void SetWorld(World* value) { world = value; }
    AssetStore* Store() const { return store; }
    void SetStore(AssetStore* value) { store = value; }

    // File-local ids of objects and components.
    void RegisterId(int id, Object& object);
    bool HasId(int id) const { return Lookup(id) != nullptr; }
    // The object for a stored reference (an id, null, or a live handle in in-memory copies);
    // none for null. A missing id or a malformed value is an error (found = false).
    Object* ResolveReference(const Json& value, bool& found);
    // In-memory copies (Instantiate of a live object) may refer to live objects outside the copy.
    void AllowLiveReferences(bool value) { allowLive = value; }
    // The entries of the table of ids (for tests: the table stays near the number of ids).
    size_t IdTableSize() const { return denseIds.size(); }

    // Assets stored inside the file, by key.
    void AddEmbedded(const std::string& key, std::shared_ptr<Asset> asset);
    std::shared_ptr<Asset> Embedded(std::string_view key) const;
    void SetEmbeddedTable(const std::map<std::string, std::shared_ptr<Asset>, std::less<>>* table) {
        sharedEmbedded = table;
    }

private:
    Object* Lookup(int id) const;

    World* world = nullptr;
    AssetStore* store = nullptr;
    // Ids of a file mostly lie close together, from one or a few ranges that may start far
    // from 1 (a template's own objects from 1, those of a template nested in it from 450000).
    // From the first id registered up they go into a table while it stays within a few times
    // the ids registered so far; the rest go into the map.
    std::vector<Object*> denseIds;
    int denseBase = 0;  // the id of denseIds[0]; 0 until an id is registered
    size_t registeredIds = 0;
    std::unordered_map<int, Object*> ids;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> embedded;
    const std::map<std::string, std::shared_ptr<Asset>, std::less<>>* sharedEmbedded = nullptr;
    bool allowLive = false;
};

class WriteContext : public SerialContext {
public:
    WriteContext(std::string file, LoadReport& report);
    ~WriteContext() override;

    // Ids of the objects and components being written.
    void AssignId(const Object& object, int id) { ids[&object] = id; }
    int IdOf(const Object& object) const;  // 0 when not written
    // The stored form of a reference: the id, null, or (in-memory copies) a live handle for
    // an object outside the copy; an object outside a file is written as null with a warning.
    Json Reference(const Object* object);
    void WriteLiveReferences(bool value) { live = value; }

    // The stored form of an asset reference: its path, "#key" for an asset without a file
    // (stored in the file's "assets" list), or null. In-memory copies share every asset.
    Json AssetReference(const std::shared_ptr<Asset>& asset);
    // Keys in use by assets that the file keeps (kept from the load, so saves diff cleanly).
    struct EmbeddedEntry {
        std::string key;
        std::shared_ptr<Asset> asset;
    };
    const std::vector<EmbeddedEntry>& EmbeddedAssets() const { return embedded; }
    // Writes the embedded entries ("assets" list); entries may add further ones.
    Json WriteEmbeddedAssets();

private:
    std::unordered_map<const Object*, int> ids;
    std::vector<EmbeddedEntry> embedded;
    std::map<std::string, size_t, std::less<>> keys;
    std::unordered_map<const Asset*, std::string> keyOf;
    bool live = false;
};

}  // namespace Engine
