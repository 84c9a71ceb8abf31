/*
 * Each size class has a linked list of free blocks: Free pushes onto the list that Allocate pops
 * from, so the block freed last is reused first. The links lie inside the free blocks themselves,
 * so the lists need no memory of their own.
 */
#include "engine/base/FreeListAllocator.h"

#include <new>

#include "engine/base/Sanitizer.h"

namespace engine {
namespace {

constexpr bool kPooling = !ROWGUARD_ADDRESS_SANITIZER;

constexpr std::size_t kClasses = FreeListAllocator::LargestPooled / FreeListAllocator::Granule;

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* gFreeLists[kClasses] = {};
std::size_t gFreeCounts[kClasses] = {};
std::size_t gPooledBlocks = 0;

// Class c holds blocks of (c + 1) * Granule bytes.
std::size_t SizeClass(std::size_t size) {
    // Rounds up: 17 to 32 bytes give class 1 and 1024 gives 63, the last one pooled; 0 shares
    // class 0 with 1 to 16.
    return (size == 0 ? 0 : (size + FreeListAllocator::Granule - 1) / FreeListAllocator::Granule - 1);
}

}  // namespace

void* FreeListAllocator::Allocate(std::size_t size) {
    const std::size_t c = SizeClass(size);
    if (!kPooling || c >= kClasses) return ::operator new(size);
    if (FreeBlock* block = gFreeLists[c]) {
        gFreeLists[c] = block->next;
        --gFreeCounts[c];
        return block;
    }
    ++gPooledBlocks;
    // The full class size, since a block made for 20 bytes may later serve 32.
    return ::operator new((c + 1) * Granule);
}

void FreeListAllocator::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = SizeClass(size);
    if (!kPooling || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = gFreeLists[c];
    gFreeLists[c] = free;
    ++gFreeCounts[c];
}

void FreeListAllocator::Reserve(std::size_t size, std::size_t count) {
    const std::size_t c = SizeClass(size);
    if (!kPooling || c >= kClasses) return;
    while (gFreeCounts[c] < count) {
        ++gPooledBlocks;
        // Free raises the count that ends this loop.
        Free(::operator new((c + 1) * Granule), size);
    }
}

std::size_t FreeListAllocator::PooledBlocks() { return gPooledBlocks; }

}  // namespace engine
