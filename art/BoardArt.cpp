// The board's pictures: the water with its gentle ripples, the well's water with the faint
// cell lines over it, the well's frame, the danger zone
// with its dashed line and pulsing glow, the ribbon of the combo banner, the landing preview's
// outline, the water and ice tiles of the board and the ice crust over a frozen block.

#include "art/BoardArt.h"

#include <algorithm>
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

constexpr int kCols = 10;
constexpr int kRows = 18;

// The well's shade over the water and the line between every two cells.
constexpr Color kWellShade = Color::Hex(0x0B2A4A, 55);
constexpr Color kCellLine = Color::Hex(0xFFFFFF, 26);

// `under` as seen through `film` (its alpha kept): the colour a translucent layer laid over
// it gives, worked out once instead of blended over every pixel.
Color SeenThrough(Color under, Color film) {
    const Color seen = Color::Lerp(under, film.WithAlpha(under.a), static_cast<float>(film.a) / 255.0f);
    return seen.WithAlpha(under.a);
}

// Water with gentle moving ripples, seen through `film` (none: alpha 0).
void Water(DrawList& d, const ArtContext& c, Color film) {
    const Rect b = c.Bounds();
    d.AddRectGradient(b, c.Tinted(SeenThrough(kWaterDeep, film)), c.Tinted(SeenThrough(kWater, film)));
    const Color ripple = c.Tinted(SeenThrough(Color::Hex(0xFFFFFF, 40), film));
    const float cell = std::max(b.w, b.h) / 12.0f;
    for (int i = 0; i < 16; ++i) {
        const float fx = std::fmod(i * 0.618f, 1.0f), fy = std::fmod(i * 0.37f + 0.1f, 1.0f);
        const float x = b.x + fx * b.w + std::sin(c.time * 0.8f + i) * cell * 0.2f;
        const float y = b.y + fy * b.h;
        d.AddLine({x - cell * 0.3f, y}, {x + cell * 0.3f, y}, cell * 0.06f, ripple);
    }
}

// The water in the well: shaded as the well shades it, with the cell lines over it (cells one
// kRows-th of its height, the columns in its middle). One layer, so the frame over it is clear
// in the middle and costs no pixels there.
void BoardWater(DrawList& d, const ArtContext& c) {
    Water(d, c, kWellShade);
    const Rect b = c.Bounds();
    const float cell = b.h / kRows;
    const Rect inner{b.x + (b.w - cell * kCols) * 0.5f, b.y, cell * kCols, b.h};
    const Color line = c.Tinted(kCellLine);
    for (int i = 1; i < kCols; ++i)
        d.AddLine({inner.x + i * cell, inner.y}, {inner.x + i * cell, inner.y + inner.h}, 0.035f, line);
    for (int j = 1; j < kRows; ++j)
        d.AddLine({inner.x, inner.y + j * cell}, {inner.x + inner.w, inner.y + j * cell}, 0.035f, line);
}

// The well's frame: a dark rim with a wooden edge and a light inner lip, over the well's water.
void BoardFrame(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    const float rim = 0.3f;
    const Rect inner{b.x + rim, b.y + rim, b.w - 2 * rim, b.h - 2 * rim};
    d.AddRectOutline({b.x + rim * 0.5f, b.y + rim * 0.5f, b.w - rim, b.h - rim}, rim, c.Tinted(kOutline));
    d.AddRectOutline({b.x + rim * 0.5f, b.y + rim * 0.5f, b.w - rim, b.h - rim}, rim * 0.45f,
                     c.Tinted(Color::Hex(0x8A5A34)));
    d.AddRectOutline(inner, 0.06f, c.Tinted(Color::Hex(0x9FD3F5, 130)));
}

// The danger zone: the dashed danger line along the bottom edge, always; a red glow over the
// zone, strongest at the top, scaled by the fill (0 = calm, 1 = the peak of a pulse).
void DangerZone(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    const float glow = std::clamp(c.fill, 0.0f, 1.0f);
    if (glow > 0.0f) {
        const auto a = static_cast<std::uint8_t>(60 + 120 * glow);
        d.AddRectGradient(b, c.Tinted(Color::Hex(0xFF3030, static_cast<std::uint8_t>(a / 2))),
                          c.Tinted(Color::Hex(0xFF3030, a)));
    }
    const Color dash = c.Tinted(Color::Hex(0xFF5A4E, static_cast<std::uint8_t>(150 + 105 * glow)));
    const float y = b.y;
    for (float x = b.x + 0.1f; x < b.x + b.w; x += 0.65f)
        d.AddLine({x, y}, {std::min(x + 0.4f, b.x + b.w), y}, 0.08f, dash);
    // Warning marks at both ends of the line.
    for (const float x : {b.x + 0.35f, b.x + b.w - 0.35f}) {
        d.AddPolygon({{x - 0.22f, y + 0.12f}, {x + 0.22f, y + 0.12f}, {x, y + 0.5f}}, dash);
        d.AddRect({x - 0.03f, y + 0.2f, 0.06f, 0.16f}, c.Tinted(kOutline));
    }
}

// The combo ribbon: a burst of gold rays behind a red ribbon with folded tails.
void ComboBanner(DrawList& d, const ArtContext& c) {
    const float w = c.size.x, h = c.size.y;
    const float r = std::min(w, h) * 0.55f;
    const Color ray = c.Tinted(Color::Hex(0xFFD34E, 150));
    for (int i = 0; i < 12; ++i) {
        const float a0 = (i * 30.0f) * engine::Mathf::Deg2Rad + c.time * 0.6f;
        const float a1 = a0 + 12.0f * engine::Mathf::Deg2Rad;
        d.AddTriangle({0, 0}, {std::cos(a0) * r * 1.1f, std::sin(a0) * r},
                      {std::cos(a1) * r * 1.1f, std::sin(a1) * r}, ray);
    }
    const float bw = w * 0.86f, bh = h * 0.52f;
    const Rect body{-bw * 0.5f, -bh * 0.5f, bw, bh};
    // Tails, behind the body.
    const Color tail = c.Tinted(Color::Hex(0xB8322E));
    for (const float s : {-1.0f, 1.0f}) {
        const float x0 = s * bw * 0.42f, x1 = s * w * 0.5f;
        d.AddPolygon({{x0, body.y - h * 0.08f},
                      {x1, body.y - h * 0.08f},
                      {x1 - s * w * 0.05f, 0},
                      {x0, body.y + bh * 0.6f}},
                     c.Tinted(kOutline));
        d.AddPolygon({{x0, body.y - h * 0.05f},
                      {x1 - s * w * 0.015f, body.y - h * 0.05f},
                      {x1 - s * w * 0.06f, 0},
                      {x0, body.y + bh * 0.55f}},
                     tail);
    }
    d.AddRoundedRect({body.x, body.y - h * 0.04f, body.w, body.h}, bh * 0.2f, kShadow);
    d.AddRoundedRect(body, bh * 0.2f, c.Tinted(kOutline));
    const float in = h * 0.035f;
    const Rect face{body.x + in, body.y + in, body.w - 2 * in, body.h - 2 * in};
    d.AddRoundedRect(face, bh * 0.16f, c.Tinted(Color::Hex(0xD63E36)));
    d.AddRoundedRect({face.x, face.y + face.h * 0.5f, face.w, face.h * 0.5f}, bh * 0.16f,
                     c.Tinted(Color::Hex(0xF25A48)));
    d.AddRoundedRect({face.x + face.w * 0.06f, face.y + face.h * 0.72f, face.w * 0.88f, face.h * 0.12f},
                     face.h * 0.06f, c.Tinted(Color::Hex(0xFFFFFF, 90)));
}

// The landing preview's cell: a faint fill and a dashed-looking outline in the piece's colour
// (the variant is the piece's shape), so it reads as "here it lands" and never as a block.
void GhostCell(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    const float in = b.w * 0.08f;
    const Rect cell{b.x + in, b.y + in, b.w - 2 * in, b.h - 2 * in};
    const Color piece = kPieceColors[static_cast<std::size_t>(std::clamp(c.variant, 0, 6))];
    d.AddRoundedRect(cell, cell.w * 0.18f, c.Tinted(Color{piece.r, piece.g, piece.b, 60}));
    d.AddRectOutline(cell, b.w * 0.07f, c.Tinted(Color::Hex(0xFFFFFF, 150)));
    d.AddRectOutline({cell.x + b.w * 0.07f, cell.y + b.w * 0.07f, cell.w - b.w * 0.14f, cell.h - b.w * 0.14f},
                     b.w * 0.04f, c.Tinted(Color{piece.r, piece.g, piece.b, 215}));
}

// A cell of open water on the board: clear, with a soft glint that drifts from cell to cell,
// so the backdrop shows through.
void WaterTile(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    const float phase = std::sin(c.time * 1.3f + static_cast<float>(c.variant) * 0.7f);
    if (phase > 0.6f) {
        const auto a = static_cast<std::uint8_t>(60.0f * (phase - 0.6f) / 0.4f);
        d.AddLine({b.x + b.w * 0.25f, b.y + b.h * 0.3f}, {b.x + b.w * 0.6f, b.y + b.h * 0.3f}, b.h * 0.05f,
                  c.Tinted(Color::Hex(0xFFFFFF, a)));
    }
}

// A cell of frozen water: opaque pale ice with a bright rim, a diagonal shine and a crack whose
// direction changes from cell to cell.
void IceTile(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    d.AddRectGradient(b, c.Tinted(Color::Hex(0x7FC2E6, 225)), c.Tinted(Color::Hex(0xC4E9FA, 225)));
    d.AddRectOutline({b.x + b.w * 0.03f, b.y + b.h * 0.03f, b.w * 0.94f, b.h * 0.94f}, b.w * 0.05f,
                     c.Tinted(Color::Hex(0xFFFFFF, 150)));
    const Color shine = c.Tinted(Color::Hex(0xFFFFFF, 170));
    d.AddPolygon({{b.x + b.w * 0.15f, b.y + b.h * 0.55f},
                  {b.x + b.w * 0.45f, b.y + b.h * 0.85f},
                  {b.x + b.w * 0.6f, b.y + b.h * 0.85f},
                  {b.x + b.w * 0.15f, b.y + b.h * 0.4f}},
                 shine);
    const Color crack = c.Tinted(Color::Hex(0x5E9DC4, 170));
    const float s = (c.variant % 2 == 0) ? 1.0f : -1.0f;
    d.AddLine({s * b.w * 0.3f, -b.h * 0.35f}, {0.0f, -b.h * 0.05f}, b.w * 0.035f, crack);
    d.AddLine({0.0f, -b.h * 0.05f}, {-s * b.w * 0.1f, b.h * 0.2f}, b.w * 0.035f, crack);
}

// The ice crust over a frozen block. Pose "freeze" grows it in (fill = how far), "frozen"
// holds it with a slow sparkle, "melt" fades it out; "empty" (or no pose) draws nothing.
void IceOverlay(DrawList& d, const ArtContext& c) {
    float amount = 1.0f;
    if (c.IsPose("freeze")) {
        amount = std::clamp(c.fill, 0.0f, 1.0f);
    } else if (c.IsPose("melt")) {
        amount = 1.0f - std::clamp(c.fill, 0.0f, 1.0f);
    } else if (!c.IsPose("frozen")) {
        return;
    }
    if (amount <= 0.0f) return;
    const Rect b = c.Bounds();
    const float grow = 0.6f + 0.4f * amount;
    const Rect crust{b.x * grow, b.y * grow, b.w * grow, b.h * grow};
    const auto alpha = [amount](int a) { return static_cast<std::uint8_t>(static_cast<float>(a) * amount); };
    d.AddRoundedRect(crust, crust.w * 0.16f, c.Tinted(Color::Hex(0xCFF1FF, alpha(120))));
    d.AddRectOutline({crust.x + crust.w * 0.04f, crust.y + crust.h * 0.04f, crust.w * 0.92f, crust.h * 0.92f},
                     crust.w * 0.06f, c.Tinted(Color::Hex(0xFFFFFF, alpha(210))));
    // Icicles along the bottom edge.
    const Color icicle = c.Tinted(Color::Hex(0xE8F8FF, alpha(220)));
    for (int i = 0; i < 3; ++i) {
        const float x = crust.x + crust.w * (0.22f + 0.28f * static_cast<float>(i));
        d.AddTriangle({x - crust.w * 0.07f, crust.y + crust.h * 0.05f},
                      {x + crust.w * 0.07f, crust.y + crust.h * 0.05f}, {x, crust.y - crust.h * 0.12f},
                      icicle);
    }
    // A sparkle that comes and goes while frozen.
    if (c.IsPose("frozen")) {
        const float t = 0.5f + 0.5f * std::sin(c.time * 3.0f);
        const float r = crust.w * 0.12f * t;
        const Vec2 at{crust.x + crust.w * 0.72f, crust.y + crust.h * 0.72f};
        const Color star = c.Tinted(Color::Hex(0xFFFFFF, static_cast<std::uint8_t>(230 * t)));
        d.AddLine({at.x - r, at.y}, {at.x + r, at.y}, crust.w * 0.03f, star);
        d.AddLine({at.x, at.y - r}, {at.x, at.y + r}, crust.w * 0.03f, star);
    }
}

}  // namespace

void RegisterBoardArt() {
    engine::ArtRegistry::Register(
        "bg_water", [](DrawList& d, const ArtContext& c) { Water(d, c, Color{}.WithAlpha(0)); });
    engine::ArtRegistry::Register("bg_board_water", BoardWater);
    engine::ArtRegistry::Register("board_frame", BoardFrame);
    engine::ArtRegistry::Register("board_danger", DangerZone);
    engine::ArtRegistry::Register("combo_banner", ComboBanner);
    engine::ArtRegistry::Register("ghost_cell", GhostCell);
    engine::ArtRegistry::Register("water_tile", WaterTile);
    engine::ArtRegistry::Register("ice_tile", IceTile);
    engine::ArtRegistry::Register("ice_overlay", IceOverlay);
}

}  // namespace rg::art
