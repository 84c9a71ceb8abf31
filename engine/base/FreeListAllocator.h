#pragma once
// Memory for the engine's scene objects and components: free lists of blocks in size classes
// (multiples of 16 bytes up to 1 KiB), so that a steady state of objects made and destroyed
// (falling pieces, their blocks, effects) takes nothing new from the heap once it has warmed up.
// Larger sizes go straight to the heap. Blocks are kept for reuse, never handed back, and the
// lists belong to the whole process; main thread only, like the objects themselves.
//
// In builds with AddressSanitizer every request goes to the heap, so that a use after free of
// an object or component is still caught.

#include <cstddef>

namespace engine {

class FreeListAllocator {
public:
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t LargestPooled = 1024;

    // At least `size` bytes, aligned for any ordinary type.
    static void* Allocate(std::size_t size);
    // Gives back a block from `Allocate`, with the same size.
    static void Free(void* block, std::size_t size) noexcept;

    // Tops the free list of `size` up to `count` blocks, for a set-up that knows how many
    // objects of a kind its steady state holds (nothing happens for sizes not pooled).
    static void Reserve(std::size_t size, std::size_t count);

    // Blocks taken from the heap so far for the lists (it stops growing once warmed up).
    static std::size_t PooledBlocks();
};

}  // namespace engine
