#pragma once
// The world's one random source: every gameplay draw goes through `world().random()`, so a run
// is reproduced exactly by its seed (`WorldOptions::seed`, the app's `--seed`). The generator is
// PCG32 (64-bit state, 32-bit output), and every mapping onto a range is our own integer
// arithmetic, so the same seed gives the same sequence on every compiler and standard library.
// Owned by the world; main thread only. Drawing never allocates.

#include <cstdint>

namespace engine {

class Random {
public:
    // The stream used when none is given; any odd or even value works, this one is fixed forever.
    static constexpr std::uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

    explicit Random(std::uint64_t seed, std::uint64_t stream = kDefaultStream) { Seed(seed, stream); }

    // Restarts the sequence; two sources seeded alike draw alike from here on.
    void Seed(std::uint64_t seed, std::uint64_t stream = kDefaultStream);

    // The next raw 32 bits.
    std::uint32_t NextUInt();
    // A float in [0, 1): 24 random bits, every value equally likely.
    float Value();
    // A whole number in [minInclusive, maxExclusive), unbiased. An empty range (max <= min)
    // returns `minInclusive`; a reversed one also logs an error.
    int Range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included (either order works). Non-finite bounds log an
    // error and return `min`.
    float Range(float min, float max);
    // True with probability p: never for p <= 0 (or NaN), always for p >= 1.
    bool Chance(float p);
    // Where the generator is in its sequence: two runs that drew alike are at the same state.
    std::uint64_t State() const { return state_; }

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

}  // namespace engine
