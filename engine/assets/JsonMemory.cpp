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

constexpr std::size_t kHeader = sizeof(void*);  // the word before each node: its block
// Blocks start small, so a small text costs little, and double up to the largest size.
constexpr std::size_t kFirstBlockBytes = 4 * 1024;
constexpr std::size_t kBlockBytes = 256 * 1024;
constexpr std::size_t kLargest = kBlockBytes / 8;  // larger nodes come from the heap

struct ThreadArena {
    int depth = 0;  // open JsonArena scopes on this thread
    Block* block = nullptr;
    std::size_t made = 0;                          // nodes made in block
    std::size_t nextBytes = kFirstBlockBytes;      // the size of the next block
};

thread_local ThreadArena current;

// Inside a JsonBatchFree scope, frees of nodes of one block add up and reach the block's
// count at once, when the next node is of another block and when the scope closes. A count
// can only reach zero once every node of its block is freed, so no later free can touch a
// block that went back to the heap.
struct ThreadBatch {
    int depth = 0;
    Block* block = nullptr;
    std::size_t count = 0;
};

thread_local ThreadBatch batch;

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

Block* NewBlock(std::size_t bytes) {
    void* memory = std::malloc(bytes);
    if (memory == nullptr) throw std::bad_alloc();
    auto* block = new (memory) Block();
    block->next = static_cast<char*>(memory) + ((sizeof(Block) + kHeader - 1) / kHeader) * kHeader;
    block->end = static_cast<char*>(memory) + bytes;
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
        while (current.nextBytes < kBlockBytes && current.nextBytes < 4 * size) current.nextBytes *= 2;
        Block* fresh = NewBlock(current.nextBytes);
        if (current.nextBytes < kBlockBytes) current.nextBytes *= 2;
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
    } else if (batch.depth == 0) {
        Drop(block, 1);
    } else if (block == batch.block) {
        ++batch.count;
    } else {
        if (batch.block != nullptr) Drop(batch.block, batch.count);
        batch.block = block;
        batch.count = 1;
    }
}

}  // namespace JsonMemory

JsonBatchFree::JsonBatchFree() { ++batch.depth; }

JsonBatchFree::~JsonBatchFree() {
    if (--batch.depth == 0 && batch.block != nullptr) {
        Drop(batch.block, batch.count);
        batch.block = nullptr;
        batch.count = 0;
    }
}

JsonArena::JsonArena() { ++current.depth; }

JsonArena::~JsonArena() {
    if (--current.depth == 0) {
        Retire(current);
        current.nextBytes = kFirstBlockBytes;
    }
}

}  // namespace Engine
