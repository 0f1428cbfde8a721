/*
 * Hands each registered object a slot together with that slot's current generation, and raises the
 * generation when the object leaves, so older handles stop matching. Object's destructor
 * unregisters the object while a world exists, and ResolveObject reads the same table for Ref.
 */
#include "engine/scene/ObjectTable.h"

#include "engine/scene/World.h"

namespace Engine {

Object::Object() = default;

Object::~Object() {
    if (generation != 0 && World::HasCurrent()) {
        World::Current().Objects().Unregister(*this);
    }
}

Object* ResolveObject(uint32_t slot, uint32_t generation) {
    if (!World::HasCurrent()) return nullptr;
    return World::Current().Objects().Resolve(slot, generation);
}

ObjectTable::ObjectTable() {
    slots.reserve(1024);
    slots.push_back({});  // slot 0 stays empty
}

void ObjectTable::Register(Object& object) {
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    Entry& e = slots[index];
    e.object = &object;
    object.slot = index;
    object.generation = e.generation;
    object.instanceId = nextInstanceId++;
    ++live;
}

void ObjectTable::Unregister(Object& object) {
    if (object.slot == 0 || object.slot >= slots.size()) return;
    Entry& e = slots[object.slot];
    if (e.object != &object) return;
    e.object = nullptr;
    // A handle holding slot 5, generation 1 stops resolving once this makes it 2, even after the
    // slot is reused.
    ++e.generation;
    // Zero means an unset handle, so a wrapped counter skips it.
    if (e.generation == 0) e.generation = 1;
    freeSlots.push_back(object.slot);
    object.generation = 0;
    --live;
}

}  // namespace Engine
