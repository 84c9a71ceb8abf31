#include "art/HudArt.h"

#include <algorithm>
#include <array>

#include "art/Palette.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"

namespace rg::art {
namespace {

using engine::ArtContext;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

constexpr Color kPillFill = Color::Hex(0x26304F);
constexpr Color kWaveRibbon = Color::Hex(0x3D8DE8);
constexpr Color kBossRibbon = Color::Hex(0xD8353C);
constexpr Color kDanger = Color::Hex(0xFF2A2A);
constexpr Color kFriendPlate = Color::Hex(0x2F78D8);
constexpr Color kFoePlate = Color::Hex(0xD23A3A);

// A dark rounded counter background with an outline, a soft drop shadow and a lit top edge.
void Pill(DrawList& d, const ArtContext& c, Color edge) {
    const Rect b = c.Bounds();
    const float r = b.h * 0.5f;
    d.AddRoundedRect({b.x, b.y - b.h * 0.08f, b.w, b.h}, r, c.Tinted(kShadow));
    d.AddRoundedRect(b, r, c.Tinted(kOutline));
    const float in = b.h * 0.08f;
    d.AddRoundedRect({b.x + in, b.y + in, b.w - 2 * in, b.h - 2 * in}, r - in, c.Tinted(edge));
    const float in2 = in * 2.0f;
    d.AddRoundedRect({b.x + in2, b.y + in2, b.w - 2 * in2, b.h - 2 * in2}, r - in2, c.Tinted(kPillFill));
    d.AddRoundedRect({b.x + b.w * 0.12f, b.y + b.h * 0.58f, b.w * 0.76f, b.h * 0.14f}, b.h * 0.07f,
                     c.Tinted(Color::Hex(0xFFFFFF, 40)));
}

// A banner ribbon: folded tails behind a band, an outline, a lit upper half; `spikes` adds a
// row of teeth along both long edges (the strong-wave banner).
void Ribbon(DrawList& d, const ArtContext& c, Color face, bool spikes) {
    const float w = c.size.x, h = c.size.y;
    const float bandW = w * 0.8f, bandH = h * 0.6f;
    const float tailW = w * 0.16f, tailH = bandH * 0.8f, tailDrop = h * 0.1f;
    const Color dark = face.Shaded(0.62f);
    const Color outline = c.Tinted(kOutline);
    // Tails, each a band piece with a notch cut into its outer end.
    for (float side : {-1.0f, 1.0f}) {
        const float inner = side * (bandW * 0.5f - tailW * 0.3f);
        const float outer = side * (w * 0.5f);
        const float top = tailH * 0.5f - tailDrop, bottom = -tailH * 0.5f - tailDrop;
        const float notch = outer - side * tailW * 0.35f;
        const float o = h * 0.035f;
        d.AddPolygon(
            {Vec2{inner, top + o}, Vec2{outer + side * o, top + o}, Vec2{notch + side * o * 2, -tailDrop},
             Vec2{outer + side * o, bottom - o}, Vec2{inner, bottom - o}},
            outline);
        d.AddPolygon({Vec2{inner, top}, Vec2{outer, top}, Vec2{notch, -tailDrop}, Vec2{outer, bottom},
                      Vec2{inner, bottom}},
                     c.Tinted(dark));
        // The fold where the tail tucks under the band.
        d.AddTriangle({side * bandW * 0.5f, -bandH * 0.5f},
                      {side * (bandW * 0.5f - tailW * 0.3f), -bandH * 0.5f},
                      {side * (bandW * 0.5f - tailW * 0.3f), bottom}, c.Tinted(dark.Shaded(0.6f)));
    }
    if (spikes) {
        const int teeth = 9;
        const float step = bandW / teeth;
        for (int i = 0; i < teeth; ++i) {
            const float x = -bandW * 0.5f + step * (static_cast<float>(i) + 0.5f);
            for (float side : {-1.0f, 1.0f}) {
                const float base = side * bandH * 0.5f;
                d.AddTriangle({x - step * 0.42f, base}, {x + step * 0.42f, base},
                              {x, base + side * h * 0.17f}, outline);
                d.AddTriangle({x - step * 0.3f, base}, {x + step * 0.3f, base}, {x, base + side * h * 0.12f},
                              c.Tinted(Color::Hex(0xFFC83D)));
            }
        }
    }
    const Rect band{-bandW * 0.5f, -bandH * 0.5f, bandW, bandH};
    const float edge = h * 0.04f;
    d.AddRect({band.x, band.y - h * 0.05f, band.w, band.h}, c.Tinted(kShadow));
    d.AddRect({band.x - edge, band.y - edge, band.w + 2 * edge, band.h + 2 * edge}, outline);
    d.AddRectGradient(band, c.Tinted(face.Shaded(0.8f)), c.Tinted(face));
    d.AddRect({band.x, band.y + band.h * 0.55f, band.w, band.h * 0.3f}, c.Tinted(Color::Hex(0xFFFFFF, 45)));
    // Thin stitched lines along the band.
    const Color stitch = c.Tinted(Color::Hex(0xFFFFFF, 110));
    for (float y : {band.y + band.h * 0.12f, band.y + band.h * 0.88f}) {
        for (float x = band.x + h * 0.04f; x < band.x + band.w - h * 0.06f; x += h * 0.09f)
            d.AddRect({x, y - h * 0.006f, h * 0.05f, h * 0.012f}, stitch);
    }
}

// Red light creeping in from every edge, strongest at the border; the middle stays clear.
void DangerGlow(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    const float depth = std::min(b.w, b.h) * 0.24f;
    constexpr int kStrips = 14;
    const float strip = depth / kStrips;
    for (int i = 0; i < kStrips; ++i) {
        const float f = 1.0f - static_cast<float>(i) / kStrips;
        const auto alpha = static_cast<std::uint8_t>(f * f * 150.0f);
        const Color col = c.Tinted(kDanger.WithAlpha(alpha));
        const float o = strip * static_cast<float>(i);
        d.AddRect({b.x + o, b.y, strip, b.h}, col);                // left
        d.AddRect({b.x + b.w - o - strip, b.y, strip, b.h}, col);  // right
        d.AddRect({b.x, b.y + o, b.w, strip}, col);                // bottom
        d.AddRect({b.x, b.y + b.h - o - strip, b.w, strip}, col);  // top
    }
}

// The plate behind a friend's hit points: a rounded blue pill with a lit top edge.
void FriendPlate(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    const float r = b.h * 0.5f, in = b.h * 0.1f;
    d.AddRoundedRect({b.x, b.y - b.h * 0.08f, b.w, b.h}, r, c.Tinted(kShadow));
    d.AddRoundedRect(b, r, c.Tinted(kOutline));
    d.AddRoundedRect({b.x + in, b.y + in, b.w - 2 * in, b.h - 2 * in}, r - in, c.Tinted(kFriendPlate));
    d.AddRoundedRect({b.x + b.w * 0.15f, b.y + b.h * 0.56f, b.w * 0.7f, b.h * 0.16f}, b.h * 0.08f,
                     c.Tinted(Color::Hex(0xFFFFFF, 70)));
}

// The plate behind a foe's hit points: a red plate cut to points at both ends, with two small
// horns on its top edge - a different outline as well as a different colour.
void FoePlate(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    const float tip = b.h * 0.42f, in = b.h * 0.1f;
    const auto plate = [&](float o) {
        return std::array<Vec2, 6>{
            Vec2{b.x - o, b.y + b.h * 0.5f},      Vec2{b.x + tip, b.y + b.h + o},
            Vec2{b.x + b.w - tip, b.y + b.h + o}, Vec2{b.x + b.w + o, b.y + b.h * 0.5f},
            Vec2{b.x + b.w - tip, b.y - o},       Vec2{b.x + tip, b.y - o}};
    };
    const float hornH = b.h * 0.32f, hornW = b.h * 0.22f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = b.x + b.w * 0.5f + side * (b.w * 0.5f - tip);
        d.AddTriangle({x - hornW, b.y + b.h - in}, {x + hornW, b.y + b.h - in},
                      {x + side * hornW * 0.8f, b.y + b.h + hornH}, c.Tinted(kOutline));
    }
    auto shadow = plate(0.0f);
    for (Vec2& p : shadow) p.y -= b.h * 0.08f;
    d.AddPolygon(shadow, c.Tinted(kShadow));
    d.AddPolygon(plate(0.0f), c.Tinted(kOutline));
    const auto face = plate(-in);
    d.AddPolygon(face, c.Tinted(kFoePlate));
    d.AddRect({b.x + tip, b.y + b.h * 0.56f, b.w - 2 * tip, b.h * 0.16f}, c.Tinted(Color::Hex(0xFFFFFF, 55)));
}

}  // namespace

void RegisterHudArt() {
    using engine::ArtRegistry;
    ArtRegistry::Register("hud_wave_pill",
                          [](DrawList& d, const ArtContext& c) { Pill(d, c, Color::Hex(0x6FA8FF)); });
    ArtRegistry::Register("hud_gold_pill", [](DrawList& d, const ArtContext& c) { Pill(d, c, kGoldDark); });
    ArtRegistry::Register("hud_banner_wave",
                          [](DrawList& d, const ArtContext& c) { Ribbon(d, c, kWaveRibbon, false); });
    ArtRegistry::Register("hud_banner_boss",
                          [](DrawList& d, const ArtContext& c) { Ribbon(d, c, kBossRibbon, true); });
    ArtRegistry::Register(HudArtProbeId, DangerGlow);
    ArtRegistry::Register(FriendPlateId, FriendPlate);
    ArtRegistry::Register(FoePlateId, FoePlate);
}

}  // namespace rg::art
