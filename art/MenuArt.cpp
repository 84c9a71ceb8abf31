// Menu pictures: the bottom tab bar with its three tab icons (army, battle, skill), the army
// card faces (locked and unlocked backgrounds, the level badge, the fragment shard), the boxes
// that hold the cards, the heart of the strength line and the rays behind a level-up; the red
// badge on whatever can be bought now and the gold arrow that points at a chest with a new soldier.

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
using engine::ArtRegistry;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

// Some of these tones serve several pictures, so a change shows in more than one place: kNavyLight
// is the bar's top strip and the unselected tab, kSteel is the helmet, the blades and the
// padlock's shackle, and kHeart also colours the helmet's plume.
constexpr Color kNavy = Color::Hex(0x2A3050);
constexpr Color kNavyLight = Color::Hex(0x3D4670);
constexpr Color kTabSelected = Color::Hex(0xFFB93F);
constexpr Color kSteel = Color::Hex(0xDDE6F0);
constexpr Color kSteelDark = Color::Hex(0x9AA8B8);
constexpr Color kLeather = Color::Hex(0x8A5A34);
constexpr Color kShieldBlue = Color::Hex(0x4A8FF0);
constexpr Color kBook = Color::Hex(0x8F5BE8);
constexpr Color kPage = Color::Hex(0xFFF6E6);
constexpr Color kCardTop = Color::Hex(0x8ED8FF);
constexpr Color kCardBottom = Color::Hex(0x4E9BD8);
constexpr Color kCardEdge = Color::Hex(0xE9B949);
constexpr Color kLockedTop = Color::Hex(0x9AA1B0);
constexpr Color kLockedBottom = Color::Hex(0x636A7C);
constexpr Color kLockedEdge = Color::Hex(0x80889A);
constexpr Color kShard = Color::Hex(0xA46BF5);
constexpr Color kHeart = Color::Hex(0xF0545C);

// Icons take their scale from the shorter side and are drawn around the origin, so a picture that
// is not square leaves them centred and undistorted.
float MinSide(const ArtContext& c) { return std::min(c.size.x, c.size.y); }

// A five-pointed star as a fan (it is not convex), outlined.
void Star(DrawList& d, const ArtContext& c, Vec2 at, float r, Color fill) {
    Vec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Points go round in steps of 36 degrees from straight up, alternating between tip and
        // notch: i = 0 is a tip at 90 degrees and radius r, i = 1 a notch at 126 degrees and
        // radius 0.45 r.
        const float a = engine::Mathf::Pi * 0.5f + i * engine::Mathf::Pi / 5.0f;
        const float rr = (i % 2 == 0) ? r : r * 0.45f;
        pts[i] = {at.x + std::cos(a) * rr, at.y + std::sin(a) * rr};
    }
    // The outline goes first so that the fill covers whatever part of it falls inside the star.
    d.AddPolygonOutline(pts, r * 0.16f, c.Tinted(kOutline));
    // Each triangle joins the centre to two neighbouring points; the modulo closes the fan by
    // joining point 9 back to point 0. The fill is tinted here, so callers pass the plain colour.
    for (int i = 0; i < 10; ++i) d.AddTriangle(at, pts[i], pts[(i + 1) % 10], c.Tinted(fill));
}

// The bar along the bottom of the menu.
void TabBar(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    // The shadow starts 8 units below the bar's top edge and is 14 tall, so 6 units show above the
    // bar and the rest is hidden by the gradient painted next.
    d.AddRect({b.x, b.y + b.h - 8, b.w, 14}, kShadow);
    d.AddRectGradient(b, c.Tinted(kNavy.Shaded(0.8f)), c.Tinted(kNavy));
    d.AddRect({b.x, b.y + b.h - 5, b.w, 5}, c.Tinted(kNavyLight));
}

// One tab: rounded on top, square at the bottom; variant 1 is the selected tab.
void TabButton(DrawList& d, const ArtContext& c) {
    // Every variant other than 1 is drawn as an unselected tab.
    const Rect b = c.Bounds();
    const bool selected = c.variant == 1;
    const float r = std::min(b.w, b.h) * 0.22f;
    const Color face = selected ? kTabSelected : kNavyLight;
    d.AddRoundedRect({b.x, b.y, b.w, b.h}, r, c.Tinted(kOutline));
    // A strip as tall as the corner radius squares off the two lower corners that the rounded
    // rectangle has just rounded. The two face layers below use the same trick.
    d.AddRect({b.x, b.y, b.w, r}, c.Tinted(kOutline));
    const float in = 5.0f;
    // The face is inset on the left, right and top but not at the bottom, so no outline separates
    // the tab from what lies beneath it. The inner radius r - in needs a shorter side above about
    // 23 units to stay positive.
    const Rect inner{b.x + in, b.y, b.w - 2 * in, b.h - in};
    d.AddRoundedRect(inner, r - in, c.Tinted(face.Shaded(0.82f)));
    d.AddRect({inner.x, inner.y, inner.w, r}, c.Tinted(face.Shaded(0.82f)));
    // The bright face starts 8 units higher than the darker one but ends at the same top, which
    // leaves a darker lip along the bottom that gives the tab thickness.
    d.AddRoundedRect({inner.x, inner.y + 8, inner.w, inner.h - 8}, r - in, c.Tinted(face));
    d.AddRect({inner.x, inner.y + 8, inner.w, r}, c.Tinted(face));
    // A gloss strip lying 10 to 18 units below the face's top edge, stronger on the selected tab.
    d.AddRoundedRect({inner.x + inner.w * 0.1f, inner.y + inner.h - 18, inner.w * 0.8f, 8}, 4,
                     c.Tinted(Color::Hex(0xFFFFFF, selected ? 110 : 40)));
}

// Army: a round shield with a helmet on it.
void TabArmy(DrawList& d, const ArtContext& c) {
    const float s = MinSide(c);
    const float line = s * 0.05f;
    const Color outline = c.Tinted(kOutline);
    OutlinedPolygon(d,
                    {{-s * 0.38f, s * 0.38f},
                     {s * 0.38f, s * 0.38f},
                     {s * 0.38f, s * 0.02f},
                     {0, -s * 0.46f},
                     {-s * 0.38f, s * 0.02f}},
                    line, c.Tinted(kShieldBlue), outline);
    // Just the left half is painted lighter, ending at x = 0, so the shield looks folded along its
    // middle.
    d.AddPolygon({{-s * 0.3f, s * 0.3f}, {0, s * 0.3f}, {0, -s * 0.36f}, {-s * 0.3f, s * 0.0f}},
                 c.Tinted(kShieldBlue.Shaded(1.2f)));
    // The helmet: a dome with a visor slit and a plume.
    OutlinedEllipse(d, {0, s * 0.03f}, {s * 0.2f, s * 0.2f}, line * 0.8f, c.Tinted(kSteel), outline);
    // Squares off the lower half of the dome: the rectangle has the dome's full width of 0.4 s and
    // ends at the same lowest point, 0.03 - 0.2 = -0.17 s. It also hides the dome's outline there,
    // so a new outline follows.
    d.AddRect({-s * 0.2f, -s * 0.17f, s * 0.4f, s * 0.18f}, c.Tinted(kSteel));
    d.AddRectOutline({-s * 0.2f, -s * 0.17f, s * 0.4f, s * 0.18f}, line * 0.8f, outline);
    d.AddRect({-s * 0.14f, -s * 0.05f, s * 0.28f, s * 0.05f}, outline);
    // The plume's lower end at 0.17 s sits below the dome's top at 0.23 s, so it overlaps the
    // helmet instead of floating above it.
    OutlinedEllipse(d, {0, s * 0.26f}, {s * 0.05f, s * 0.09f}, line * 0.6f, c.Tinted(kHeart), outline);
}

// Battle: two crossed swords.
void TabBattle(DrawList& d, const ArtContext& c) {
    const float s = MinSide(c);
    const Color outline = c.Tinted(kOutline);
    // Both swords are the same upright drawing turned by 45 degrees to either side, and the second
    // pass lies on top. They cross at the origin, on the blade just above the guard. A tip at 0.47
    // s ends up about 0.33 s across and 0.33 s up.
    for (int side = -1; side <= 1; side += 2) {
        d.PushTransform();
        d.Rotate(45.0f * static_cast<float>(side));
        const float line = s * 0.04f;
        // Blade with a point, guard, grip and pommel, pointing up.
        OutlinedPolygon(d,
                        {{-s * 0.06f, -s * 0.12f},
                         {s * 0.06f, -s * 0.12f},
                         {s * 0.06f, s * 0.36f},
                         {0, s * 0.47f},
                         {-s * 0.06f, s * 0.36f}},
                        line, c.Tinted(kSteel), outline);
        // The groove stops at 0.34 s, short of 0.36 s where the blade begins to narrow.
        d.AddRect({-s * 0.015f, -s * 0.08f, s * 0.03f, s * 0.42f}, c.Tinted(kSteelDark));
        // Parts follow from blade to pommel so that each covers the joint before it: the guard's
        // top at -0.11 s hides the blade's base at -0.12 s, and the pommel hides the end of the
        // grip.
        OutlinedRect(d, {-s * 0.17f, -s * 0.18f, s * 0.34f, s * 0.07f}, s * 0.03f, line * 0.8f,
                     c.Tinted(kGold), outline);
        OutlinedRect(d, {-s * 0.04f, -s * 0.36f, s * 0.08f, s * 0.18f}, s * 0.02f, line * 0.8f,
                     c.Tinted(kLeather), outline);
        OutlinedCircle(d, {0, -s * 0.4f}, s * 0.05f, line * 0.8f, c.Tinted(kGold), outline);
        // Restores the unturned axes; without this the second sword would add its turn to the
        // first one's.
        d.PopTransform();
    }
}

// Skill: an open spell book with a star rising from it.
void TabSkill(DrawList& d, const ArtContext& c) {
    const float s = MinSide(c);
    const float line = s * 0.045f;
    const Color outline = c.Tinted(kOutline);
    // The covers mirror each other across x = 0 and share the spine edge. The pages painted over
    // them rise 0.04 s higher and stop 0.06 s short of the outer edge, which leaves a purple
    // border.
    OutlinedPolygon(d, {{-s * 0.46f, -s * 0.06f}, {0, -s * 0.16f}, {0, -s * 0.42f}, {-s * 0.46f, -s * 0.32f}},
                    line, c.Tinted(kBook), outline);
    OutlinedPolygon(d, {{s * 0.46f, -s * 0.06f}, {0, -s * 0.16f}, {0, -s * 0.42f}, {s * 0.46f, -s * 0.32f}},
                    line, c.Tinted(kBook), outline);
    d.AddPolygon({{-s * 0.4f, -s * 0.02f}, {0, -s * 0.1f}, {0, -s * 0.34f}, {-s * 0.4f, -s * 0.26f}},
                 c.Tinted(kPage));
    d.AddPolygon({{s * 0.4f, -s * 0.02f}, {0, -s * 0.1f}, {0, -s * 0.34f}, {s * 0.4f, -s * 0.26f}},
                 c.Tinted(kPage));
    // Drawn after the pages to mark the fold where the two halves meet.
    d.AddLine({0, -s * 0.1f}, {0, -s * 0.36f}, line * 0.7f, outline);
    // The halo's radius is a little larger than the star's, 0.26 s against 0.22 s, so a soft rim
    // shows around it.
    d.AddCircle({0, s * 0.2f}, s * 0.26f, c.Tinted(Color::Hex(0xFFE27A, 90)));
    Star(d, c, {0, s * 0.2f}, s * 0.22f, kGold);
}

// A card face: outline, coloured edge, a two-tone gradient and a glow behind the portrait.
void CardFace(DrawList& d, const ArtContext& c, bool unlocked) {
    const Rect b = c.Bounds();
    const float r = MinSide(c) * 0.1f;
    d.AddRoundedRect({b.x + 4, b.y - 8, b.w, b.h}, r, kShadow);
    d.AddRoundedRect(b, r, c.Tinted(kOutline));
    // The edge has a minimum width of 4 units so that it does not vanish on small cards. A card
    // whose shorter side is 200 gets e = 6, r = 20 and an edge radius of 20 - 3.6 = 16.4.
    const float e = std::max(4.0f, MinSide(c) * 0.03f);
    const Rect edge{b.x + e, b.y + e, b.w - 2 * e, b.h - 2 * e};
    d.AddRoundedRect(edge, r - e * 0.6f, c.Tinted(unlocked ? kCardEdge : kLockedEdge));
    // This inset is measured from the card's bounds, not from the coloured edge, so the visible
    // edge is 0.8 e wide, or 4.8 units when e is 6.
    const float f = e * 1.8f;
    const Rect inner{b.x + f, b.y + f, b.w - 2 * f, b.h - 2 * f};
    d.AddRoundedRect(inner, r - f * 0.6f, c.Tinted(unlocked ? kCardBottom : kLockedBottom));
    // A gradient rectangle has square corners, so it begins a quarter of the way up and stops r
    // below the top, clear of the rounded corners. The layer before it rounds the bottom and the
    // one after it rounds the top.
    d.AddRectGradient({inner.x, inner.y + inner.h * 0.25f, inner.w, inner.h * 0.75f - r},
                      c.Tinted(unlocked ? kCardBottom : kLockedBottom),
                      c.Tinted(unlocked ? kCardTop : kLockedTop));
    d.AddRoundedRect({inner.x, inner.y + inner.h * 0.7f, inner.w, inner.h * 0.3f}, r - f * 0.6f,
                     c.Tinted(unlocked ? kCardTop : kLockedTop));
    // Placed from the origin, while the layers around it use the bounds, so this relies on the
    // picture being centred on the origin.
    d.AddCircle({0, b.h * 0.04f}, MinSide(c) * 0.34f, c.Tinted(Color::Hex(0xFFFFFF, unlocked ? 60 : 25)));
    // A darker band along the bottom for the bar or the unlock text.
    d.AddRoundedRect({inner.x, inner.y, inner.w, inner.h * 0.22f}, r - f * 0.6f,
                     c.Tinted(Color::Hex(0x1E2233, 90)));
    // Everything after this return belongs to the padlock, so additions meant for both kinds of
    // card must go above it.
    if (unlocked) return;
    // A padlock in the upper right corner.
    const float p = MinSide(c) * 0.15f;
    // With a shorter side of 200, p is 30 and the lock's centre lies 33 units from the right edge
    // and 45 below the top.
    const Vec2 at{b.x + b.w - p * 1.1f, b.y + b.h - p * 1.5f};
    // The shackle is two whole rings, a thick dark one under a thin steel one. The gold body
    // painted afterwards hides their lower part, so they read as an arch.
    d.AddRing({at.x, at.y + p * 0.35f}, p * 0.42f, p * 0.16f, c.Tinted(kOutline));
    d.AddRing({at.x, at.y + p * 0.35f}, p * 0.36f, p * 0.08f, c.Tinted(kSteel));
    OutlinedRect(d, {at.x - p * 0.55f, at.y - p * 0.45f, p * 1.1f, p * 0.75f}, p * 0.12f, p * 0.08f,
                 c.Tinted(kGold), c.Tinted(kOutline));
    d.AddCircle({at.x, at.y - p * 0.1f}, p * 0.12f, c.Tinted(kOutline));
}

// The level badge across the top of a card.
void LevelBadge(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    // At 0.45 of the height, the radius makes the ends almost half circles.
    const float r = b.h * 0.45f;
    d.AddRoundedRect({b.x, b.y - 3, b.w, b.h}, r, kShadow);
    d.AddRoundedRect(b, r, c.Tinted(kOutline));
    d.AddRoundedRect({b.x + 3, b.y + 3, b.w - 6, b.h - 6}, r - 3, c.Tinted(Color::Hex(0x2F5FB8)));
    // The upper half is repainted in a lighter blue, inset by the same 3 units as the layer below
    // so that the outline stays even.
    d.AddRoundedRect({b.x + 3, b.y + b.h * 0.5f, b.w - 6, b.h * 0.5f - 3}, r - 3,
                     c.Tinted(Color::Hex(0x4A82E0)));
}

// A card fragment: a purple crystal shard.
void Fragment(DrawList& d, const ArtContext& c) {
    const float s = MinSide(c) * 0.5f;
    const Color outline = c.Tinted(kOutline);
    OutlinedPolygon(d,
                    {{0, s * 0.95f},
                     {s * 0.6f, s * 0.2f},
                     {s * 0.35f, -s * 0.9f},
                     {-s * 0.35f, -s * 0.9f},
                     {-s * 0.6f, s * 0.2f}},
                    s * 0.1f, c.Tinted(kShard), outline);
    // A lighter facet running from near the top point to near the bottom one, reaching further
    // left than right so that the crystal seems lit from the left.
    d.AddPolygon({{0, s * 0.85f}, {s * 0.2f, s * 0.1f}, {0, -s * 0.8f}, {-s * 0.45f, s * 0.15f}},
                 c.Tinted(kShard.Shaded(1.3f)));
    d.AddCircle({-s * 0.2f, s * 0.35f}, s * 0.1f, c.Tinted(Color::Hex(0xFFFFFF, 200)));
}

// A red disc with a white "!" on a white ring: something here can be bought now.
void Badge(DrawList& d, const ArtContext& c) {
    const float s = MinSide(c) * 0.5f;
    OutlinedCircle(d, {0, 0}, s * 0.78f, s * 0.12f, c.Tinted(Color::Hex(0xFFFFFF)), c.Tinted(kOutline));
    d.AddCircle({0, 0}, s * 0.64f, c.Tinted(Color::Hex(0xE8383F)));
    d.AddCircle({-s * 0.2f, s * 0.24f}, s * 0.16f, c.Tinted(Color::Hex(0xFFFFFF, 90)));
    const Color mark = c.Tinted(Color::Hex(0xFFFFFF));
    d.AddRoundedRect({-s * 0.1f, -s * 0.06f, s * 0.2f, s * 0.5f}, s * 0.1f, mark);
    d.AddCircle({0, -s * 0.3f}, s * 0.11f, mark);
}

// A gold arrow pointing down, outlined, with a light edge on its left (a shaft and a head, as
// the filled shapes must be convex).
void PointerArrow(DrawList& d, const ArtContext& c) {
    const float w = c.size.x * 0.5f, h = c.size.y * 0.5f;
    const float line = MinSide(c) * 0.05f;
    const Color gold = c.Tinted(Color::Hex(0xFFC93C));
    const Vec2 outline[] = {{-w * 0.38f, h * 0.92f}, {w * 0.38f, h * 0.92f}, {w * 0.38f, h * 0.05f},
                            {w * 0.86f, h * 0.05f},  {0, -h * 0.9f},         {-w * 0.86f, h * 0.05f},
                            {-w * 0.38f, h * 0.05f}};
    d.AddPolygonOutline(outline, line * 2.0f, c.Tinted(kOutline));
    d.AddRect({-w * 0.38f, 0.0f, w * 0.76f, h * 0.92f}, gold);
    d.AddTriangle({-w * 0.86f, h * 0.05f}, {w * 0.86f, h * 0.05f}, {0, -h * 0.9f}, gold);
    d.AddRect({-w * 0.26f, h * 0.05f, w * 0.14f, h * 0.75f}, c.Tinted(Color::Hex(0xFFF1B8)));
}

// Builds a heart from two circles and a triangle, since the whole shape is not convex. All three
// are painted first in the outline colour at a larger size and then again in red; outlining them
// one by one would leave dark seams where they overlap.
void Heart(DrawList& d, const ArtContext& c) {
    const float s = MinSide(c) * 0.5f;
    const Color outline = c.Tinted(kOutline);
    const float line = s * 0.12f;
    d.AddCircle({-s * 0.42f, s * 0.25f}, s * 0.48f + line, outline);
    d.AddCircle({s * 0.42f, s * 0.25f}, s * 0.48f + line, outline);
    d.AddTriangle({-s * 0.92f - line * 0.5f, s * 0.1f}, {s * 0.92f + line * 0.5f, s * 0.1f},
                  {0, -s * 0.95f - line}, outline);
    d.AddCircle({-s * 0.42f, s * 0.25f}, s * 0.48f, c.Tinted(kHeart));
    d.AddCircle({s * 0.42f, s * 0.25f}, s * 0.48f, c.Tinted(kHeart));
    // The triangle's half width of 0.9 s equals the circles' outer reach, 0.42 + 0.48, so the
    // sides run on from the lobes without a step.
    d.AddTriangle({-s * 0.9f, s * 0.1f}, {s * 0.9f, s * 0.1f}, {0, -s * 0.92f}, c.Tinted(kHeart));
    d.AddCircle({-s * 0.45f, s * 0.4f}, s * 0.14f, c.Tinted(Color::Hex(0xFFFFFF, 170)));
}

// A box that holds cards: a dim rounded frame; variant 1 (the cards on stage) has a gold edge.
void CardBox(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    const float r = 22.0f;
    const bool stage = c.variant == 1;
    // Sizes here are fixed units, not fractions, so the frame and header keep their thickness
    // however large the box is.
    d.AddRoundedRect(b, r, c.Tinted(stage ? kGoldDark : Color::Hex(0x1E2233, 200)));
    // The panel is translucent, so the layer beneath shows through: the stage box gets a warm gold
    // cast inside as well as its edge.
    d.AddRoundedRect({b.x + 4, b.y + 4, b.w - 8, b.h - 8}, r - 4, c.Tinted(Color::Hex(0x1E2233, 165)));
    // The header band the box's title sits on.
    d.AddRoundedRect({b.x + 4, b.y + b.h - 56, b.w - 8, 52}, r - 4,
                     c.Tinted(stage ? Color::Hex(0xB8741C, 230) : Color::Hex(0x3D4670, 230)));
}

// An empty place for a card: a dashed outline with a plus.
void EmptyCardPlace(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    const float r = MinSide(c) * 0.1f;
    d.AddRoundedRect(b, r, c.Tinted(Color::Hex(0xFFFFFF, 28)));
    const Color dash = c.Tinted(Color::Hex(0xFFFFFF, 120));
    const float step = 22.0f, len = 12.0f, t = 4.0f;
    // Dashes of 12 with gaps of 10 start after the corner radius, and one is drawn just when it
    // ends before the far corner begins. On a 200 unit square, r is 20 and the dashes start at 20,
    // 42 and so on up to 152; the next would end at 186, past the limit of 180.
    for (float x = b.x + r; x + len < b.x + b.w - r; x += step) {
        d.AddRect({x, b.y, len, t}, dash);
        d.AddRect({x, b.y + b.h - t, len, t}, dash);
    }
    for (float y = b.y + r; y + len < b.y + b.h - r; y += step) {
        d.AddRect({b.x, y, t, len}, dash);
        d.AddRect({b.x + b.w - t, y, t, len}, dash);
    }
    // p is half the length of the plus's arms, whose centre sits 8% of the height above the
    // middle.
    const float p = MinSide(c) * 0.16f;
    d.AddRoundedRect({-p, b.h * 0.08f - t * 1.5f, 2 * p, t * 3}, t, dash);
    d.AddRoundedRect({-t * 1.5f, b.h * 0.08f - p, t * 3, 2 * p}, t, dash);
}

// Light rays behind a card that has just levelled up.
void LevelUpRays(DrawList& d, const ArtContext& c) {
    const float r = MinSide(c) * 0.5f;
    // The two translucent discs overlap, so the glow is stronger towards the centre.
    d.AddCircle({0, 0}, r * 0.7f, c.Tinted(Color::Hex(0xFFE27A, 50)));
    d.AddCircle({0, 0}, r * 0.45f, c.Tinted(Color::Hex(0xFFE27A, 80)));
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        const float a = i * 2.0f * engine::Mathf::Pi / kRays;
        // This is half a ray's width as an angle: 15 degrees times 0.55 is 8.25, so each ray
        // covers 16.5 of its 30 degrees and leaves a gap of 13.5.
        const float w = engine::Mathf::Pi / kRays * 0.55f;
        d.AddTriangle({0, 0}, {std::cos(a - w) * r, std::sin(a - w) * r},
                      {std::cos(a + w) * r, std::sin(a + w) * r}, c.Tinted(Color::Hex(0xFFD45A, 60)));
    }
}

}  // namespace

void RegisterMenuArt() {
    ArtRegistry::Register("ui_tab_bar", TabBar);
    ArtRegistry::Register("ui_tab_button", TabButton);
    ArtRegistry::Register("icon_tab_army", TabArmy);
    ArtRegistry::Register("icon_tab_battle", TabBattle);
    ArtRegistry::Register("icon_tab_skill", TabSkill);
    ArtRegistry::Register("card_bg_unlocked", [](DrawList& d, const ArtContext& c) { CardFace(d, c, true); });
    ArtRegistry::Register("card_bg_locked", [](DrawList& d, const ArtContext& c) { CardFace(d, c, false); });
    ArtRegistry::Register("card_level_badge", LevelBadge);
    ArtRegistry::Register("icon_fragment", Fragment);
    ArtRegistry::Register("icon_heart", Heart);
    ArtRegistry::Register("ui_badge", Badge);
    ArtRegistry::Register("ui_pointer_arrow", PointerArrow);
    ArtRegistry::Register("ui_card_box", CardBox);
    ArtRegistry::Register("fx_levelup_rays", LevelUpRays);
    ArtRegistry::Register("card_slot_empty", EmptyCardPlace);
}

}  // namespace rg::art
