// The allocation counter of the alloc test program: steady_frame_test.cpp replaces the global
// operator new of the whole program and counts every call made while an AllocationCount lives.
#pragma once

#include <atomic>

namespace alloc_test {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

// Where a debugger breaks to see who allocated.
[[gnu::noinline]] inline void count_allocation() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

// Counts what one scope allocates.
class AllocationCount {
public:
    AllocationCount() {
        allocations = 0;
        counting = true;
    }
    ~AllocationCount() { counting = false; }
    long value() const { return allocations.load(); }
};

}  // namespace alloc_test
