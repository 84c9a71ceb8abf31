/*
 * Draws the result panel's pictures as plain functions of the context's size, clock and tint,
 * centred on the origin with y up, and registers each under its id. Nothing is kept between calls:
 * the rays and the rain take their motion from the context's time alone. Shapes are painted back
 * to front, with an outline made by laying a slightly larger dark copy under the fill, so the
 * order of the draw calls matters.
 */
#include "art/ResultArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/OutlinedShapes.h"
#include "art/Palette.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"

namespace rg::art {
namespace {

using engine::ArtContext;
using engine::DrawList;
using engine::Vec2;

constexpr Color kRay = Color::Hex(0xFFE08A, 70);
constexpr Color kStar = Color::Hex(0xFFD23F);
constexpr Color kStarLight = Color::Hex(0xFFF1B0);
constexpr Color kCloud = Color::Hex(0x8C96A6);
constexpr Color kCloudDark = Color::Hex(0x6B7585);
constexpr Color kRain = Color::Hex(0x9FC3E8, 200);

// Broad rays turning slowly about the centre.
void Rays(DrawList& d, const ArtContext& c) {
    const float r = std::min(c.size.x, c.size.y) * 0.5f;
    if (r <= 0.0f) return;
    constexpr int kRays = 14;
    const float turn = c.time * 10.0f;
    for (int i = 0; i < kRays; ++i) {
        // Rays start 360 / 14, about 25.7 degrees, apart and are 11 wide, leaving gaps of about
        // 14.7. At 10 degrees per time unit the pattern looks the same again after about 2.57
        // units.
        const float a0 = (turn + static_cast<float>(i) * 360.0f / kRays) * engine::Mathf::Deg2Rad;
        const float a1 = a0 + 11.0f * engine::Mathf::Deg2Rad;
        d.AddTriangle({0.0f, 0.0f}, {std::cos(a0) * r, std::sin(a0) * r},
                      {std::cos(a1) * r, std::sin(a1) * r}, c.Tinted(kRay));
    }
}

// A five-pointed star of outer radius `r` at `at`, outlined, with a lit upper half.
void Star(DrawList& d, const ArtContext& c, Vec2 at, float r, float line) {
    std::array<Vec2, 10> pts{};
    std::array<Vec2, 10> outer{};
    for (int i = 0; i < 10; ++i) {
        const float a = (90.0f + 36.0f * static_cast<float>(i)) * engine::Mathf::Deg2Rad;
        const float k = i % 2 == 0 ? 1.0f : 0.45f;
        pts[static_cast<std::size_t>(i)] = at + Vec2{std::cos(a), std::sin(a)} * (r * k);
        // The border is pushed out along the radius, but the edges slant to it, so they move by
        // less than the shift; the 1.6 makes up for that.
        outer[static_cast<std::size_t>(i)] = at + Vec2{std::cos(a), std::sin(a)} * (r * k + line * 1.6f);
    }
    const auto fill = [&](const std::array<Vec2, 10>& p, Color col) {
        // The star is concave, so it is split into a pentagon of the inner points and five tip
        // triangles. Tip 2i joins its neighbours: for i = 0 these are points 9, 0 and 1.
        const std::array<Vec2, 5> core{p[1], p[3], p[5], p[7], p[9]};
        d.AddPolygon(core, col);
        for (int i = 0; i < 5; ++i)
            d.AddTriangle(p[static_cast<std::size_t>((2 * i + 9) % 10)], p[static_cast<std::size_t>(2 * i)],
                          p[static_cast<std::size_t>(2 * i + 1)], col);
    };
    fill(outer, c.Tinted(kOutline));
    fill(pts, c.Tinted(kStar));
    d.AddCircle(at + Vec2{-r * 0.18f, r * 0.22f}, r * 0.2f, c.Tinted(kStarLight));
}

// Three stars on an arc, the middle one higher and bigger.
void Stars(DrawList& d, const ArtContext& c) {
    const float w = c.size.x, h = c.size.y;
    if (w <= 0.0f || h <= 0.0f) return;
    const float r = std::min(w / 7.0f, h * 0.42f);
    // At least one pixel thick; the inner max keeps a zero scale from dividing by zero.
    const float line = std::max(r * 0.06f, 1.0f / std::max(c.pixelsPerUnit, 1.0f));
    Star(d, c, {-w * 0.3f, -h * 0.12f}, r * 0.82f, line);
    Star(d, c, {w * 0.3f, -h * 0.12f}, r * 0.82f, line);
    Star(d, c, {0.0f, h * 0.05f}, r, line);
}

// A heavy grey cloud with rain falling out of it.
void Storm(DrawList& d, const ArtContext& c) {
    const float w = c.size.x, h = c.size.y;
    if (w <= 0.0f || h <= 0.0f) return;
    const float line = std::max(h * 0.025f, 1.0f / std::max(c.pixelsPerUnit, 1.0f));
    // Rain first, under the cloud: streaks that fall and loop.
    constexpr int kDrops = 9;
    for (int i = 0; i < kDrops; ++i) {
        const float x = -w * 0.32f + w * 0.64f * static_cast<float>(i) / (kDrops - 1);
        // The 0.37 step staggers the drops: at time 0 drop 1 is at 0.37 and drop 3 at 0.11, since
        // 1.11 wraps.
        const float phase = std::fmod(c.time * 1.4f + static_cast<float>(i) * 0.37f, 1.0f);
        const float y = h * 0.05f - phase * h * 0.5f;
        d.AddLine({x, y}, {x - w * 0.015f, y - h * 0.12f}, std::max(h * 0.025f, line), c.Tinted(kRain));
    }
    const Color outline = c.Tinted(kOutline);
    struct Puff {
        float x, y, r;
    };
    constexpr Puff kPuffs[] = {
        {-0.26f, 0.12f, 0.16f}, {-0.08f, 0.22f, 0.2f}, {0.14f, 0.2f, 0.18f}, {0.3f, 0.1f, 0.13f}};
    // All outlines go down before any fill, so the overlapping puffs merge into one silhouette
    // with no lines inside it.
    for (const Puff& p : kPuffs) d.AddCircle({p.x * w, p.y * h}, p.r * h * 1.1f + line, outline);
    d.AddRoundedRect({-w * 0.36f - line, -line, w * 0.72f + 2 * line, h * 0.18f + 2 * line}, h * 0.09f + line,
                     outline);
    for (const Puff& p : kPuffs) d.AddCircle({p.x * w, p.y * h}, p.r * h * 1.1f, c.Tinted(kCloud));
    d.AddRoundedRect({-w * 0.36f, 0.0f, w * 0.72f, h * 0.18f}, h * 0.09f, c.Tinted(kCloudDark));
    d.AddCircle({-w * 0.1f, h * 0.28f}, h * 0.07f, c.Tinted(Color::Hex(0xFFFFFF, 50)));
}

}  // namespace

void RegisterResultArt() {
    engine::ArtRegistry::Register(ResultRaysId, Rays);
    engine::ArtRegistry::Register(ResultStarsId, Stars);
    engine::ArtRegistry::Register(ResultStormId, Storm);
}

}  // namespace rg::art
