/*
 * Serves small blocks from 32 size classes, each with a list of freed blocks and a cursor into its
 * current slab. A request takes a freed block first, then the slab's next piece, then a new slab.
 * Slabs are never given back, and one mutex guards all of it. Both functions must choose between
 * pool and heap by the same test.
 */
#include "engine/component_pool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine::component_pool {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 512;
constexpr std::size_t kSlabBytes = 64 * 1024;

#if defined(QD_PLAIN_HEAP) || defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct Pool {
    std::mutex mutex;  // components are made on the main thread, but nothing forbids otherwise
    std::array<SizeClass, kLargest / kGrain> classes;
    std::vector<std::unique_ptr<char[]>> slabs;
};

Pool& pool() {
    // Never destroyed: components of static storage may be freed after it would have been.
    static Pool* p = new Pool;
    return *p;
}

std::size_t class_of(std::size_t size) {
    // Rounds up to a multiple of the grain: 1 to 16 bytes give class 0, 17 gives 1, 512 gives 31.
    // Size 0 would wrap around, so callers keep it out.
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* allocate(std::size_t size) {
    if (!kPooled || size > kLargest || size == 0) return ::operator new(size);
    Pool& p = pool();
    const std::size_t block = (class_of(size) + 1) * kGrain;
    std::lock_guard lock(p.mutex);
    SizeClass& c = p.classes[class_of(size)];
    if (c.free) {
        FreeBlock* b = c.free;
        c.free = b->next;
        return b;
    }
    // What is left of the old slab is too small for this class and stays unused: 48-byte blocks
    // fill 65520 of 65536 bytes.
    if (c.cursor == nullptr || c.cursor + block > c.end) {
        p.slabs.push_back(std::make_unique<char[]>(kSlabBytes));
        c.cursor = p.slabs.back().get();
        c.end = c.cursor + kSlabBytes;
    }
    void* out = c.cursor;
    c.cursor += block;
    return out;
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size > kLargest || size == 0) {
        ::operator delete(block);
        return;
    }
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    SizeClass& c = p.classes[class_of(size)];
    // The link is written into the freed block itself, so the list needs no memory of its own.
    c.free = new (block) FreeBlock{c.free};
}

}  // namespace engine::component_pool
