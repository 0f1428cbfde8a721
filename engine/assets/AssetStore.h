#pragma once
// The asset store: loads assets by path under the asset root, once each, and shares them.
//
// Paths are relative to the asset root with "/" separators ("data/Earth.asset.json").
// Absolute paths and paths that climb out of the root ("../x", "a/../../x") are refused,
// and so is a file that a link takes out of the root. Loading a missing, unreadable or
// malformed file throws AssetError naming the file; problems inside a file that still loads
// are written to the log with the file and the place, and kept in ReportOf(path).
//
// The store is used on the main thread; ReadText and ResolvePath are safe from any thread.

#include "engine/assets/Asset.h"
#include "engine/assets/Diagnostics.h"
#include "engine/scene/World.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

std::string FileTypeName(const std::type_info& type);

class AssetStore : public WorldSystem {
public:
    explicit AssetStore(std::filesystem::path root);
    ~AssetStore() override;

    // The store that serves the world (the one attached with World::AddSystem), or none.
    static AssetStore* Of(World& world);
    static AssetStore* Current();

    const std::filesystem::path& Root() const { return root; }

    // The normal form of an asset path ("./a//b.txt" gives "a/b.txt"); throws AssetError for
    // an empty or absolute path or one that leaves the root.
    static std::string Normalize(std::string_view path);
    // Whether the file, once its links are followed, lies outside the folder; false when
    // either cannot be resolved (reading the file then fails on its own).
    static bool LeadsOutOf(const std::filesystem::path& folder, const std::filesystem::path& file);
    // The file of an asset path; throws AssetError as Normalize does, and for a file that a
    // link takes out of the root.
    std::filesystem::path ResolvePath(std::string_view path) const;
    // The file's bytes; throws AssetError when it is missing or unreadable.
    std::string ReadText(std::string_view path) const;
    bool Exists(std::string_view path) const;

    // The asset at path, loaded on first use and shared afterwards. T chooses how the file is
    // read: a type that reads whole files (TextAsset, Template) reads it as it is; any other
    // type expects a JSON asset file ("*.asset.json") whose type is T or derived from it;
    // Asset itself chooses by the file name. Throws AssetError.
    template <class T>
    AssetRef<T> Load(std::string_view path);
    std::shared_ptr<Asset> LoadAny(std::string_view path);

    // The problems found when the asset at path was loaded (none when it loaded cleanly or
    // was not loaded).
    const LoadReport* ReportOf(std::string_view path) const;
    // Every asset loaded from a file, in path order.
    std::vector<std::shared_ptr<Asset>> LoadedAssets() const;
    // Forgets every loaded asset; live references keep theirs.
    void Clear();
    size_t LoadedCount() const { return cache.size(); }

private:
    using Factory = std::shared_ptr<Asset> (*)();
    std::shared_ptr<Asset> LoadWhole(std::string_view path, const std::type_info& type, Factory factory);
    std::shared_ptr<Asset> LoadJsonAsset(std::string_view path, const std::type_info& expected);
    std::shared_ptr<Asset> Lookup(const std::string& key) const;
    void Insert(const std::string& key, std::shared_ptr<Asset> asset);

    std::filesystem::path root;
    std::filesystem::path canonicalRoot;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> cache;
    std::map<std::string, LoadReport, std::less<>> reports;
};

template <class T>
AssetRef<T> AssetStore::Load(std::string_view path) {
    static_assert(std::is_base_of_v<Asset, T>, "AssetStore::Load needs an asset type");
    std::shared_ptr<Asset> asset;
    if constexpr (std::is_same_v<T, Asset>) {
        asset = LoadAny(path);
    } else if constexpr (ReadsWholeFile<T>) {
        asset = LoadWhole(path, typeid(T), []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); });
    } else {
        asset = LoadJsonAsset(path, typeid(T));
    }
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) {
        throw AssetError(Normalize(path) + ": the asset is a " + asset->TypeName() + ", not a " +
                         FileTypeName(typeid(T)));
    }
    return AssetRef<T>(std::move(typed));
}

}  // namespace Engine
