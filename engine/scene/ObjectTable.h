#pragma once
// The world's table of live objects: slots with generations, so weak handles can tell a
// destroyed object from a live one without touching freed memory.

#include "engine/scene/Object.h"

#include <vector>

namespace Engine {

class ObjectTable {
public:
    ObjectTable();
    void Register(Object& object);
    void Unregister(Object& object);
    Object* Resolve(uint32_t slot, uint32_t generation) const {
        if (slot >= slots.size()) return nullptr;
        const Entry& e = slots[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    size_t LiveCount() const { return live; }

private:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Entry> slots;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
    int nextInstanceId = 1;
};

}  // namespace Engine
