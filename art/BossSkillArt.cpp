// The bosses' skill pictures, drawn by code: a glowing arrow, a dynamite bundle, a laser beam, a
// storm-cloud puff and a wind streak, and the props the bosses cast them with. The arrow, bundle
// and cloud are also what the bosses hold before they throw them, so each is drawn by a function
// that takes its own box; the props draw in their boss's units, with its pen.

#include "art/BossSkillArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "art/OutlinedShapes.h"
#include "art/Palette.h"

namespace rg::art {

namespace {

using engine::ArtContext;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

// Five small wrappers, registered by name at the end, turn away an empty box, fit it and pass it
// on to a shared drawing function; the boss pictures call the arrow, the bundle and the props
// directly. Nothing is kept between calls: movement comes from the context's time and the shape of
// a cloud from its seed, so equal inputs give an equal picture. Shapes are laid down back to
// front, with outlines and halos first and highlights last, so the order of the calls is part of
// the drawing. Functions that move or turn the list's transform push it first and pop it before
// they return.
constexpr float kPi = 3.14159265f;

Color Hex(std::uint32_t rgb, std::uint8_t alpha = 255) { return Color::Hex(rgb, alpha); }

Vec2 Dir(float degrees) { return {std::cos(degrees * kPi / 180.0f), std::sin(degrees * kPi / 180.0f)}; }

// Written as "not greater than zero" so that a NaN size counts as empty too. The wrappers check
// this first; DrawTnt and DrawCloudPuff go on to divide by the smaller side.
bool Empty(const ArtContext& c) { return !(c.size.x > 0.0f) || !(c.size.y > 0.0f); }

// A small four-pointed twinkle.
void Twinkle(DrawList& d, Vec2 at, float r, Color color) {
    // Two crossed diamonds, one tall and one wide, each with a waist of 0.28 of its length. They
    // overlap in the middle, so a see-through colour is denser there.
    d.AddPolygon({{at.x, at.y + r}, {at.x + r * 0.28f, at.y}, {at.x, at.y - r}, {at.x - r * 0.28f, at.y}},
                 color);
    d.AddPolygon({{at.x + r, at.y}, {at.x, at.y + r * 0.28f}, {at.x - r, at.y}, {at.x, at.y - r * 0.28f}},
                 color);
}

void DrawArrow(DrawList& d, const ArtContext& c) {
    if (Empty(c)) return;
    // Throbs between 0.6 and 1.0. The variant shifts the phase by one radian a step, so arrows of
    // different variants do not pulse together.
    const float glow = 0.8f + 0.2f * std::sin(c.time * 10.0f + static_cast<float>(c.variant));
    DrawGlowArrow(d, c, c.Bounds(), glow);
}

void DrawTnt(DrawList& d, const ArtContext& c) {
    if (Empty(c)) return;
    d.PushTransform();
    // The bundle is drawn in a square of the smaller side, then stretched to the box: a 60 by 40
    // box draws it at 40 and scales by 1.5 across and 1 up.
    d.Scale(Vec2{c.size.x / std::min(c.size.x, c.size.y), c.size.y / std::min(c.size.x, c.size.y)});
    DrawDynamiteBundle(d, c, {0, 0}, std::min(c.size.x, c.size.y), true);
    d.PopTransform();
}

void DrawCloudPuff(DrawList& d, const ArtContext& c) {
    if (Empty(c)) return;
    const float u = std::min(c.size.x, c.size.y);
    d.PushTransform();
    // The same stretch as in DrawTnt: the cloud is laid out in a square of side u, and this scale
    // spreads it over the whole box.
    d.Scale(Vec2{c.size.x / u, c.size.y / u});
    // The puffs reach 1.06 radii out at the sides, 0.75 up and down: a wide cloud in its square.
    DrawStormCloud(d, c, {0, -u * 0.04f}, u * 0.5f / 1.1f, 0.72f, c.variant);
    d.PopTransform();
}

// A stroke along `points` that swells from pointed ends to `thick` in the middle: one strip of
// quads, so a see-through colour never doubles up where pieces meet.
template <std::size_t N>
void TaperedStroke(DrawList& d, const std::array<Vec2, N>& points, float thick, Color color) {
    // The two edges of the strip, one point on each side of every input point. Neighbouring quads
    // share a pair of these, which is what leaves neither gap nor overlap at a joint.
    std::array<Vec2, N> left{}, right{};
    for (std::size_t i = 0; i < N; ++i) {
        // The direction at a point runs from its previous neighbour to its next one, which smooths
        // the corners. The indices are clamped, so the two end points use their single neighbour.
        const Vec2 along = (points[std::min(i + 1, N - 1)] - points[i > 0 ? i - 1 : 0]).Normalized();
        // The half width goes from 15 percent of its peak at the ends to the full peak where the
        // sine is 1: for a thickness of 10, from 0.75 to 5. N must be at least 2, or this divides
        // zero by zero.
        const float half = 0.5f * thick * (0.15f + 0.85f * std::sin(kPi * static_cast<float>(i) / (N - 1)));
        left[i] = points[i] + Vec2{-along.y * half, along.x * half};
        right[i] = points[i] - Vec2{-along.y * half, along.x * half};
    }
    for (std::size_t i = 0; i + 1 < N; ++i)
        d.AddPolygon({left[i], left[i + 1], right[i + 1], right[i]}, color);
}

void DrawWindStreak(DrawList& d, const ArtContext& c) {
    if (Empty(c)) return;
    DrawWindGust(d, c, c.Bounds());
}

void DrawLaser(DrawList& d, const ArtContext& c) {
    if (Empty(c)) return;
    DrawLaserBeam(d, c, c.Bounds());
}

}  // namespace

// Points are given as fractions of the half width and half height from the box's centre, so the
// gust stretches with its box. Two strokes make it: the long one with the curl, and a shorter,
// thinner one below.
void DrawWindGust(DrawList& d, const ArtContext& c, const Rect& box) {
    const float hx = box.w * 0.5f, hy = box.h * 0.5f;
    d.PushTransform();
    d.Translate(box.Center());
    // A long sweep that rolls up into a curl at its head.
    std::array<Vec2, 22> main{};
    // Points 0 to 11 run from x -0.9 to 0.5, the height arching from -0.2 to about 0.02 and easing
    // down again before the curl.
    for (std::size_t i = 0; i < 12; ++i) {
        const float t = static_cast<float>(i) / 11.0f;
        main[i] = {(-0.9f + 1.4f * t) * hx, (-0.2f + 0.22f * std::sin(t * kPi * 0.9f)) * hy};
    }
    const Vec2 curl{0.5f * hx, 0.2f * hy};
    // Here t starts at 0.1, not 0, because point 11 has already ended the sweep at the curl's own
    // x of 0.5. The angle then turns from about -64 to 171 degrees while the radius shrinks from
    // 0.21 to 0.12, which rolls the line inwards.
    for (std::size_t i = 12; i < 22; ++i) {
        const float t = static_cast<float>(i - 11) / 10.0f;
        const float a = -kPi * 0.5f + t * kPi * 1.45f;
        const float r = 0.22f - 0.1f * t;
        main[i] = {curl.x + std::cos(a) * r * hx, curl.y + std::sin(a) * r * hy + 0.02f * hy};
    }
    std::array<Vec2, 10> under{};
    for (std::size_t i = 0; i < under.size(); ++i) {
        const float t = static_cast<float>(i) / 9.0f;
        under[i] = {(-0.55f + 1.2f * t) * hx, (-0.58f + 0.16f * std::sin(t * kPi)) * hy};
    }
    // Taken from the smaller half side, so a long, low box gets a longer streak and not a fatter
    // one.
    const float thick = std::min(hx, hy) * 0.24f;
    // A faint cool edge under the white so the streak shows over pale ground too.
    d.PushTransform();
    // On a level stretch the edge, 1.35 times as thick, reaches 0.925 of the thickness below the
    // line but 0.425 above it. The white stroke covers 0.5 each way, so the blue shows along the
    // underside alone.
    d.Translate({0, -thick * 0.25f});
    TaperedStroke(d, main, thick * 1.35f, c.Tinted(Color::Hex(0x9FD4F2, 150)));
    d.PopTransform();
    TaperedStroke(d, main, thick, c.Tinted(Color::Hex(0xFFFFFF, 240)));
    TaperedStroke(d, under, thick * 0.6f, c.Tinted(Color::Hex(0xFFFFFF, 200)));
    d.PopTransform();
}

// The arrow points up the box, tail at the bottom; a caller that wants another direction rotates
// the list first, as DrawGreatBow does. The glow sets the strength of the halo and the sparks,
// while the arrow itself stays solid.
void DrawGlowArrow(DrawList& d, const ArtContext& c, const Rect& box, float glow) {
    const float hw = box.w * 0.5f, hh = box.h * 0.5f;
    const Vec2 mid = box.Center();
    // Maps -1..1 on both axes to the edges of the box, so (0, 0.9) is the tip of the head and (0,
    // -0.9) the end of the shaft.
    const auto at = [&](float fx, float fy) { return Vec2{mid.x + fx * hw, mid.y + fy * hh}; };
    // Line widths follow the half width, so a longer box lengthens the arrow without thickening
    // its outline.
    const float line = hw * 0.11f;
    const Color outline = c.Tinted(kOutline);
    // A warm halo round the head and shaft.
    d.AddEllipse(at(0, 0.2f), {hw, hh * 0.8f}, c.Tinted(WithAlpha(Color::Hex(0xFFD34E), 0.22f * glow)));
    d.AddEllipse(at(0, 0.38f), {hw * 0.72f, hh * 0.5f},
                 c.Tinted(WithAlpha(Color::Hex(0xFFE58A), 0.35f * glow)));
    // Fletching: two green feathers with a dark quill.
    const Color feather = c.Tinted(Color::Hex(0x6CD35A));
    const Color featherDark = c.Tinted(Color::Hex(0x3E9A38));
    for (float side : {-1.0f, 1.0f}) {
        OutlinedPolygon(d,
                        {at(side * 0.12f, -0.42f), at(side * 0.12f, -0.84f), at(side * 0.8f, -0.93f),
                         at(side * 0.8f, -0.6f)},
                        line, feather, outline);
        d.AddLine(at(side * 0.16f, -0.6f), at(side * 0.7f, -0.74f), line * 0.8f, featherDark);
    }
    // The shaft: bright gold with a white-hot line down it.
    d.AddLine(at(0, -0.9f), at(0, 0.5f), hw * 0.34f + 2.0f * line, outline);
    d.AddLine(at(0, -0.9f), at(0, 0.5f), hw * 0.34f, c.Tinted(Color::Hex(0xFFCF3F)));
    d.AddLine(at(0, -0.85f), at(0, 0.45f), hw * 0.12f, c.Tinted(Color::Hex(0xFFF7D6)));
    // The head, large and pale so it reads against the board.
    OutlinedPolygon(d, {at(-0.8f, 0.36f), at(0.8f, 0.36f), at(0, 0.9f)}, line, c.Tinted(Color::Hex(0xFFF1BF)),
                    outline);
    d.AddPolygon({at(-0.4f, 0.44f), at(0.4f, 0.44f), at(0, 0.84f)}, c.Tinted(kWhite));
    // Two dark slivers just under the corners of the head, which give it barbs and set it off from
    // the shaft.
    d.AddPolygon({at(-0.8f, 0.36f), at(-0.3f, 0.36f), at(-0.5f, 0.27f)}, outline);
    d.AddPolygon({at(0.8f, 0.36f), at(0.3f, 0.36f), at(0.5f, 0.27f)}, outline);
    // Sparks shed along the way.
    for (int i = 0; i < 3; ++i) {
        // Each spark lives 0.625 seconds, and the three start a third of a life apart. Over that
        // life it slides from -0.2 to -0.8 down the arrow, drifts inwards and shrinks and fades to
        // nothing, so it is gone when the cycle wraps.
        const float life = std::fmod(c.time * 1.6f + static_cast<float>(i) * 0.33f, 1.0f);
        const float side = i == 1 ? 0.55f : -0.5f;
        Twinkle(d, at(side * (1.0f - 0.3f * life), -0.2f - 0.6f * life), hw * 0.22f * (1.0f - life),
                c.Tinted(WithAlpha(Color::Hex(0xFFF2B0), glow * (1.0f - life))));
    }
}

// The size is the full side of the square the bundle is laid out in, centred on the given point.
// The context's own size is not read, only its tint and, when lit, its time, so a boss can pass
// his own context and hold a bundle of any size.
void DrawDynamiteBundle(DrawList& d, const ArtContext& c, Vec2 centre, float size, bool lit) {
    const float u = size * 0.5f;
    const auto at = [&](float fx, float fy) { return Vec2{centre.x + fx * u, centre.y + fy * u}; };
    const float line = u * 0.07f;
    const Color outline = c.Tinted(kOutline);
    // Light salmon sticks with paper caps: pale enough that a red blink shows on them.
    const Color stick = Color::Hex(0xF7A38E);
    const Color stickLight = Color::Hex(0xFFD2C4);
    const Color paper = Color::Hex(0xFFF3DD);
    // The middle stick comes last so that it lies over its neighbours, and it stands taller, 0.56
    // against 0.44. Sticks are 0.38 wide and 0.4 apart, so their outlines overlap.
    for (int i : {-1, 1, 0}) {
        const float x = static_cast<float>(i) * 0.4f;
        const float top = i == 0 ? 0.56f : 0.44f;
        const float bottom = i == 0 ? -0.82f : -0.74f;
        const Vec2 lo = at(x - 0.19f, bottom);
        const Vec2 hi = at(x + 0.19f, top);
        OutlinedRect(d, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, u * 0.1f, line, c.Tinted(stick), outline);
        // The highlight stops 0.18 u below the top, just short of the paper cap, which takes the
        // last 0.16 u.
        d.AddRect({lo.x + u * 0.06f, lo.y + u * 0.1f, u * 0.08f, hi.y - lo.y - u * 0.28f},
                  c.Tinted(stickLight));
        d.AddRoundedRect({lo.x, hi.y - u * 0.16f, hi.x - lo.x, u * 0.16f}, u * 0.08f, c.Tinted(paper));
    }
    // Two turns of rope hold the bundle.
    for (float y : {-0.44f, 0.1f}) {
        // The rope spans -0.64 to 0.64 while the sticks end at 0.59, so it stands out a little at
        // both sides, as if wrapped round them.
        const Vec2 lo = at(-0.64f, y);
        OutlinedRect(d, {lo.x, lo.y, u * 1.28f, u * 0.13f}, u * 0.05f, line * 0.8f,
                     c.Tinted(Color::Hex(0xA8743E)), outline);
    }
    // The fuse, curling out of the middle stick.
    const std::array<Vec2, 4> fuse{at(0, 0.56f), at(0.06f, 0.7f), at(0.18f, 0.78f), at(0.3f, 0.76f)};
    d.AddPolyline(fuse, u * 0.1f, outline);
    d.AddPolyline(fuse, u * 0.05f, c.Tinted(Color::Hex(0x8C8A92)));
    // An unlit bundle keeps its bare fuse; what follows is the burning end.
    if (!lit) return;
    // Swings between 0.5 and 1.0 about five times a second, and sizes both the orange halo and the
    // star.
    const float flicker = 0.75f + 0.25f * std::sin(c.time * 31.0f);
    const Vec2 spark = at(0.32f, 0.76f);
    d.AddCircle(spark, u * 0.2f * flicker, c.Tinted(Color::Hex(0xFF8A2A, 130)));
    d.PushTransform();
    // Moving to the spark before turning makes the star spin on its own centre; drawn at its place
    // under a bare rotation it would circle the origin instead.
    d.Translate(spark);
    d.Rotate(c.time * 400.0f);
    Twinkle(d, {0, 0}, u * 0.2f * flicker, c.Tinted(Color::Hex(0xFFE25A)));
    d.PopTransform();
    d.AddCircle(spark, u * 0.06f, c.Tinted(kWhite));
}

void DrawStormCloud(DrawList& d, const ArtContext& c, Vec2 centre, float radius, float dark, int seed) {
    struct Puff {
        float x, y, r;
    };
    // Centre and radius of each puff, as fractions of the cloud's radius.
    static constexpr std::array<Puff, 5> kPuffs = {Puff{-0.58f, -0.1f, 0.4f},
                                                   {-0.2f, 0.16f, 0.5f},
                                                   {0.25f, 0.14f, 0.47f},
                                                   {0.6f, -0.08f, 0.38f},
                                                   {0.02f, -0.2f, 0.46f}};
    const float line = radius * 0.08f;
    const Color body = Color::Lerp(Color::Hex(0xA8AFBE), Color::Hex(0x444A5A), std::clamp(dark, 0.0f, 1.0f));
    const Color shade = body.Shaded(0.78f);
    const Color light = Color::Lerp(body, kWhite, 0.28f);
    std::array<Vec2, kPuffs.size()> at{};
    // Unsigned arithmetic wraps by definition, so any seed, negative ones included, is valid. The
    // same seed gives the same cloud on each frame, which keeps it from trembling.
    std::uint32_t h = static_cast<std::uint32_t>(seed) * 2654435761u + 12345u;
    for (std::size_t i = 0; i < kPuffs.size(); ++i) {
        h = h * 1664525u + 1013904223u;
        // Two separate bytes of the hash become shifts of up to 0.04 radii either way. The widest
        // reach is then 0.58 + 0.4 + 0.04 plus 0.08 of outline, which is the 1.1 that
        // DrawCloudPuff divides by to stay inside its box.
        const float jx = (static_cast<float>((h >> 8) & 255u) / 255.0f - 0.5f) * 0.08f;
        const float jy = (static_cast<float>((h >> 16) & 255u) / 255.0f - 0.5f) * 0.08f;
        at[i] = {centre.x + (kPuffs[i].x + jx) * radius, centre.y + (kPuffs[i].y + jy) * radius};
    }
    // One outline around every puff, then each puff's shaded underside, its lit top and its body
    // between them, layer by layer so that the puffs merge into one cloud.
    for (std::size_t i = 0; i < kPuffs.size(); ++i)
        d.AddCircle(at[i], kPuffs[i].r * radius + line, c.Tinted(kOutline));
    for (std::size_t i = 0; i < kPuffs.size(); ++i) d.AddCircle(at[i], kPuffs[i].r * radius, c.Tinted(shade));
    // The light disc is smaller but raised, so its top meets the puff's own edge at 1.0 while its
    // bottom stops at -0.8. The body drawn next covers -0.82 to 0.78, leaving a pale rim above and
    // the shade showing below.
    for (std::size_t i = 0; i < kPuffs.size(); ++i)
        d.AddCircle({at[i].x - kPuffs[i].r * radius * 0.04f, at[i].y + kPuffs[i].r * radius * 0.1f},
                    kPuffs[i].r * radius * 0.9f, c.Tinted(light));
    for (std::size_t i = 0; i < kPuffs.size(); ++i)
        d.AddCircle({at[i].x + kPuffs[i].r * radius * 0.03f, at[i].y - kPuffs[i].r * radius * 0.02f},
                    kPuffs[i].r * radius * 0.8f, c.Tinted(body));
}

// The beam runs level along the full width of the box and is built evenly about its middle line,
// cy.
void DrawLaserBeam(DrawList& d, const ArtContext& c, const Rect& box) {
    const float x0 = box.x, cy = box.y + box.h * 0.5f, hh = box.h * 0.5f;
    const float t = c.time;
    const float throb = 0.85f + 0.15f * std::sin(t * 25.0f);
    // The soft glow fading out above and below.
    const Color glow = Color::Hex(0xFF2D6A);
    d.AddRectGradient({x0, cy, box.w, hh}, c.Tinted(WithAlpha(glow, 0.7f * throb)),
                      c.Tinted(WithAlpha(glow, 0.0f)));
    // The lower half takes the two colours in the opposite order, so that both strong edges meet
    // on the middle line.
    d.AddRectGradient({x0, box.y, box.w, hh}, c.Tinted(WithAlpha(glow, 0.0f)),
                      c.Tinted(WithAlpha(glow, 0.7f * throb)));
    // Three bands (hot pink, pale pink, white core) whose edges ripple along the beam.
    constexpr int kSteps = 24;
    struct Band {
        Color color;
        float base, ripple, speed;
    };
    const std::array<Band, 3> bands = {Band{Color::Hex(0xFF4F86, 235), 0.44f, 0.07f, 14.0f},
                                       Band{Color::Hex(0xFFB5CB), 0.27f, 0.05f, 21.0f},
                                       Band{Color::Hex(0xFFFFFF), 0.12f, 0.035f, 29.0f}};
    for (const Band& band : bands) {
        // The product of two sines with different rates stays within -1..1 and looks less regular
        // than one wave. The ranges never meet: the pink half width is 0.37 to 0.51 of hh, the
        // pale 0.22 to 0.32 and the white 0.085 to 0.155. Larger ripples could let an inner band
        // break through an outer one.
        const auto half = [&](int i) {
            const float phase = t * band.speed + static_cast<float>(i) * 1.3f;
            return hh * (band.base + band.ripple * std::sin(phase) * std::sin(phase * 0.37f + 1.0f));
        };
        for (int i = 0; i < kSteps; ++i) {
            const float xa = x0 + box.w * static_cast<float>(i) / kSteps;
            const float xb = x0 + box.w * static_cast<float>(i + 1) / kSteps;
            // The right edge of one step is computed exactly as the left edge of the next, so the
            // pieces join without cracks.
            const float ha = half(i), hb = half(i + 1);
            d.AddPolygon({{xa, cy - ha}, {xb, cy - hb}, {xb, cy + hb}, {xa, cy + ha}}, c.Tinted(band.color));
        }
    }
    // Motes of light racing along it.
    for (int i = 0; i < 7; ++i) {
        // Seven motes about a seventh apart, evenly spread along the beam. Speed is in beam
        // lengths, 1.7 a second, so a longer beam has faster motes.
        const float along = std::fmod(t * 1.7f + static_cast<float>(i) * 0.143f, 1.0f);
        const float y = cy + hh * 0.3f * std::sin(static_cast<float>(i) * 2.4f);
        const float r = std::min(hh * 0.22f, box.w * 0.02f);
        // The travel is shortened by one radius at each end, so a mote touches the ends of the box
        // without poking out.
        Twinkle(d, {x0 + r + (box.w - 2.0f * r) * along, y}, r, c.Tinted(Color::Hex(0xFFFFFF, 220)));
    }
}

// ---- what the bosses wield ----

void DrawGreatBow(const BossPen& k, Vec2 grip, float aim, float draw, bool nocked, float glow) {
    // Inside the transform the grip is the origin, +x is the way the bow aims and the stave runs
    // along y. The bulge of 0.08 s is also written into the nock in DrawArcherBoss; change both
    // together, or the glove leaves the string.
    DrawList& d = k.d;
    const float s = k.s, half = s * 0.33f, bulge = s * 0.08f;
    d.PushTransform();
    d.Translate(grip);
    d.Rotate(aim);
    std::array<Vec2, 13> stave{};
    for (std::size_t i = 0; i < stave.size(); ++i) {
        const float t = -1.0f + 2.0f * static_cast<float>(i) / 12.0f;
        // Zero up to 0.8 of the way out, then rising to 1 at the very end. There the stave sits at
        // -0.4 of the bulge instead of -1.
        const float tip = std::max(0.0f, std::fabs(t) - 0.8f) * 5.0f;  // the tips flick forward
        stave[i] = {-bulge * t * t + bulge * 0.6f * tip, t * half};
    }
    const Vec2 nock{-bulge - draw, 0};
    // Never thinner than one pixel, so the string does not vanish on a small picture. The inner
    // limit keeps a zero scale from dividing by zero.
    const float string = std::max(s * 0.01f, 1.0f / std::max(k.c.pixelsPerUnit, 1.0f));
    d.AddLine(stave.front(), nock, string, k.T(Hex(0xF3EAD2)));
    d.AddLine(nock, stave.back(), string, k.T(Hex(0xF3EAD2)));
    d.AddPolyline(stave, s * 0.05f + 2.0f * k.line, k.outline);
    d.AddPolyline(stave, s * 0.05f, k.T(Hex(0x8A5A2B)));
    // The light grain uses points 2 to 10 of the 13, leaving the two at each end plain.
    d.AddPolyline(std::span<const Vec2>(stave.data() + 2, 9), s * 0.016f, k.T(Hex(0xC08A4A)));
    for (Vec2 tip : {stave.front(), stave.back()}) k.Circle(tip, s * 0.022f, kGold);
    if (nocked) {
        const float head = s * 0.2f;
        d.PushTransform();
        // The arrow is drawn pointing up, so a quarter turn lays it along the aim. Its box runs
        // from the string to 0.2 s ahead of the grip: with a draw of 0.14 s it starts at -0.22 s
        // and is 0.42 s long, so pulling the string lengthens the arrow and leaves its tip in
        // place.
        d.Rotate(-90.0f);
        DrawGlowArrow(d, k.c, Rect{-s * 0.05f, nock.x, s * 0.1f, head - nock.x}, glow);
        d.PopTransform();
        k.Glow({head - s * 0.04f, 0}, s * 0.12f, Hex(0xFFD34E), glow);
    }
    d.PopTransform();
}

// Drawn with the hand as origin and the shaft along y, so the angle tilts the staff about the
// grip. Charge adds the halo and circling motes; burst throws out the shards.
void DrawFrozenStaff(const BossPen& k, Vec2 hand, float angle, float charge, bool burst) {
    DrawList& d = k.d;
    const float s = k.s;
    d.PushTransform();
    d.Translate(hand);
    d.Rotate(angle);
    const Color ice = Hex(0x9EE6F7), aqua = Hex(0x5CCDEB);
    k.Limb({0, -s * 0.36f}, {0, s * 0.28f}, s * 0.016f, ice);
    k.Stroke({-s * 0.004f, -s * 0.3f}, {-s * 0.004f, s * 0.25f}, s * 0.008f, kWhite);
    const Vec2 top{0, s * 0.34f};
    k.Glow(top, s * 0.1f, Hex(0x9BF0FF), charge);
    // The outline is the same ring drawn first and wider by one line on either side.
    d.AddRing(top, s * 0.055f, s * 0.022f + 2.0f * k.line, k.outline);
    d.AddRing(top, s * 0.055f, s * 0.022f, k.T(aqua));
    k.Poly({top + k.Q(0, 0.05f), top + k.Q(0.03f, 0), top + k.Q(0, -0.05f), top + k.Q(-0.03f, 0)},
           Hex(0xD9FAFF));
    for (int i = 0; i < 3; ++i) {
        const Vec2 drop = top + Dir(90.0f + 120.0f * static_cast<float>(i)) * (s * 0.075f);
        k.Circle(drop, s * 0.014f, ice);
    }
    if (charge > 0.0f)
        for (int i = 0; i < 4; ++i) {
            // The four motes circle at 240 degrees a second, just outside the three fixed beads.
            const Vec2 at = top + Dir(k.c.time * 240.0f + 90.0f * static_cast<float>(i)) * (s * 0.082f);
            k.Dot(at, s * 0.016f, Hex(0xE6FBFF));
        }
    if (burst)
        for (int i = 0; i < 6; ++i) {
            // Six shards, 60 degrees apart, each a thin triangle from 0.07 s to 0.12 s out; side
            // is the outward direction turned a quarter, giving the base its width.
            const Vec2 dir = Dir(60.0f * static_cast<float>(i) + 15.0f), side{-dir.y, dir.x};
            k.Flat({top + dir * (s * 0.07f) + side * (s * 0.015f), top + dir * (s * 0.12f),
                    top + dir * (s * 0.07f) - side * (s * 0.015f)},
                   Hex(0xE6FBFF));
        }
    d.PopTransform();
}

void DrawIceCrystals(const BossPen& k, Vec2 base, float scale, float glow) {
    // Each row holds the lean from upright in degrees, the length, and the offset of the foot. A
    // positive lean tips to the left, so the outer two spikes, with feet set the other way, lean
    // across the middle one.
    static constexpr std::array<std::array<float, 3>, 3> kSpikes = {
        {{-30.0f, 0.19f, -0.05f}, {2.0f, 0.27f, 0.0f}, {34.0f, 0.16f, 0.05f}}};
    k.Glow(base + k.Q(0, 0.1f * scale), k.s * 0.17f * scale, Hex(0xAEF3FF), glow);
    for (const auto& spike : kSpikes) {
        const float wide = k.s * 0.04f * scale;
        const Vec2 dir = Dir(90.0f + spike[0]), side{dir.y * wide, -dir.x * wide};
        const Vec2 root = base + k.Q(spike[2] * scale, 0), tip = root + dir * (k.s * spike[1] * scale);
        const Vec2 shoulder = root + dir * (k.s * 0.06f * scale);
        k.Poly({root - side, shoulder - side * 1.1f, tip, shoulder + side * 1.1f, root + side},
               Hex(0x6FDBFA));
        // One half of the spike, from its centre line to its left shoulder, is painted paler so it
        // reads as a lit facet.
        k.Flat({root, tip, shoulder - side}, Hex(0xD4F7FF));
    }
}

void DrawBoulder(const BossPen& k, Vec2 at, float r, float glow) {
    // Fixed corner distances, as shares of r, make the rock uneven yet identical on each frame, in
    // the hand and on the ground.
    static constexpr std::array<float, 8> kRadii = {1.0f, 0.9f, 1.04f, 0.92f, 0.98f, 0.88f, 1.02f, 0.94f};
    std::array<Vec2, 8> points{};
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = at + Dir(22.5f + 45.0f * static_cast<float>(i)) * (r * kRadii[i]);
    k.d.AddPolygonOutline(points, k.line * 2.0f, k.outline);
    k.d.AddPolygon(points, k.T(Hex(0x7F8694)));
    // Corners 1 to 3 lie at 67.5 to 157.5 degrees, the upper left, and are lit; corners 5 to 7 lie
    // opposite, at the lower right, and are dark.
    k.Flat({points[1], points[2], points[3], at}, Hex(0xA4AAB6));
    k.Flat({points[5], points[6], points[7], at + k.Q(0.01f, -0.01f)}, Hex(0x565C68));
    const Color vein = WithAlpha(Hex(0xFF8A2A), 0.6f + 0.4f * glow);
    // Q takes shares of the boss's height, so r is divided by k.s to make the veins grow with the
    // rock.
    k.Stroke(at + k.Q(-0.5f * r / k.s, 0.1f * r / k.s), at, k.s * 0.014f, vein);
    k.Stroke(at, at + k.Q(0.35f * r / k.s, -0.45f * r / k.s), k.s * 0.014f, vein);
}

void DrawLightning(const BossPen& k, Vec2 top, Vec2 bottom, float thick, float strength) {
    // Four equal steps, with the three inner corners pushed to alternate sides by 0.45 of a step
    // while the ends stay put. From (0, 8) to (0, 0) the corners fall at (0.9, 6), (-0.9, 4) and
    // (0.9, 2). The swing grows with the length of the bolt.
    const Vec2 step = (bottom - top) / 4.0f;
    const Vec2 side{-step.y * 0.45f, step.x * 0.45f};
    const std::array<Vec2, 5> zig{top, top + step + side, top + step * 2.0f - side, top + step * 3.0f + side,
                                  bottom};
    k.d.AddPolyline(zig, thick * 2.2f, k.T(WithAlpha(Hex(0xFFE066), 0.35f * strength)));
    k.d.AddPolyline(zig, thick, k.T(WithAlpha(Hex(0xFFF6B8), strength)));
}

// Makes the five box-filling wrappers available by name. The names are the lookup keys, so a
// change here must be matched wherever a picture is asked for; the props are not registered, since
// the bosses call them directly.
void RegisterBossSkillArt() {
    engine::ArtRegistry::Register("boss_arrow", DrawArrow);
    engine::ArtRegistry::Register("boss_tnt", DrawTnt);
    engine::ArtRegistry::Register("boss_laser", DrawLaser);
    engine::ArtRegistry::Register("fx_cloud", DrawCloudPuff);
    engine::ArtRegistry::Register("fx_wind", DrawWindStreak);
}

}  // namespace rg::art
