// The level-up offer's pictures. Every icon draws in a unit square (-1..1, y up) scaled to the
// picture's shorter side: a round badge in the bonus's colour, then its figure, outlined in the
// house's dark edge. Figures made of several parts are drawn twice, first grown by the edge width
// in the outline colour, then in their own colours, so the parts share one silhouette outline.

#include "art/PowerUpArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string>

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

// Turns a registered picture id into draw calls: RegisterPowerUpArt stores one function per id,
// and the drawing happens when that function is called with a draw list and a context. For a bonus
// icon, Icon scales the drawing space, Badge paints the backdrop and the figure function then
// builds its picture from the small helpers, which pass their colours through the context's tint.
// Later calls land on top of earlier ones, so the order of statements is the layering. The
// functions share the draw list's transform and alpha stacks, so a push must be matched by its pop
// before returning. Sparkle alone reads the time; the rest is static.
constexpr float kEdge = 0.055f;  // outline width in icon units

constexpr Color kStone = Color::Hex(0xDCD5C6);
constexpr Color kStoneDark = Color::Hex(0xB3AA95);
constexpr Color kDoor = Color::Hex(0x6B4A2E);
constexpr Color kHeart = Color::Hex(0xF0545C);
constexpr Color kFlame = Color::Hex(0xFF6A2A);
constexpr Color kFlameMid = Color::Hex(0xFFB340);
constexpr Color kFlameCore = Color::Hex(0xFFEE9A);
constexpr Color kIce = Color::Hex(0xDDF6FF);
constexpr Color kSteel = Color::Hex(0xE8EDF4);
constexpr Color kSteelDark = Color::Hex(0xA3AEBF);
constexpr Color kGuard = Color::Hex(0xF2B53A);
constexpr Color kGrip = Color::Hex(0x7A4B2A);
constexpr Color kWood = Color::Hex(0xA8703C);
constexpr Color kGreen = Color::Hex(0x59C24E);
constexpr Color kGem = Color::Hex(0x8E5CF0);
constexpr Color kGemLight = Color::Hex(0xB690FF);
constexpr Color kSkin = Color::Hex(0xFFD2A6);
constexpr Color kSand = Color::Hex(0xF2C46A);
constexpr Color kGlass = Color::Hex(0xE6F4FF);
constexpr Color kMud = Color::Hex(0x8A6238);
constexpr Color kEnemyBoot = Color::Hex(0x6B4A8A);
constexpr Color kSparkle = Color::Hex(0xFFF6C2);

// Badge colours, one per bonus family, chosen so that the figure on top stands out.
constexpr Color kBadgeSky = Color::Hex(0x8FD3FF);
constexpr Color kBadgeMint = Color::Hex(0x9FE3C4);
constexpr Color kBadgeLilac = Color::Hex(0xC4B4FF);
constexpr Color kBadgeWine = Color::Hex(0x7A2E46);
constexpr Color kBadgeNight = Color::Hex(0x3E3470);
constexpr Color kBadgeIce = Color::Hex(0x2C6FA8);
constexpr Color kBadgeForest = Color::Hex(0x4E9E5F);
constexpr Color kBadgeSlate = Color::Hex(0x46557F);
constexpr Color kBadgeLavender = Color::Hex(0xB7A6FF);
constexpr Color kBadgeOlive = Color::Hex(0xBFD98F);
constexpr Color kBadgePeach = Color::Hex(0xFFC98F);
constexpr Color kBadgeBlue = Color::Hex(0x4A9BF0);
constexpr Color kBadgeRed = Color::Hex(0xE8534A);
constexpr Color kBadgeBoard = Color::Hex(0x2A3048);
constexpr Color kBadgeDusk = Color::Hex(0x3B4466);

constexpr Color kCardBody = Color::Hex(0xFFFDF7);
constexpr Color kCardLip = Color::Hex(0xEDE0C8);
constexpr Color kCardHeader = Color::Hex(0xFFD66E);
constexpr Color kCardHeaderDark = Color::Hex(0xE0A23A);

// One pass of an outlined figure: the outline pass grows every part by `grow` and paints it in
// the outline colour; the fill pass paints each part in its own colour.
struct Paint {
    // Held by reference, so a Paint is good only while the draw call that received the context is
    // running.
    const ArtContext& c;
    // Measured in the units of the transform in force, which is why callers that scale first pass
    // an edge divided by their scale.
    float grow;
    bool edge;
    Color operator()(Color col) const { return c.Tinted(edge ? kOutline : col); }
};

// Draws `figure` as an outline pass `edge` wide, then as a fill pass.
template <class Figure>
void Outlined(const ArtContext& c, float edge, Figure&& figure) {
    // The figure runs twice and must draw the same parts both times. The outline of all parts is
    // finished before the first fill, so where two parts overlap the fills cover the dark edge
    // between them and no seam shows.
    figure(Paint{c, edge, true});
    figure(Paint{c, 0.0f, false});
}

// Growing the radius by the edge width leaves a ring of exactly that width once the fill pass has
// painted the smaller disc on top.
void Disc(DrawList& d, const Paint& p, Vec2 at, float r, Color col) { d.AddCircle(at, r + p.grow, p(col)); }

void Oval(DrawList& d, const Paint& p, Vec2 at, Vec2 radii, Color col) {
    d.AddEllipse(at, {radii.x + p.grow, radii.y + p.grow}, p(col));
}

void Box(DrawList& d, const Paint& p, const Rect& r, float radius, Color col) {
    // Moves the lower left corner out by `grow` and adds twice that to the size, so the box stays
    // centred: a unit box at 0,0 grown by 0.05 becomes -0.05, -0.05, 1.1, 1.1.
    const Rect g{r.x - p.grow, r.y - p.grow, r.w + 2 * p.grow, r.h + 2 * p.grow};
    // A radius of practically zero takes the plain rectangle. In the outline pass the sum is at
    // least `grow`, so even a sharp box gets a rounded dark edge.
    if (radius + p.grow <= 1e-4f)
        d.AddRect(g, p(col));
    else
        d.AddRoundedRect(g, radius + p.grow, p(col));
}

void Poly(DrawList& d, const Paint& p, std::initializer_list<Vec2> points, Color col) {
    const std::span<const Vec2> pts(points.begin(), points.size());
    // A stroke along the border lies half inside the shape, so it needs twice the width to stick
    // out by `grow`; the polygon drawn next fills the inside. The fill pass has no growth and
    // skips the stroke.
    if (p.grow > 0) d.AddPolygonOutline(pts, p.grow * 2.0f, p(col));
    d.AddPolygon(pts, p(col));
}

// A straight stroke whose ends grow with the outline too.
void Stroke(DrawList& d, const Paint& p, Vec2 a, Vec2 b, float width, Color col) {
    // Lengthens both ends by `grow` while the width gains twice that: a 0.06 wide stroke with an
    // edge of 0.055 is outlined 0.17 wide. Without the longer ends the outline would be missing at
    // the tips.
    const Vec2 along = (b - a).Normalized() * p.grow;
    d.AddLine(a - along, b + along, width + 2 * p.grow, p(col));
}

// Points of an arc around `centre` from `fromDeg` to `toDeg` (counter-clockwise, y up).
template <std::size_t N>
std::array<Vec2, N> Arc(Vec2 centre, float radius, float fromDeg, float toDeg) {
    std::array<Vec2, N> pts{};
    for (std::size_t i = 0; i < N; ++i) {
        // Spreads the points evenly with both ends included, so N must be at least 2 or the
        // division is by zero. Arc<13> from -60 to 60 steps by 10 degrees. The cast makes this a
        // float division; whole numbers would collapse the steps.
        const float a =
            (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / (N - 1)) * engine::Mathf::Deg2Rad;
        pts[i] = {centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius};
    }
    return pts;
}

// The round backdrop of every icon, lit from the upper left.
void Badge(DrawList& d, const ArtContext& c, Color face) {
    // The shadow sits low and to the right, yet its lowest point is -0.05 - 0.94 = -0.99, still
    // inside the unit square.
    d.AddCircle({0.03f, -0.05f}, 0.94f, c.Tinted(kShadow));
    d.AddCircle({0, 0}, 0.93f, c.Tinted(kOutline));
    d.AddCircle({0, 0}, 0.86f, c.Tinted(face.Shaded(0.72f)));
    // Smaller than the shaded disc below it and raised by 0.04, so the dark shade shows as a band
    // 0.09 thick at the bottom and only 0.01 at the top.
    d.AddCircle({0, 0.04f}, 0.81f, c.Tinted(face));
    d.AddEllipse({-0.32f, 0.5f}, {0.3f, 0.13f}, c.Tinted(Color::Hex(0xFFFFFF, 70)));
}

// A four-pointed twinkle; it breathes slowly with time.
void Sparkle(DrawList& d, const ArtContext& c, Vec2 at, float r, float phase) {
    // The size swings between 0.7 and 1.0 of `r`. Different phases keep several sparkles in one
    // picture from pulsing in step.
    const float k = r * (0.85f + 0.15f * std::sin(c.time * 3.0f + phase));
    const Color col = c.Tinted(kSparkle);
    // The star is two thin diamonds crossed at `at`, one upright and one lying, each 0.24 times as
    // wide as it is long.
    d.AddPolygon({Vec2{at.x, at.y + k}, Vec2{at.x + k * 0.24f, at.y}, Vec2{at.x, at.y - k},
                  Vec2{at.x - k * 0.24f, at.y}},
                 col);
    d.AddPolygon({Vec2{at.x + k, at.y}, Vec2{at.x, at.y + k * 0.24f}, Vec2{at.x - k, at.y},
                  Vec2{at.x, at.y - k * 0.24f}},
                 col);
}

// The base tower in small: a stone keep with battlements, a door and a window slit; `at` is its
// middle, `k` its scale (1 spans about -0.56..0.44 high).
void Tower(DrawList& d, const ArtContext& c, Vec2 at, float k) {
    d.PushTransform();
    d.Translate(at);
    d.Scale(k);
    // The scale set above also multiplies the outline, so the edge is divided by `k` first: at
    // 0.95 it goes in as about 0.058 and comes out as 0.055, equal to the unscaled figures. `k`
    // must not be zero.
    Outlined(c, kEdge / k, [&](const Paint& p) {
        // Wall, ledge and battlements overlap a little in height (the wall ends at 0.24, the ledge
        // runs from 0.16 to 0.28, the merlons start at 0.26), which joins them into one
        // silhouette. The merlons are 0.2 wide and 0.28 apart, leaving gaps of 0.08.
        Box(d, p, {-0.34f, -0.56f, 0.68f, 0.8f}, 0.03f, kStone);
        Box(d, p, {-0.41f, 0.16f, 0.82f, 0.12f}, 0.03f, kStone);
        for (float x : {-0.38f, -0.1f, 0.18f}) Box(d, p, {x, 0.26f, 0.2f, 0.18f}, 0.02f, kStone);
    });
    const Color dark = c.Tinted(kStoneDark);
    // Shades the right side of the wall and stops at 0.16, where the ledge begins.
    d.AddRect({0.16f, -0.56f, 0.18f, 0.72f}, dark);
    d.AddRect({-0.41f, 0.16f, 0.82f, 0.03f}, dark);
    // Mortar lines alternate between the halves, left at -0.3 and -0.04, right 0.13 higher, which
    // staggers the stone courses.
    for (float y : {-0.3f, -0.04f}) {
        d.AddRect({-0.3f, y, 0.26f, 0.025f}, dark);
        d.AddRect({0.04f, y + 0.13f, 0.26f, 0.025f}, dark);
    }
    // A second outlined group, drawn after the stonework, so that the door and the slit get their
    // own thinner dark edge and cover the mortar lines running under them.
    Outlined(c, kEdge * 0.7f / k, [&](const Paint& p) {
        Box(d, p, {-0.13f, -0.56f, 0.26f, 0.32f}, 0.12f, kDoor);
        Box(d, p, {-0.04f, 0.0f, 0.08f, 0.12f}, 0.03f, Color::Hex(0x2E3550));
    });
    d.PopTransform();
}

void Heart(DrawList& d, const ArtContext& c, Vec2 at, float r) {
    // The sizes are multiplied by `r` directly and no transform is set, so the edge goes in
    // undivided here, unlike in Tower or Sword.
    Outlined(c, kEdge, [&](const Paint& p) {
        // The two lobes sit half an `r` either side of the middle with a radius of 0.55, so they
        // overlap there by 0.1 of `r`; the triangle below fills the notch under them and forms the
        // point.
        Disc(d, p, {at.x - 0.5f * r, at.y + 0.25f * r}, 0.55f * r, kHeart);
        Disc(d, p, {at.x + 0.5f * r, at.y + 0.25f * r}, 0.55f * r, kHeart);
        Poly(d, p,
             {{at.x - 1.03f * r, at.y + 0.18f * r},
              {at.x + 1.03f * r, at.y + 0.18f * r},
              {at.x, at.y - 0.95f * r}},
             kHeart);
    });
    d.AddEllipse({at.x - 0.55f * r, at.y + 0.42f * r}, {0.2f * r, 0.12f * r},
                 c.Tinted(Color::Hex(0xFFFFFF, 150)));
}

// A flame standing on `base`, `h` high, its tip leaning by `lean` (a share of the height).
void Flame(DrawList& d, const ArtContext& c, Vec2 base, float h, float lean = 0.06f) {
    d.PushTransform();
    d.Translate(base);
    d.Scale(h);
    // One flame body of height `k` standing on the origin: a disc for the belly, a triangle up to
    // the leaning tip and a tongue on each side. Everything scales about the base, so smaller
    // copies nest inside the larger one from the ground up.
    auto drop = [&](const Paint& p, float k, Color col) {
        Disc(d, p, {0, 0.3f * k}, 0.3f * k, col);
        Poly(d, p, {{-0.285f * k, 0.39f * k}, {0.285f * k, 0.39f * k}, {lean * k, 1.0f * k}}, col);
        Poly(d, p, {{-0.29f * k, 0.25f * k}, {-0.05f * k, 0.45f * k}, {-0.36f * k, 0.68f * k}}, col);
        Poly(d, p, {{0.29f * k, 0.22f * k}, {0.05f * k, 0.42f * k}, {0.35f * k, 0.6f * k}}, col);
    };
    // Only the outer body gets an outline; the two inner ones are painted with the plain fill, or
    // dark rings would separate the flame's colours.
    Outlined(c, kEdge / h, [&](const Paint& p) { drop(p, 1.0f, kFlame); });
    const Paint fill{c, 0.0f, false};
    drop(fill, 0.68f, kFlameMid);
    // Lifts the core slightly off the base, putting its tip at 0.42 of the height. The pop below
    // undoes this shift together with the earlier transforms.
    d.Translate({0, 0.02f});
    drop(fill, 0.4f, kFlameCore);
    d.PopTransform();
}

// A sword from its pommel at `hilt`, turned `degrees` counter-clockwise from pointing up.
void Sword(DrawList& d, const ArtContext& c, Vec2 hilt, float degrees, float length) {
    d.PushTransform();
    // The order matters: the blade is scaled and turned about its pommel, and the pommel then
    // lands on `hilt`. Scaling by `length` makes the distance from pommel to tip exactly that
    // long.
    d.Translate(hilt);
    d.Rotate(degrees);
    d.Scale(length);
    Outlined(c, kEdge / length, [&](const Paint& p) {
        // The blade starts at 0.2 and the grip ends at 0.18; the guard, drawn after them from 0.15
        // to 0.225, hides the joint.
        Poly(d, p, {{-0.075f, 0.2f}, {0.075f, 0.2f}, {0.075f, 0.86f}, {0.0f, 1.0f}, {-0.075f, 0.86f}},
             kSteel);
        Box(d, p, {-0.045f, 0.0f, 0.09f, 0.18f}, 0.02f, kGrip);
        Box(d, p, {-0.22f, 0.15f, 0.44f, 0.075f}, 0.035f, kGuard);
        Disc(d, p, {0.0f, 0.0f}, 0.06f, kGuard);
    });
    // Darkens the right half of the blade as a second facet, inset from the edge so that a thin
    // bright rim remains.
    d.AddPolygon({Vec2{0.0f, 0.23f}, Vec2{0.06f, 0.23f}, Vec2{0.06f, 0.855f}, Vec2{0.0f, 0.97f}},
                 c.Tinted(kSteelDark));
    d.PopTransform();
}

void Snowflake(DrawList& d, const ArtContext& c, Vec2 at, float r) {
    Outlined(c, kEdge, [&](const Paint& p) {
        for (int i = 0; i < 6; ++i) {
            // Arms start straight up and follow every 60 degrees. They share one outlined group,
            // so their crossing in the middle shows no dark lines.
            const float a = (90.0f + 60.0f * static_cast<float>(i)) * engine::Mathf::Deg2Rad;
            const Vec2 dir{std::cos(a), std::sin(a)};
            Stroke(d, p, at, at + dir * r, r * 0.17f, kIce);
            const Vec2 fork = at + dir * (r * 0.58f);
            // The side twigs leave the arm at 58% of its length, about 46 degrees to each side,
            // and reach to roughly 0.79 of `r`, so the arm's own tip stays the farthest point.
            for (float side : {-1.0f, 1.0f}) {
                const float b = a + side * 0.8f;
                Stroke(d, p, fork, fork + Vec2{std::cos(b), std::sin(b)} * (r * 0.3f), r * 0.13f, kIce);
            }
        }
        Disc(d, p, at, r * 0.2f, kIce);
    });
}

// A thick arrow centred on `at`, pointing up (`down` turns it over), `s` long.
void Arrow(DrawList& d, const ArtContext& c, Vec2 at, float s, Color col, bool down = false) {
    d.PushTransform();
    d.Translate(at);
    // Turning over is a mirror in y, not a rotation, so the highlight stays on the left side of a
    // downward arrow. The edge below is divided by `s`, which stays positive in both cases.
    d.Scale(Vec2{s, down ? -s : s});
    Outlined(c, kEdge / s, [&](const Paint& p) {
        // The head spans 0.02 to 0.52 and the shaft -0.48 to 0.06, so they overlap and together
        // measure exactly one unit before scaling.
        Poly(d, p, {{-0.5f, 0.02f}, {0.5f, 0.02f}, {0.0f, 0.52f}}, col);
        Box(d, p, {-0.2f, -0.48f, 0.4f, 0.54f}, 0.04f, col);
    });
    d.AddPolygon({Vec2{-0.34f, 0.08f}, Vec2{0.0f, 0.42f}, Vec2{0.0f, 0.3f}, Vec2{-0.2f, 0.08f}},
                 c.Tinted(Color::Hex(0xFFFFFF, 90)));
    d.PopTransform();
}

// One board block in a piece's colour, outlined, with a lit top and a shaded bottom.
void Block(DrawList& d, const ArtContext& c, const Rect& r, Color col) {
    // Each block finishes both passes before the next one starts, so neighbours in a piece keep a
    // dark line between them instead of melting into one shape.
    Outlined(c, kEdge * 0.8f, [&](const Paint& p) { Box(d, p, r, r.w * 0.14f, col); });
    // With y up, `r.y` is the bottom edge: the shade covers 6% to 26% of the height and the
    // highlight 66% to 82%. Both follow the block's size, so small blocks look alike.
    d.AddRoundedRect({r.x + r.w * 0.08f, r.y + r.h * 0.06f, r.w * 0.84f, r.h * 0.2f}, r.w * 0.08f,
                     c.Tinted(col.Shaded(0.72f)));
    d.AddRoundedRect({r.x + r.w * 0.14f, r.y + r.h * 0.66f, r.w * 0.72f, r.h * 0.16f}, r.w * 0.08f,
                     c.Tinted(Color::Hex(0xFFFFFF, 120)));
}

// A block of side `side` centred on `at`, turned `degrees`.
void TiltedBlock(DrawList& d, const ArtContext& c, Vec2 at, float side, float degrees, Color col) {
    d.PushTransform();
    d.Translate(at);
    d.Rotate(degrees);
    // Centred on the origin, so the block turns about its own middle, and its lit and shaded
    // strips turn with it.
    Block(d, c, {-side * 0.5f, -side * 0.5f, side, side}, col);
    d.PopTransform();
}

// A coin seen from the side, its face at `at` (rim below it).
void StackedCoin(DrawList& d, const ArtContext& c, Vec2 at, bool top) {
    Outlined(c, kEdge * 0.8f, [&](const Paint& p) {
        // The dark oval lies 0.06 lower than the face and shows beneath it as the coin's
        // thickness.
        Oval(d, p, {at.x, at.y - 0.06f}, {0.32f, 0.13f}, kGoldDark);
        Oval(d, p, at, {0.32f, 0.13f}, kGold);
    });
    // Only the top coin of a stack gets the engraved ring, a dark oval with a smaller gold one
    // over it; the next coin would cover most of it on the others.
    if (top) {
        d.AddEllipse(at, {0.2f, 0.075f}, c.Tinted(kGoldDark));
        d.AddEllipse({at.x, at.y + 0.012f}, {0.16f, 0.055f}, c.Tinted(kGold));
    }
}

// --- the icons, one figure each, drawn over the badge ---

void HealWave(DrawList& d, const ArtContext& c) {
    Tower(d, c, {-0.22f, -0.06f}, 0.95f);
    // The sun of a day survived.
    const Vec2 sun{0.32f, 0.42f};
    // The rays start at 0.17, just clear of the disc's 0.14 radius, and the grown outlines fill
    // that gap with dark.
    Outlined(c, kEdge * 0.8f, [&](const Paint& p) {
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * engine::Mathf::Pi / 4.0f;
            const Vec2 dir{std::cos(a), std::sin(a)};
            Stroke(d, p, sun + dir * 0.17f, sun + dir * 0.25f, 0.06f, kGold);
        }
        Disc(d, p, sun, 0.14f, kGold);
    });
    Heart(d, c, {0.38f, -0.22f}, 0.28f);
}

// Tower and heart stand exactly where HealWave puts them, with an arrow in place of the sun;
// moving them in one picture breaks the match with the other.
void HealLevel(DrawList& d, const ArtContext& c) {
    Tower(d, c, {-0.22f, -0.06f}, 0.95f);
    Arrow(d, c, {0.36f, 0.36f}, 0.36f, kGreen);
    Heart(d, c, {0.38f, -0.22f}, 0.28f);
}

void TowerHp(DrawList& d, const ArtContext& c) {
    Tower(d, c, {-0.1f, -0.02f}, 1.15f);
    const Vec2 at{0.4f, -0.36f};
    Outlined(c, kEdge, [&](const Paint& p) { Disc(d, p, at, 0.24f, kGreen); });
    const Color white = c.Tinted(kWhite);
    // Two equal bars, each offset by half its own size, cross at the centre of the green disc to
    // form a plus.
    d.AddRoundedRect({at.x - 0.15f, at.y - 0.045f, 0.3f, 0.09f}, 0.03f, white);
    d.AddRoundedRect({at.x - 0.045f, at.y - 0.15f, 0.09f, 0.3f}, 0.03f, white);
}

void BurnStack(DrawList& d, const ArtContext& c) {
    // The side flames lean outwards and come first, so the taller middle flame overlaps their
    // inner edges. A lean of 0.12 on a flame 0.8 high moves its tip by about 0.1.
    Flame(d, c, {-0.34f, -0.5f}, 0.8f, -0.1f);
    Flame(d, c, {0.34f, -0.5f}, 0.8f, 0.12f);
    Flame(d, c, {0.0f, -0.62f}, 1.25f);
    Sparkle(d, c, {0.5f, 0.48f}, 0.13f, 0.0f);
}

void Archer(DrawList& d, const ArtContext& c) {
    d.PushTransform();
    // The bow and arrow are laid out with the arrow along +x and turned as a whole, so the
    // coordinates below can stay symmetric about the x axis.
    d.Rotate(40.0f);
    // The ends of the arc land at about (0.06, -0.62) and (0.06, 0.62) and its belly at x = 0.42.
    const auto bow = Arc<13>({-0.3f, 0.0f}, 0.72f, -60.0f, 60.0f);
    const Color string = c.Tinted(Color::Hex(0xF4EBD8));
    // Both halves of the drawn string meet at the arc's centre, where the arrow is nocked. They
    // come before the outlined group so that bow and shaft cover their ends.
    d.AddLine(bow.front(), {-0.3f, 0.0f}, 0.035f, string);
    d.AddLine(bow.back(), {-0.3f, 0.0f}, 0.035f, string);
    Outlined(c, kEdge, [&](const Paint& p) {
        // The polyline takes its outline through the width alone; unlike Stroke, it does not
        // lengthen its ends.
        d.AddPolyline(bow, 0.11f + 2 * p.grow, p(kWood));
        Stroke(d, p, {-0.42f, 0.0f}, {0.6f, 0.0f}, 0.06f, kWood.Shaded(1.2f));
        Poly(d, p, {{0.56f, -0.12f}, {0.56f, 0.12f}, {0.78f, 0.0f}}, kSteel);
        Poly(d, p, {{-0.46f, 0.02f}, {-0.28f, 0.02f}, {-0.36f, 0.14f}, {-0.52f, 0.14f}}, kHeart);
        Poly(d, p, {{-0.46f, -0.02f}, {-0.28f, -0.02f}, {-0.36f, -0.14f}, {-0.52f, -0.14f}}, kHeart);
    });
    d.AddPolyline(Arc<9>({-0.3f, 0.0f}, 0.7f, -40.0f, 40.0f), 0.03f, c.Tinted(Color::Hex(0xFFFFFF, 90)));
    d.PopTransform();
}

void BurnDamage(DrawList& d, const ArtContext& c) {
    Flame(d, c, {0.1f, -0.62f}, 1.2f);
    // Leaning 42 degrees to the right at length 1.25, the tip lands near (0.34, 0.45), across the
    // flame drawn before it. FrozenDamage places its sword with the same numbers.
    Sword(d, c, {-0.5f, -0.48f}, -42.0f, 1.25f);
}

void FrozenDamage(DrawList& d, const ArtContext& c) {
    Snowflake(d, c, {0.1f, 0.08f}, 0.58f);
    Sword(d, c, {-0.5f, -0.48f}, -42.0f, 1.25f);
}

void DestroyRow(DrawList& d, const ArtContext& c) {
    constexpr float kCell = 0.3f;
    // Gives the cell's lower left corner, with row 0 at the bottom: cell(3, 1) starts at (0.3,
    // -0.2). Four columns of 0.3 span -0.6 to 0.6.
    auto cell = [&](int col, int row) {
        return Rect{-0.6f + kCell * col, -0.5f + kCell * row, kCell, kCell};
    };
    Block(d, c, cell(1, 2), kPieceColors[4]);
    Block(d, c, cell(2, 2), kPieceColors[4]);
    // Column 2 stays empty in this row, so the bottom row is the only complete one in the picture.
    Block(d, c, cell(0, 1), kPieceColors[1]);
    Block(d, c, cell(1, 1), kPieceColors[4]);
    Block(d, c, cell(3, 1), kPieceColors[5]);
    // The bottom row fades under the sweeping beam.
    d.PushAlpha(0.55f);
    // Stepping by 3 modulo 7 picks colours 0, 3, 6 and 2, so no two blocks of the row share a
    // colour. The alpha is popped straight after, or the beam would fade as well.
    for (int col = 0; col < 4; ++col)
        Block(d, c, cell(col, 0), kPieceColors[static_cast<std::size_t>((col * 3) % 7)]);
    d.PopAlpha();
    d.AddRoundedRect({-0.66f, -0.52f, 1.32f, 0.34f}, 0.12f, c.Tinted(Color::Hex(0xFFE066, 130)));
    d.AddRoundedRect({-0.64f, -0.43f, 1.28f, 0.16f}, 0.08f, c.Tinted(Color::Hex(0xFFFFFF, 230)));
    // Three chevrons pointing right, each a bent line of three points, show the direction of the
    // sweep.
    for (float x : {-0.1f, 0.18f, 0.46f}) {
        d.AddPolyline(
            std::array<Vec2, 3>{Vec2{x - 0.06f, -0.24f}, Vec2{x + 0.04f, -0.35f}, Vec2{x - 0.06f, -0.46f}},
            0.05f, c.Tinted(kGoldDark));
    }
    Sparkle(d, c, {0.58f, -0.35f}, 0.2f, 1.0f);
}

void SlowDrop(DrawList& d, const ArtContext& c) {
    // The posts come first and the two caps last, so the caps cover the ends of both the posts and
    // the glass.
    Outlined(c, kEdge, [&](const Paint& p) {
        for (float x : {-0.4f, 0.4f}) Stroke(d, p, {x, -0.55f}, {x, 0.55f}, 0.07f, kWood);
        Poly(d, p, {{-0.33f, 0.54f}, {0.33f, 0.54f}, {0.05f, 0.02f}, {-0.05f, 0.02f}}, kGlass);
        Poly(d, p, {{-0.05f, -0.02f}, {0.05f, -0.02f}, {0.33f, -0.54f}, {-0.33f, -0.54f}}, kGlass);
        Box(d, p, {-0.5f, 0.52f, 1.0f, 0.14f}, 0.05f, kWood);
        Box(d, p, {-0.5f, -0.66f, 1.0f, 0.14f}, 0.05f, kWood);
    });
    const Color sand = c.Tinted(kSand);
    // The upper sand must stay inside the sloping glass: at height 0.27 the glass is about 0.18
    // wide to each side and the sand 0.17. A change to the bulb needs matching numbers here.
    d.AddPolygon({Vec2{-0.17f, 0.27f}, Vec2{0.17f, 0.27f}, Vec2{0.03f, 0.04f}, Vec2{-0.03f, 0.04f}}, sand);
    d.AddLine({0.0f, 0.05f}, {0.0f, -0.34f}, 0.03f, sand);
    d.AddPolygon({Vec2{-0.32f, -0.52f}, Vec2{0.32f, -0.52f}, Vec2{0.1f, -0.3f}, Vec2{-0.1f, -0.3f}}, sand);
    d.AddPolygon({Vec2{-0.24f, 0.5f}, Vec2{-0.16f, 0.5f}, Vec2{-0.04f, 0.3f}, Vec2{-0.1f, 0.3f}},
                 c.Tinted(Color::Hex(0xFFFFFF, 170)));
    d.AddRect({-0.46f, 0.6f, 0.92f, 0.03f}, c.Tinted(Color::Hex(0xFFFFFF, 70)));
}

void EnemySlow(DrawList& d, const ArtContext& c) {
    // Puddle first, then the boot, then a band of mud over the sole, so the foot appears sunk into
    // the mud rather than resting on it.
    Outlined(c, kEdge * 0.7f, [&](const Paint& p) { Oval(d, p, {-0.05f, -0.58f}, {0.5f, 0.11f}, kMud); });
    d.AddEllipse({-0.18f, -0.56f}, {0.2f, 0.04f}, c.Tinted(kMud.Shaded(1.25f)));
    Outlined(c, kEdge, [&](const Paint& p) {
        // Leg, foot, round toe and cuff share one outline; the cuff comes last because it overlaps
        // the top of the leg.
        Box(d, p, {-0.57f, -0.3f, 0.4f, 0.72f}, 0.06f, kEnemyBoot);
        Box(d, p, {-0.57f, -0.5f, 0.72f, 0.3f}, 0.14f, kEnemyBoot);
        Disc(d, p, {0.1f, -0.35f}, 0.16f, kEnemyBoot);
        Box(d, p, {-0.62f, 0.32f, 0.5f, 0.15f}, 0.05f, kEnemyBoot.Shaded(1.35f));
    });
    // Mud up to the ankle.
    d.AddRoundedRect({-0.6f, -0.56f, 0.88f, 0.14f}, 0.06f, c.Tinted(kMud));
    for (float x : {-0.44f, -0.22f}) d.AddCircle({x, -0.39f}, 0.05f, c.Tinted(kMud));
    d.AddRect({-0.5f, 0.0f, 0.26f, 0.04f}, c.Tinted(kEnemyBoot.Shaded(0.7f)));
    d.AddRect({-0.5f, 0.14f, 0.26f, 0.04f}, c.Tinted(kEnemyBoot.Shaded(0.7f)));
    Arrow(d, c, {0.46f, 0.16f}, 0.4f, kHeart, true);
}

void Exp(DrawList& d, const ArtContext& c) {
    // An open book, and the experience gem rising out of it.
    Outlined(c, kEdge, [&](const Paint& p) {
        // The covers are mirror images meeting at x = 0 and share one outlined group, so no dark
        // line runs down the spine.
        Poly(d, p, {{-0.74f, -0.3f}, {0.0f, -0.46f}, {0.0f, 0.1f}, {-0.74f, 0.22f}}, Color::Hex(0x3D5A9E));
        Poly(d, p, {{0.74f, -0.3f}, {0.0f, -0.46f}, {0.0f, 0.1f}, {0.74f, 0.22f}}, Color::Hex(0x3D5A9E));
    });
    const Color page = c.Tinted(kWhite);
    // The pages stop 0.02 short of the middle on both sides, leaving a strip of cover colour as
    // the fold.
    d.AddPolygon({Vec2{-0.66f, -0.2f}, Vec2{-0.02f, -0.35f}, Vec2{-0.02f, 0.14f}, Vec2{-0.66f, 0.26f}}, page);
    d.AddPolygon({Vec2{0.66f, -0.2f}, Vec2{0.02f, -0.35f}, Vec2{0.02f, 0.14f}, Vec2{0.66f, 0.26f}}, page);
    const Color ink = c.Tinted(Color::Hex(0xB8C0D0));
    for (int i = 0; i < 3; ++i) {
        // Shifts the pair of text lines up in steps of 0.12. They drop by 0.1 towards the fold,
        // nearly parallel to the page's lower edge.
        const float t = 0.1f + 0.12f * static_cast<float>(i);
        d.AddLine({-0.56f, -0.12f + t}, {-0.12f, -0.22f + t}, 0.03f, ink);
        d.AddLine({0.56f, -0.12f + t}, {0.12f, -0.22f + t}, 0.03f, ink);
    }
    const Vec2 g{0.0f, 0.44f};
    const float s = 0.28f;
    Outlined(c, kEdge, [&](const Paint& p) {
        Poly(d, p,
             {{g.x, g.y + s},
              {g.x + s * 0.8f, g.y + s * 0.45f},
              {g.x + s * 0.8f, g.y - s * 0.45f},
              {g.x, g.y - s},
              {g.x - s * 0.8f, g.y - s * 0.45f},
              {g.x - s * 0.8f, g.y + s * 0.45f}},
             kGem);
    });
    // The light facet covers the top of the gem down to its middle and keeps slightly inside the
    // outline.
    d.AddPolygon({Vec2{g.x, g.y + s * 0.9f}, Vec2{g.x + s * 0.7f, g.y + s * 0.4f}, Vec2{g.x, g.y},
                  Vec2{g.x - s * 0.7f, g.y + s * 0.4f}},
                 c.Tinted(kGemLight));
    Sparkle(d, c, {0.48f, 0.5f}, 0.14f, 0.5f);
    Sparkle(d, c, {-0.46f, 0.44f}, 0.1f, 2.0f);
}

void Gold(DrawList& d, const ArtContext& c) {
    // Coins are painted from the bottom up because each hides part of the one beneath. The
    // comparison must name the last index of its loop, or the ring lands on the wrong coin.
    for (int i = 0; i < 3; ++i) StackedCoin(d, c, {0.3f, -0.42f + 0.16f * static_cast<float>(i)}, i == 2);
    for (int i = 0; i < 5; ++i) StackedCoin(d, c, {-0.2f, -0.42f + 0.16f * static_cast<float>(i)}, i == 4);
    d.AddEllipse({-0.3f, 0.25f}, {0.08f, 0.03f}, c.Tinted(Color::Hex(0xFFFFFF, 170)));
    Sparkle(d, c, {0.42f, 0.34f}, 0.16f, 0.0f);
    Sparkle(d, c, {-0.56f, -0.02f}, 0.1f, 1.7f);
}

void SoldierPower(DrawList& d, const ArtContext& c) {
    Sword(d, c, {-0.26f, -0.62f}, -12.0f, 1.3f);
    Arrow(d, c, {0.42f, -0.12f}, 0.44f, kGreen);
    Arrow(d, c, {0.42f, 0.38f}, 0.28f, kGreen);
}

void IPiece(DrawList& d, const ArtContext& c) {
    d.PushTransform();
    d.Rotate(-18.0f);
    // Four cells of 0.3 run from -0.6 to 0.6, so the bar is centred and turns about its middle.
    // The sparkles follow the pop and therefore stay upright.
    for (int i = 0; i < 4; ++i)
        Block(d, c, {-0.15f, -0.6f + 0.3f * static_cast<float>(i), 0.3f, 0.3f}, kPieceColors[0]);
    d.PopTransform();
    Sparkle(d, c, {0.44f, 0.44f}, 0.16f, 0.0f);
    Sparkle(d, c, {-0.46f, -0.3f}, 0.13f, 1.4f);
    Sparkle(d, c, {-0.4f, 0.4f}, 0.08f, 2.6f);
}

void RemoveAll(DrawList& d, const ArtContext& c) {
    // The empty well, its blocks flying out of the top.
    const Color wall = Color::Hex(0x9FB6D8);
    // The walls and the floor overlap at the corners within one outlined group, which joins them
    // into a single open-topped shape.
    Outlined(c, kEdge, [&](const Paint& p) {
        Box(d, p, {-0.52f, -0.5f, 0.1f, 0.62f}, 0.03f, wall);
        Box(d, p, {0.42f, -0.5f, 0.1f, 0.62f}, 0.03f, wall);
        Box(d, p, {-0.52f, -0.5f, 1.04f, 0.09f}, 0.03f, wall);
    });
    const Color trail = c.Tinted(Color::Hex(0xFFFFFF, 110));
    // The trails go under the blocks, which cover their upper ends.
    d.AddLine({-0.24f, -0.05f}, {-0.3f, 0.2f}, 0.04f, trail);
    d.AddLine({0.04f, 0.0f}, {0.05f, 0.36f}, 0.04f, trail);
    d.AddLine({0.26f, -0.1f}, {0.33f, 0.14f}, 0.04f, trail);
    TiltedBlock(d, c, {-0.32f, 0.36f}, 0.24f, 22.0f, kPieceColors[2]);
    TiltedBlock(d, c, {0.05f, 0.54f}, 0.24f, -12.0f, kPieceColors[3]);
    TiltedBlock(d, c, {0.36f, 0.3f}, 0.24f, -28.0f, kPieceColors[1]);
    Sparkle(d, c, {0.0f, -0.16f}, 0.22f, 0.0f);
    Sparkle(d, c, {-0.2f, -0.3f}, 0.09f, 1.2f);
    Sparkle(d, c, {0.22f, -0.26f}, 0.1f, 2.4f);
}

void PieceSoldier(DrawList& d, const ArtContext& c) {
    constexpr float kCell = 0.3f;
    for (int col = 0; col < 3; ++col)
        Block(d, c, {-0.45f + kCell * static_cast<float>(col), -0.58f, kCell, kCell}, kPieceColors[4]);
    // The fourth cell's top is at -0.28 + 0.3 = 0.02, exactly where the soldier's body begins; the
    // two heights have to move together.
    Block(d, c, {-0.15f, -0.28f, kCell, kCell}, kPieceColors[4]);
    // The extra soldier standing on the piece.
    Outlined(c, kEdge, [&](const Paint& p) {
        // Body, head, then helmet, which starts at 0.47 and covers the top of a head reaching
        // 0.59.
        Box(d, p, {-0.15f, 0.02f, 0.3f, 0.27f}, 0.07f, Color::Hex(0x4A9BF0));
        Disc(d, p, {0.0f, 0.43f}, 0.16f, kSkin);
        Box(d, p, {-0.19f, 0.47f, 0.38f, 0.14f}, 0.07f, kSteelDark);
    });
    d.AddCircle({0.06f, 0.4f}, 0.03f, c.Tinted(kOutline));
    d.AddRect({-0.15f, 0.11f, 0.3f, 0.045f}, c.Tinted(kGuard));
    const Vec2 at{0.44f, 0.34f};
    Outlined(c, kEdge, [&](const Paint& p) { Disc(d, p, at, 0.2f, kGreen); });
    const Color white = c.Tinted(kWhite);
    d.AddRoundedRect({at.x - 0.12f, at.y - 0.038f, 0.24f, 0.076f}, 0.03f, white);
    d.AddRoundedRect({at.x - 0.038f, at.y - 0.12f, 0.076f, 0.24f}, 0.03f, white);
}

using Figure = void (*)(DrawList&, const ArtContext&);

// Draws a badge and its figure in the unit square fitted to the picture's shorter side.
void Icon(DrawList& d, const ArtContext& c, Color badge, Figure figure) {
    // Half the shorter side maps to 1, so a picture of 80 by 60 gets a scale of 30 and spare room
    // left and right. No translation is made: the drawing relies on the origin being the picture's
    // middle.
    const float half = std::min(c.size.x, c.size.y) * 0.5f;
    // Written as a negated comparison so that a NaN size is turned away together with zero and
    // negative ones.
    if (!(half > 0.0f)) return;
    d.PushTransform();
    d.Scale(half);
    Badge(d, c, badge);
    figure(d, c);
    d.PopTransform();
}

struct IconArt {
    // A view, not a copy; the ids in the table are string literals, which live as long as the
    // program.
    std::string_view id;
    Color badge;
    Figure figure;
};

// A new icon needs a row here, a larger array count and its id at the same position in
// PowerUpIconIds.
constexpr std::array<IconArt, 16> kIcons{{
    {"powerup_heal_wave", kBadgeSky, HealWave},
    {"powerup_heal_level", kBadgeMint, HealLevel},
    {"powerup_tower_hp", kBadgeLilac, TowerHp},
    {"powerup_burn_stack", kBadgeWine, BurnStack},
    {"powerup_archer", kBadgeForest, Archer},
    {"powerup_burn_damage", kBadgeNight, BurnDamage},
    {"powerup_frozen_damage", kBadgeIce, FrozenDamage},
    {"powerup_destroy_row", kBadgeSlate, DestroyRow},
    {"powerup_slow_drop", kBadgeLavender, SlowDrop},
    {"powerup_enemy_slow", kBadgeOlive, EnemySlow},
    {"powerup_exp", kBadgePeach, Exp},
    {"powerup_gold", kBadgeBlue, Gold},
    {"powerup_soldier_power", kBadgeRed, SoldierPower},
    {"powerup_i_piece", kBadgeBoard, IPiece},
    {"powerup_remove_all", kBadgeDusk, RemoveAll},
    {"powerup_piece_soldier", kBadgeMint, PieceSoldier},
}};

// Both lists must name the same pictures in the same order.
constexpr bool SameIds() {
    for (std::size_t i = 0; i < kIcons.size(); ++i)
        if (kIcons[i].id != PowerUpIconIds[i]) return false;
    // Catches a longer id list whose first entries all match, which the loop alone would accept.
    return kIcons.size() == PowerUpIconIds.size();
}
static_assert(SameIds(), "every power-up icon id has its drawing");

// The face of one offer card: light, rounded, a coloured header band along the top for the
// title and level; the body stays plain so that the description and the preview read cleanly.
void Card(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    // Margins, corners and edge widths derive from the shorter side, so they keep their
    // proportions on a long card. At 200 by 300, `m` is 200, the corner radius 24, the edge 4.4
    // and the header band 56.
    const float m = std::min(b.w, b.h);
    if (!(m > 0.0f)) return;
    // Leaves 0.04 of `m` free at the bottom, where the shadow drawn next reaches down to the
    // picture's edge and shows below the card.
    const Rect card{b.x + 0.01f * m, b.y + 0.04f * m, b.w - 0.02f * m, b.h - 0.05f * m};
    const float r = 0.12f * m, e = 0.022f * m;
    d.AddRoundedRect({b.x + 0.02f * m, b.y, b.w - 0.02f * m, b.h - 0.05f * m}, r, c.Tinted(kShadow));
    d.AddRoundedRect(card, r, c.Tinted(kOutline));
    const Rect in{card.x + e, card.y + e, card.w - 2 * e, card.h - 2 * e};
    // Taking the edge width off the radius keeps the inner corners concentric with the outer ones,
    // so the dark border is equally thick around the bends.
    const float ri = r - e;
    // The header colour fills the whole inside first; the body then covers all but the top band,
    // so the band inherits the rounded upper corners.
    d.AddRoundedRect(in, ri, c.Tinted(kCardHeader));
    const float band = 0.28f * std::min(b.h, b.w);
    const float bodyTop = in.y + in.h - band;
    // The body over a slightly darker lip along its bottom edge.
    const float lip = 0.035f * m;
    d.AddRoundedRect({in.x, in.y, in.w, in.h - band}, ri, c.Tinted(kCardLip));
    d.AddRoundedRect({in.x, in.y + lip, in.w, in.h - band - lip}, ri, c.Tinted(kCardBody));
    // Squares off the body's rounded upper corners, where header colour would otherwise show
    // through, so the two meet in a straight line.
    d.AddRect({in.x, bodyTop - ri, in.w, ri}, c.Tinted(kCardBody));
    // The dividing line is centred on the joint, half above and half below it.
    d.AddRect({in.x, bodyTop - 0.012f * m, in.w, 0.024f * m}, c.Tinted(kCardHeaderDark));
    d.AddRoundedRect({in.x + ri, in.y + in.h - band * 0.36f, in.w - 2 * ri, band * 0.16f}, band * 0.08f,
                     c.Tinted(Color::Hex(0xFFFFFF, 90)));
}

// The frame behind a card's icon: a rounded golden square with a pale, softly lit well.
void IconFrame(DrawList& d, const ArtContext& c) {
    const float half = std::min(c.size.x, c.size.y) * 0.5f;
    if (!(half > 0.0f)) return;
    d.PushTransform();
    d.Scale(half);
    d.AddRoundedRect({-0.95f, -1.0f, 1.95f, 1.92f}, 0.34f, c.Tinted(kShadow));
    d.AddRoundedRect({-0.98f, -0.94f, 1.96f, 1.92f}, 0.34f, c.Tinted(kOutline));
    d.AddRoundedRect({-0.91f, -0.87f, 1.82f, 1.78f}, 0.28f, c.Tinted(kGoldDark));
    // Both gold layers end at 0.91 on top, but this one starts 0.05 higher, leaving the darker
    // gold visible as a lip along the bottom.
    d.AddRoundedRect({-0.91f, -0.82f, 1.82f, 1.73f}, 0.28f, c.Tinted(kGold));
    d.AddRoundedRect({-0.8f, -0.76f, 1.6f, 1.56f}, 0.2f, c.Tinted(kGoldDark));
    // Inset by 0.04 on all sides, so the dark gold beneath stays visible as a thin rim around the
    // well.
    d.AddRoundedRect({-0.76f, -0.72f, 1.52f, 1.48f}, 0.17f, c.Tinted(Color::Hex(0xFFF1D6)));
    d.AddCircle({0.0f, 0.02f}, 0.62f, c.Tinted(Color::Hex(0xFFFFFF, 150)));
    d.AddRoundedRect({-0.7f, 0.6f, 1.4f, 0.08f}, 0.04f, c.Tinted(Color::Hex(0xFFFFFF, 110)));
    for (float x : {-0.84f, 0.84f})
        for (float y : {-0.78f, 0.8f}) d.AddCircle({x, y}, 0.045f, c.Tinted(Color::Hex(0xFFF2B0)));
    d.PopTransform();
}

// The share mark of the take-all button: three joined dots on a blue tile, the twin of the
// advertisement mark beside the re-roll.
void ShareMark(DrawList& d, const ArtContext& c) {
    const float s = std::min(c.size.x, c.size.y);
    if (!(s > 0.0f)) return;
    // Sizes are multiplied by `s` here instead of setting a transform: for a side of 100 the tile
    // is -44, -42, 88, 86, placed around the origin.
    const Rect tile{-s * 0.44f, -s * 0.42f, s * 0.88f, s * 0.86f};
    d.AddRoundedRect({tile.x + s * 0.02f, tile.y - s * 0.04f, tile.w, tile.h}, s * 0.14f, c.Tinted(kShadow));
    d.AddRoundedRect(tile, s * 0.14f, c.Tinted(kOutline));
    d.AddRoundedRect({tile.x + s * 0.06f, tile.y + s * 0.06f, tile.w - s * 0.12f, tile.h - s * 0.12f},
                     s * 0.1f, c.Tinted(kBadgeBlue));
    const Color white = c.Tinted(kWhite);
    const Vec2 from{-s * 0.17f, 0.0f}, up{s * 0.16f, s * 0.19f}, down{s * 0.16f, -s * 0.19f};
    // The links come first so that the dots, drawn afterwards at the same three points, cover
    // their ends.
    d.AddLine(from, up, s * 0.06f, white);
    d.AddLine(from, down, s * 0.06f, white);
    for (Vec2 p : {from, up, down}) d.AddCircle(p, s * 0.09f, white);
}

}  // namespace

void RegisterPowerUpArt() {
    for (const IconArt& icon : kIcons) {
        // The lambda captures copies of the colour and the function pointer, so a stored picture
        // does not refer back to the loop variable.
        const Color badge = icon.badge;
        const Figure figure = icon.figure;
        ArtRegistry::Register(std::string(icon.id), [badge, figure](DrawList& d, const ArtContext& c) {
            Icon(d, c, badge, figure);
        });
    }
    // These three have the same parameters as the lambda above and size themselves, so they are
    // registered directly, without Icon's scaling or badge.
    ArtRegistry::Register("ui_powerup_card", Card);
    ArtRegistry::Register("ui_powerup_icon_frame", IconFrame);
    ArtRegistry::Register("icon_share", ShareMark);
}

}  // namespace rg::art
