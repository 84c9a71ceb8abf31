#pragma once
// PLACEHOLDER until the random source lands.
#include <cstdint>
namespace engine {
class Random {
public:
    explicit Random(std::uint64_t) {}
};
}  // namespace engine
