#pragma once
// The seven piece shapes, by the letters their outlines resemble. The numbers are fixed: they
// index the piece colours and the standard templates (entry 0 is the I piece).

#include <string_view>

namespace rg {

enum class TetrisType : int { I = 0, S = 1, Z = 2, O = 3, T = 4, L = 5, J = 6 };

inline constexpr int kTetrisTypeCount = 7;

// "I", "S", ... ; "?" for a number outside the seven.
constexpr std::string_view TetrisTypeName(TetrisType type) {
    constexpr std::string_view names[kTetrisTypeCount] = {"I", "S", "Z", "O", "T", "L", "J"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < kTetrisTypeCount ? names[i] : std::string_view("?");
}

}  // namespace rg
