/*
 * Finds files below one asset root and hands out shared materials, shaders, meshes and textures by
 * name. A lookup takes the cache's lock, returns the cached entry if there is one, and otherwise
 * makes the resource and stores it under its name. Shaders turn their name into a relative path,
 * which ResolvePath checks before the loader sees it; materials do the same unless there is a
 * current AssetStore, which then loads them.
 */
#include "engine/render/Resources.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#ifndef SOLAR_DEFAULT_ASSET_ROOT
#define SOLAR_DEFAULT_ASSET_ROOT "assets"
#endif

namespace Engine {

namespace {

// Loaded resources are shared for the run, like the files they come from.
struct Cache {
    // Recursive because LoadMaterial and FindShader hold the lock while ResolvePath calls
    // AssetRoot, which locks it again; a plain mutex would deadlock there.
    std::recursive_mutex mutex;
    std::string root;
    // A null value is a load that failed, kept so that it is not tried again. std::less<> lets a
    // string_view be looked up without building a string.
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    std::map<std::string, int, std::less<>> materialLoads;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

// SetAssetRoot wins over the environment variable, which wins over the built-in default; a
// variable that is set but empty counts as unset.
std::string Resources::AssetRoot() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    if (!c.root.empty()) return c.root;
    if (const char* env = std::getenv("SOLAR_ASSET_ROOT"); env != nullptr && *env != '\0') return env;
    return SOLAR_DEFAULT_ASSET_ROOT;
}

// An empty root brings back the environment variable or the default. Entries already cached stay
// as they are, so until UnloadAll a new root serves only names not asked for before.
void Resources::SetAssetRoot(std::string root) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.root = std::move(root);
}

std::string Resources::ResolvePath(std::string_view relative, std::string& error) {
    const std::filesystem::path rel(relative);
    // On Windows "C:x" has a root name without being absolute, so both are tested.
    if (relative.empty() || rel.is_absolute() || rel.has_root_name()) {
        error = "asset path \"" + std::string(relative) + "\" must be relative to the asset root";
        return {};
    }
    // Normalizing first folds inner steps: "a/../b" becomes "b" and passes, while "a/../../b"
    // becomes "../b" and is refused.
    for (const auto& part : rel.lexically_normal()) {
        if (part == "..") {
            error = "asset path \"" + std::string(relative) + "\" climbs out of the asset root";
            return {};
        }
    }
    const std::filesystem::path root(AssetRoot());
    const std::filesystem::path full = root / rel.lexically_normal();
    // A link that leads out of the root is refused as a path that climbs out is.
    if (AssetStore::LeadsOutOf(root, full)) {
        error = "asset path \"" + std::string(relative) + "\" lies outside the asset root";
        return {};
    }
    return full.string();
}

bool Resources::ReadText(std::string_view relative, std::string& text, std::string& error) {
    const std::string path = ResolvePath(relative, error);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + " cannot be read";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

std::shared_ptr<Material> Resources::LoadMaterial(std::string_view name) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    if (auto it = c.materials.find(name); it != c.materials.end()) return it->second;
    std::string error;
    const std::string relative = "resources/" + std::string(name) + ".asset.json";
    std::shared_ptr<Material> material;
    if (AssetStore* store = AssetStore::Current()) {
        // Through the world's store, so that the material keeps its path when a scene that
        // refers to it is saved.
        try {
            // An exception from the store becomes an ordinary failure here, so the caller gets a
            // null material and the log gets its text.
            material = store->Load<Material>(relative).Shared();
        } catch (const std::exception& e) {
            error = e.what();
        }
    } else if (const std::string path = ResolvePath(relative, error); !path.empty()) {
        material = Material::LoadFile(path, error);
    }
    // Counts each attempt that missed the cache, failed ones too.
    ++c.materialLoads[std::string(name)];
    // A resource that failed stays failed for the run: one error line, not one per frame.
    c.materials.emplace(std::string(name), material);
    if (!material) Log::Error("Resource \"" + std::string(name) + "\" cannot be loaded: " + error);
    return material;
}

int Resources::MaterialLoadCount(std::string_view name) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    auto it = c.materialLoads.find(name);
    return it == c.materialLoads.end() ? 0 : it->second;
}

std::shared_ptr<Shader> Resources::FindShader(std::string_view name) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    if (auto it = c.shaders.find(name); it != c.shaders.end()) return it->second;
    std::string error;
    const std::string path = ResolvePath("shaders/" + std::string(name) + ".shader.json", error);
    std::shared_ptr<Shader> shader;
    // An empty path means that ResolvePath has already set error, which the log line below then
    // shows.
    if (!path.empty()) shader = Shader::LoadFile(path, error);
    c.shaders.emplace(std::string(name), shader);
    if (!shader) Log::Error("Shader \"" + std::string(name) + "\" cannot be loaded: " + error);
    return shader;
}

std::shared_ptr<Mesh> Resources::BuiltinMesh(std::string_view name) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    if (auto it = c.meshes.find(name); it != c.meshes.end()) return it->second;
    // An unknown name is not cached, so each request for it logs again.
    if (name != "Sphere") {
        Log::Error("There is no built-in mesh \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto mesh = CreateSphereMesh(32, 32);
    c.meshes.emplace(std::string(name), mesh);
    return mesh;
}

std::shared_ptr<Texture2D> Resources::BuiltinTexture(std::string_view name) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    if (auto it = c.textures.find(name); it != c.textures.end()) return it->second;
    uint8_t value = 0;
    if (name == "white") {
        value = 255;
    } else if (name != "black") {
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(1, 1, name);
    texture->SetPixel(0, 0, value, value, value, 255);
    c.textures.emplace(std::string(name), texture);
    return texture;
}

// Objects still held elsewhere live on, and the next request makes a new one beside them. The
// asset root is kept.
void Resources::UnloadAll() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.materials.clear();
    c.materialLoads.clear();
    c.shaders.clear();
    c.meshes.clear();
    c.textures.clear();
}

}  // namespace Engine
