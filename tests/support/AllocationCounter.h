#pragma once
// Counts the heap allocations (operator new) made on the calling thread while a counter
// lives. A test executable that uses it adds tests/support/AllocationCounter.cpp to its
// sources, which replaces the global operator new and delete.

namespace Testing {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since the counter was made.
    long Count() const;

private:
    long start;
    bool wasCounting;
};

}  // namespace Testing
