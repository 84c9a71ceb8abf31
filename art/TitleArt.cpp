/*
 * Draws the two title pictures, an emblem and a slowly turning glow, and registers them by id.
 * Both are built around the origin with y pointing up and sized from the shorter side of the
 * picture, so they keep their proportions in any frame. The emblem is painted from back to front:
 * crossed spears, then the shield as a stack of fans cut from one outline at different insets,
 * then the tower and blocks on its face. The order of the calls is therefore what decides which
 * part covers which.
 */
#include "art/TitleArt.h"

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
using engine::Rect;
using engine::Vec2;

constexpr Color kShieldTop = Color::Hex(0x3D8DE8);
constexpr Color kShieldBottom = Color::Hex(0x2459A8);
constexpr Color kStone = Color::Hex(0xE9E4DA);
constexpr Color kStoneShade = Color::Hex(0xB9B1A3);
constexpr Color kDoor = Color::Hex(0x7A4A26);
constexpr Color kFlag = Color::Hex(0xF0545C);
constexpr Color kShaft = Color::Hex(0x9A6432);
constexpr Color kSteel = Color::Hex(0xD9E2EC);

// The shield's outline: a flat top with rounded shoulders narrowing to a point, `s` the
// picture's side, shrunk by `in` all round.
std::array<Vec2, 12> ShieldOutline(float s, float in) {
    // A positive inset shrinks the outline and a negative one grows it, which is how the dark
    // border is made. For s = 100 and in = 0, w is 36, top 34 and bottom -44; with in = 4.5 they
    // become 31.5, 29.5 and -37.7.
    const float w = s * 0.36f - in, top = s * 0.34f - in, bottom = -s * 0.44f + in * 1.4f;
    return {Vec2{-w, top},
            Vec2{w, top},
            Vec2{w, top - s * 0.28f},
            Vec2{w * 0.94f, top - s * 0.42f},
            Vec2{w * 0.8f, top - s * 0.54f},
            Vec2{w * 0.55f, top - s * 0.66f},
            Vec2{w * 0.25f, bottom + s * 0.05f},
            Vec2{0.0f, bottom},
            Vec2{-w * 0.25f, bottom + s * 0.05f},
            Vec2{-w * 0.55f, top - s * 0.66f},
            Vec2{-w * 0.8f, top - s * 0.54f},
            Vec2{-w * 0.94f, top - s * 0.42f}};
}

// A fan of triangles from the centre: the outline is convex, so a fan fills it.
void FillFan(DrawList& d, const std::array<Vec2, 12>& pts, Color top, Color bottom, float s) {
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The points must stay in order around the edge, since each triangle joins two neighbours;
        // the modulo joins the last to the first.
        const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        // The blend runs from 0 at 0.34 s to 1 at -0.44 s, taken at the middle of each edge: a
        // middle at -0.05 s gives 0.5. The clamp covers outlines that reach past that range.
        const float t = std::clamp((0.34f * s - (a.y + b.y) * 0.5f) / (0.78f * s), 0.0f, 1.0f);
        d.AddTriangle({0.0f, 0.0f}, a, b, Color::Lerp(top, bottom, t));
    }
}

void Spear(DrawList& d, const ArtContext& c, float s, float angle, float line) {
    d.PushTransform();
    d.Rotate(angle);
    // Half the shaft's length, as it runs through the centre. The tip is at 0.61 s, and turned by
    // 44 degrees it lands about 0.42 s across and 0.44 s up, still inside the picture.
    const float len = s * 0.47f, shaft = s * 0.032f;
    d.AddRect({-shaft - line, -len - line, 2 * (shaft + line), 2 * len + 2 * line}, c.Tinted(kOutline));
    d.AddRect({-shaft, -len, 2 * shaft, 2 * len}, c.Tinted(kShaft));
    OutlinedPolygon(d, {{-s * 0.07f, len}, {s * 0.07f, len}, {0.0f, len + s * 0.14f}}, line, c.Tinted(kSteel),
                    c.Tinted(kOutline));
    d.PopTransform();
}

void Emblem(DrawList& d, const ArtContext& c) {
    const float s = std::min(c.size.x, c.size.y);
    if (s <= 0.0f) return;
    // Keeps lines at least one pixel wide when the emblem is small. The inner max also prevents a
    // division by zero.
    const float line = std::max(s * 0.022f, 1.0f / std::max(c.pixelsPerUnit, 1.0f));
    const Color outline = c.Tinted(kOutline);

    // The spears come first so that the shield hides where they cross.
    Spear(d, c, s, 44.0f, line);
    Spear(d, c, s, -44.0f, line);

    // Shadow, outline, gold rim, then the face.
    auto shadow = ShieldOutline(s, 0.0f);
    for (Vec2& p : shadow) p += Vec2{s * 0.02f, -s * 0.035f};
    FillFan(d, shadow, c.Tinted(kShadow), c.Tinted(kShadow), s);
    FillFan(d, ShieldOutline(s, -line), outline, outline, s);
    FillFan(d, ShieldOutline(s, 0.0f), c.Tinted(kGold), c.Tinted(kGoldDark), s);
    FillFan(d, ShieldOutline(s, s * 0.045f), c.Tinted(kShieldTop), c.Tinted(kShieldBottom), s);

    // The tower: battlements, a window, a door, a flag on a pole.
    const float tw = s * 0.2f, tb = -s * 0.12f, tt = s * 0.16f;
    OutlinedRect(d, {-tw * 0.5f, tb, tw, tt - tb}, s * 0.01f, line * 0.8f, c.Tinted(kStone), outline);
    for (int i = 0; i < 3; ++i) {
        // The last block ends at -0.5 + 0.76 + 0.24 = 0.5 of the tower's width, flush with its
        // right side.
        const float x = -tw * 0.5f + static_cast<float>(i) * tw * 0.38f;
        OutlinedRect(d, {x, tt - line, tw * 0.24f, s * 0.05f}, 0.0f, line * 0.8f, c.Tinted(kStone), outline);
    }
    d.AddRect({tw * 0.18f, tb, tw * 0.32f, tt - tb}, c.Tinted(kStoneShade));
    d.AddRoundedRect({-tw * 0.13f, tb + (tt - tb) * 0.55f, tw * 0.26f, s * 0.06f}, s * 0.02f, outline);
    d.AddRoundedRect({-tw * 0.2f, tb, tw * 0.4f, s * 0.1f}, s * 0.04f, c.Tinted(kDoor));
    const float pole = tt + s * 0.05f;
    d.AddLine({0.0f, pole}, {0.0f, pole + s * 0.14f}, line, outline);
    OutlinedPolygon(
        d, {{line * 0.5f, pole + s * 0.14f}, {s * 0.11f, pole + s * 0.11f}, {line * 0.5f, pole + s * 0.08f}},
        line * 0.6f, c.Tinted(kFlag), outline);

    // A row of four blocks at the tower's foot, one of each of the first piece colours.
    const float cell = s * 0.12f, rowY = tb - cell - s * 0.01f;
    for (int i = 0; i < 4; ++i) {
        // Starts at -2 cells, so the four blocks run from -0.24 s to 0.24 s, centred under the
        // tower.
        const float x = (static_cast<float>(i) - 2.0f) * cell;
        // Picks entries 0, 1, 4 and 5, so the palette must hold at least six colours.
        const Color face = kPieceColors[i == 0 ? 0 : i == 1 ? 1 : i == 2 ? 4 : 5];
        OutlinedRect(d, {x + line * 0.5f, rowY, cell - line, cell - line}, cell * 0.18f, line * 0.7f,
                     c.Tinted(face), outline);
        d.AddRect({x + cell * 0.18f, rowY + cell * 0.62f, cell * 0.5f, cell * 0.12f},
                  c.Tinted(Color::Hex(0xFFFFFF, 110)));
    }
    // A glint on the rim.
    d.AddCircle({-s * 0.24f, s * 0.26f}, s * 0.025f, c.Tinted(Color::Hex(0xFFFFFF, 200)));
}

// Rays of soft light turning slowly, fading out toward the edge.
void Glow(DrawList& d, const ArtContext& c) {
    const float r = std::min(c.size.x, c.size.y) * 0.5f;
    if (r <= 0.0f) return;
    constexpr int kRays = 12;
    const float turn = c.time * 8.0f;
    for (int i = 0; i < kRays; ++i) {
        // The rays start 30 degrees apart and are 12 wide, leaving gaps of 18. As the pattern
        // repeats every 30 degrees, a jump in time by a multiple of 3.75 does not show.
        const float a0 = (turn + static_cast<float>(i) * 360.0f / kRays) * engine::Mathf::Deg2Rad;
        const float a1 = a0 + 12.0f * engine::Mathf::Deg2Rad;
        d.AddTriangle({0.0f, 0.0f}, {std::cos(a0) * r, std::sin(a0) * r},
                      {std::cos(a1) * r, std::sin(a1) * r}, c.Tinted(Color::Hex(0xFFE9A8, 34)));
    }
    // The two discs overlap each other and the rays, so the light builds up in steps towards the
    // centre.
    d.AddCircle({0.0f, 0.0f}, r * 0.62f, c.Tinted(Color::Hex(0xFFE9A8, 28)));
    d.AddCircle({0.0f, 0.0f}, r * 0.4f, c.Tinted(Color::Hex(0xFFE9A8, 30)));
}

}  // namespace

void RegisterTitleArt() {
    engine::ArtRegistry::Register(TitleEmblemId, Emblem);
    engine::ArtRegistry::Register(TitleGlowId, Glow);
}

}  // namespace rg::art
