/*
 * The operator new forms here all go through CountedAlloc, which raises one shared counter and
 * then takes memory from the C heap; AllocationCount reads that total. The operator delete forms
 * all end in std::free, which accepts blocks from both malloc and aligned_alloc, so the two sets
 * must stay paired.
 */
#include "bench/AllocCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> gAllocations{0};

void* CountedAlloc(std::size_t size, std::size_t align = alignof(std::max_align_t)) {
    // Relaxed order is enough, as the counter guards no other data.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure below.
    if (size == 0) size = 1;
    // The size is rounded up to a multiple of the alignment: 70 bytes at 64 become 128.
    void* p = align > alignof(std::max_align_t)
                  ? std::aligned_alloc(align, (size + align - 1) / align * align)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace bench {
std::uint64_t AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, std::align_val_t a) {
    return CountedAlloc(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return CountedAlloc(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
