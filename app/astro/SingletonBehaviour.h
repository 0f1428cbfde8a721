#pragma once
// The base of components of which the running app holds one live instance (GlobalControl,
// LanguageManager, SceneChanger). T is the derived component type.
//
// Instance finds the live instance, or registers the first active T of the loaded scenes,
// or, when there is none, creates a scene object named after T (Engine::TypeNameOf<T>())
// with a T on it and keeps it across scene loads. Once the application has begun to quit
// (the quit step of an instance ran) it only returns what is registered and live.
//
// The creation step registers the newcomer when nothing live is registered. When a live
// instance is registered already:
//   - it is this component: nothing happens;
//   - it was created on demand by Instance and the newcomer came with a scene: the scene's
//     instance wins; the on-demand instance's object is destroyed (at the end of the frame)
//     and the newcomer is registered, so a scene's own instance (its clock, its tree, its
//     language table) is never lost to one that Instance made earlier;
//   - otherwise the newcomer's whole object is destroyed (at the end of the frame) and
//     DuplicateInstanceError "Instance of {type} already exists, removing {object (type)}"
//     ends the creation step; the world writes it to the log as an error, and a derived
//     class's own creation work after the base step does not run.
// Derived classes that override Awake call SingletonBehaviour<T>::Awake() first.
//
// Registrations and the quit flag belong to the world that made them: a new world (a new
// run, or the next test) starts with none.

#include "engine/core/TypeName.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>

class DuplicateInstanceError : public std::runtime_error {
public:
    explicit DuplicateInstanceError(const std::string& message) : std::runtime_error(message) {}
};

template <class T>
class SingletonBehaviour : public Engine::Component {
public:
    // The live instance, found or created as above; none while the application quits and
    // nothing live is registered, or when no world runs.
    static T* Instance();

    // Whether Instance created this instance's object because no scene brought one.
    bool CreatedOnDemand() const { return createdOnDemand; }

protected:
    // Registration (see above). Throws DuplicateInstanceError for a second instance.
    void Awake() override;
    // Sets the quit flag.
    void OnApplicationQuit() override;

private:
    static T* LiveInstance();
    static bool Quitting();
    static void Register(T* instance);

    // Per type argument: the registered instance (its handle, and the same object typed, which
    // is only read while the handle still resolves in the world it belongs to) and that world,
    // the lock of the slow path of Instance (re-entrant: creating an instance can call back
    // into Instance), the quit flag. Components run on one thread: the fast path of Instance,
    // a live registered instance, takes no lock.
    inline static Engine::Ref<Engine::Object> _instance;
    inline static T* _typedInstance = nullptr;
    inline static uint64_t _instanceWorld = 0;
    inline static std::recursive_mutex _instanceLock;
    inline static bool _quitting = false;
    inline static uint64_t _quittingWorld = 0;

    bool createdOnDemand = false;
};

template <class T>
T* SingletonBehaviour<T>::LiveInstance() {
    if (!Engine::World::HasCurrent() || _instanceWorld != Engine::World::Current().Serial()) return nullptr;
    // The handle names the registered object itself (slot and generation): while it resolves,
    // the object it resolves to is the T that was registered.
    return _instance.Get() != nullptr ? _typedInstance : nullptr;
}

template <class T>
bool SingletonBehaviour<T>::Quitting() {
    return _quitting && Engine::World::HasCurrent() && _quittingWorld == Engine::World::Current().Serial();
}

template <class T>
void SingletonBehaviour<T>::Register(T* instance) {
    _instance = Engine::Ref<Engine::Object>(instance);
    _typedInstance = instance;
    _instanceWorld = Engine::World::Current().Serial();
}

template <class T>
T* SingletonBehaviour<T>::Instance() {
    if (!Engine::World::HasCurrent()) return nullptr;
    if (T* registered = LiveInstance()) return registered;

    std::lock_guard<std::recursive_mutex> lock(_instanceLock);
    T* live = LiveInstance();
    if (live != nullptr || Quitting()) return live;

    Engine::World& world = Engine::World::Current();
    if (T* found = world.FindObjectOfType<T>()) {
        Register(found);
        return found;
    }
    Engine::SceneObject& object = world.CreateObject(Engine::TypeNameOf<T>());
    world.KeepAcrossLoads(object);
    T& created = object.template AddComponent<T>();
    static_cast<SingletonBehaviour&>(created).createdOnDemand = true;
    // Registered here too: inside a deferred creation scope its creation step runs later.
    Register(&created);
    return &created;
}

template <class T>
void SingletonBehaviour<T>::Awake() {
    T* live = LiveInstance();
    if (live != nullptr) {
        SingletonBehaviour& registered = static_cast<SingletonBehaviour&>(*live);
        if (registered.GetInstanceID() == GetInstanceID()) return;
        Engine::World& world = GetSceneObject().GetWorld();
        if (registered.createdOnDemand && !createdOnDemand) {
            // A scene brought its own instance: it replaces the one made on demand.
            Engine::SceneObject& stale = registered.GetSceneObject();
            Register(GetSceneObject().template GetComponent<T>());
            world.Destroy(&stale);
            return;
        }
        world.Destroy(&GetSceneObject());
        throw DuplicateInstanceError("Instance of " + TypeName() + " already exists, removing " + ToString());
    }
    if (T* own = GetSceneObject().template GetComponent<T>()) Register(own);
}

template <class T>
void SingletonBehaviour<T>::OnApplicationQuit() {
    _quitting = true;
    _quittingWorld = Engine::World::HasCurrent() ? Engine::World::Current().Serial() : 0;
}
