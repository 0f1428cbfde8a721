#pragma once
// Objects of the scene model and weak references to them.
//
// Every scene object and every component is an Object with an instance id that is unique
// for the run. A Ref<T> is a weak handle (slot and generation in the world's object table):
// once the object is destroyed the handle reads as none, so "is this still live" is a
// plain test of the handle.

#include <cstdint>
#include <cstddef>
#include <string>
#include <type_traits>

namespace Engine {

class World;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId; }
    // The object's text form: a scene object gives its name, a component
    // "ObjectName (TypeName)".
    virtual std::string ToString() const = 0;

    uint32_t Slot() const { return slot; }
    uint32_t Generation() const { return generation; }

private:
    friend class ObjectTable;
    int instanceId = 0;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

// Resolves a handle through the current world's object table; none when the object has
// been destroyed or no world is running.
Object* ResolveObject(uint32_t slot, uint32_t generation);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT(google-explicit-constructor): a reference reads like a pointer
        if (object != nullptr) {
            slot = object->Slot();
            generation = object->Generation();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT(google-explicit-constructor)

    T* Get() const {
        if (generation == 0) return nullptr;
        return static_cast<T*>(ResolveObject(slot, generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // True when the handle was set to an object at some point (live or not).
    bool WasSet() const { return generation != 0; }
    void Reset() {
        slot = 0;
        generation = 0;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: never set
};

}  // namespace Engine
