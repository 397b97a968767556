/*
 * Replaces the global operator new and delete with versions built on malloc and free, and tallies
 * allocations per thread. Each form of new adds one to a thread-local total that never goes down;
 * an AllocationCounter remembers the total at its construction and reports the difference.
 * Counters can therefore overlap or nest, but each must be read on the thread that created it.
 */
#include "bench/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

// Thread-local: a benchmark measures its own thread, not helper threads.
thread_local uint64_t allocationCount = 0;

// A request for zero bytes becomes one byte, because operator new must return a non-null pointer
// while malloc(0) may return null.
void* Allocate(std::size_t size) {
    ++allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++allocationCount;
    // For alignment 64, a size of 100 rounds up to 128; size 0 stays 0 and is replaced by one full
    // alignment unit below.
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Calls malloc directly, since Allocate throws on failure and this form must return null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocationCount;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++allocationCount;
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
// Frees leave the total alone, so it measures allocations made, not blocks still held.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released with free as well, so the aligned forms need no separate
// path.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace benchsupport {

AllocationCounter::AllocationCounter() : _start(allocationCount) {}

uint64_t AllocationCounter::Count() const {
    return allocationCount - _start;
}

}  // namespace benchsupport
