#pragma once
// The scene manager: the build list, loading scenes by build index or name, and the names
// of the active scene and of the scene that holds an object.
//
// The build list is a file under the asset root ("scenes/BuildList.json"):
//   {"format": "build list", "version": 1,
//    "scenes": ["scenes/Menu.scene.json", "scenes/SolarSystemScene.scene.json", ...]}
// The position in the list is the build index; a scene's name is its file name without
// ".scene.json".
//
// Loads are single mode: the loaded scene replaces every open scene; objects kept across
// loads (World::KeepAcrossLoads) stay.
// - LoadSceneAsync(index) reads and parses the file on a background thread. Its progress
//   runs from 0 and stands at 0.9 while the parsed scene waits for activation; the scene is
//   activated on the main thread at the end of a frame after the one of the request (and
//   only while the operation allows activation), then progress is 1 and the operation done.
// - LoadScene(name or index) loads at once outside a frame; inside a frame it loads at the
//   end of that frame, since the component that asked may belong to a scene being unloaded.
// An index or name outside the build list is refused with an error line, and the operation
// reports done (and failed) at once. A file that cannot be read is an error line too; the
// open scenes then stay.

#include "engine/assets/SceneDocument.h"
#include "engine/scene/World.h"

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetStore;

class BuildList {
public:
    BuildList() = default;
    explicit BuildList(std::vector<std::string> scenePaths);
    // Throws AssetError when the file is missing or malformed.
    static BuildList Load(const AssetStore& store, std::string_view path = "scenes/BuildList.json");

    int Count() const { return static_cast<int>(paths.size()); }
    bool Contains(int index) const { return index >= 0 && index < Count(); }
    const std::string& PathAt(int index) const { return paths.at(static_cast<size_t>(index)); }
    std::string NameAt(int index) const;
    // The build index of a scene name, or -1.
    int IndexOf(std::string_view name) const;
    const std::vector<std::string>& Paths() const { return paths; }

private:
    std::vector<std::string> paths;
};

class SceneLoadOperation {
public:
    // 0 to 0.9 while loading, 0.9 while waiting for activation, 1 once done.
    float Progress() const { return progress.load(); }
    bool IsDone() const { return done; }
    // Refused, or the file could not be read.
    bool Failed() const { return failed; }
    // Whether the scene may be activated once it is ready (default true).
    bool AllowSceneActivation() const { return allowActivation; }
    void SetAllowSceneActivation(bool value) { allowActivation = value; }
    int BuildIndex() const { return buildIndex; }
    const std::string& SceneName() const { return sceneName; }

private:
    friend class SceneManager;
    std::atomic<float> progress{0.0f};
    bool done = false;
    bool failed = false;
    bool allowActivation = true;
    bool synchronous = false;
    int buildIndex = -1;
    int requestFrame = 0;
    std::string sceneName;
    std::string path;
    std::future<ParsedScene> parse;
};

class SceneManager : public WorldSystem {
public:
    // Attaches itself (and the store, when it is not attached yet) to the world; detaches
    // both again when destroyed.
    SceneManager(World& world, AssetStore& store, BuildList buildList);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The manager of the current world, or none.
    static SceneManager* Current();

    const BuildList& Builds() const { return buildList; }
    AssetStore& Assets() const { return *store; }

    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    // True when the request was accepted (the name or index is in the build list).
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);

    // The active scene's name (empty when there is none).
    std::string ActiveSceneName() const;
    // The name of the scene that holds the object ("DontDestroyOnLoad" for objects kept
    // across loads).
    static std::string SceneNameOf(const SceneObject& object);

    // The document of a loaded scene (for saving it), or none.
    SceneDocument* DocumentOf(const Scene& scene) const;

    void EndFrame() override;

private:
    std::shared_ptr<SceneLoadOperation> Request(int buildIndex, bool synchronous);
    void Activate(SceneLoadOperation& operation, ParsedScene parsed);
    void Fail(SceneLoadOperation& operation, const std::string& message);
    void Prune();

    World& world;
    AssetStore* store;
    bool attachedStore = false;
    BuildList buildList;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending;
    std::vector<std::unique_ptr<SceneDocument>> documents;
};

}  // namespace Engine
