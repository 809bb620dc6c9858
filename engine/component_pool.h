// Storage for components: same-sized components are carved one after another from large slabs,
// so the frame loop walks memory that is close together instead of scattered heap blocks.
// Freed blocks are reused by the next component of that size. Sanitizer builds use the plain
// heap so that every use after free is still caught.
#pragma once

#include <cstddef>

namespace engine::component_pool {

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

}  // namespace engine::component_pool
