/*
 * Steps a 64-bit state and maps its 32-bit output onto floats, whole numbers and chances. The
 * other draws all go through `NextUInt`, so the number and order of calls decide every later
 * result. Some calls leave the state alone: an empty integer range, non-finite bounds, and a
 * chance that is already certain either way. An integer range may take several draws when it
 * rejects one.
 */
#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr float kInv24 = 1.0f / 16777216.0f;        // 2^-24: [0, 1)
constexpr float kInv24Closed = 1.0f / 16777215.0f;  // 1 / (2^24 - 1): [0, 1]
}  // namespace

void Random::Seed(std::uint64_t seed, std::uint64_t stream) {
    state_ = 0;
    // The increment must be odd for the state to pass through all 2^64 values, hence the low bit
    // set here.
    increment_ = (stream << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // When `rot` is 0 the mask turns a left shift by 32, which is undefined, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// A float holds 24 bits exactly, so the largest result is 16777215/16777216 and cannot round up to
// 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8u) * kInv24; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        if (maxExclusive < minInclusive)
            Log::Error("Random::Range({}, {}): the upper bound is below the lower one", minInclusive,
                       maxExclusive);
        return minInclusive;
    }
    // Multiply-and-shift onto the span, rejecting the few low products that would bias it.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // Unsigned wrap-around makes this 2^32 mod span, which is 4 for a span of 6. Redrawing
        // below it leaves each result the same number of draws. It is always less than the span,
        // so the division can be skipped when `low` is not.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(product >> 32u));
}

float Random::Range(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) {
        Log::Error("Random::Range({}, {}): bounds must be finite", min, max);
        return min;
    }
    const float u = static_cast<float>(NextUInt() >> 8u) * kInv24Closed;
    const float v = min + (max - min) * u;
    // Rounding may step a hair past an end; keep the result inside.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

bool Random::Chance(float p) {
    // Negated so that NaN, which fails every ordered comparison, ends here too.
    if (!(p > 0.0f)) return false;
    if (p >= 1.0f) return true;
    return Value() < p;
}

}  // namespace engine
