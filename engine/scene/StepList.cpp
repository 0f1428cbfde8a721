/*
 * Keeps components sorted by order through joins and leaves that may come in the middle of a walk.
 * Join and Leave write to entries when the place exists there, and otherwise put a record into
 * waiting; Settle sorts waiting, merges it into entries and closes the holes. The number of empty
 * places in entries is tracked in holes, which Settle and Count rely on for their sizes.
 */
#include "engine/scene/StepList.h"

#include <algorithm>

namespace Engine {

void StepList::Join(Component& component, uint64_t order) {
    const auto byOrder = [](const Entry& e, uint64_t o) { return e.order < o; };
    if (entries.empty() || entries.back().order < order) {
        if (walking == 0) {
            entries.push_back({order, &component});
            return;
        }
    } else {
        auto it = std::lower_bound(entries.begin(), entries.end(), order, byOrder);
        if (it != entries.end() && it->order == order) {
            // Its own place, left earlier and not yet closed.
            if (it->component == nullptr) --holes;
            it->component = &component;
            return;
        }
    }
    // An equal order counts as unsorted too, since waiting then holds two entries for it.
    if (!waiting.empty() && waiting.back().order >= order) waitingSorted = false;
    waiting.push_back({order, &component});
}

void StepList::Leave(uint64_t order) {
    const auto byOrder = [](const Entry& e, uint64_t o) { return e.order < o; };
    auto it = std::lower_bound(entries.begin(), entries.end(), order, byOrder);
    if (it != entries.end() && it->order == order && it->component != nullptr) {
        it->component = nullptr;
        ++holes;
        return;
    }
    if (waiting.empty()) return;
    if (waitingSorted && waiting.back().order == order) {
        waiting.pop_back();
        return;
    }
    // Not found among the joined: if it waits, this entry cancels it when they are sorted.
    waiting.push_back({order, nullptr});
    waitingSorted = false;
}

void StepList::SortWaiting() {
    if (waitingSorted) return;
    // Stable, so that for each order its entries stay in arrival order and the last holds.
    std::stable_sort(waiting.begin(), waiting.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    size_t kept = 0;
    for (size_t i = 0; i < waiting.size(); ++i) {
        // Only the last entry of an order counts. Example: (7,A), (5,B), (7,none) sorts to (5,B),
        // (7,A), (7,none); the second is passed over, the third has no component, so only (5,B) is
        // kept.
        if (i + 1 < waiting.size() && waiting[i + 1].order == waiting[i].order) continue;
        if (waiting[i].component != nullptr) waiting[kept++] = waiting[i];
    }
    waiting.resize(kept);
    waitingSorted = true;
}

size_t StepList::Count() const {
    // Sorting a copy lets this stay const and leaves the arrival order of the real list untouched.
    StepList copy = *this;
    copy.SortWaiting();
    return copy.entries.size() - copy.holes + copy.waiting.size();
}

void StepList::Drop(size_t index) {
    // Without this test a second Drop of the same place would count its hole twice.
    if (entries[index].component == nullptr) return;
    entries[index].component = nullptr;
    ++holes;
}

void StepList::Settle() {
    if (walking > 0) return;
    SortWaiting();
    if (waiting.empty()) {
        if (holes == 0) return;
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.component == nullptr; }),
                      entries.end());
        holes = 0;
        return;
    }
    merged.clear();
    merged.reserve(entries.size() - holes + waiting.size());
    auto a = entries.begin();
    auto b = waiting.begin();
    while (a != entries.end() || b != waiting.end()) {
        if (a != entries.end() && a->component == nullptr) {
            ++a;
        } else if (b == waiting.end() || (a != entries.end() && a->order < b->order)) {
            merged.push_back(*a++);
        } else {
            merged.push_back(*b++);
        }
    }
    // The old array becomes the scratch, so its memory serves the next merge.
    entries.swap(merged);
    waiting.clear();
    holes = 0;
}

}  // namespace Engine
