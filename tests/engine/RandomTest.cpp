/*
 * Pins down what seeded random draws promise: the generator's fixed output, the bounds of int and
 * float ranges, the odds of a chance, and shuffles that lose nothing and favour no order. Each
 * test builds its own generators from fixed seeds, so its counts repeat from run to run. The
 * shuffles draw from the generator they are handed, so a change to the generator or to the order
 * of draws also moves the counts that the tolerances are set for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Shuffle.h"

namespace {

using engine::Random;

// The published PCG32 check values (seed 42, stream 54): a changed generator would change
// every seeded replay, so the core is pinned to them.
TEST(RandomTest, GeneratorMatchesPcg32CheckValues) {
    Random r(42, 54);
    const std::array<std::uint32_t, 6> expected{0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                                0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (std::uint32_t want : expected) EXPECT_EQ(r.NextUInt(), want);
}

TEST(RandomTest, SameSeedSameDrawsAndReseedRestarts) {
    // Mixes four kinds of draw, 200 values in all, so a kind with hidden state of its own would
    // show. The int draws are small enough to fit a float exactly.
    auto draw = [](Random& r) {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(r.Range(-5, 100)));
            out.push_back(r.Range(-1.5f, 2.5f));
            out.push_back(r.Value());
            out.push_back(r.Chance(0.3f) ? 1.0f : 0.0f);
        }
        return out;
    };
    Random a(7), b(7), c(8);
    const auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));
    // By now a has moved on by 50 rounds; seeding must put back the whole state that Random(7)
    // starts with.
    a.Seed(7);
    EXPECT_EQ(first, draw(a));
}

TEST(RandomTest, IntRangesStayInBoundsAndReachBothEnds) {
    struct Case {
        int min, max;
    };
    // The upper end is left out: {0, 1} can give only 0, and {INT_MAX - 3, INT_MAX} stops at
    // INT_MAX - 1. With at most five values in a range, 2000 draws practically can't miss an end.
    const Case cases[] = {{0, 1}, {0, 2}, {-3, 2}, {7, 11}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    Random r(123);
    for (const Case& c : cases) {
        int lo = INT_MAX, hi = INT_MIN;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_EQ(lo, c.min) << c.min << ".." << c.max;
        EXPECT_EQ(hi, c.max - 1) << c.min << ".." << c.max;
    }
    // The full int span must not overflow into a wrong sign or range.
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        const int v = r.Range(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
        ASSERT_LT(v, INT_MAX);
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, IntRangeIsUniform) {
    Random r(99);
    std::array<int, 10> counts{};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(r.Range(0, 10))];
    // 2000 expected a slot and 200 allowed either way, nearly five standard deviations of about
    // 42.
    for (int n : counts) EXPECT_NEAR(n, draws / 10, draws / 10 / 10);  // within 10 %
}

TEST(RandomTest, EmptyOrReversedIntRangeReturnsMinAndReversedIsLogged) {
    std::vector<std::string> errors;
    // The sink holds a reference to errors, so it must be reset before the vector goes out of
    // scope.
    engine::Log::SetSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    Random r(1);
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(r.Range(9, 2), 9);
    EXPECT_EQ(errors.size(), 1u);
    engine::Log::ResetSink();
}

TEST(RandomTest, FloatDrawsStayInTheirIntervals) {
    Random r(5);
    for (int i = 0; i < 5000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const float f = r.Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        // The upper end is allowed here, unlike in Value() and the int ranges.
        ASSERT_LE(f, 3.0f);
        const float g = r.Range(3.0f, -2.0f);  // either order
        ASSERT_GE(g, -2.0f);
        ASSERT_LE(g, 3.0f);
    }
    EXPECT_EQ(r.Range(1.25f, 1.25f), 1.25f);
}

TEST(RandomTest, ChanceHonoursItsEndsAndRate) {
    Random r(11);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_FALSE(r.Chance(0.0f));
        ASSERT_FALSE(r.Chance(-1.0f));
        ASSERT_TRUE(r.Chance(1.0f));
        hits += r.Chance(0.25f);
    }
    EXPECT_NEAR(hits, 2500, 200);
}

TEST(ShuffleTest, IsAPermutationForVectorsAndArrays) {
    Random r(3);
    std::vector<int> v(40);
    std::iota(v.begin(), v.end(), 0);
    const auto original = v;
    engine::Shuffle(v, r);
    EXPECT_NE(v, original);
    EXPECT_TRUE(std::is_permutation(v.begin(), v.end(), original.begin()));

    std::array<std::string, 5> a{"a", "b", "c", "d", "e"};
    engine::ShuffleList(a, r);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::array<std::string, 5>{"a", "b", "c", "d", "e"}));

    int plain[3] = {1, 2, 3};
    engine::Shuffle(plain, r);
    std::sort(std::begin(plain), std::end(plain));
    EXPECT_EQ(plain[0] + plain[1] * 10 + plain[2] * 100, 321);

    // Nothing to swap: an empty list is where a size() - 1 would wrap round.
    std::vector<int> none, one{42};
    engine::Shuffle(none, r);
    engine::Shuffle(one, r);
    EXPECT_EQ(one, std::vector<int>{42});
}

// Every order of three items comes out equally often: a wrong swap range (the classic off-by-one
// or a cyclic-only shuffle) is lopsided or misses orders altogether.
TEST(ShuffleTest, EveryOrderIsEquallyLikely) {
    Random r(2024);
    std::map<std::array<int, 3>, int> seen;
    const int trials = 12000;
    for (int i = 0; i < trials; ++i) {
        std::array<int, 3> a{0, 1, 2};
        engine::Shuffle(a, r);
        ++seen[a];
    }
    // A missing order has no entry for the loop below to reject, so the count is checked first.
    ASSERT_EQ(seen.size(), 6u);
    // 2000 each, give or take 100. Swapping every place with any of the three would give 27 equal
    // paths, so orders near 1778 or 2222, both outside. The margin is about 2.5 standard
    // deviations, so another seed could fall outside too.
    for (const auto& [order, n] : seen) EXPECT_NEAR(n, trials / 6, trials / 6 / 20);  // within 5 %
}

TEST(ShuffleTest, SameSeedShufflesAlike) {
    std::vector<int> a(20), b(20);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    Random ra(77), rb(77);
    engine::Shuffle(a, ra);
    engine::Shuffle(b, rb);
    EXPECT_EQ(a, b);
}

}  // namespace
