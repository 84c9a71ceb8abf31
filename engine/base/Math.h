#pragma once
// Small value types shared by the whole engine: 2D vectors, colours, rectangles and the
// float helpers that game rules lean on (rounding halves to even, clamping, lerp).

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A 2D vector in world units (or canvas units for the UI).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    // Moves from `from` toward `to` by at most `maxStep`.
    static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
        Vec2 d = to - from;
        float l = d.Length();
        if (l <= maxStep || l < 1e-6f) return to;
        return from + d * (maxStep / l);
    }
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// An 8-bit RGBA colour.
struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color() = default;
    constexpr Color(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    // 0xRRGGBB or 0xRRGGBBAA literal helpers.
    static constexpr Color Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), alpha};
    }
    constexpr Color WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    // Alpha scaled by a 0..1 factor (group opacity, fades).
    Color Faded(float f) const {
        return {r, g, b, static_cast<std::uint8_t>(std::clamp(a * f, 0.0f, 255.0f) + 0.5f)};
    }
    // Each channel scaled by a factor (shading); alpha kept.
    Color Shaded(float f) const {
        auto c = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
        return {c(r), c(g), c(b), a};
    }
    static Color Lerp(Color p, Color q, float t) {
        auto m = [t](std::uint8_t u, std::uint8_t v) {
            return static_cast<std::uint8_t>(std::clamp(u + (v - u) * t, 0.0f, 255.0f) + 0.5f);
        };
        return {m(p.r, q.r), m(p.g, q.g), m(p.b, q.b), m(p.a, q.a)};
    }
};

// An axis-aligned rectangle: x, y is the lower-left corner in world space, the upper-left in
// screen space; the user of the rectangle says which.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Rounds to the nearest whole number, halves to the even neighbour (banker's rounding).
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
inline bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace Mathf

// Rotates a vector counter-clockwise by `degrees`.
inline Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine
