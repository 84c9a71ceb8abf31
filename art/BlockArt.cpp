// Board blocks: one per piece shape ("block_I" ... "block_J"), each with its own colour and a
// small pattern so that colour never carries the shape alone, plus the frozen and rock blocks.

#include <array>
#include <string>

#include "art/Art.h"
#include "art/Palette.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"

namespace rg::art {
namespace {

using engine::ArtContext;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

// The shared body of a block: shadow, outline, fill with a light top and a dark bottom edge.
void BlockBody(DrawList& d, const ArtContext& c, Color fill) {
    const float w = c.size.x, h = c.size.y;
    const float r = w * 0.16f;
    const Rect outer{-w * 0.5f, -h * 0.5f, w, h};
    d.AddRoundedRect({outer.x + w * 0.04f, outer.y - h * 0.05f, w, h}, r, kShadow);
    d.AddRoundedRect(outer, r, c.Tinted(kOutline));
    const float in = w * 0.07f;
    const Rect inner{outer.x + in, outer.y + in, w - 2 * in, h - 2 * in};
    d.AddRoundedRect(inner, r * 0.7f, c.Tinted(fill.Shaded(0.78f)));
    d.AddRoundedRect({inner.x, inner.y + h * 0.08f, inner.w, inner.h - h * 0.08f}, r * 0.7f, c.Tinted(fill));
    d.AddRoundedRect({inner.x + w * 0.08f, inner.y + inner.h - h * 0.2f, inner.w - w * 0.16f, h * 0.1f},
                     h * 0.05f, c.Tinted(Color::Hex(0xFFFFFF, 110)));
}

void Pattern(DrawList& d, const ArtContext& c, int shape, Color fill) {
    const float s = c.size.x;
    const Color mark = c.Tinted(fill.Shaded(0.62f));
    switch (shape) {
        case 0:  // I: two bars
            d.AddRect({-s * 0.26f, -s * 0.12f, s * 0.52f, s * 0.08f}, mark);
            d.AddRect({-s * 0.26f, s * 0.04f, s * 0.52f, s * 0.08f}, mark);
            break;
        case 1:  // S: a rising stroke
            d.AddLine({-s * 0.22f, -s * 0.18f}, {s * 0.22f, s * 0.18f}, s * 0.1f, mark);
            break;
        case 2:  // Z: a falling stroke
            d.AddLine({-s * 0.22f, s * 0.18f}, {s * 0.22f, -s * 0.18f}, s * 0.1f, mark);
            break;
        case 3:  // O: an inset square
            d.AddRectOutline({-s * 0.18f, -s * 0.18f, s * 0.36f, s * 0.36f}, s * 0.07f, mark);
            break;
        case 4:  // T: a triangle
            d.AddPolygon({{-s * 0.2f, -s * 0.15f}, {s * 0.2f, -s * 0.15f}, {0, s * 0.2f}}, mark);
            break;
        case 5:  // L: a dot
            d.AddCircle({0, 0}, s * 0.13f, mark);
            break;
        default:  // J: a cross
            d.AddLine({-s * 0.16f, -s * 0.16f}, {s * 0.16f, s * 0.16f}, s * 0.08f, mark);
            d.AddLine({-s * 0.16f, s * 0.16f}, {s * 0.16f, -s * 0.16f}, s * 0.08f, mark);
            break;
    }
}

}  // namespace

void RegisterBlockArt() {
    static constexpr std::array<const char*, 7> kNames = {"I", "S", "Z", "O", "T", "L", "J"};
    for (int i = 0; i < 7; ++i) {
        engine::ArtRegistry::Register(std::string("block_") + kNames[i],
                                      [i](DrawList& d, const ArtContext& c) {
                                          BlockBody(d, c, kPieceColors[i]);
                                          Pattern(d, c, i, kPieceColors[i]);
                                      });
    }
    // A block locked in ice: pale blue with frost lines.
    engine::ArtRegistry::Register("block_frozen", [](DrawList& d, const ArtContext& c) {
        const Color ice = Color::Hex(0xBFE9FF);
        BlockBody(d, c, ice);
        const float s = c.size.x;
        const Color line = c.Tinted(Color::Hex(0xFFFFFF, 200));
        d.AddLine({-s * 0.25f, -s * 0.05f}, {s * 0.05f, s * 0.25f}, s * 0.05f, line);
        d.AddLine({-s * 0.05f, -s * 0.25f}, {s * 0.25f, s * 0.05f}, s * 0.05f, line);
    });
    // A rock pushed up by a boss: a chipped stone rather than a coloured piece. Cut corners, a
    // lit upper half and a shaded lower one round a flat grey face, cracks and grit.
    engine::ArtRegistry::Register("block_rock", [](DrawList& d, const ArtContext& c) {
        const float hw = c.size.x * 0.5f, hh = c.size.y * 0.5f;
        const auto at = [&](float x, float y) { return Vec2{x * hw, y * hh}; };
        const std::array<Vec2, 8> rim{at(-0.96f, -0.62f), at(-0.7f, -0.96f), at(0.66f, -0.96f),
                                      at(0.96f, -0.7f),   at(0.96f, 0.64f),  at(0.7f, 0.96f),
                                      at(-0.62f, 0.96f),  at(-0.96f, 0.7f)};
        std::array<Vec2, 8> shadow{}, inner{};
        for (std::size_t i = 0; i < rim.size(); ++i) {
            shadow[i] = rim[i] + Vec2{hw * 0.08f, -hh * 0.1f};
            inner[i] = rim[i] * 0.84f;
        }
        d.AddPolygon(shadow, c.Tinted(kShadow));
        d.AddPolygon(rim, c.Tinted(kOutline));
        d.AddPolygon(inner, c.Tinted(Color::Hex(0x5F6470)));
        d.AddPolygon({inner[4], inner[5], inner[6], inner[7], inner[0]}, c.Tinted(Color::Hex(0xB7BBC4)));
        d.AddPolygon({at(-0.5f, -0.32f), at(-0.3f, -0.56f), at(0.44f, -0.52f), at(0.58f, -0.22f),
                      at(0.52f, 0.44f), at(0.26f, 0.58f), at(-0.4f, 0.56f), at(-0.58f, 0.22f)},
                     c.Tinted(Color::Hex(0x8C919C)));
        const Color crack = c.Tinted(Color::Hex(0x454953));
        const Vec2 split[] = {at(0.1f, 0.58f), at(-0.02f, 0.24f), at(0.16f, 0.02f), at(0.08f, -0.22f)};
        d.AddPolyline(split, hw * 0.09f, crack);
        d.AddLine(at(-0.58f, -0.04f), at(-0.28f, -0.12f), hw * 0.08f, crack);
        d.AddLine(at(0.16f, 0.02f), at(0.44f, 0.12f), hw * 0.07f, crack);
        for (const Vec2& grit : {at(-0.3f, 0.3f), at(0.34f, -0.3f), at(-0.16f, -0.36f), at(0.38f, 0.34f)})
            d.AddCircle(grit, hw * 0.055f, crack);
        for (const Vec2& fleck : {at(-0.38f, 0.1f), at(0.3f, -0.1f)})
            d.AddCircle(fleck, hw * 0.05f, c.Tinted(Color::Hex(0xC9CDD4)));
    });
}

}  // namespace rg::art
