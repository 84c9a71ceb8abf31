// The base tower, its guards and archer, the arrows and the tower's fires, drawn by code: a
// round stone keep with battlements, a wooden door and a blue banner, blackened and broken
// when it burns or falls; a helmeted spear guard with a shield and a hooded archer; arrows
// with a steel head and white fletching.

#include "art/BaseArt.h"

#include <algorithm>
#include <cmath>

#include "art/Humanoid.h"
#include "art/OutlinedShapes.h"
#include "art/Palette.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"

namespace rg::art {

namespace {

using engine::ArtContext;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

constexpr Color kStone = Color::Hex(0xB9B3A8);
constexpr Color kStoneDark = Color::Hex(0x8C867C);
constexpr Color kStoneLight = Color::Hex(0xD8D2C6);
constexpr Color kWood = Color::Hex(0x8A5A2E);
constexpr Color kWoodDark = Color::Hex(0x5E3A1A);
constexpr Color kBanner = Color::Hex(0x3E7BE0);
constexpr Color kSoot = Color::Hex(0x2A2420, 150);
constexpr Color kEmber = Color::Hex(0xFF8A2A);
constexpr Color kSteel = Color::Hex(0xC9D3DC);

// `at` is the middle of the flame's foot. The layers go from the wide faint halo to the small pale
// core, so their order matters: each later one covers part of those before it. Time changes only
// the heights; the widths stay fixed.
void Flame(DrawList& d, const ArtContext& c, Vec2 at, float size, float time) {
    // The two sines run at different speeds so the beat is not obvious. Together they add at most
    // 0.23 either way, which keeps the factor between 0.62 and 1.08 and the flame from collapsing.
    const float flicker = 0.85f + 0.15f * std::sin(time * 21.0f) + 0.08f * std::sin(time * 34.0f);
    const float h = size * flicker;
    d.AddCircle({at.x, at.y + h * 0.3f}, size * 1.3f, c.Tinted(Color::Hex(0xFFB347, 60)));
    d.AddPolygon(
        {{at.x - size * 0.6f, at.y}, {at.x + size * 0.6f, at.y}, {at.x + size * 0.15f, at.y + h * 1.6f}},
        c.Tinted(Color::Hex(0xF0451E)));
    // Same colour and half width as the tongue above, so it rounds off the triangle's flat foot;
    // it reaches 0.45 of `size` below `at`.
    d.AddCircle({at.x, at.y + size * 0.15f}, size * 0.6f, c.Tinted(Color::Hex(0xF0451E)));
    d.AddPolygon({{at.x - size * 0.38f, at.y + size * 0.1f},
                  {at.x + size * 0.38f, at.y + size * 0.1f},
                  {at.x - size * 0.05f, at.y + h * 1.15f}},
                 c.Tinted(Color::Hex(0xFFB52E)));
    d.AddCircle({at.x, at.y + size * 0.2f}, size * 0.3f, c.Tinted(Color::Hex(0xFFE68A)));
}

// The keep fills the picture: its base at the bottom, battlements and banner at the top.
void DrawTower(DrawList& d, const ArtContext& c) {
    const float w = c.size.x, h = c.size.y;
    // The outline is 4% of the width but never thinner than 1.5 pixels: at width 1 and 100 pixels
    // a unit 0.04 wins, at 20 pixels a unit 0.075 does. The inner maximum prevents a division by
    // zero.
    const float line = std::max(0.04f * w, 1.5f / std::max(c.pixelsPerUnit, 1.0f));
    // Burning changes colours and adds soot but moves no part, so the tower does not jump when the
    // pose changes.
    const bool burning = c.IsPose("burning");
    const float bottom = -h * 0.5f;
    const float bodyW = w * 0.62f, bodyH = h * 0.66f;
    const float bodyTop = bottom + bodyH;

    d.AddEllipse({0.0f, bottom + h * 0.02f}, {w * 0.42f, h * 0.04f}, kShadow);
    // Body, with a lighter face on the left and mortar lines.
    OutlinedRect(d, {-bodyW * 0.5f, bottom, bodyW, bodyH}, 0.02f * w, line, c.Tinted(kStone), kOutline);
    d.AddRect({-bodyW * 0.5f, bottom, bodyW * 0.3f, bodyH}, c.Tinted(kStoneLight));
    for (int row = 1; row < 6; ++row) {
        const float y = bottom + bodyH * static_cast<float>(row) / 6.0f;
        d.AddLine({-bodyW * 0.5f, y}, {bodyW * 0.5f, y}, line * 0.5f, c.Tinted(kStoneDark));
        // Odd rows shift by half the joint spacing, as in laid brick. In body widths, even rows
        // have joints at -0.33, 0.01 and 0.35, odd rows at -0.16 and 0.18; the next would fall
        // outside the wall.
        const float shift = (row % 2 == 0) ? 0.0f : bodyW * 0.17f;
        for (float x = -bodyW * 0.33f + shift; x < bodyW * 0.5f; x += bodyW * 0.34f)
            d.AddLine({x, y}, {x, y + bodyH / 6.0f}, line * 0.5f, c.Tinted(kStoneDark));
    }
    // The top floor, wider, with battlements.
    const float topW = w * 0.82f, topH = h * 0.12f;
    OutlinedRect(d, {-topW * 0.5f, bodyTop - topH * 0.2f, topW, topH}, 0.02f * w, line, c.Tinted(kStone),
                 kOutline);
    // Seven equal slots, with merlons in slots 0, 2, 4 and 6 and gaps between, so both ends of the
    // top floor carry one and the last ends flush with the edge.
    const float merlonW = topW / 7.0f;
    for (int i = 0; i < 4; ++i) {
        const float x = -topW * 0.5f + merlonW * static_cast<float>(2 * i);
        OutlinedRect(d, {x, bodyTop + topH * 0.8f, merlonW, topH * 0.7f}, 0.0f, line, c.Tinted(kStone),
                     kOutline);
    }
    // Door and a window.
    const float doorW = bodyW * 0.34f, doorH = bodyH * 0.36f;
    OutlinedRect(d, {-doorW * 0.5f, bottom, doorW, doorH}, doorW * 0.45f, line, c.Tinted(kWood), kOutline);
    d.AddLine({0.0f, bottom}, {0.0f, bottom + doorH * 0.9f}, line * 0.6f, c.Tinted(kWoodDark));
    const Color window = burning ? kEmber : Color::Hex(0x2B3247);
    OutlinedRect(d, {-bodyW * 0.1f, bottom + bodyH * 0.62f, bodyW * 0.2f, bodyH * 0.16f}, bodyW * 0.08f, line,
                 c.Tinted(window), kOutline);
    // The banner on its pole.
    const float poleX = topW * 0.18f, poleBase = bodyTop + topH * 1.4f, poleTop = h * 0.5f - h * 0.01f;
    d.AddLine({poleX, poleBase}, {poleX, poleTop}, line, kOutline);
    // Only the banner's tip moves. The 4 radians a second must agree with Stride(4.0f) in the
    // cache rule for "base_tower" in art/Art.cpp, or the cached looks would not close the wave's
    // cycle of about 1.57 seconds.
    const float wave = 0.04f * w * std::sin(c.time * 4.0f);
    d.AddPolygon(
        {{poleX, poleTop}, {poleX + w * 0.3f, poleTop - h * 0.03f + wave}, {poleX, poleTop - h * 0.09f}},
        c.Tinted(burning ? Color::Hex(0x7A8CA8) : kBanner));
    // Drawn last so that the soot lies over the finished masonry.
    if (burning) {
        d.AddCircle({-bodyW * 0.2f, bottom + bodyH * 0.75f}, bodyW * 0.2f, kSoot);
        d.AddCircle({bodyW * 0.25f, bottom + bodyH * 0.45f}, bodyW * 0.16f, kSoot);
        d.AddCircle({bodyW * 0.05f, bodyTop}, bodyW * 0.22f, kSoot);
    }
}

// What is left of the keep: a broken stump, rubble at its foot and a wisp of smoke.
void DrawRuin(DrawList& d, const ArtContext& c) {
    const float w = c.size.x, h = c.size.y;
    const float line = std::max(0.04f * w, 1.5f / std::max(c.pixelsPerUnit, 1.0f));
    const float bottom = -h * 0.5f;
    // The same share of the width as the standing keep's body, so at equal picture size the stump
    // fits where the walls stood.
    const float bodyW = w * 0.62f;
    d.AddEllipse({0.0f, bottom + h * 0.02f}, {w * 0.45f, h * 0.04f}, kShadow);
    const Vec2 stump[] = {{-bodyW * 0.5f, bottom},
                          {bodyW * 0.5f, bottom},
                          {bodyW * 0.5f, bottom + h * 0.22f},
                          {bodyW * 0.2f, bottom + h * 0.32f},
                          {0.0f, bottom + h * 0.24f},
                          {-bodyW * 0.25f, bottom + h * 0.38f},
                          {-bodyW * 0.5f, bottom + h * 0.3f}};
    d.AddPolygon(stump, c.Tinted(kStoneDark));
    d.AddPolygonOutline(stump, line, kOutline);
    d.AddCircle({-bodyW * 0.1f, bottom + h * 0.18f}, bodyW * 0.2f, kSoot);
    for (int i = 0; i < 5; ++i) {
        const float x = -w * 0.4f + w * 0.2f * static_cast<float>(i);
        // The radii run 0.05, 0.07, 0.09, 0.05 and 0.07 of the width. Centres sit 0.8 of a radius
        // above the ground line, which sinks each stone a little.
        const float r = w * (0.05f + 0.02f * static_cast<float>(i % 3));
        d.AddCircle({x, bottom + r * 0.8f}, r + line, kOutline);
        d.AddCircle({x, bottom + r * 0.8f}, r, c.Tinted(i % 2 ? kStone : kStoneDark));
    }
    // One puff every three seconds. At time 7.5 `t` is 0.5: the puff is 0.55 of the height above
    // the bottom with alpha 60. It fades out as `t` nears 1, which hides the jump back down.
    const float t = std::fmod(c.time, 3.0f) / 3.0f;
    d.AddCircle({0.05f * w, bottom + h * (0.4f + 0.3f * t)}, w * (0.08f + 0.08f * t),
                Color::Hex(0x5A5A5A, static_cast<std::uint8_t>(120 * (1.0f - t))));
}

// Only the look is chosen here; the context is passed on unread, so pose, frame and walk are up to
// DrawHumanoid.
void DrawGuard(DrawList& d, const ArtContext& c) {
    HumanoidLook look;
    look.body = Color::Hex(0x2F6BC4);
    look.trim = Color::Hex(0xFFD34E);
    look.headgear = Headgear::Helmet;
    look.headgearColor = kSteel;
    look.weapon = Weapon::Spear;
    look.bulk = 1.15f;
    DrawHumanoid(d, c, look);
}

void DrawArcher(DrawList& d, const ArtContext& c) {
    HumanoidLook look;
    look.body = Color::Hex(0x3E9A4C);
    look.trim = Color::Hex(0xC9A77C);
    look.headgear = Headgear::Hood;
    look.headgearColor = Color::Hex(0x2E6E38);
    look.weapon = Weapon::Bow;
    look.height = 0.95f;
    DrawHumanoid(d, c, look);
}

// Points right along +x: steel head, wooden shaft, white fletching.
void DrawArrow(DrawList& d, const ArtContext& c) {
    const float w = c.size.x, h = c.size.y;
    const float line = std::max(0.08f * h, 1.0f / std::max(c.pixelsPerUnit, 1.0f));
    // The dark line is thicker by `line` in total, leaving half of that as a rim on either side of
    // the wood.
    d.AddLine({-w * 0.42f, 0.0f}, {w * 0.3f, 0.0f}, h * 0.22f + line, kOutline);
    d.AddLine({-w * 0.42f, 0.0f}, {w * 0.3f, 0.0f}, h * 0.22f, c.Tinted(kWood));
    d.AddTriangle({w * 0.5f, 0.0f}, {w * 0.26f, h * 0.42f}, {w * 0.26f, -h * 0.42f}, kOutline);
    d.AddTriangle({w * 0.45f, 0.0f}, {w * 0.29f, h * 0.3f}, {w * 0.29f, -h * 0.3f}, c.Tinted(kSteel));
    // The sign mirrors one feather across the shaft; its outer edge lies further back than its
    // root, giving the swept shape.
    for (float sign : {1.0f, -1.0f})
        d.AddPolygon({{-w * 0.5f, sign * h * 0.45f},
                      {-w * 0.3f, sign * h * 0.45f},
                      {-w * 0.22f, 0.0f},
                      {-w * 0.4f, 0.0f}},
                     c.Tinted(kWhite));
}

// Half an arrow stuck in the ground at a slant, the fletching up.
void DrawBrokenArrow(DrawList& d, const ArtContext& c) {
    const float w = c.size.x, h = c.size.y;
    d.PushTransform();
    d.Rotate(-35.0f);
    d.AddLine({-w * 0.4f, 0.0f}, {w * 0.05f, 0.0f}, h * 0.3f, kOutline);
    d.AddLine({-w * 0.4f, 0.0f}, {w * 0.05f, 0.0f}, h * 0.2f, c.Tinted(kWood));
    d.AddPolygon({{-w * 0.5f, h * 0.4f}, {-w * 0.32f, h * 0.4f}, {-w * 0.26f, 0.0f}, {-w * 0.42f, 0.0f}},
                 c.Tinted(Color::Hex(0xDDDDDD)));
    // Undone before the soil is drawn, so the mound stays level. Its centre at 0.04 of the width
    // is where the shaft's end, 0.05 along, lands after the turn, so it covers the break.
    d.PopTransform();
    d.AddEllipse({w * 0.04f, -h * 0.05f}, {w * 0.12f, h * 0.18f}, Color::Hex(0x6B4A2A, 160));
}

void DrawFire(DrawList& d, const ArtContext& c) {
    const float s = std::min(c.size.x, c.size.y);
    // Each variant runs 0.61 seconds ahead of the one before, so neighbouring fires do not flicker
    // in step; the offsets below do the same for the three flames of one fire.
    const float t = c.time + static_cast<float>(c.variant) * 0.61f;
    Flame(d, c, {0.0f, -c.size.y * 0.4f}, s * 0.32f, t);
    Flame(d, c, {-s * 0.2f, -c.size.y * 0.42f}, s * 0.18f, t + 0.4f);
    Flame(d, c, {s * 0.22f, -c.size.y * 0.42f}, s * 0.2f, t + 0.9f);
}

// Swells over the first half second and fades by the end of the first; then a thin smoke.
void DrawExplosion(DrawList& d, const ArtContext& c) {
    const float s = std::min(c.size.x, c.size.y) * 0.5f;
    // The picture repeats every two seconds. `t` climbs to 1 during the first and holds there for
    // the second, when the discs stay at full size with alpha 38 and the debris has shrunk to
    // nothing. The clamp also keeps the alpha below within a byte.
    const float t = std::clamp(std::fmod(c.time, 2.0f), 0.0f, 1.0f);
    // Growth is twice as fast as fading: at `t` 0.25 the outer disc has reached 0.7 of `s` while
    // alpha is still 200.
    const float grow = std::min(1.0f, t * 2.0f);
    const auto alpha = static_cast<std::uint8_t>(255.0f * (1.0f - t * 0.85f));
    d.AddCircle({0.0f, 0.0f}, s * (0.4f + 0.6f * grow), Color::Hex(0xF0451E, alpha));
    d.AddCircle({s * 0.1f, s * 0.1f}, s * (0.3f + 0.45f * grow), Color::Hex(0xFFB52E, alpha));
    d.AddCircle({0.0f, s * 0.05f}, s * (0.15f + 0.25f * grow), Color::Hex(0xFFF1B0, alpha));
    for (int i = 0; i < 8; ++i) {
        // 0.785 is about a quarter of pi, so eight steps go once round the circle.
        const float a = static_cast<float>(i) * 0.785f;
        const Vec2 at{std::cos(a) * s * (0.5f + 0.5f * grow), std::sin(a) * s * (0.5f + 0.5f * grow)};
        d.AddCircle(at, s * 0.12f * (1.0f - t), Color::Hex(0x4A4038, alpha));
    }
}

}  // namespace

// The ids must match the cache rules in art/Art.cpp. The ruin, the fire and the explosion match
// none there, so they are drawn afresh every frame and can follow the clock freely.
void RegisterBaseArt() {
    engine::ArtRegistry::Register("base_tower", DrawTower);
    engine::ArtRegistry::Register("base_tower_ruin", DrawRuin);
    engine::ArtRegistry::Register("base_guard", DrawGuard);
    engine::ArtRegistry::Register("base_archer", DrawArcher);
    engine::ArtRegistry::Register("arrow", DrawArrow);
    engine::ArtRegistry::Register("arrow_broken", DrawBrokenArrow);
    engine::ArtRegistry::Register("base_fire", DrawFire);
    engine::ArtRegistry::Register("base_explosion", DrawExplosion);
}

}  // namespace rg::art
