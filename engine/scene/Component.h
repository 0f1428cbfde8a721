#pragma once
// Components: plain classes attached to scene objects. The world calls their steps.
//
// Lifecycle, in order (see World.h for when each runs):
//   Awake            creation step: once, when the component first exists on an object that
//                    is active in the hierarchy (inside the call that adds, instantiates,
//                    loads or activates it)
//   OnEnable         each time it becomes enabled and active (right after Awake the first time)
//   Start            before-the-first-frame step: once, at the start of the next frame,
//                    before any per-frame step of that frame
//   Update           every frame while active and enabled
//   LateUpdate       after every frame's per-frame steps and routines
//   OnDisable        each time it stops being enabled and active (also before destruction)
//   OnDestroy        once, when destroyed, if Awake ran
//   OnApplicationQuit when the application quits
//
// While the world is not playing (a scene opened for editing) only components whose
// RunsInEditor() is true receive any step.
//
// The per-frame walks visit only components that are enabled on active objects, in the
// order the components were added. A component that does not override Update or
// LateUpdate costs nothing per frame: the world drops it from its per-frame list the first
// time the empty base step runs. An override must not call the base Update or LateUpdate.
// A disabled component, or one on an inactive object, costs nothing per frame either.

#include "engine/scene/BackgroundTasks.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class SceneObject;
class Transform;
class World;

class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject& GetSceneObject() const { return *owner; }
    // The object's transform (kept here, so that the per-frame steps reach it directly).
    Transform& GetTransform() const { return *transformOfOwner; }
    const std::string& Name() const;

    // The enabled flag of the component itself.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // "ObjectName (TypeName)".
    std::string ToString() const override;
    // The component's type name with its namespaces ("Language::LanguageTextUpdater").
    std::string TypeName() const;

    // Routines owned by this component; see Routine.h.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Background tasks owned by this component; see BackgroundTasks.h. The work runs on
    // the worker thread and returns its result by value; the continuation gets it on the
    // main thread in a later frame, unless this component is destroyed first.
    template <class R>
    TaskHandle RunInBackground(std::function<R(const CancelToken&)> work, std::function<void(R)> continuation) {
        auto result = std::make_shared<std::optional<R>>();
        return StartBackgroundTask(
            [work = std::move(work), result](const CancelToken& token) { result->emplace(work(token)); },
            [continuation = std::move(continuation), result] { continuation(std::move(**result)); });
    }
    void CancelBackgroundTask(TaskHandle handle);

    virtual bool RunsInEditor() const { return false; }

    // Steps; overridden by derived components. Called by the world only.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class SceneObject;

    TaskHandle StartBackgroundTask(std::function<void(const CancelToken&)> work, std::function<void()> finish);

    SceneObject* owner = nullptr;
    Transform* transformOfOwner = nullptr;  // the owner's transform, also after it was replaced
    bool enabled = true;
    // Step bookkeeping, owned by the world.
    bool awakeCalled = false;
    bool enabledState = false;   // OnEnable ran and OnDisable has not yet
    bool startQueued = false;
    bool startCalled = false;
    bool destroyQueued = false;
    bool noUpdate = false;       // the base Update ran: drop from the per-frame list
    bool noLateUpdate = false;
    bool inUpdateList = false;   // has a place in the world's per-frame lists
    bool inLateUpdateList = false;
    bool ownsRoutines = false;   // the world keeps a list of this component's routines
    uint64_t stepOrder = 0;      // place in the per-frame walks: the order of adding
};

}  // namespace Engine

// Component::GetComponent is defined with SceneObject.
#include "engine/scene/SceneObject.h"
