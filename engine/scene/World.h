#pragma once
// The world: the running engine. It owns the object table, the loaded scenes, the clock
// and the frame loop, and runs the components' steps.
//
// One world is current at a time (World::Current()); a test or a run makes one and it
// stays current until it is destroyed.
//
// The frame (Step):
//   1. the clock advances (scaled and unscaled frame time, time since start, frame count)
//   2. systems' BeginFrame (input)
//   3. pending before-the-first-frame steps (Start), in the order they were queued
//   4. per-frame steps (Update)
//   5. routines that are due, in start order, then the continuations of background tasks
//      that have finished (BackgroundTasks.h)
//   6. after-frame steps (LateUpdate)
//   7. systems' Render (drawing)
//   8. end-of-frame destroys, then systems' EndFrame (scene loads)
//   9. when a quit was requested: the application-quit steps
// The per-frame walks (Update, LateUpdate) visit the components that are enabled on active
// objects, in the order in which the components were added. Each walk goes over the list
// as it stood when the walk began: components that join it during a walk (added, enabled,
// activated) get their step from the next walk on, unless they left and joined again
// during the same walk (they keep their place); components that leave it during the walk
// (disabled, deactivated, destroyed) are skipped.
//
// Creation and enable steps run inside the call that creates, activates, adds or
// instantiates. Inside a DeferredCreation scope (scene loading, template instantiation)
// they wait until the outermost scope closes and then run for every object made in it,
// in creation order, so that every field and reference is set first.
//
// Lookups see active objects only, across all loaded scenes and the objects kept across
// loads, and return results in one fixed order: the hierarchy in pre-order, roots in
// creation order (instance id), children in sibling order.
//
// An exception that escapes a step, a routine or a bound handler is caught, written as an
// error line naming the step and the component, and the frame goes on.

#include "engine/scene/BackgroundTasks.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTable.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/StepList.h"
#include "engine/scene/Transform.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

// Raised by tag lookups and SetTag for a tag that no loaded scene defines.
class UndefinedTagError : public std::runtime_error {
public:
    explicit UndefinedTagError(std::string_view tag);
};

struct Clock {
    float deltaTime = 0.0f;          // scaled frame time, seconds
    float unscaledDeltaTime = 0.0f;  // real frame time, seconds
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;    // the fixed time step, seconds
    double time = 0.0;               // scaled time since start, seconds
    double unscaledTime = 0.0;       // unscaled time since start, seconds
    int frameCount = 0;
};

// A module that takes part in the frame loop (input, drawing, scene loading).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void BeginFrame() {}
    virtual void Render() {}
    virtual void EndFrame() {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    // A number that no other world of the process has had (1, 2, ...): tells this world
    // from an earlier one, even one that stood at the same address. Static state that
    // keeps handles into a world (one-instance registrations) checks it.
    uint64_t Serial() const { return serial; }
    // Raised whenever the hierarchy changes: an object is created or destroyed, gets another
    // parent or place among its siblings, becomes active or inactive in the hierarchy or
    // changes its tag, or a component is added or destroyed. What is worked out from the
    // hierarchy (the canvas groups above an element, the first object of a tag) can be kept
    // while it stays the same.
    uint64_t HierarchyVersion() const { return hierarchyVersion; }

    ObjectTable& Objects() { return objects; }

    // ---- scenes
    // Creates an empty loaded scene; the first one becomes the active scene.
    Scene& CreateScene(std::string_view name, int buildIndex = -1);
    Scene* ActiveScene() const { return activeScene; }
    void SetActiveScene(Scene& scene);
    std::vector<Scene*> LoadedScenes() const;
    Scene* FindScene(std::string_view name) const;
    // Destroys every object of the scene at once and removes the scene.
    void UnloadScene(Scene& scene);
    // The scene of the objects kept across scene loads.
    Scene& PersistentScene();
    // Moves a root object (or the root of the given object) into the persistent scene.
    void KeepAcrossLoads(SceneObject& object);
    bool IsTagDefined(std::string_view tag) const;

    // ---- objects
    // A new active root object in the given scene (the active scene when none is given).
    SceneObject& CreateObject(std::string_view name, Scene* scene = nullptr);
    // Destroys at the end of the frame (a scene object with its children and components,
    // or one component). Handles read as none from then on.
    void Destroy(Object* object);
    // Destroys at once.
    void DestroyImmediate(Object* object);

    // ---- lookups (active objects only; fixed order, see above)
    SceneObject* Find(std::string_view name) const;
    // Throws UndefinedTagError for an undefined tag; none when no active object has it.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // Every active object in lookup order.
    void ForEachActiveObject(const std::function<bool(SceneObject&)>& visit) const;
    // Every object that carries the tag, active or not, in no fixed order (the tag index,
    // kept on SetTag, creation and destruction); nothing for "Untagged". Never throws.
    template <class F>
    void ForEachObjectWithTag(std::string_view tag, F&& visit) const;
    // Every root object of the loaded scenes in creation order.
    const std::vector<SceneObject*>& RootObjects() const { return roots; }
    // Whether a comes before b in lookup order.
    static bool PreOrderLess(const SceneObject& a, const SceneObject& b);

    // ---- frame loop
    void Step(float deltaTime);
    // Steps with the fixed time step as frame time.
    void Step() { Step(clock.fixedDeltaTime); }
    void StepFrames(int frames, float deltaTime);
    Clock& GetClock() { return clock; }
    const Clock& GetClock() const { return clock; }
    bool InFrame() const { return inFrame; }

    // Playing (the default) runs every component; not playing (a scene opened for
    // editing) runs only the components marked to run in the editor.
    bool IsPlaying() const { return playing; }
    void SetPlaying(bool value) { playing = value; }

    // Asks the application to quit: the quit steps run at the end of the current frame
    // (at once outside a frame), then QuitRequested() stays true for the runner.
    void Quit();
    bool QuitRequested() const { return quitRequested; }
    bool IsQuitting() const { return quitting; }

    void AddSystem(WorldSystem* system);
    void RemoveSystem(WorldSystem* system);
    // The first attached system of type T, or none.
    template <class T>
    T* FindSystem() const;

    // ---- deferred creation
    class DeferredCreation {
    public:
        explicit DeferredCreation(World& world);
        ~DeferredCreation();
        DeferredCreation(const DeferredCreation&) = delete;
        DeferredCreation& operator=(const DeferredCreation&) = delete;

    private:
        World& world;
    };
    bool CreationDeferred() const { return deferDepth > 0; }

    // ---- used by components and scene objects
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    size_t RoutineCount() const;
    // The worker thread of background tasks (started at the first task).
    BackgroundTasks& Tasks();
    // Tasks started and waiting for their continuation.
    size_t BackgroundTaskCount() const { return tasks ? tasks->Pending() : 0; }

    // Runs f and writes any exception as an error line naming the step and the component.
    template <class F>
    void Guarded(const Component* component, const char* step, F&& f);
    // The component whose step runs now (the innermost one when steps nest, as a creation
    // step inside an Instantiate inside a Start), and the step's name ("Awake", "OnEnable",
    // "Start", "Update", ...); none and "" between steps, and none once the component is
    // destroyed.
    const Component* RunningComponent() const { return runningComponent.Get(); }
    const char* RunningStep() const { return runningStep; }
    static void ReportException(const Component* component, const char* step, std::exception_ptr error);

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct RoutineRecord {
        uint64_t id = 0;
        Routine::Handle handle;
        Component* owner = nullptr;
        int startFrame = 0;
        bool running = false;
        bool dead = false;
    };

    struct NameIndexHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // The objects of one name or tag, in the order they took it. Most names belong to one
    // object, which needs no list of its own.
    class ObjectList {
    public:
        void Add(SceneObject* object);
        void Remove(SceneObject* object);
        bool Empty() const { return first == nullptr; }
        template <class F>
        void ForEach(F&& visit) const {
            if (first != nullptr) visit(first);
            for (SceneObject* object : more) visit(object);
        }

    private:
        SceneObject* first = nullptr;
        std::vector<SceneObject*> more;
    };
    using NameIndex = std::unordered_map<std::string, ObjectList, NameIndexHash, std::equal_to<>>;
    // The first active object of a tag as found at a hierarchy version.
    struct FirstOfTag {
        uint64_t version = 0;
        SceneObject* object = nullptr;
    };

    void HierarchyChanged() { ++hierarchyVersion; }

    // Component attach/detach
    void OnComponentAdded(Component& component);
    void OnComponentEnabledChanged(Component& component);
    bool ShouldRun(const Component& component) const;
    void RunCreation(Component& component);
    void RunEnable(Component& component);
    void RunDisable(Component& component);
    // Activation of a subtree that just became active in the hierarchy.
    void ActivateSubtree(SceneObject& object);
    // The creation and enable steps of one active object's components, in order.
    void RunCreationAndEnable(SceneObject& object);
    void DeactivateSubtree(SceneObject& object);
    void UpdateHierarchyActive(SceneObject& object, bool parentActive);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    // Puts an enabled component on the per-frame lists it belongs on, or takes it off them.
    void JoinComponentLists(Component& component);
    void DetachComponentLists(Component& component);
    void FinishDeferred();

    void Index(NameIndex& index, const std::string& key, SceneObject& object);
    void Unindex(NameIndex& index, const std::string& key, SceneObject& object);
    void IndexTag(const std::string& tag, SceneObject& object);
    void UnindexTag(const std::string& tag, SceneObject& object);
    static SceneObject* FirstActive(const ObjectList& candidates);
    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunRoutines();
    // The record of a routine by id (records stay in start order, so ids ascend); none once
    // it was removed.
    RoutineRecord* FindRoutine(uint64_t id);
    void ResumeRoutine(uint64_t id);
    // Ends a routine for good (its coroutine frame goes at once unless it is running).
    void KillRoutine(RoutineRecord& record);
    void ForgetOwner(const RoutineRecord& record);
    void CompactRoutines();
    void ProcessDestroyQueue();
    void RunQuitSteps();

    ObjectTable objects;
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    Scene* persistentScene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> ownedObjects;  // by slot
    std::vector<SceneObject*> roots;  // sorted by instance id
    NameIndex nameIndex;
    NameIndex tagIndex;

    StepList updateList;
    StepList lateUpdateList;
    uint64_t nextStepOrder = 1;
    std::vector<Ref<Component>> startQueue;
    std::vector<RoutineRecord> routines;  // start order (ascending ids); dead ones until compacted
    // The live routines of each component that owns any (Component::ownsRoutines).
    std::unordered_map<const Component*, std::vector<uint64_t>> routinesByOwner;
    size_t liveRoutines = 0;
    size_t deadRoutines = 0;
    uint64_t nextRoutineId = 1;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<WorldSystem*> systems;
    // FindSystem's answers by the type asked for (none included), kept until a system is
    // added or removed: the render system is asked for once per immediate draw and once per
    // main-camera lookup.
    mutable std::vector<std::pair<const std::type_info*, void*>> foundSystems;
    std::unique_ptr<BackgroundTasks> tasks;

    int deferDepth = 0;
    std::vector<Ref<SceneObject>> deferredObjects;

    Ref<Component> runningComponent;
    const char* runningStep = "";

    Clock clock;
    bool playing = true;
    bool inFrame = false;
    bool quitRequested = false;
    bool quitting = false;
    bool quitStepsRun = false;
    uint64_t serial = 0;
    uint64_t hierarchyVersion = 1;
    // FindWithTag's answers, kept until the hierarchy changes.
    mutable std::unordered_map<std::string, FirstOfTag, NameIndexHash, std::equal_to<>> firstOfTag;
};

// ---- templates

template <class T>
T* World::FindObjectOfType() const {
    T* found = nullptr;
    ForEachActiveObject([&found](SceneObject& object) {
        found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> found;
    ForEachActiveObject([&found](SceneObject& object) {
        for (T* c : object.GetComponents<T>()) found.push_back(c);
        return true;
    });
    return found;
}

template <class F>
void World::ForEachObjectWithTag(std::string_view tag, F&& visit) const {
    auto it = tagIndex.find(tag);
    if (it != tagIndex.end()) it->second.ForEach(visit);
}

template <class T>
T* World::FindSystem() const {
    const std::type_info& type = typeid(T);
    // The same type's type_info is nearly always the same object: its address is tried on
    // every answer before the (slower) equality of types.
    for (const auto& [kept, system] : foundSystems) {
        if (kept == &type) return static_cast<T*>(system);
    }
    for (const auto& [kept, system] : foundSystems) {
        if (*kept == type) return static_cast<T*>(system);
    }
    T* found = nullptr;
    for (WorldSystem* s : systems) {
        if (auto* t = dynamic_cast<T*>(s)) {
            found = t;
            break;
        }
    }
    foundSystems.emplace_back(&type, static_cast<void*>(found));
    return found;
}

template <class F>
void World::Guarded(const Component* component, const char* step, F&& f) {
    const Ref<Component> outerComponent = runningComponent;
    const char* outerStep = runningStep;
    runningComponent = const_cast<Component*>(component);
    runningStep = step;
    try {
        f();
    } catch (...) {
        ReportException(component, step, std::current_exception());
    }
    runningComponent = outerComponent;
    runningStep = outerStep;
}

}  // namespace Engine
