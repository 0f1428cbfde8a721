#pragma once
// A per-frame list of the world (the components whose Update or LateUpdate runs): only
// components that are enabled on active objects, kept in one fixed order (a number given
// to each component when it is added), as a compact array that a walk reads front to back.
//
// - Join and Leave take logarithmic time (amortised constant for the waiting ones) and touch
//   no component.
// - During a walk the array neither grows nor moves: a component that leaves leaves a hole
//   (skipped); one that joins waits beside the array until the next walk, unless it left
//   during this walk, in which case it takes its place again. Between walks the waiting
//   ones are merged in and the holes closed. Components that join out of order (many
//   enabled at once, last made first) wait in arrival order and are sorted once, when they
//   are merged, so enabling n of them costs n log n, not n squared.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;

class StepList {
public:
    void Join(Component& component, uint64_t order);
    void Leave(uint64_t order);

    // Walks: Settle() first (merges and closes, unless a walk is under way), then
    // BeginWalk(), At(i) for i below the size at that moment, Drop(i), EndWalk().
    void Settle();
    void BeginWalk() { ++walking; }
    void EndWalk() { --walking; }
    size_t Size() const { return entries.size(); }
    Component* At(size_t index) const { return entries[index].component; }
    // A hint that the component at index (if any) is read soon.
    void Prefetch(size_t index) const {
        if (index < entries.size()) __builtin_prefetch(entries[index].component);
    }
    void Drop(size_t index);

    // The components in the list (joined and waiting), for tests.
    size_t Count() const;

private:
    struct Entry {
        uint64_t order = 0;
        Component* component = nullptr;  // none: a hole
    };

    // The waiting ones by order, each order once, without the ones that left again.
    void SortWaiting();

    std::vector<Entry> entries;  // by order
    // In arrival order: joins while the array could not take them, and the leaves of those
    // (an entry without a component); for each order the last entry holds.
    std::vector<Entry> waiting;
    bool waitingSorted = true;   // waiting is by order, each order once, with no leave entry
    std::vector<Entry> merged;   // scratch of Settle
    size_t holes = 0;
    int walking = 0;
};

}  // namespace Engine
