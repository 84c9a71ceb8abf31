// The stage-record chests of the menu's wave record, drawn on a unit of the picture's shorter
// side (the pictures are a little wider than tall):
//
// "chest_closed": a wooden chest with gold bands and a lock plate, lid shut.
// "chest_open": the same chest emptied: the lid thrown back, a dark inside with a soft glow
// left over, so an opened chest reads as collected at a glance.

#include <algorithm>
#include <cmath>

#include "art/Art.h"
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

constexpr Color kWood = Color::Hex(0xB5652E);
constexpr Color kWoodDark = Color::Hex(0x7E3F1B);
constexpr Color kBand = Color::Hex(0xF2C230);
constexpr Color kBandDark = Color::Hex(0xC48A12);

float Unit(const ArtContext& c) { return std::min(c.size.x, c.size.y); }

// The chest's body: a box with planks, two gold bands and a gold rim along its top.
void Body(DrawList& d, const ArtContext& c, float u, float line) {
    const Rect body{-u * 0.46f, -u * 0.42f, u * 0.92f, u * 0.5f};
    d.AddEllipse({0, body.y - u * 0.02f}, {u * 0.5f, u * 0.06f}, c.Tinted(kShadow));
    OutlinedRect(d, body, u * 0.05f, line, c.Tinted(kWood), c.Tinted(kOutline));
    // Planks.
    for (int i = 1; i < 3; ++i) {
        const float y = body.y + body.h * static_cast<float>(i) / 3.0f;
        d.AddLine({body.x + line, y}, {body.x + body.w - line, y}, line * 0.45f, c.Tinted(kWoodDark));
    }
    // Bands.
    for (float x : {-u * 0.3f, u * 0.3f}) {
        d.AddRect({x - u * 0.05f, body.y + line * 0.5f, u * 0.1f, body.h - line}, c.Tinted(kBand));
        d.AddRect({x + u * 0.025f, body.y + line * 0.5f, u * 0.025f, body.h - line}, c.Tinted(kBandDark));
    }
    d.AddRect({body.x + line * 0.5f, body.y + body.h - u * 0.05f, body.w - line, u * 0.05f},
              c.Tinted(kBandDark));
}

void Closed(DrawList& d, const ArtContext& c) {
    const float u = Unit(c);
    const float line = u * 0.035f;
    Body(d, c, u, line);
    // The rounded lid over the body.
    const Rect lid{-u * 0.48f, u * 0.06f, u * 0.96f, u * 0.3f};
    OutlinedRect(d, lid, u * 0.13f, line, c.Tinted(kWood.Shaded(1.08f)), c.Tinted(kOutline));
    d.AddRoundedRect({lid.x + line * 1.5f, lid.y + lid.h * 0.55f, lid.w - line * 3.0f, lid.h * 0.3f},
                     u * 0.08f, c.Tinted(Color::Hex(0xFFFFFF, 45)));
    for (float x : {-u * 0.3f, u * 0.3f})
        d.AddRect({x - u * 0.05f, lid.y + line * 0.5f, u * 0.1f, lid.h - line * 1.5f}, c.Tinted(kBand));
    // The lock plate across the seam.
    OutlinedRect(d, {-u * 0.09f, -u * 0.07f, u * 0.18f, u * 0.2f}, u * 0.03f, line * 0.8f, c.Tinted(kBand),
                 c.Tinted(kOutline));
    d.AddCircle({0, u * 0.04f}, u * 0.03f, c.Tinted(kOutline));
    d.AddTriangle({-u * 0.018f, u * 0.035f}, {u * 0.018f, u * 0.035f}, {0, -u * 0.03f}, c.Tinted(kOutline));
    // A glint on the top band.
    d.AddCircle({-u * 0.3f, u * 0.3f}, u * 0.025f, c.Tinted(Color::Hex(0xFFFFFF, 200)));
}

void Open(DrawList& d, const ArtContext& c) {
    const float u = Unit(c);
    const float line = u * 0.035f;
    // The lid thrown back, seen from inside, behind the body.
    OutlinedPolygon(
        d, {{-u * 0.46f, u * 0.06f}, {u * 0.46f, u * 0.06f}, {u * 0.4f, u * 0.42f}, {-u * 0.4f, u * 0.42f}},
        line, c.Tinted(kWoodDark), c.Tinted(kOutline));
    for (float x : {-u * 0.27f, u * 0.27f})
        d.AddPolygon({{x - u * 0.05f, u * 0.08f},
                      {x + u * 0.05f, u * 0.08f},
                      {x * 0.9f + u * 0.045f, u * 0.4f},
                      {x * 0.9f - u * 0.045f, u * 0.4f}},
                     c.Tinted(kBandDark));
    // The empty inside with what is left of the glow.
    d.AddEllipse({0, u * 0.08f}, {u * 0.42f, u * 0.08f}, c.Tinted(Color::Hex(0x2A160A)));
    d.AddEllipse({0, u * 0.1f}, {u * 0.26f, u * 0.045f}, c.Tinted(Color::Hex(0xFFE27A, 120)));
    Body(d, c, u, line);
    // The lock plate hangs open.
    OutlinedRect(d, {-u * 0.08f, -u * 0.02f, u * 0.16f, u * 0.1f}, u * 0.03f, line * 0.8f,
                 c.Tinted(kBandDark), c.Tinted(kOutline));
}

}  // namespace

void RegisterChestArt() {
    using engine::ArtRegistry;
    ArtRegistry::Register("chest_closed", Closed);
    ArtRegistry::Register("chest_open", Open);
}

}  // namespace rg::art
