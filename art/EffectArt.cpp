// Fire, ice and the powder blast, drawn by code. Fire is a few tongues of flame that sway and
// flicker from a hot core; ice is a pale translucent block with a bright edge and frost
// sparkles; the explosion is a ring that grows and fades, a fireball and radial sparks.

#include "art/EffectArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/Palette.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"

namespace rg::art {

namespace {

using engine::ArtContext;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

// Draws three animated pictures from flat shapes and hands them to the art registry under string
// ids. Each picture is a pure function of its context: half sizes set the scale, time drives the
// motion, and no state is kept between calls, so the same context gives the same frame. Shapes are
// laid out around the origin and added back to front, so the order of the draw calls is part of
// the picture. Each colour passes through the context's tint.
constexpr float kPi = 3.14159265f;

// One tongue of flame: a tall drop whose tip sways.
void Flame(DrawList& d, Vec2 base, float width, float height, float sway, Color color) {
    // Only the tip takes the sway, so the flame leans while its foot stays put.
    const Vec2 tip{base.x + sway, base.y + height};
    d.AddPolygon({Vec2{base.x - width, base.y}, Vec2{base.x - width * 0.6f, base.y + height * 0.45f}, tip,
                  Vec2{base.x + width * 0.6f, base.y + height * 0.45f}, Vec2{base.x + width, base.y}},
                 color);
    // Rounds off the flat bottom of the polygon and reaches one width below the base.
    d.AddCircle({base.x, base.y}, width, color);
}

void DrawFire(DrawList& d, const ArtContext& c) {
    const float w = c.halfWidth();
    const float h = c.halfHeight();
    // The variant shifts the phase, so fires with different variants that share a clock do not
    // move in step.
    const float t = c.time * 7.0f + static_cast<float>(c.variant);
    const float baseY = -h * 0.55f;
    constexpr std::array<float, 5> xs{-0.55f, -0.28f, 0.0f, 0.3f, 0.56f};
    constexpr std::array<float, 5> heights{0.55f, 0.85f, 1.05f, 0.8f, 0.5f};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const float phase = t + static_cast<float>(i) * 1.7f;
        // Runs between 0.7 and 1.0. The middle tongue is thus at most 1.05h tall, putting its tip
        // at 0.5h from a base at -0.55h. The 1.3 factor keeps height and sway from peaking
        // together.
        const float flicker = 0.85f + 0.15f * std::sin(phase * 1.3f);
        const float sway = 0.12f * w * std::sin(phase);
        const Vec2 base{xs[i] * w, baseY};
        const float height = heights[i] * h * flicker;
        Flame(d, base, 0.2f * w, height, sway, c.Tinted(Color::Hex(0xE8431F, 220)));
        // The inner layers are narrower, shorter and sway less, which keeps them near the middle
        // of the outer flame. They must follow it or it would cover them.
        Flame(d, {base.x, base.y + 0.02f * h}, 0.13f * w, height * 0.7f, sway * 0.8f,
              c.Tinted(Color::Hex(0xFF9A2E, 235)));
        Flame(d, {base.x, base.y + 0.04f * h}, 0.07f * w, height * 0.4f, sway * 0.6f,
              c.Tinted(Color::Hex(0xFFE37A, 245)));
    }
    // Embers rising off the top.
    for (int i = 0; i < 3; ++i) {
        // Loops from 0 to 1, with the three embers a third of a cycle apart. An ember climbs from
        // 0.25h to 1.25h, past the top of the half height, and has faded out by the time it jumps
        // back.
        const float life = std::fmod(c.time * 0.9f + static_cast<float>(i) * 0.33f, 1.0f);
        const Vec2 at{
            (static_cast<float>(i) - 1.0f) * 0.35f * w + 0.1f * w * std::sin(t + static_cast<float>(i)),
            baseY + h * (0.8f + 1.0f * life)};
        d.AddCircle(at, 0.05f * w, c.Tinted(WithAlpha(Color::Hex(0xFFC13D), 1.0f - life)));
    }
}

void DrawIce(DrawList& d, const ArtContext& c) {
    const float w = c.halfWidth();
    const float h = c.halfHeight();
    // At least 1.5 pixels thick, so small blocks keep a visible edge: with w = 20 and one pixel
    // per unit, 0.6 becomes 1.5. The inner max also prevents a division by zero.
    const float line = std::max(0.03f * w, 1.5f / std::max(c.pixelsPerUnit, 1.0f));
    // Fill and outline share these points, and the facet lines below repeat two of its corners,
    // (-0.45, 0.9) and (0.9, 0.3), so changes to those must be made in both places.
    const std::array<Vec2, 6> block{Vec2{-0.8f * w, -0.85f * h}, Vec2{-0.9f * w, 0.35f * h},
                                    Vec2{-0.45f * w, 0.9f * h},  Vec2{0.5f * w, 0.85f * h},
                                    Vec2{0.9f * w, 0.3f * h},    Vec2{0.8f * w, -0.85f * h}};
    d.AddPolygon(block, c.Tinted(Color::Hex(0xA9E4FF, 120)));
    d.AddPolygonOutline(block, line, c.Tinted(Color::Hex(0xE8F8FF, 230)));
    // Facets and a shine.
    d.AddLine({-0.45f * w, 0.9f * h}, {-0.2f * w, -0.1f * h}, line * 0.8f,
              c.Tinted(Color::Hex(0xFFFFFF, 150)));
    d.AddLine({-0.2f * w, -0.1f * h}, {0.9f * w, 0.3f * h}, line * 0.8f, c.Tinted(Color::Hex(0xFFFFFF, 110)));
    d.AddPolygon({Vec2{-0.7f * w, 0.3f * h}, Vec2{-0.55f * w, 0.62f * h}, Vec2{-0.45f * w, 0.55f * h},
                  Vec2{-0.6f * w, 0.2f * h}},
                 c.Tinted(Color::Hex(0xFFFFFF, 190)));
    // Frost sparkles that twinkle in turn.
    constexpr std::array<Vec2, 4> stars{Vec2{0.55f, 0.6f}, Vec2{-0.6f, -0.5f}, Vec2{0.3f, -0.6f},
                                        Vec2{0.0f, 0.7f}};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Swings between 0 and 1 and drives size and opacity together; the 1.9 step per star
        // staggers them.
        const float glow = 0.5f + 0.5f * std::sin(c.time * 4.0f + static_cast<float>(i) * 1.9f);
        const Vec2 at{stars[i].x * w, stars[i].y * h};
        const float r = (0.06f + 0.05f * glow) * w;
        const Color white = c.Tinted(WithAlpha(kWhite, 0.4f + 0.6f * glow));
        d.AddLine({at.x - r, at.y}, {at.x + r, at.y}, line * 0.7f, white);
        d.AddLine({at.x, at.y - r}, {at.x, at.y + r}, line * 0.7f, white);
    }
}

void DrawExplosion(DrawList& d, const ArtContext& c) {
    const float w = c.halfWidth();
    // Clamped, so from time 0.8 onwards the blast holds its last, fully faded frame.
    const float p = std::clamp(c.time / 0.8f, 0.0f, 1.0f);  // progress through the blast
    const float fade = 1.0f - p;
    // Shock ring.
    d.AddRing({0.0f, 0.0f}, w * (0.3f + 0.7f * p), w * 0.08f * (0.4f + fade),
              c.Tinted(WithAlpha(Color::Hex(0xFFF1C2), fade)));
    // Fireball: dark smoke behind, orange body, yellow-white heart.
    const float ball = w * (0.35f + 0.35f * std::sqrt(p)) * (p < 0.75f ? 1.0f : 1.0f - (p - 0.75f) * 2.0f);
    d.AddCircle({0.0f, 0.05f * w * p}, ball * 1.15f, c.Tinted(WithAlpha(Color::Hex(0x4A3B36), 0.7f * fade)));
    d.AddCircle({0.0f, 0.0f}, ball, c.Tinted(WithAlpha(Color::Hex(0xF0602A), fade)));
    d.AddCircle({0.0f, 0.0f}, ball * 0.6f, c.Tinted(WithAlpha(Color::Hex(0xFFB53D), fade)));
    d.AddCircle({0.0f, 0.0f}, ball * 0.3f, c.Tinted(WithAlpha(Color::Hex(0xFFF6C8), fade)));
    // Sparks flying out.
    for (int i = 0; i < 10; ++i) {
        // Sparks sit 36 degrees apart; the variant turns the whole fan by 0, 10.8 or 21.6 degrees.
        const float angle =
            (static_cast<float>(i) + 0.3f * static_cast<float>(c.variant % 3)) * 2.0f * kPi / 10.0f;
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        const float from = w * (0.25f + 0.7f * p);
        // The spark shortens from 0.18w to nothing as it flies, so its outer end stops at 0.95w.
        const float to = from + w * 0.18f * fade;
        d.AddLine({dir.x * from, dir.y * from}, {dir.x * to, dir.y * to}, w * 0.04f,
                  c.Tinted(WithAlpha(kGold, fade)));
    }
}

}  // namespace

// The draw functions are local to this file, so these ids are how other code reaches them.
void RegisterEffectArt() {
    engine::ArtRegistry::Register("fx_fire", DrawFire);
    engine::ArtRegistry::Register("fx_ice", DrawIce);
    engine::ArtRegistry::Register("fx_explosion", DrawExplosion);
}

}  // namespace rg::art
