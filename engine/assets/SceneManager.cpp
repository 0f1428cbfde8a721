/*
 * Loads scenes from a build list and keeps a document for each one it opens. Requests start in
 * Request, which checks the index; they then run at once or wait in pending until EndFrame.
 * Asynchronous ones are read and parsed on another thread, but scenes are unloaded and built only
 * in Activate, on the thread that calls LoadScene or EndFrame. The manager is itself a system of
 * the world, which must outlive it.
 */
#include "engine/assets/SceneManager.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>

namespace Engine {

// ---------------------------------------------------------------- build list

BuildList::BuildList(std::vector<std::string> scenePaths) : paths(std::move(scenePaths)) {}

// JSON errors become AssetError, the type thrown for the other faults found here. One bad entry
// fails the whole list; skipping it would shift the build index of the scenes after it.
BuildList BuildList::Load(const AssetStore& store, std::string_view path) {
    std::string normal = AssetStore::Normalize(path);
    Json document;
    try {
        document = ParseJson(store.ReadText(normal));
    } catch (const JsonParseError& error) {
        throw AssetError(normal + ": the file is not JSON (" + error.what() + ")");
    }
    auto format = document.is_object() ? document.find("format") : document.end();
    if (!document.is_object() || format == document.end() || *format != "build list") {
        throw AssetError(normal + ": the file is not a build list (its \"format\" is not \"build list\")");
    }
    auto scenes = document.find("scenes");
    if (scenes == document.end() || !scenes->is_array()) {
        throw AssetError(normal + ": a build list holds a list of scene files under \"scenes\"");
    }
    std::vector<std::string> list;
    for (size_t i = 0; i < scenes->size(); ++i) {
        const Json& entry = (*scenes)[i];
        if (!entry.is_string()) {
            throw AssetError(normal + ": field 'scenes[" + std::to_string(i) + "]': expected a scene file path, found " +
                             Codec::Describe(entry));
        }
        try {
            list.push_back(AssetStore::Normalize(entry.get<std::string>()));
        } catch (const AssetError& error) {
            throw AssetError(normal + ": field 'scenes[" + std::to_string(i) + "]': " + error.what());
        }
    }
    return BuildList(std::move(list));
}

std::string BuildList::NameAt(int index) const { return SceneDocument::SceneNameOf(PathAt(index)); }

// If two paths give the same scene name, the lower index wins and the other scene can be reached
// by index only.
int BuildList::IndexOf(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        if (NameAt(i) == name) return i;
    }
    return -1;
}

// ---------------------------------------------------------------- manager

SceneManager::SceneManager(World& w, AssetStore& s, BuildList list) : world(w), store(&s), buildList(std::move(list)) {
    // A store already in the world stays, and the flag makes the destructor remove only a store
    // that was added here. Loads use s either way, so s must outlive the manager.
    if (AssetStore::Of(world) == nullptr) {
        world.AddSystem(store);
        attachedStore = true;
    }
    world.AddSystem(this);
}

SceneManager::~SceneManager() {
    world.RemoveSystem(this);
    // The store usually goes before the world: it must not stay behind as a system.
    if (attachedStore) world.RemoveSystem(store);
    // A running parse uses plain pointers to the store and to its operation, so it has to end
    // first. Synchronous requests have no future, hence the valid check.
    for (auto& operation : pending) {
        if (operation->parse.valid()) operation->parse.wait();
    }
}

SceneManager* SceneManager::Current() {
    return World::HasCurrent() ? World::Current().FindSystem<SceneManager>() : nullptr;
}

std::shared_ptr<SceneLoadOperation> SceneManager::Request(int buildIndex, bool synchronous) {
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->buildIndex = buildIndex;
    operation->synchronous = synchronous;
    operation->requestFrame = world.GetClock().frameCount;
    // A bad index yields an operation that is already done, which is what the callers test before
    // they go on.
    if (!buildList.Contains(buildIndex)) {
        operation->failed = true;
        operation->done = true;
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list (" + std::to_string(buildList.Count()) +
                   " scenes)");
        return operation;
    }
    operation->path = buildList.PathAt(buildIndex);
    operation->sceneName = buildList.NameAt(buildIndex);
    return operation;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto operation = Request(buildIndex, false);
    if (operation->done) return operation;
    const AssetStore* source = store;
    std::string path = operation->path;
    // The pointer stays good because pending keeps the operation until it is done, which comes
    // after parse.get(). An exception thrown in the task comes out of that get.
    SceneLoadOperation* raw = operation.get();
    operation->parse = std::async(std::launch::async, [source, path, raw] {
        std::string bytes = source->ReadText(path);
        raw->progress = 0.45f;
        ParsedScene parsed = SceneDocument::ParseText(path, bytes);
        raw->progress = 0.9f;
        return parsed;
    });
    pending.push_back(operation);
    return operation;
}

bool SceneManager::LoadScene(std::string_view name) {
    int index = buildList.IndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return false;
    }
    return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
    auto operation = Request(buildIndex, true);
    if (operation->done) return false;
    // Inside a frame the load waits for EndFrame, so open scenes are not unloaded in the middle of
    // it. True then means accepted, not loaded.
    if (world.InFrame()) {
        pending.push_back(operation);
        return true;
    }
    try {
        Activate(*operation, SceneDocument::Parse(*store, operation->path));
    } catch (const AssetError& error) {
        Fail(*operation, error.what());
    }
    return true;
}

void SceneManager::Fail(SceneLoadOperation& operation, const std::string& message) {
    operation.failed = true;
    operation.done = true;
    Log::Error("Scene '" + operation.sceneName + "' couldn't be loaded: " + message);
}

// The scene arrives already parsed, so a file that cannot be read or parsed throws before anything
// is unloaded and the open scenes stay.
void SceneManager::Activate(SceneLoadOperation& operation, ParsedScene parsed) {
    // Single mode: every open scene goes; objects kept across loads stay.
    for (Scene* open : world.LoadedScenes()) {
        // The document goes first, while the scene it refers to still exists.
        documents.erase(std::remove_if(documents.begin(), documents.end(),
                                       [open](const auto& d) { return &d->GetScene() == open; }),
                        documents.end());
        world.UnloadScene(*open);
    }
    documents.push_back(SceneDocument::Build(world, *store, std::move(parsed), operation.buildIndex));
    operation.progress = 1.0f;
    operation.done = true;
}

void SceneManager::EndFrame() {
    Prune();
    int frame = world.GetClock().frameCount;
    // In request order; a later load replaces an earlier one.
    // An asynchronous load that is not ready holds back the asynchronous loads after it.
    std::vector<std::shared_ptr<SceneLoadOperation>> list = pending;
    // The loop walks a copy, since a load requested while a scene is being built would grow
    // pending and could break its iterators. Once set, held lasts for this call: with A not ready,
    // B synchronous and C ready, B runs and C waits with A.
    bool held = false;
    for (auto& operation : list) {
        if (operation->done) continue;
        if (operation->synchronous) {
            try {
                Activate(*operation, SceneDocument::Parse(*store, operation->path));
            } catch (const AssetError& error) {
                Fail(*operation, error.what());
            }
            continue;
        }
        // A request made at frame count 10 is held while the count is 10 and can go from 11 on.
        // The zero wait only asks whether the parse has finished.
        held = held || operation->requestFrame >= frame || !operation->allowActivation ||
               operation->parse.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
        if (held) continue;
        try {
            Activate(*operation, operation->parse.get());
        } catch (const AssetError& error) {
            Fail(*operation, error.what());
        }
    }
    pending.erase(std::remove_if(pending.begin(), pending.end(), [](const auto& o) { return o->done; }),
                  pending.end());
}

// Drops documents whose scenes were unloaded by other means than Activate, comparing addresses
// only.
void SceneManager::Prune() {
    std::vector<Scene*> open = world.LoadedScenes();
    documents.erase(std::remove_if(documents.begin(), documents.end(),
                                   [&open](const auto& d) {
                                       return std::find(open.begin(), open.end(), &d->GetScene()) == open.end();
                                   }),
                    documents.end());
}

std::string SceneManager::ActiveSceneName() const {
    return world.ActiveScene() != nullptr ? world.ActiveScene()->Name() : std::string();
}

std::string SceneManager::SceneNameOf(const SceneObject& object) {
    const Scene* scene = object.GetScene();
    return scene != nullptr ? scene->Name() : std::string();
}

// Null when the manager holds no document for the scene. The pointer is good until Activate or
// Prune drops the document.
SceneDocument* SceneManager::DocumentOf(const Scene& scene) const {
    for (const auto& d : documents) {
        if (&d->GetScene() == &scene) return d.get();
    }
    return nullptr;
}

}  // namespace Engine
