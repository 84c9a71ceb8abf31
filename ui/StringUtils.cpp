/*
 * Shortens amounts by dividing by 1000 per unit step; the rounding comes after the unit is chosen,
 * so it never moves an amount up to the next unit.
 */
#include "ui/StringUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace rg {

std::string StringUtils::FormatCurrency(std::int32_t num, int digit) {
    return FormatCurrency(static_cast<std::int64_t>(num), digit);
}

std::string StringUtils::FormatCurrency(std::int64_t num, int digit) {
    if (num < 0) return fmt::format("{}", num);
    float x = static_cast<float>(num);
    std::size_t i = 0;
    if (num >= 1000) {
        while (x >= 1000.0f) {
            x /= 1000.0f;
            ++i;
        }
    }
    if (i < unitList.size()) return fmt::format("{}{}", Round(x, digit), unitList[i]);
    engine::Log::Error("超出单位表中的最大单位");
    return fmt::format("{}", num);
}

float StringUtils::Round(float value, int digits) {
    // The clamp makes negative `digits` round to whole numbers. Round(1.234567, 1): 12.34567 + 0.5
    // floors to 12, giving 1.2.
    const float scale = std::pow(10.0f, static_cast<float>(std::clamp(digits, 0, 7)));
    // floor(v + 0.5) is half up for both signs and cannot overflow the way an int cast could.
    return std::floor(value * scale + 0.5f) / scale;
}

}  // namespace rg
