#pragma once
#include <cstdint>

namespace benchsupport {

// Counts the heap allocations of the calling thread while it lives. A program
// that links AllocationCounter.cpp has its global operator new replaced by a
// counting one (every other program allocates as usual).
class AllocationCounter {
public:
    AllocationCounter();
    // Allocations made on this thread since construction.
    uint64_t Count() const;

private:
    uint64_t _start;
};

}  // namespace benchsupport
