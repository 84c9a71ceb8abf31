// The pictures of the skill tab, all drawn on a unit of the picture's shorter side:
//
// "skill_btn": a round button, dark rim and a soft blue face, that the skill's icon sits on.
// "skill_mask": the dark, see-through cover over a skill not bought yet, with a small padlock.
// "skill_bar_head": the star that rides on top of the ladder's fill.
// "skill_rung": the small badge that carries a rung number.
// One icon per skill type, each its own colour and shape so colour never carries it alone:
// "skill_farmer_health" (a sword: soldiers strike harder), "skill_tower_health" (a tower with a
// plus: more base hit points), "skill_soldier_count" (three soldier heads on a block),
// "skill_revive_tower" (a green heart with a rising arrow: the base heals at level-ups),
// "skill_battle_exp" (a purple book with a star: more battle experience).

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

float Unit(const ArtContext& c) { return std::min(c.size.x, c.size.y); }

void Button(DrawList& d, const ArtContext& c) {
    const float r = Unit(c) * 0.5f;
    d.AddCircle({0, -r * 0.06f}, r, c.Tinted(kShadow));
    d.AddCircle({0, 0}, r * 0.97f, c.Tinted(kOutline));
    d.AddCircle({0, 0}, r * 0.88f, c.Tinted(Color::Hex(0xE9B949)));
    d.AddCircle({0, 0}, r * 0.78f, c.Tinted(Color::Hex(0x2F5D8C)));
    d.AddCircle({0, r * 0.04f}, r * 0.74f, c.Tinted(Color::Hex(0x4E8FCB)));
    d.AddEllipse({-r * 0.28f, r * 0.42f}, {r * 0.22f, r * 0.12f}, c.Tinted(Color::Hex(0xFFFFFF, 90)));
}

void Mask(DrawList& d, const ArtContext& c) {
    const float r = Unit(c) * 0.5f;
    d.AddCircle({0, 0}, r * 0.88f, c.Tinted(Color::Hex(0x121626, 175)));
    // The padlock, low on the button so the icon still shows above it.
    const float s = r * 0.34f;
    const Vec2 at{r * 0.44f, -r * 0.44f};
    d.AddRing({at.x, at.y + s * 0.45f}, s * 0.5f, s * 0.2f, c.Tinted(kOutline));
    d.AddRing({at.x, at.y + s * 0.45f}, s * 0.45f, s * 0.12f, c.Tinted(Color::Hex(0xC9CED8)));
    OutlinedRect(d, {at.x - s * 0.6f, at.y - s * 0.55f, s * 1.2f, s * 0.95f}, s * 0.15f, s * 0.12f,
                 c.Tinted(Color::Hex(0xB8BEC9)), c.Tinted(kOutline));
    d.AddCircle({at.x, at.y - s * 0.08f}, s * 0.13f, c.Tinted(kOutline));
}

// A five-pointed star of outer radius r.
void Star(DrawList& d, Vec2 at, float r, float line, Color fill, Color outline) {
    Vec2 p[10];
    for (int i = 0; i < 10; ++i) {
        const float a = 1.5707963f + static_cast<float>(i) * 0.6283185f;
        const float rr = (i % 2 == 0) ? r : r * 0.45f;
        p[i] = {at.x + std::cos(a) * rr, at.y + std::sin(a) * rr};
    }
    for (int i = 0; i < 10; ++i) d.AddTriangle(at, p[i], p[(i + 1) % 10], outline);
    for (int i = 0; i < 10; ++i) {
        const Vec2 a{at.x + (p[i].x - at.x) * (1 - line / r), at.y + (p[i].y - at.y) * (1 - line / r)};
        const int j = (i + 1) % 10;
        const Vec2 b{at.x + (p[j].x - at.x) * (1 - line / r), at.y + (p[j].y - at.y) * (1 - line / r)};
        d.AddTriangle(at, a, b, fill);
    }
}

void BarHead(DrawList& d, const ArtContext& c) {
    const float r = Unit(c) * 0.5f;
    d.AddCircle({0, 0}, r * 0.9f, c.Tinted(Color::Hex(0xFFF1A8, 90)));
    Star(d, {0, 0}, r * 0.8f, r * 0.14f, c.Tinted(kGold), c.Tinted(kOutline));
}

void Rung(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    OutlinedRect(d, b, b.h * 0.5f, b.h * 0.08f, c.Tinted(Color::Hex(0x2F5D8C)), c.Tinted(kOutline));
}

void Sword(DrawList& d, const ArtContext& c) {
    const float u = Unit(c) * 0.5f;
    const float line = u * 0.08f;
    // Blade, up and to the right.
    OutlinedPolygon(
        d, {{-u * 0.42f, -u * 0.3f}, {u * 0.5f, u * 0.62f}, {u * 0.62f, u * 0.5f}, {-u * 0.3f, -u * 0.42f}},
        line, c.Tinted(Color::Hex(0xE4EAF2)), c.Tinted(kOutline));
    d.AddLine({-u * 0.3f, -u * 0.3f}, {u * 0.52f, u * 0.52f}, line * 0.8f, c.Tinted(Color::Hex(0xFFFFFF)));
    // Guard and grip.
    d.AddLine({-u * 0.62f, -u * 0.12f}, {-u * 0.12f, -u * 0.62f}, u * 0.2f, c.Tinted(kOutline));
    d.AddLine({-u * 0.58f, -u * 0.16f}, {-u * 0.16f, -u * 0.58f}, u * 0.1f, c.Tinted(kGold));
    d.AddLine({-u * 0.42f, -u * 0.42f}, {-u * 0.68f, -u * 0.68f}, u * 0.18f, c.Tinted(kOutline));
    d.AddLine({-u * 0.44f, -u * 0.44f}, {-u * 0.64f, -u * 0.64f}, u * 0.09f, c.Tinted(Color::Hex(0xA0522D)));
    OutlinedCircle(d, {-u * 0.72f, -u * 0.72f}, u * 0.1f, line * 0.7f, c.Tinted(kGold), c.Tinted(kOutline));
}

void Plus(DrawList& d, Vec2 at, float s, Color fill, Color outline) {
    d.AddRect({at.x - s * 0.55f, at.y - s * 0.2f, s * 1.1f, s * 0.4f}, outline);
    d.AddRect({at.x - s * 0.2f, at.y - s * 0.55f, s * 0.4f, s * 1.1f}, outline);
    d.AddRect({at.x - s * 0.42f, at.y - s * 0.1f, s * 0.84f, s * 0.2f}, fill);
    d.AddRect({at.x - s * 0.1f, at.y - s * 0.42f, s * 0.2f, s * 0.84f}, fill);
}

void Tower(DrawList& d, const ArtContext& c) {
    const float u = Unit(c) * 0.5f;
    const float line = u * 0.08f;
    const Color stone = c.Tinted(Color::Hex(0xD9D2C3));
    const Color edge = c.Tinted(kOutline);
    OutlinedRect(d, {-u * 0.42f, -u * 0.7f, u * 0.84f, u * 1.0f}, u * 0.04f, line, stone, edge);
    for (int i = 0; i < 3; ++i)
        OutlinedRect(d, {-u * 0.5f + static_cast<float>(i) * u * 0.38f, u * 0.24f, u * 0.24f, u * 0.24f}, 0,
                     line, stone, edge);
    OutlinedRect(d, {-u * 0.14f, -u * 0.7f, u * 0.28f, u * 0.4f}, u * 0.12f, line * 0.8f,
                 c.Tinted(Color::Hex(0x7A4A2A)), edge);
    Plus(d, {u * 0.46f, u * 0.46f}, u * 0.5f, c.Tinted(Color::Hex(0xE53935)), c.Tinted(kWhite));
}

void SoldierCount(DrawList& d, const ArtContext& c) {
    const float u = Unit(c) * 0.5f;
    const float line = u * 0.07f;
    OutlinedRect(d, {-u * 0.7f, -u * 0.7f, u * 1.4f, u * 0.42f}, u * 0.06f, line, c.Tinted(kPieceColors[1]),
                 c.Tinted(kOutline));
    const Vec2 heads[3] = {{-u * 0.42f, -u * 0.02f}, {u * 0.42f, -u * 0.02f}, {0, u * 0.2f}};
    for (const Vec2& h : heads) {
        OutlinedCircle(d, {h.x, h.y - u * 0.1f}, u * 0.24f, line, c.Tinted(Color::Hex(0x3F7FD8)),
                       c.Tinted(kOutline));
        OutlinedCircle(d, {h.x, h.y + u * 0.2f}, u * 0.2f, line, c.Tinted(Color::Hex(0xFFD9B0)),
                       c.Tinted(kOutline));
    }
}

void Heart(DrawList& d, Vec2 at, float s, Color fill) {
    d.AddCircle({at.x - s * 0.28f, at.y + s * 0.12f}, s * 0.32f, fill);
    d.AddCircle({at.x + s * 0.28f, at.y + s * 0.12f}, s * 0.32f, fill);
    d.AddTriangle({at.x - s * 0.58f, at.y + s * 0.02f}, {at.x + s * 0.58f, at.y + s * 0.02f},
                  {at.x, at.y - s * 0.62f}, fill);
}

void ReviveTower(DrawList& d, const ArtContext& c) {
    const float u = Unit(c) * 0.5f;
    Heart(d, {0, -u * 0.05f}, u * 1.32f, c.Tinted(kOutline));
    Heart(d, {0, -u * 0.05f}, u * 1.1f, c.Tinted(Color::Hex(0x43C463)));
    d.AddEllipse({-u * 0.3f, u * 0.2f}, {u * 0.14f, u * 0.08f}, c.Tinted(Color::Hex(0xFFFFFF, 130)));
    // The rising arrow.
    const Color white = c.Tinted(kWhite);
    d.AddRect({-u * 0.08f, -u * 0.4f, u * 0.16f, u * 0.42f}, white);
    d.AddTriangle({-u * 0.26f, 0}, {u * 0.26f, 0}, {0, u * 0.3f}, white);
}

void BattleExp(DrawList& d, const ArtContext& c) {
    const float u = Unit(c) * 0.5f;
    const float line = u * 0.08f;
    OutlinedRect(d, {-u * 0.62f, -u * 0.62f, u * 1.24f, u * 1.2f}, u * 0.1f, line,
                 c.Tinted(Color::Hex(0x8E4FD0)), c.Tinted(kOutline));
    d.AddRect({-u * 0.5f, -u * 0.56f, u * 1.0f, u * 0.14f}, c.Tinted(Color::Hex(0xFFF6E6)));
    d.AddRect({-u * 0.5f, -u * 0.44f, u * 0.14f, u * 0.95f}, c.Tinted(Color::Hex(0x6A3599)));
    Star(d, {u * 0.06f, u * 0.1f}, u * 0.38f, u * 0.07f, c.Tinted(kGold), c.Tinted(kOutline));
}

}  // namespace

void RegisterSkillArt() {
    using engine::ArtRegistry;
    ArtRegistry::Register("skill_btn", Button);
    ArtRegistry::Register("skill_mask", Mask);
    ArtRegistry::Register("skill_bar_head", BarHead);
    ArtRegistry::Register("skill_rung", Rung);
    ArtRegistry::Register("skill_farmer_health", Sword);
    ArtRegistry::Register("skill_tower_health", Tower);
    ArtRegistry::Register("skill_soldier_count", SoldierCount);
    ArtRegistry::Register("skill_revive_tower", ReviveTower);
    ArtRegistry::Register("skill_battle_exp", BattleExp);
}

}  // namespace rg::art
