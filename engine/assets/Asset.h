#pragma once
// Assets: data loaded once from a file under the asset root and shared by every reference.
//
// Kinds of asset file (paths are relative to assets/, with "/" separators):
//   *.asset.json     a JSON asset: {"format": "asset", "version": 1, "type": "<type name>",
//                    "name": "...", "fields": {...}}; the type is a registered asset type
//                    (a data asset, a mesh, a material, ...), Reflect.h
//   *.template.json  a template (Template.h)
//   anything else    read whole by the asset type asked for (a TextAsset takes any file)
//
// A reference to an asset is an AssetRef<T>, a shared handle; in files it is the path
// ("templates/Earth.template.json"), "#key" for an asset stored inside the same file
// (the orbit-line meshes baked into a scene), or null.
//
// Adding an asset type (the render module's meshes, for example): derive from Asset,
// override ReadJson and WriteJson (the "fields" object of the file or of the embedded entry),
// and register it next to the class: ENGINE_REGISTER_ASSET_TYPE(Engine::Mesh). A type that
// reads its file as it is instead declares `static constexpr bool readsWholeFile = true;`
// and overrides ReadFile. Data assets derive from DataAsset and declare their fields with
// Reflect (ENGINE_REGISTER_DATA_ASSET).

#include "engine/assets/Json.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Engine {

class ReadContext;
class WriteContext;

class Asset {
public:
    Asset();
    virtual ~Asset();
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // The file it was loaded from, relative to the asset root; empty for an asset made at
    // run time or stored inside another file.
    const std::string& Path() const { return path; }
    // Its name: the file name without extensions, the "name" of a JSON asset, or as set.
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // The key under which it is stored inside a scene or template file (empty otherwise).
    const std::string& EmbeddedKey() const { return embeddedKey; }
    // The registered type name ("Astro.AstroElementInfo"), or the C++ name when unregistered.
    std::string TypeName() const;

    // The JSON form: the "fields" object. The defaults write an error and read nothing.
    virtual void ReadJson(const Json& fields, ReadContext& context);
    virtual Json WriteJson(WriteContext& context) const;
    // The whole-file form, for types that declare readsWholeFile.
    virtual void ReadFile(const std::string& bytes, ReadContext& context);

private:
    friend class AssetStore;
    friend class SceneReader;
    friend class ReadContext;
    friend class WriteContext;
    std::string path;
    std::string name;
    mutable std::string embeddedKey;
};

// A data asset: a registered class whose stored fields are declared with Reflect.
class DataAsset : public Asset {
public:
    void ReadJson(const Json& fields, ReadContext& context) override;
    Json WriteJson(WriteContext& context) const override;
};

// The content of a file as text (ray-trace data, a CSV table, an input-action JSON text).
class TextAsset : public Asset {
public:
    static constexpr bool readsWholeFile = true;

    TextAsset();
    const std::string& Text() const { return *text; }
    // The text as it stands now, kept alive for its holder: a background task reads it
    // while the main thread may give the asset a new text.
    std::shared_ptr<const std::string> SharedText() const { return text; }
    void SetText(std::string value) { text = std::make_shared<const std::string>(std::move(value)); }
    void ReadFile(const std::string& bytes, ReadContext& context) override;
    void ReadJson(const Json& fields, ReadContext& context) override;
    Json WriteJson(WriteContext& context) const override;

private:
    std::shared_ptr<const std::string> text;
};

template <class T>
concept ReadsWholeFile = requires { requires T::readsWholeFile; };

// A shared handle to an asset of type T (or of a type derived from it).
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::nullptr_t) {}
    AssetRef(std::shared_ptr<T> value) : asset(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    template <class U>
        requires std::is_convertible_v<U*, T*>
    AssetRef(const AssetRef<U>& other) : asset(other.Shared()) {}  // NOLINT(google-explicit-constructor)

    T* Get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    T& operator*() const { return *asset; }
    explicit operator bool() const { return asset != nullptr; }
    const std::shared_ptr<T>& Shared() const { return asset; }
    void Reset() { asset.reset(); }

    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.asset == b.asset; }

private:
    std::shared_ptr<T> asset;
};

}  // namespace Engine
