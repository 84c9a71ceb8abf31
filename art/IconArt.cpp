// "app_icon": the game's desktop icon, drawn on a unit square. A rounded tile of evening sky over
// a green hill, the base tower on the hill and a T piece of four blocks falling towards it: the
// board and the battle in one picture, legible down to 32 pixels.

#include <algorithm>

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

// Draws the art `id` filling `box` (local units of the icon).
void Part(DrawList& d, const ArtContext& c, const char* id, const Rect& box) {
    ArtContext part = c;
    part.size = {box.w, box.h};
    d.PushTransform();
    d.Translate({box.x + box.w * 0.5f, box.y + box.h * 0.5f});
    engine::ArtRegistry::Draw(id, d, part);
    d.PopTransform();
}

void Icon(DrawList& d, const ArtContext& c) {
    const float u = std::min(c.size.x, c.size.y);
    const float h = u * 0.5f;
    const Rect tile{-h, -h, u, u};
    const float corner = u * 0.2f;
    d.AddRoundedRect(tile, corner, c.Tinted(kOutline));
    const Rect face{-h + u * 0.03f, -h + u * 0.03f, u * 0.94f, u * 0.94f};
    d.AddRoundedRect(face, corner * 0.85f, c.Tinted(Color::Hex(0xFFB86B)));
    // Sky bands and the hill.
    d.AddRoundedRect({face.x, face.y + face.h * 0.45f, face.w, face.h * 0.55f}, corner * 0.85f,
                     c.Tinted(Color::Hex(0x8FD3FF)));
    d.AddRect({face.x, face.y + face.h * 0.45f, face.w, face.h * 0.2f}, c.Tinted(Color::Hex(0xB5E2FF)));
    d.AddEllipse({0, face.y + face.h * 0.12f}, {face.w * 0.62f, face.h * 0.36f}, c.Tinted(kGrass));
    d.AddEllipse({-face.w * 0.1f, face.y + face.h * 0.02f}, {face.w * 0.45f, face.h * 0.1f},
                 c.Tinted(kGrass.Shaded(0.88f)));
    // The tower on the hill and the piece falling towards it.
    Part(d, c, "base_tower", {-u * 0.38f, -u * 0.36f, u * 0.42f, u * 0.56f});
    const float b = u * 0.14f;
    const Vec2 at{u * 0.0f, u * 0.24f};
    for (const Vec2 cell : {Vec2{0, 0}, Vec2{1, 0}, Vec2{2, 0}, Vec2{1, -1}})
        Part(d, c, "block_T", {at.x + cell.x * b, at.y + cell.y * b, b, b});
}

}  // namespace

void RegisterIconArt() { engine::ArtRegistry::Register("app_icon", Icon); }

}  // namespace rg::art
