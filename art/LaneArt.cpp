// The lane's dirt road, drawn by code behind the units. Sizes are in fractions of the road's
// height, so the road keeps its look at any size; counts follow the length, so the detail per
// unit of road stays the same. Nothing here moves: the road is scenery.

#include "art/LaneArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

constexpr Color kRim = Color::Hex(0xA47A49);
constexpr Color kRut = Color::Hex(0x9A6F40, 120);
constexpr Color kPebbleDark = Color::Hex(0x9C9288);
constexpr Color kPebbleLight = Color::Hex(0xCDC4B8);
constexpr Color kStone = Color::Hex(0xB3ADA2);
constexpr Color kStoneLight = Color::Hex(0xDCD6CB);
constexpr Color kTuft = Color::Hex(0x4F9A3C);
constexpr Color kTuftLight = Color::Hex(0x6DB64F);

// A number in [0, 1) fixed by (index, salt): the same detail lands in the same place every frame.
float Hash01(int index, int salt) {
    std::uint32_t h =
        static_cast<std::uint32_t>(index) * 0x9E3779B1u ^ static_cast<std::uint32_t>(salt) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// How many details of one kind a road of this length gets, `perUnit` for every road height.
int CountAlong(const Rect& b, float perUnit) { return std::max(1, static_cast<int>(b.w / b.h * perUnit)); }

// The rim spills over the grass in soft bumps along both verges, then the band itself.
void Verges(DrawList& d, const ArtContext& c, const Rect& b) {
    const float u = b.h;
    const Color rim = c.Tinted(kRim);
    const int n = CountAlong(b, 3.2f);
    for (int edge = 0; edge < 2; ++edge) {
        const float y = edge == 0 ? b.y : b.y + b.h;
        for (int i = 0; i < n; ++i) {
            const float x =
                b.x + (static_cast<float>(i) + Hash01(i, 11 + edge)) * b.w / static_cast<float>(n);
            d.AddEllipse(
                {x, y},
                {u * (0.16f + 0.16f * Hash01(i, 21 + edge)), u * (0.04f + 0.07f * Hash01(i, 31 + edge))},
                rim);
        }
    }
    d.AddRect(b, rim);
}

// The packed earth inside the rim, lighter towards the far verge, its edges uneven.
Rect Bed(DrawList& d, const ArtContext& c, const Rect& b) {
    const float u = b.h;
    const float rim = u * 0.11f;
    const Rect bed{b.x, b.y + rim, b.w, b.h - 2.0f * rim};
    const Color nearColor = kPath.Shaded(0.9f);
    d.AddRectGradient(bed, c.Tinted(nearColor), c.Tinted(kPath));
    const int n = CountAlong(b, 2.4f);
    for (int edge = 0; edge < 2; ++edge) {
        const float y = edge == 0 ? bed.y : bed.y + bed.h;
        const Color fill = c.Tinted(edge == 0 ? nearColor : kPath);
        for (int i = 0; i < n; ++i) {
            const float x =
                b.x + (static_cast<float>(i) + Hash01(i, 41 + edge)) * b.w / static_cast<float>(n);
            d.AddEllipse(
                {x, y},
                {u * (0.2f + 0.25f * Hash01(i, 51 + edge)), u * (0.03f + 0.05f * Hash01(i, 61 + edge))},
                fill);
        }
    }
    return bed;
}

// Darker and lighter blotches of earth, and two worn ruts with a lit lower lip.
void Wear(DrawList& d, const ArtContext& c, const Rect& bed) {
    const float u = bed.h;
    const int patches = CountAlong(bed, 0.9f);
    for (int i = 0; i < patches; ++i) {
        const Vec2 at{bed.x + Hash01(i, 71) * bed.w, bed.y + bed.h * (0.25f + 0.5f * Hash01(i, 72))};
        const Color tone = i % 2 == 0 ? kPath.Shaded(0.8f).WithAlpha(70) : Color::Hex(0xFFFFFF, 40);
        d.AddEllipse(at, {u * (0.35f + 0.5f * Hash01(i, 73)), u * (0.08f + 0.08f * Hash01(i, 74))},
                     c.Tinted(tone));
    }
    const Color rut = c.Tinted(kRut);
    const Color lip = c.Tinted(Color::Hex(0xFFFFFF, 45));
    for (int track = 0; track < 2; ++track) {
        const float y = bed.y + bed.h * (track == 0 ? 0.3f : 0.7f);
        float x = bed.x;
        for (int i = 0; x < bed.x + bed.w; ++i) {
            const float len = u * (1.0f + 1.6f * Hash01(i, 81 + track));
            const float x1 = std::min(x + len, bed.x + bed.w);
            const float dy0 = u * 0.03f * (Hash01(i, 83 + track) - 0.5f);
            const float dy1 = u * 0.03f * (Hash01(i + 1, 83 + track) - 0.5f);
            d.AddLine({x, y + dy0}, {x1, y + dy1}, u * 0.05f, rut);
            d.AddLine({x, y + dy0 - u * 0.04f}, {x1, y + dy1 - u * 0.04f}, u * 0.025f, lip);
            x = x1 + u * (0.15f + 0.45f * Hash01(i, 85 + track));
        }
    }
}

// Small pebbles scattered over the earth, each with a shadow and a glint.
void Pebbles(DrawList& d, const ArtContext& c, const Rect& bed) {
    const float u = bed.h;
    const int n = CountAlong(bed, 2.8f);
    for (int i = 0; i < n; ++i) {
        const Vec2 at{bed.x + Hash01(i, 91) * bed.w, bed.y + bed.h * (0.1f + 0.8f * Hash01(i, 92))};
        const float r = u * (0.03f + 0.035f * Hash01(i, 93));
        d.AddEllipse({at.x + r * 0.2f, at.y - r * 0.35f}, {r * 1.15f, r * 0.7f},
                     c.Tinted(Color::Hex(0x5A4026, 70)));
        d.AddEllipse(at, {r * 1.2f, r * 0.8f},
                     c.Tinted(Color::Lerp(kPebbleDark, kPebbleLight, Hash01(i, 94))));
        d.AddCircle({at.x - r * 0.35f, at.y + r * 0.25f}, r * 0.3f, c.Tinted(Color::Hex(0xFFFFFF, 110)));
    }
}

// Larger outlined stones half sunk into the verges.
void Stones(DrawList& d, const ArtContext& c, const Rect& b) {
    const float u = b.h;
    const float line = std::max(u * 0.022f, 1.0f / std::max(c.pixelsPerUnit, 1.0f));
    const int n = CountAlong(b, 0.5f);
    for (int i = 0; i < n; ++i) {
        const bool nearSide = Hash01(i, 101) < 0.55f;
        const float x =
            b.x + (static_cast<float>(i) + 0.15f + 0.7f * Hash01(i, 102)) * b.w / static_cast<float>(n);
        const float y =
            (nearSide ? b.y + u * 0.05f : b.y + b.h - u * 0.02f) + u * 0.04f * (Hash01(i, 103) - 0.5f);
        const float r = u * (0.08f + 0.06f * Hash01(i, 104));
        d.AddEllipse({x + r * 0.15f, y - r * 0.45f}, {r * 1.35f, r * 0.55f}, c.Tinted(kShadow));
        OutlinedEllipse(d, {x, y}, {r * 1.3f, r * 0.9f}, line, c.Tinted(kStone), c.Tinted(kOutline));
        d.AddEllipse({x - r * 0.35f, y + r * 0.25f}, {r * 0.6f, r * 0.35f}, c.Tinted(kStoneLight));
        // A second, smaller stone beside some of them.
        if (Hash01(i, 105) < 0.5f) {
            const float r2 = r * 0.55f;
            const Vec2 at{x + r * 1.6f, y - r * 0.2f};
            OutlinedEllipse(d, at, {r2 * 1.3f, r2 * 0.9f}, line, c.Tinted(kStone.Shaded(0.92f)),
                            c.Tinted(kOutline));
        }
    }
}

// Grass tufts along both verges, three or four blades each, leaning a little.
void Tufts(DrawList& d, const ArtContext& c, const Rect& b) {
    const float u = b.h;
    const int n = CountAlong(b, 1.1f);
    for (int edge = 0; edge < 2; ++edge) {
        const float y0 = edge == 0 ? b.y - u * 0.02f : b.y + b.h - u * 0.06f;
        for (int i = 0; i < n; ++i) {
            const float x =
                b.x + (static_cast<float>(i) + Hash01(i, 111 + edge)) * b.w / static_cast<float>(n);
            const float h = u * (0.16f + 0.12f * Hash01(i, 113 + edge));
            const float w = u * 0.04f;
            const float lean = u * 0.06f * (Hash01(i, 115 + edge) - 0.5f);
            const int blades = 3 + (Hash01(i, 117 + edge) < 0.4f ? 1 : 0);
            for (int k = 0; k < blades; ++k) {
                const float bx = x + (static_cast<float>(k) - (blades - 1) * 0.5f) * w * 1.3f;
                const float tip = h * (k % 2 == 0 ? 1.0f : 0.75f);
                const float spread = (static_cast<float>(k) - (blades - 1) * 0.5f) * w * 0.9f;
                d.AddTriangle({bx - w, y0}, {bx + w, y0}, {bx + lean + spread, y0 + tip}, c.Tinted(kTuft));
                d.AddTriangle({bx - w * 0.4f, y0}, {bx + w * 0.4f, y0},
                              {bx + lean + spread, y0 + tip * 0.85f}, c.Tinted(kTuftLight));
            }
        }
    }
}

void LanePath(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    if (b.w <= 0.0f || b.h <= 0.0f) return;
    // The road ends square at both ends (under the tower and past the view's edge); verges and
    // tufts may spill a little over the grass above and below.
    const float spill = b.h * 0.3f;
    const Vec2 p0 = d.transform().Apply({b.x, b.y - spill});
    const Vec2 p1 = d.transform().Apply({b.x + b.w, b.y + b.h + spill});
    d.PushClipRect(
        {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x), std::abs(p1.y - p0.y)});
    Verges(d, c, b);
    const Rect bed = Bed(d, c, b);
    Wear(d, c, bed);
    Pebbles(d, c, bed);
    Stones(d, c, b);
    Tufts(d, c, b);
    d.PopClipRect();
}

constexpr Color kRock = Color::Hex(0x8C8478);
constexpr Color kRockLight = Color::Hex(0xB2AA9C);
constexpr Color kRockDark = Color::Hex(0x6A6358);
constexpr Color kCave = Color::Hex(0x17121F);

// The far end of the lane: a cave mouth in a heap of boulders, opening to the left. Its dark
// mouth fades in from the lip, so what walks into it fades out and what comes out of it fades
// in. Sizes are fractions of the picture; the right side may run past the view's edge.
void LaneGate(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    if (b.w <= 0.0f || b.h <= 0.0f) return;
    const float w = b.w, h = b.h;
    const float line = std::max(0.02f * w, 1.5f / std::max(c.pixelsPerUnit, 1.0f));
    const Color outline = c.Tinted(kOutline);
    // Boulders heaped over and around the mouth, back ones first.
    struct Boulder {
        float x, y, rx, ry;
    };
    constexpr Boulder kHeap[] = {{0.66f, 0.80f, 0.40f, 0.20f}, {0.34f, 0.72f, 0.24f, 0.17f},
                                 {0.86f, 0.50f, 0.26f, 0.34f}, {0.16f, 0.56f, 0.13f, 0.13f},
                                 {0.52f, 0.93f, 0.20f, 0.07f}, {0.10f, 0.10f, 0.09f, 0.08f}};
    for (const Boulder& k : kHeap) {
        const Vec2 at{b.x + k.x * w, b.y + k.y * h};
        OutlinedEllipse(d, at, {k.rx * w, k.ry * h}, line, c.Tinted(kRock), outline);
        d.AddEllipse({at.x - k.rx * w * 0.25f, at.y + k.ry * h * 0.35f}, {k.rx * w * 0.55f, k.ry * h * 0.4f},
                     c.Tinted(kRockLight));
    }
    // The mouth: an arch from the lip to past the right edge, darker the deeper in.
    const float lip = b.x + 0.12f * w, floor = b.y + 0.06f * h, top = b.y + 0.64f * h;
    const float archR = (top - floor) * 0.42f;
    const Rect mouth{lip, floor, b.x + w - lip, top - floor - archR};
    d.AddRoundedRect({mouth.x - line, mouth.y, mouth.w + line, mouth.h + archR + line}, archR + line,
                     outline);
    d.AddRoundedRect({mouth.x, mouth.y, mouth.w, mouth.h + archR}, archR, c.Tinted(kRockDark));
    // The fade, left to right: a gradient rect turned a quarter so its low edge is the lip.
    constexpr int kBands = 6;
    for (int i = 0; i < kBands; ++i) {
        const float t0 = static_cast<float>(i) / kBands, t1 = static_cast<float>(i + 1) / kBands;
        const auto alphaAt = [](float t) {
            return static_cast<std::uint8_t>(255.0f * std::min(1.0f, 0.35f + t * 1.4f));
        };
        const float x0 = mouth.x + line + t0 * (mouth.w - line), x1 = mouth.x + line + t1 * (mouth.w - line);
        const float inset = archR * (i == 0 ? 0.55f : i == 1 ? 0.2f : 0.0f);
        d.PushTransform();
        d.Translate({x0, mouth.y + line});
        d.Rotate(-90.0f);
        d.AddRectGradient(
            {-(mouth.h + archR - line * 2.0f - inset), 0.0f, mouth.h + archR - line * 2.0f - inset, x1 - x0},
            c.Tinted(Color{kCave.r, kCave.g, kCave.b, alphaAt(t0)}),
            c.Tinted(Color{kCave.r, kCave.g, kCave.b, alphaAt(t1)}));
        d.PopTransform();
    }
    // Teeth of rock hanging over the mouth, and a worn sill where the road runs in.
    const Color tooth = c.Tinted(kRockDark.Shaded(0.8f));
    for (int i = 0; i < 4; ++i) {
        const float x = lip + archR * 0.6f + static_cast<float>(i) * 0.16f * w;
        const float len = h * (0.05f + 0.035f * static_cast<float>(i % 2));
        d.AddTriangle({x - 0.03f * w, top - line}, {x + 0.03f * w, top - line}, {x, top - line - len}, tooth);
    }
    d.AddEllipse({lip + 0.05f * w, floor + 0.01f * h}, {0.1f * w, 0.035f * h}, c.Tinted(kRock));
}

}  // namespace

void RegisterLaneArt() {
    engine::ArtRegistry::Register("lane_path", LanePath);
    engine::ArtRegistry::Register("lane_gate", LaneGate);
}

}  // namespace rg::art
