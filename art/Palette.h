#pragma once
// The game's colours in one place, so every picture drawn by code shares one look: bright flat
// fills, a darker shade for shadows and a near-black outline.

#include <algorithm>
#include <cstdint>

#include "engine/base/Math.h"

namespace rg::art {

using engine::Color;

// `c` with its opacity scaled by `alpha` (0..1).
inline Color WithAlpha(Color c, float alpha) {
    c.a = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * static_cast<float>(c.a));
    return c;
}

inline constexpr Color kOutline = Color::Hex(0x1E2233);
inline constexpr Color kShadow = Color::Hex(0x000000, 70);
inline constexpr Color kWhite = Color::Hex(0xFFFFFF);
inline constexpr Color kPanel = Color::Hex(0xFFF6E6);
inline constexpr Color kPanelEdge = Color::Hex(0xC9A77C);
inline constexpr Color kButton = Color::Hex(0x59C24E);
inline constexpr Color kButtonDark = Color::Hex(0x3A8F34);
inline constexpr Color kGold = Color::Hex(0xFFC83D);
inline constexpr Color kGoldDark = Color::Hex(0xD4901A);
inline constexpr Color kWater = Color::Hex(0x2C6FA8);
inline constexpr Color kWaterDeep = Color::Hex(0x1F4F7E);
inline constexpr Color kGrass = Color::Hex(0x7BC65A);
inline constexpr Color kPath = Color::Hex(0xD9B77E);

// One colour per piece shape, in the shape order I, S, Z, O, T, L, J.
inline constexpr Color kPieceColors[7] = {
    Color::Hex(0x3CC8F0), Color::Hex(0x5BCF55), Color::Hex(0xF0545C), Color::Hex(0xF6CE45),
    Color::Hex(0xA46BF5), Color::Hex(0xFF9A3D), Color::Hex(0x4B78F0),
};

}  // namespace rg::art
