#pragma once
// A pair of whole numbers: a board cell as (column x, row y), or a reward item as (reward id,
// amount) where the reward screens use it. A plain value; copy it freely.

#include <cstdint>

namespace rg {

struct Coord {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Coord() = default;
    constexpr Coord(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Coord&) const = default;
};

}  // namespace rg
