/*
 * Tracks where in a file a reader or writer stands, and turns stored references into object and
 * asset pointers and back. Problems go to the shared LoadReport together with the place at that
 * moment. When reading, ids and embedded assets must be registered before references to them are
 * resolved. When writing, ids must be assigned first; AssetReference then queues the assets to be
 * stored inside the file, and WriteEmbeddedAssets writes that queue, so it has to come after the
 * objects.
 */
#include "engine/assets/Serialization.h"

#include "engine/assets/Asset.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/SceneFile.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace Engine {

// ---------------------------------------------------------------- places and diagnostics

SerialContext::SerialContext(std::string f, LoadReport& r) : file(std::move(f)), report(r) {}

SerialContext::~SerialContext() = default;

// The path of a live object is worked out on each call, so the object must stay alive for as long
// as it is set as the place.
std::string SerialContext::ObjectPlace() const {
    return placeObject != nullptr ? ObjectPath(*placeObject) : objectPath;
}

std::string SerialContext::Place() const {
    std::string out;
    const std::string object = ObjectPlace();
    auto part = [&out](const std::string& text) {
        if (!out.empty()) out += ", ";
        out += text;
    };
    if (!object.empty()) part("object '" + object + "'");
    if (!componentType.empty()) part("component '" + componentType + "'");
    if (!fieldMarks.empty()) part("field '" + fieldPath + "'");
    return out;
}

std::string SerialContext::PlaceKey() const {
    std::string out = ObjectPlace();
    if (!componentType.empty()) out += (out.empty() ? "" : "/") + componentType;
    if (!fieldPath.empty()) out += (out.empty() ? "" : "/") + fieldPath;
    return out;
}

void SerialContext::Error(std::string_view message) { Add(Severity::Error, message); }

void SerialContext::Warning(std::string_view message) { Add(Severity::Warning, message); }

void SerialContext::Add(Severity severity, std::string_view message) {
    report.Add(Diagnostic{severity, file, Place(), std::string(message)});
}

void SerialContext::ClearPlace() {
    objectPath.clear();
    placeObject = nullptr;
    componentType.clear();
    fieldPath.clear();
    fieldMarks.clear();
}

// The mark is the length before the dot is added, so PopField takes the dot away too: pushing g
// onto "f" stores 1 and gives "f.g", and popping cuts back to "f". A name that begins with a
// bracket joins without a dot.
void SerialContext::PushField(std::string_view name) {
    fieldMarks.push_back(fieldPath.size());
    if (!fieldPath.empty() && (name.empty() || name.front() != '[')) fieldPath += '.';
    fieldPath += name;
}

void SerialContext::PushIndex(size_t index) {
    char text[24];
    text[0] = '[';
    auto written = std::to_chars(text + 1, text + sizeof(text) - 1, index);
    *written.ptr = ']';
    fieldMarks.push_back(fieldPath.size());
    fieldPath.append(text, static_cast<size_t>(written.ptr + 1 - text));
}

void SerialContext::PopField() {
    if (fieldMarks.empty()) return;
    fieldPath.resize(fieldMarks.back());
    fieldMarks.pop_back();
}

// ---------------------------------------------------------------- reading

ReadContext::ReadContext(std::string f, LoadReport& r) : SerialContext(std::move(f), r) {}

ReadContext::~ReadContext() = default;

// The first positive id becomes slot 0 of the table: after 450000, id 450003 takes slot 3, while
// id 7 goes into the map. For an id registered twice, Lookup finds the later object.
void ReadContext::RegisterId(int id, Object& object) {
    ++registeredIds;
    if (denseBase == 0 && id > 0) denseBase = id;
    if (denseBase > 0 && id >= denseBase) {
        const auto slot = static_cast<size_t>(id) - static_cast<size_t>(denseBase);
        // The table grows only while it stays a few times larger than the ids so far: the ids
        // of a second range far away (a nested template's) go into the map.
        const size_t bound = 4 * registeredIds + 1024;
        if (slot >= denseIds.size() && slot < bound) {
            // With 10 ids registered the bound is 1064: slot 20 grows a table of 16 entries to 32,
            // while slot 2000 goes to the map. The cap still leaves room for the slot, which is
            // below the bound.
            denseIds.resize(std::min(std::max({slot + 1, 2 * denseIds.size(), size_t{16}}), bound), nullptr);
        }
        if (slot < denseIds.size()) {
            denseIds[slot] = &object;
            return;
        }
    }
    ids[id] = &object;
}

Object* ReadContext::Lookup(int id) const {
    if (denseBase > 0 && id >= denseBase) {
        const auto slot = static_cast<size_t>(id) - static_cast<size_t>(denseBase);
        // An id may have gone into the map before the table grew past it.
        if (slot < denseIds.size() && denseIds[slot] != nullptr) return denseIds[slot];
    }
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : it->second;
}

Object* ReadContext::ResolveReference(const Json& value, bool& found) {
    found = true;
    if (value.is_null()) return nullptr;
    if (value.is_number_integer()) {
        auto id = value.get<int64_t>();
        // The range is checked in 64 bits before the cast, since an id such as 4294967297 would
        // narrow to 1 and find the wrong object.
        Object* object = id >= 1 && id <= INT32_MAX ? Lookup(static_cast<int>(id)) : nullptr;
        if (object == nullptr) {
            found = false;
            Error("no object or component with id " + value.dump() + " in this file");
            return nullptr;
        }
        return object;
    }
    if (allowLive && value.is_object() && value.contains("live")) {
        const Json& handle = value["live"];
        if (handle.is_array() && handle.size() == 2) {
            return ResolveObject(handle[0].get<uint32_t>(), handle[1].get<uint32_t>());
        }
    }
    found = false;
    Codec::Mismatch(*this, "an id or null", value);
    return nullptr;
}

void ReadContext::AddEmbedded(const std::string& key, std::shared_ptr<Asset> asset) {
    embedded[key] = std::move(asset);
}

// The context's own assets come before those of the shared table, which is only pointed to and
// must outlive the context.
std::shared_ptr<Asset> ReadContext::Embedded(std::string_view key) const {
    auto it = embedded.find(key);
    if (it != embedded.end()) return it->second;
    if (sharedEmbedded != nullptr) {
        auto shared = sharedEmbedded->find(key);
        if (shared != sharedEmbedded->end()) return shared->second;
    }
    return nullptr;
}

// ---------------------------------------------------------------- writing

WriteContext::WriteContext(std::string f, LoadReport& r) : SerialContext(std::move(f), r) {}

WriteContext::~WriteContext() = default;

int WriteContext::IdOf(const Object& object) const {
    auto it = ids.find(&object);
    return it == ids.end() ? 0 : it->second;
}

Json WriteContext::Reference(const Object* object) {
    if (object == nullptr) return nullptr;
    // The id comes first even in live mode, so references within a copy lead to the copy's own
    // parts and not to the originals.
    if (int id = IdOf(*object); id > 0) return id;
    if (live) {
        Json handle = Json::object();
        handle["live"] = Json::array({object->Slot(), object->Generation()});
        return handle;
    }
    Warning("refers to " + Codec::DescribeObject(object) + ", which is not in this file; stored as null");
    return nullptr;
}

Json WriteContext::AssetReference(const std::shared_ptr<Asset>& asset) {
    if (!asset) return nullptr;
    if (!live && !asset->Path().empty()) return asset->Path();
    auto known = keyOf.find(asset.get());
    if (known != keyOf.end()) return "#" + known->second;
    std::string key;
    if (live) {
        key = std::to_string(embedded.size() + 1);
    } else {
        std::string wanted = asset->EmbeddedKey();
        if (wanted.empty()) {
            wanted = PlaceKey();
            if (wanted.empty()) wanted = asset->Name().empty() ? "asset" : asset->Name();
        }
        key = wanted;
        // Two assets that both want "A/T/f" get "A/T/f" and "A/T/f 2".
        for (int n = 2; keys.find(key) != keys.end(); ++n) key = wanted + " " + std::to_string(n);
    }
    // Recorded before the asset's fields are written, so assets that refer to each other or to
    // themselves find the key instead of being queued again.
    keys.emplace(key, embedded.size());
    keyOf.emplace(asset.get(), key);
    embedded.push_back({key, asset});
    return "#" + key;
}

Json WriteContext::WriteEmbeddedAssets() {
    Json out = Json::array();
    // Writing an asset may add further ones to the list.
    for (size_t i = 0; i < embedded.size(); ++i) {
        // Copies, since WriteJson may add to the vector and move its entries, which would leave
        // references dangling.
        std::shared_ptr<Asset> asset = embedded[i].asset;
        std::string key = embedded[i].key;
        ClearPlace();
        PushField("assets");
        PushIndex(i);
        Json entry = Json::object();
        entry["key"] = key;
        const TypeInfo* type = TypeRegistry::Instance().TypeOfAsset(*asset);
        if (type == nullptr) {
            Error("the asset '" + asset->Name() + "' has the unregistered type " + asset->TypeName() +
                  " and cannot be stored");
            continue;
        }
        entry["type"] = type->Name();
        entry["name"] = asset->Name();
        entry["fields"] = asset->WriteJson(*this);
        // Kept so that the next save reuses the key; the running numbers of an in-memory copy are
        // not kept.
        if (!live) asset->embeddedKey = key;
        out.push_back(std::move(entry));
    }
    ClearPlace();
    return out;
}

}  // namespace Engine
