// Screen pictures. Every one draws centred on the origin, y up, filling the context's size.

#include "art/ScreenArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/Humanoid.h"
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

constexpr Color kRibbon = Color::Hex(0xE8534A);
constexpr Color kRibbonDark = Color::Hex(0xA9352F);
constexpr Color kSky = Color::Hex(0x8FD3FF);
constexpr Color kBlue = Color::Hex(0x4A9BF0);
constexpr Color kGrey = Color::Hex(0xA7ADB8);

// Sizing by the shorter side keeps round shapes round and inside the picture when it is wide or
// tall.
float MinSide(const ArtContext& c) { return std::min(c.size.x, c.size.y); }

// A filled round badge with an outline ring and a soft shadow.
void Badge(DrawList& d, const ArtContext& c, Color face) {
    const float r = MinSide(c) * 0.5f;
    // Painted from the back forward. With r = 100 the outline shows 14 wide around the shaded disc
    // of 86. The face of 80 sits 6 higher, so it touches that disc at the top (86) and leaves a
    // darker crescent 12 deep at the bottom, which gives the badge its thickness.
    d.AddCircle({r * 0.06f, -r * 0.1f}, r, kShadow);
    d.AddCircle({0, 0}, r, c.Tinted(kOutline));
    d.AddCircle({0, 0}, r * 0.86f, c.Tinted(face.Shaded(0.8f)));
    d.AddCircle({0, r * 0.06f}, r * 0.8f, c.Tinted(face));
    d.AddEllipse({-r * 0.25f, r * 0.4f}, {r * 0.32f, r * 0.16f}, c.Tinted(Color::Hex(0xFFFFFF, 80)));
}

// Points of an arc around `centre`, clockwise from twelve o'clock over `turns` (0..1).
std::vector<Vec2> ArcPoints(Vec2 centre, float radius, float turns, int segments) {
    std::vector<Vec2> pts;
    // The step count follows the arc's length, so short and long arcs look equally smooth: a
    // quarter turn with 72 segments gives 19 steps and 20 points. The floor of 2 leaves at least
    // three points even for a tiny share.
    const int n = std::max(2, static_cast<int>(segments * turns) + 1);
    for (int i = 0; i <= n; ++i) {
        // Starts at the top and subtracts, because angles grow anticlockwise with y up. A quarter
        // turn therefore ends at angle 0, three o'clock.
        const float a =
            engine::Mathf::Pi * 0.5f - turns * 2.0f * engine::Mathf::Pi * (static_cast<float>(i) / n);
        pts.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
    }
    return pts;
}

// A loudspeaker facing right, centred a little left of the origin.
void Speaker(DrawList& d, float s, Color color) {
    // The box ends at -0.14s while the cone starts at -0.16s; the small overlap keeps a seam from
    // showing between them.
    d.AddRect({-s * 0.28f, -s * 0.1f, s * 0.14f, s * 0.2f}, color);
    d.AddPolygon(
        {{-s * 0.16f, -s * 0.1f}, {-s * 0.16f, s * 0.1f}, {s * 0.02f, s * 0.24f}, {s * 0.02f, -s * 0.24f}},
        color);
}

// A title ribbon in `face`, its folded tails in `dark`.
void Ribbon(DrawList& d, const ArtContext& c, Color face, Color dark) {
    const Rect b = c.Bounds();
    const float h = b.h * 0.7f, tail = b.h * 0.45f;
    const float y0 = -h * 0.5f;
    // Folded tails behind the band.
    for (int side = -1; side <= 1; side += 2) {
        // `side` mirrors the tail, -1 for left and 1 for right. For a height of 100, `tail` is 45:
        // each tail starts 54 in from the picture's edge and the band ends 36 in, so 18 of the
        // tail stays hidden under the band and no gap opens. Changing one factor means checking
        // the other.
        const float xIn = side * (b.w * 0.5f - tail * 1.2f), xOut = side * b.w * 0.5f;
        // The drop makes the tails hang below the band yet stay in the picture: for a height of
        // 100 the band spans -35 to 35 and the tails -49 to 21.
        const float ty = y0 - b.h * 0.14f;
        std::array<Vec2, 5> tailPts{Vec2{xIn, ty}, Vec2{xOut, ty},
                                    Vec2{xOut - side * tail * 0.45f, ty + h * 0.5f}, Vec2{xOut, ty + h},
                                    Vec2{xIn, ty + h}};
        d.AddPolygonOutline(tailPts, b.h * 0.05f, c.Tinted(kOutline));
        // Point 2 is the notch that makes the tail concave, so the fill is three triangles that
        // all meet there. Their indices rely on the order of the points above.
        d.AddTriangle(tailPts[0], tailPts[1], tailPts[2], c.Tinted(dark));
        d.AddTriangle(tailPts[0], tailPts[2], tailPts[4], c.Tinted(dark));
        d.AddTriangle(tailPts[2], tailPts[3], tailPts[4], c.Tinted(dark));
    }
    const Rect band{b.x + tail * 0.8f, y0, b.w - tail * 1.6f, h};
    d.AddRoundedRect({band.x + 4, band.y - 6, band.w, band.h}, h * 0.2f, kShadow);
    d.AddRoundedRect(band, h * 0.2f, c.Tinted(kOutline));
    const float in = h * 0.07f;
    d.AddRoundedRect({band.x + in, band.y + in, band.w - 2 * in, band.h - 2 * in}, h * 0.16f, c.Tinted(face));
    d.AddRect({band.x + in * 3, band.y + band.h * 0.62f, band.w - in * 6, band.h * 0.12f},
              c.Tinted(Color::Hex(0xFFFFFF, 70)));
}

void Slot(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    const float r = MinSide(c) * 0.16f;
    d.AddRoundedRect({b.x + 3, b.y - 5, b.w, b.h}, r, kShadow);
    d.AddRoundedRect(b, r, c.Tinted(kOutline));
    // Each layer is inset one more step and its corner radius shrinks with it. For a shorter side
    // of 100 the insets are 0, 5 and 10 and the radii 16, 12.8 and 11.2, which leaves two even
    // borders.
    const float in = MinSide(c) * 0.05f;
    d.AddRoundedRect({b.x + in, b.y + in, b.w - 2 * in, b.h - 2 * in}, r * 0.8f,
                     c.Tinted(Color::Hex(0x9FB6D8)));
    d.AddRoundedRect({b.x + in * 2, b.y + in * 2, b.w - 4 * in, b.h - 4 * in}, r * 0.7f,
                     c.Tinted(Color::Hex(0xE9F1FF)));
}

void SoundIcon(DrawList& d, const ArtContext& c, bool on) {
    Badge(d, c, on ? kBlue : kGrey);
    const float s = MinSide(c);
    const Color white = c.Tinted(kWhite);
    Speaker(d, s, white);
    if (on) {
        for (int i = 1; i <= 2; ++i) {
            // Two sound waves of radius 0.2s and 0.3s about a point near the cone's mouth. Each is
            // nine points from -0.64 to 0.64 radians, so it opens to the right only.
            const float rr = s * (0.1f + 0.1f * i);
            std::vector<Vec2> arc;
            for (int k = -4; k <= 4; ++k) {
                const float a = k * 0.16f;
                arc.push_back({s * 0.04f + std::cos(a) * rr, std::sin(a) * rr});
            }
            d.AddPolyline(arc, s * 0.05f, white);
        }
    } else {
        const Color red = c.Tinted(Color::Hex(0xF0605A));
        // The cross takes the place of the waves, so the two states differ in shape as well as in
        // the badge's colour.
        d.AddLine({s * 0.08f, -s * 0.14f}, {s * 0.32f, s * 0.14f}, s * 0.07f, red);
        d.AddLine({s * 0.08f, s * 0.14f}, {s * 0.32f, -s * 0.14f}, s * 0.07f, red);
    }
}

// The mark of a rewarded advertisement: a small screen with a play triangle.
void AdMark(DrawList& d, const ArtContext& c) {
    const float s = MinSide(c);
    const Rect screen{-s * 0.46f, -s * 0.34f, s * 0.92f, s * 0.68f};
    d.AddRoundedRect({screen.x + 2, screen.y - 3, screen.w, screen.h}, s * 0.12f, kShadow);
    d.AddRoundedRect(screen, s * 0.12f, c.Tinted(kOutline));
    d.AddRoundedRect({screen.x + s * 0.06f, screen.y + s * 0.06f, screen.w - s * 0.12f, screen.h - s * 0.12f},
                     s * 0.08f, c.Tinted(Color::Hex(0xFF8A3D)));
    // The corners average to about x = -0.01s, so the triangle looks centred although it reaches
    // further right than left.
    d.AddPolygon({{-s * 0.1f, -s * 0.16f}, {-s * 0.1f, s * 0.16f}, {s * 0.17f, 0}}, c.Tinted(kWhite));
}

void ExpIcon(DrawList& d, const ArtContext& c) {
    const float s = MinSide(c) * 0.5f;
    const std::array<Vec2, 6> gem{Vec2{0, s},  Vec2{s * 0.8f, s * 0.45f},   Vec2{s * 0.8f, -s * 0.45f},
                                  Vec2{0, -s}, Vec2{-s * 0.8f, -s * 0.45f}, Vec2{-s * 0.8f, s * 0.45f}};
    d.AddPolygonOutline(gem, s * 0.12f, c.Tinted(kOutline));
    d.AddPolygon(gem, c.Tinted(Color::Hex(0x8E5CF0)));
    // The lighter upper facet stops short of the gem's corners, at 0.9s and 0.7s, so a darker rim
    // stays visible around it.
    d.AddPolygon({{0, s * 0.9f}, {s * 0.7f, s * 0.4f}, {0, 0}, {-s * 0.7f, s * 0.4f}},
                 c.Tinted(Color::Hex(0xB690FF)));
    // An up arrow: growing stronger.
    const Color w = c.Tinted(kWhite);
    // The head's base lies at -0.02s and the shaft rises to 0, so the two white shapes overlap
    // instead of just touching.
    d.AddTriangle({-s * 0.36f, -s * 0.02f}, {s * 0.36f, -s * 0.02f}, {0, s * 0.4f}, w);
    d.AddRect({-s * 0.14f, -s * 0.5f, s * 0.28f, s * 0.5f}, w);
}

void StaminaIcon(DrawList& d, const ArtContext& c) {
    Badge(d, c, Color::Hex(0x59C24E));
    const float s = MinSide(c) * 0.5f;
    const Color bolt = c.Tinted(kGold);
    // A lightning bolt as two triangles and a joining quad.
    d.AddPolygon({{s * 0.12f, s * 0.72f}, {-s * 0.4f, -s * 0.06f}, {s * 0.02f, -s * 0.06f}}, bolt);
    // This is the upper triangle turned half a circle about the origin, each coordinate negated.
    // Change both together, and the quad below with them, since it bridges their bases at -0.06s
    // and 0.06s.
    d.AddPolygon({{-s * 0.12f, -s * 0.72f}, {s * 0.4f, s * 0.06f}, {-s * 0.02f, s * 0.06f}}, bolt);
    d.AddPolygon(
        {{-s * 0.2f, -s * 0.06f}, {s * 0.02f, -s * 0.06f}, {s * 0.2f, s * 0.06f}, {-s * 0.02f, s * 0.06f}},
        bolt);
}

// The fragment mark: a jigsaw piece.
void Puzzle(DrawList& d, const ArtContext& c) {
    const float s = MinSide(c) * 0.5f;
    const Color face = c.Tinted(Color::Hex(0xFFB340));
    const Color line = c.Tinted(kOutline);
    // The body spans -0.62s to 0.48s on both axes, off centre to leave room for the knobs at the
    // top and right; their outline reaches 0.86s.
    const Rect body{-s * 0.62f, -s * 0.62f, s * 1.1f, s * 1.1f};
    // Every dark shape comes before the orange ones. Drawing the body complete and then the knobs
    // would leave a dark line where they join. The dark copies are 0.1s larger all round, so the
    // border is even.
    d.AddRoundedRect({body.x - s * 0.1f, body.y - s * 0.1f, body.w + s * 0.2f, body.h + s * 0.2f}, s * 0.22f,
                     line);
    d.AddCircle({body.x + body.w * 0.5f, body.y + body.h + s * 0.08f}, s * 0.3f, line);
    d.AddCircle({body.x + body.w + s * 0.08f, body.y + body.h * 0.5f}, s * 0.3f, line);
    d.AddRoundedRect(body, s * 0.14f, face);
    d.AddCircle({body.x + body.w * 0.5f, body.y + body.h + s * 0.08f}, s * 0.2f, face);
    d.AddCircle({body.x + body.w + s * 0.08f, body.y + body.h * 0.5f}, s * 0.2f, face);
}

// An army card: a framed portrait of a soldier; the variant (the card id) picks the frame colour.
void Card(DrawList& d, const ArtContext& c) {
    static constexpr std::array<Color, 5> kFrames{Color::Hex(0x4A9BF0), Color::Hex(0x59C24E),
                                                  Color::Hex(0xA46BF5), Color::Hex(0xFF9A3D),
                                                  Color::Hex(0xF0545C)};
    // The absolute value keeps a negative id from giving a wrong index, and the remainder wraps
    // ids past the table: both 7 and -7 pick frame 2.
    const Color frame = kFrames[static_cast<std::size_t>(std::abs(c.variant)) % kFrames.size()];
    // The card keeps a portrait shape in a wide picture: 200 by 100 gives a card 80 by 100,
    // centred. A narrower picture keeps its own width.
    const float h = c.size.y, w = std::min(c.size.x, h * 0.8f);
    const Rect b{-w * 0.5f, -h * 0.5f, w, h};
    d.AddRoundedRect({b.x + 3, b.y - 5, b.w, b.h}, w * 0.14f, kShadow);
    d.AddRoundedRect(b, w * 0.14f, c.Tinted(kOutline));
    const float in = w * 0.07f;
    d.AddRoundedRect({b.x + in, b.y + in, b.w - 2 * in, b.h - 2 * in}, w * 0.1f, c.Tinted(frame));
    const Rect pic{b.x + in * 2, b.y + in * 2, b.w - 4 * in, b.h - 4 * in};
    d.AddRectGradient(pic, c.Tinted(kGrass), c.Tinted(kSky));
    d.PushTransform();
    d.Translate({0, -h * 0.02f});
    HumanoidLook look{
        .body = frame.Shaded(0.9f), .trim = kGold, .headgear = Headgear::Helmet, .weapon = Weapon::Sword};
    // Works on a copy so the tint and the other settings carry over, while the size shrinks to 90%
    // of the inner picture and the caller's pose and frame do not reach the portrait. The shift
    // above is undone by the pop after the drawing.
    ArtContext inner = c;
    inner.size = {pic.w * 0.9f, pic.h * 0.9f};
    inner.pose = {};
    inner.frame = 0;
    DrawHumanoid(d, inner, look);
    d.PopTransform();
}

void Arrow(DrawList& d, const ArtContext& c, bool right) {
    Badge(d, c, Color::Hex(0xFFC53D));
    const float s = MinSide(c) * 0.5f;
    // Mirrors the chevron: the tip lies on the `dir` side at 0.26s and both ends on the other side
    // at 0.22s.
    const float dir = right ? 1.0f : -1.0f;
    const std::array<Vec2, 3> chevron{Vec2{-dir * s * 0.22f, s * 0.4f}, Vec2{dir * s * 0.26f, 0},
                                      Vec2{-dir * s * 0.22f, -s * 0.4f}};
    d.AddPolyline(chevron, s * 0.2f, c.Tinted(kWhite));
}

// The countdown ring: a dark track and a bright arc for the share of time left (the fill).
void CountdownRing(DrawList& d, const ArtContext& c) {
    const float r = MinSide(c) * 0.5f;
    const float t = r * 0.16f;
    d.AddCircle({0, 0}, r, c.Tinted(kOutline));
    d.AddCircle({0, 0}, r - t * 1.6f, c.Tinted(Color::Hex(0xFFF6E6)));
    // The track and the arc below share the radius r - 0.8t and the width t, so the arc lies right
    // on the track; change them together. With r = 100, t is 16, the shared radius 87.2 and the
    // pale face 74.4.
    d.AddRing({0, 0}, r - t * 0.8f, t, c.Tinted(Color::Hex(0x3A3F55)));
    const float fill = engine::Mathf::Clamp01(c.fill);
    // An almost empty ring draws no arc, because ArcPoints returns at least three points even for
    // zero and they would all pile up at the top.
    if (fill > 0.001f) {
        // Green while more than 0.3 is left; exactly 0.3 is already red.
        const Color arc = fill > 0.3f ? Color::Hex(0x59C24E) : Color::Hex(0xF0605A);
        d.AddPolyline(ArcPoints({0, 0}, r - t * 0.8f, fill, 72), t, c.Tinted(arc));
    }
}

void TipBar(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    const float r = b.h * 0.5f;
    d.AddRoundedRect(b, r, c.Tinted(Color::Hex(0x141826, 215)));
    // The inset of 3 is also taken off the radius, so the border keeps its width around the
    // rounded ends: a bar 40 high has radius 20 outside and 17 inside. Both layers are
    // see-through, so the middle, where they overlap, is more opaque than the border.
    d.AddRoundedRect({b.x + 3, b.y + 3, b.w - 6, b.h - 6}, r - 3, c.Tinted(Color::Hex(0x2A3048, 215)));
}

// A hill: the top of an ellipse centred on (cx, ground) with radii (rx, ry), cut to the picture.
void Hill(DrawList& d, const Rect& pic, float ground, float cx, float rx, float ry, Color color) {
    // Only the sides are cut to the picture, and the curve is still that of the full ellipse. With
    // cx at 0.25 and rx 0.42 of the width, the left end would fall at -0.17, so the hill starts at
    // the picture's edge, already about 0.8 of ry high.
    const float x0 = std::max(pic.x, cx - rx), x1 = std::min(pic.x + pic.w, cx + rx);
    std::vector<Vec2> pts{{x0, ground}};
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        const float x = x0 + (x1 - x0) * (static_cast<float>(i) / kSteps);
        const float u = (x - cx) / rx;
        // Rounding can push u * u slightly past 1 at the ends; the max keeps the square root from
        // returning NaN.
        pts.push_back({x, ground + ry * std::sqrt(std::max(0.0f, 1.0f - u * u))});
    }
    pts.push_back({x1, ground});
    d.AddPolygon(pts, color);
}

// A stage page: a little landscape with the path and the tower; the variant (stage number)
// shifts the sky and the hills so every page looks its own.
void StageCard(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    const float r = MinSide(c) * 0.08f;
    const int v = std::abs(c.variant);
    static constexpr std::array<Color, 4> kSkies{Color::Hex(0x8FD3FF), Color::Hex(0xFFC98F),
                                                 Color::Hex(0xB7A6FF), Color::Hex(0x9FE3C4)};
    static constexpr std::array<Color, 4> kHills{Color::Hex(0x7BC65A), Color::Hex(0xC9A35A),
                                                 Color::Hex(0x6FA0C9), Color::Hex(0x5AA86B)};
    const Color sky = kSkies[static_cast<std::size_t>(v) % kSkies.size()];
    // Adding v / 4 moves the hills one colour on after every four stages, so a sky meets a new
    // hill: stage 0 pairs sky 0 with hill 0, stage 4 sky 0 with hill 1. The pairs repeat after 16
    // stages.
    const Color hill = kHills[static_cast<std::size_t>(v / 4 + v) % kHills.size()];
    d.AddRoundedRect({b.x + 6, b.y - 10, b.w, b.h}, r, kShadow);
    d.AddRoundedRect(b, r, c.Tinted(kOutline));
    const float in = MinSide(c) * 0.03f;
    const Rect pic{b.x + in, b.y + in, b.w - 2 * in, b.h - 2 * in};
    d.AddRectGradient(pic, c.Tinted(sky.Shaded(1.1f)), c.Tinted(sky.Shaded(0.85f)));
    // Sun, hills and ground.
    d.AddCircle({pic.x + pic.w * 0.2f, pic.y + pic.h * 0.8f}, pic.h * 0.08f, c.Tinted(Color::Hex(0xFFF2A8)));
    const float ground = pic.y + pic.h * 0.34f;
    // Hill expects a colour that is already tinted. The darker hill goes first so that the
    // brighter one looks nearer where they overlap.
    Hill(d, pic, ground, pic.x + pic.w * 0.25f, pic.w * 0.42f, pic.h * 0.2f, c.Tinted(hill.Shaded(0.85f)));
    Hill(d, pic, ground, pic.x + pic.w * 0.78f, pic.w * 0.46f, pic.h * 0.15f, c.Tinted(hill));
    d.AddRect({pic.x, pic.y, pic.w, ground - pic.y}, c.Tinted(kGrass));
    // The path winding to the tower.
    std::vector<Vec2> path;
    for (int i = 0; i <= 16; ++i) {
        const float t = i / 16.0f;
        // The path climbs from 0.06 to 0.30 of the height with a sine sway of 0.04, and the stage
        // number shifts the phase so the bends differ from page to page. It ends at 0.68 of the
        // width, just past the tower's left edge at 0.67, and the tower is painted over that end.
        path.push_back({pic.x + pic.w * (0.08f + 0.6f * t),
                        pic.y + pic.h * (0.06f + 0.24f * t) + std::sin(t * 6.0f + v) * pic.h * 0.04f});
    }
    d.AddPolyline(path, pic.h * 0.07f, c.Tinted(kPath));
    // The tower.
    const float tx = pic.x + pic.w * 0.74f, ty = pic.y + pic.h * 0.28f, tw = pic.w * 0.14f,
                th = pic.h * 0.34f;
    d.AddRect({tx - tw * 0.5f - 3, ty - 3, tw + 6, th + 6}, c.Tinted(kOutline));
    d.AddRect({tx - tw * 0.5f, ty, tw, th}, c.Tinted(Color::Hex(0xD8D2C4)));
    // Battlements start at 0, 0.4 and 0.8 of the tower's width and are 0.22 wide, leaving gaps of
    // 0.18 between them.
    for (int k = 0; k < 3; ++k)
        d.AddRect({tx - tw * 0.5f + k * tw * 0.4f, ty + th, tw * 0.22f, th * 0.14f},
                  c.Tinted(Color::Hex(0xD8D2C4)));
    d.AddRect({tx - tw * 0.14f, ty, tw * 0.28f, th * 0.34f}, c.Tinted(Color::Hex(0x6B4A2E)));
    d.AddPolygon({{tx, ty + th * 1.14f}, {tx, ty + th * 1.5f}, {tx + tw * 0.5f, ty + th * 1.4f}},
                 c.Tinted(Color::Hex(0xF0545C)));
    // The pole comes after the flag so that it covers the flag's straight edge. Its top is at
    // about 0.79 of the picture's height.
    d.AddLine({tx, ty + th * 1.1f}, {tx, ty + th * 1.5f}, tw * 0.06f, c.Tinted(kOutline));
}

}  // namespace

void RegisterScreenArt() {
    // A registered picture takes just the draw list and the context, so pictures that share a
    // function fix their colours or flag in a small lambda.
    ArtRegistry::Register("ui_ribbon",
                          [](DrawList& d, const ArtContext& c) { Ribbon(d, c, kRibbon, kRibbonDark); });
    // The result panel's ribbons: gold for a won battle, slate for a lost one.
    ArtRegistry::Register("ui_ribbon_win", [](DrawList& d, const ArtContext& c) {
        Ribbon(d, c, Color::Hex(0xF2B531), Color::Hex(0xB27516));
    });
    ArtRegistry::Register("ui_ribbon_lose", [](DrawList& d, const ArtContext& c) {
        Ribbon(d, c, Color::Hex(0x7D8899), Color::Hex(0x4F5867));
    });
    ArtRegistry::Register("ui_slot", Slot);
    ArtRegistry::Register("ui_tip_bar", TipBar);
    ArtRegistry::Register("ui_countdown_ring", CountdownRing);
    ArtRegistry::Register("icon_sound_on", [](DrawList& d, const ArtContext& c) { SoundIcon(d, c, true); });
    ArtRegistry::Register("icon_sound_off", [](DrawList& d, const ArtContext& c) { SoundIcon(d, c, false); });
    ArtRegistry::Register("icon_ad", AdMark);
    ArtRegistry::Register("icon_exp", ExpIcon);
    ArtRegistry::Register("icon_stamina", StaminaIcon);
    ArtRegistry::Register("icon_puzzle", Puzzle);
    ArtRegistry::Register("icon_arrow_left", [](DrawList& d, const ArtContext& c) { Arrow(d, c, false); });
    ArtRegistry::Register("icon_arrow_right", [](DrawList& d, const ArtContext& c) { Arrow(d, c, true); });
    ArtRegistry::Register("reward_card", Card);
    ArtRegistry::Register("stage_card", StageCard);
}

}  // namespace rg::art
