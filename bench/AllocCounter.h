#pragma once
// Counts heap allocations made through operator new in this process, so benchmarks can report
// how many a steady-state frame makes. The replacement operators live in AllocCounter.cpp and
// apply to the whole benchmark binary.

#include <atomic>
#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

// Allocations made between construction and `Count()`.
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace bench
