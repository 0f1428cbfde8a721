#pragma once
// The memory of JSON values. While a JsonArena lives on a thread, the nodes of the values
// made on that thread (objects, lists, strings, numbers' containers) come from large blocks
// of the arena instead of one heap allocation each, and freeing them costs almost nothing;
// elsewhere they come from the heap. Every node carries a word naming its block (none for
// the heap), so a value may be copied, moved, kept and freed anywhere and at any time, on
// any thread: a block goes back to the heap when the arena has closed and its last node is
// freed. The parser opens an arena for each document it reads.

#include <cstddef>
#include <new>

namespace Engine {

namespace JsonMemory {

void* Allocate(std::size_t bytes);
void Free(void* pointer) noexcept;

}  // namespace JsonMemory

class JsonArena {
public:
    JsonArena();
    ~JsonArena();
    JsonArena(const JsonArena&) = delete;
    JsonArena& operator=(const JsonArena&) = delete;
};

// While one lives on a thread, the nodes that the thread frees are counted off their blocks
// in runs instead of one at a time (ReleaseJson frees whole documents so).
class JsonBatchFree {
public:
    JsonBatchFree();
    ~JsonBatchFree();
    JsonBatchFree(const JsonBatchFree&) = delete;
    JsonBatchFree& operator=(const JsonBatchFree&) = delete;
};

// The allocator of Json's nodes.
template <class T>
struct JsonAllocator {
    using value_type = T;

    JsonAllocator() noexcept = default;
    template <class U>
    JsonAllocator(const JsonAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= alignof(void*), "JSON nodes need no more than pointer alignment");
        if (count > static_cast<std::size_t>(-1) / sizeof(T) / 2) throw std::bad_array_new_length();
        return static_cast<T*>(JsonMemory::Allocate(count * sizeof(T)));
    }
    void deallocate(T* pointer, std::size_t) noexcept { JsonMemory::Free(pointer); }

    friend bool operator==(const JsonAllocator&, const JsonAllocator&) { return true; }
};

}  // namespace Engine
