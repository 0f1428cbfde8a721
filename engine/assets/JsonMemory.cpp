#include "engine/assets/JsonMemory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace Engine {

namespace {

// A block of an arena. While the arena allocates from it, its count stands at a bias far
// above any number of nodes, less the nodes freed so far; when the arena moves on it takes
// away the bias less the nodes it made, which leaves the number of live nodes. Whoever
// brings the count to zero frees the block. So making a node needs no atomic operation.
constexpr std::size_t kBias = std::size_t(1) << 60;

struct Block {
    std::atomic<std::size_t> live{kBias};
    char* next = nullptr;
    char* end = nullptr;
};

constexpr std::size_t kHeader = sizeof(void*);     // the word before each node: its block
constexpr std::size_t kBlockBytes = 256 * 1024;
constexpr std::size_t kLargest = kBlockBytes / 8;  // larger nodes come from the heap

struct ThreadArena {
    int depth = 0;  // open JsonArena scopes on this thread
    Block* block = nullptr;
    std::size_t made = 0;  // nodes made in block
};

thread_local ThreadArena current;

void Drop(Block* block, std::size_t count) noexcept {
    if (block->live.fetch_sub(count, std::memory_order_acq_rel) == count) {
        block->~Block();
        std::free(block);
    }
}

void Retire(ThreadArena& arena) noexcept {
    if (arena.block != nullptr) Drop(arena.block, kBias - arena.made);
    arena.block = nullptr;
    arena.made = 0;
}

Block* NewBlock() {
    void* memory = std::malloc(kBlockBytes);
    if (memory == nullptr) throw std::bad_alloc();
    auto* block = new (memory) Block();
    block->next = static_cast<char*>(memory) + ((sizeof(Block) + kHeader - 1) / kHeader) * kHeader;
    block->end = static_cast<char*>(memory) + kBlockBytes;
    return block;
}

void* FromHeap(std::size_t bytes) {
    void* memory = std::malloc(bytes + kHeader);
    if (memory == nullptr) throw std::bad_alloc();
    *static_cast<Block**>(memory) = nullptr;
    return static_cast<char*>(memory) + kHeader;
}

}  // namespace

namespace JsonMemory {

void* Allocate(std::size_t bytes) {
    if (current.depth == 0 || bytes > kLargest) return FromHeap(bytes);
    const std::size_t size = ((bytes + kHeader - 1) / kHeader) * kHeader + kHeader;
    Block* block = current.block;
    if (block == nullptr || static_cast<std::size_t>(block->end - block->next) < size) {
        Block* fresh = NewBlock();
        Retire(current);
        current.block = block = fresh;
    }
    char* node = block->next;
    block->next += size;
    ++current.made;
    *reinterpret_cast<Block**>(node) = block;
    return node + kHeader;
}

void Free(void* pointer) noexcept {
    if (pointer == nullptr) return;
    char* node = static_cast<char*>(pointer) - kHeader;
    Block* block = *reinterpret_cast<Block**>(node);
    if (block == nullptr) {
        std::free(node);
    } else {
        Drop(block, 1);
    }
}

}  // namespace JsonMemory

JsonArena::JsonArena() { ++current.depth; }

JsonArena::~JsonArena() {
    if (--current.depth == 0) Retire(current);
}

}  // namespace Engine
