#pragma once
// Number formatting for the screens: currency with the units "", "K" and "M" (gold counters in
// the menu and the battle HUD) and half-up rounding to a number of decimals. Stateless; callable
// from anywhere on the main thread.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rg {

class StringUtils {
public:
    // No unit, thousands, millions.
    static constexpr std::array<std::string_view, 3> unitList{"", "K", "M"};

    // `num` divided by 1000 while it stays at or above 1000, rounded to `digit` decimals and
    // printed without trailing zeros, followed by the unit: 999 -> "999", 1500 -> "1.5K",
    // 999999 -> "1000K", 1234567 -> "1.2M". From 1000000000 on there is no unit left: the error
    // is logged and the whole number is printed. Negative amounts are printed whole.
    static std::string FormatCurrency(std::int32_t num, int digit);
    static std::string FormatCurrency(std::int64_t num, int digit);

    // `value` rounded half up to `digits` decimals (0..7), computed in floats.
    static float Round(float value, int digits);
};

}  // namespace rg
