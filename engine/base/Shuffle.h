#pragma once
// In-place Fisher-Yates shuffle of any random-access container (vectors, std::array, plain
// arrays, spans), drawing from the given random source so that a seeded run shuffles the same
// way every time. Every order is equally likely. Used where the board picks blocks or columns
// at random. Allocates nothing.

#include <cstddef>
#include <iterator>
#include <limits>
#include <ranges>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace engine {

template <std::ranges::random_access_range R>
void Shuffle(R&& range, Random& random) {
    auto first = std::ranges::begin(range);
    const auto count = static_cast<std::size_t>(std::ranges::end(range) - first);
    if (count < 2) return;
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error("Shuffle: {} items is more than one draw can index; left unshuffled", count);
        return;
    }
    // From the back: position i swaps with a uniformly chosen position in [0, i].
    for (std::size_t i = count - 1; i > 0; --i) {
        const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(i + 1)));
        if (j != i)
            std::ranges::iter_swap(first + static_cast<std::ptrdiff_t>(i),
                                   first + static_cast<std::ptrdiff_t>(j));
    }
}

// The same shuffle under the name the board code uses for its candidate lists.
template <std::ranges::random_access_range R>
void ShuffleList(R&& range, Random& random) {
    Shuffle(std::forward<R>(range), random);
}

}  // namespace engine
