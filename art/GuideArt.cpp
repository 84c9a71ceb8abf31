// The pictures of the novice guide: a white-gloved pointing hand and the speech bubble that
// carries a hint.
//
// "guide_hand": the index finger points up and to the left, and its tip is the point to put on
// a target: it lies 7 % of the picture's shorter side right of its left edge and below its top
// edge (for a square picture, set the image's pivot to (0.07, 0.93)). In a wider or taller
// picture the hand keeps to the top-left corner at the shorter side's size.
//
// "guide_bubble": a light rounded panel with a dark outline, a soft shadow and a small tail; the
// tail takes the bottom sixth of the picture and sits under the left quarter (variant 1: under
// the right quarter; 2 and 3: the same on top, the tail then taking the top sixth).

#include <algorithm>
#include <cmath>
#include <initializer_list>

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

constexpr Color kGlove = Color::Hex(0xFFFFFF);
constexpr Color kGloveShade = Color::Hex(0xD9E0EC);
constexpr Color kCuff = Color::Hex(0xFFD54A);
constexpr Color kCuffShade = Color::Hex(0xE3A92A);
constexpr Color kBubble = Color::Hex(0xFFFBF0);
constexpr Color kBubbleShade = Color::Hex(0xF1E4C8);

// The hand is drawn pointing straight up with the fingertip at the origin (units of the
// picture's shorter side times kHandScale), then turned and placed.
constexpr float kHandTurn = 35.0f;  // degrees counter-clockwise: straight up becomes up-left
constexpr float kHandScale = 0.82f;
constexpr float kTipInset = 0.07f;  // the fingertip's distance from the left and top edges
constexpr float kLine = 0.035f;     // outline width, hand units

// A rounded bar from `a` to `b` of radius `r` (a finger, a thumb).
void Capsule(DrawList& d, Vec2 a, Vec2 b, float r, Color c) {
    if (r <= 0.0f) return;
    d.AddLine(a, b, r * 2.0f, c);
    d.AddCircle(a, r, c);
    d.AddCircle(b, r, c);
}

// One part of the hand: a finger (a capsule) or the palm (a rounded box).
struct HandPart {
    Vec2 a, b;
    float r;
};
constexpr HandPart kFingers[4] = {
    {{0.0f, -0.08f}, {0.0f, -0.6f}, 0.08f},        // the pointing finger
    {{0.165f, -0.43f}, {0.165f, -0.62f}, 0.077f},  // the other three, curled: only their tops show
    {{0.31f, -0.48f}, {0.31f, -0.64f}, 0.071f},
    {{0.44f, -0.55f}, {0.44f, -0.66f}, 0.062f},
};
constexpr Rect kPalm{-0.08f, -0.96f, 0.585f, 0.42f};
constexpr float kPalmRadius = 0.17f;
constexpr HandPart kThumb{{0.02f, -0.84f}, {-0.16f, -0.64f}, 0.072f};
constexpr Rect kCuffBox{-0.05f, -1.09f, 0.52f, 0.16f};

// The fingers and the palm, grown by `grow` (negative shrinks) and shifted by `shift`.
void HandBody(DrawList& d, float grow, Vec2 shift, Color c) {
    for (const HandPart& f : kFingers) Capsule(d, f.a + shift, f.b + shift, f.r + grow, c);
    d.AddRoundedRect(
        {kPalm.x - grow + shift.x, kPalm.y - grow + shift.y, kPalm.w + 2 * grow, kPalm.h + 2 * grow},
        kPalmRadius + grow, c);
}

void Hand(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    const float s = std::min(b.w, b.h);
    if (!(s > 0.0f)) return;
    const Vec2 tip{b.x + kTipInset * s, b.y + b.h - kTipInset * s};
    const Color outline = c.Tinted(kOutline);
    const Color glove = c.Tinted(kGlove), gloveShade = c.Tinted(kGloveShade);
    // Lit from the upper left: each fill is pulled that way and leaves a shaded rim.
    const Vec2 lit{-0.016f, 0.014f};

    auto place = [&](Vec2 at) {
        d.PushTransform();
        d.Translate(at);
        d.Rotate(kHandTurn);
        d.Scale(s * kHandScale);
    };
    // A soft shadow down and to the right, as if the hand hovers over the screen.
    place(tip + Vec2{s * 0.03f, -s * 0.035f});
    HandBody(d, kLine, {}, c.Tinted(kShadow));
    Capsule(d, kThumb.a, kThumb.b, kThumb.r + kLine, c.Tinted(kShadow));
    d.PopTransform();

    place(tip);
    // The cuff at the wrist, behind the palm.
    OutlinedRect(d, kCuffBox, 0.05f, kLine, c.Tinted(kCuffShade), outline);
    d.AddRoundedRect({kCuffBox.x, kCuffBox.y + 0.045f, kCuffBox.w, kCuffBox.h - 0.045f}, 0.05f,
                     c.Tinted(kCuff));
    // Fingers and palm share one outline; the creases between the curled fingers go on top.
    HandBody(d, kLine, {}, outline);
    HandBody(d, 0.0f, {}, gloveShade);
    HandBody(d, -0.022f, lit, glove);
    const float creaseW = kLine * 0.8f;
    for (int i = 0; i < 3; ++i) {
        const HandPart& left = kFingers[i];
        const HandPart& right = kFingers[i + 1];
        const float x = (left.a.x + left.r + right.a.x - right.r) * 0.5f;
        const float top = right.a.y;  // about where the outlines of the two tips meet
        d.AddLine({x, top + 0.05f}, {x, top - 0.1f}, creaseW, outline);
    }
    // The thumb, folded in front of the palm.
    Capsule(d, kThumb.a, kThumb.b, kThumb.r + kLine, outline);
    Capsule(d, kThumb.a, kThumb.b, kThumb.r, gloveShade);
    Capsule(d, kThumb.a + lit, kThumb.b + lit, kThumb.r - 0.02f, glove);
    // A gloss on the fingertip.
    d.AddCircle({-0.03f, -0.1f}, 0.022f, c.Tinted(Color::Hex(0xFFFFFF, 220)));
    d.PopTransform();
}

void Bubble(DrawList& d, const ArtContext& c) {
    const Rect b = c.Bounds();
    const float s = std::min(b.w, b.h);
    if (!(s > 0.0f)) return;
    const bool right = c.variant == 1 || c.variant == 3;
    const bool top = c.variant == 2 || c.variant == 3;
    const float line = std::clamp(s * 0.05f, 2.0f, 5.0f);
    const float tailH = b.h / 6.0f;
    const float shadow = line * 1.2f;
    Rect body{b.x + line, b.y + line + shadow, b.w - 2 * line - shadow, b.h - 2 * line - shadow - tailH};
    if (top) body.y = b.y + line + shadow;
    if (!top) body.y += tailH;
    const float radius = std::min(body.w, body.h) * 0.3f;

    // The tail: a triangle from the body's edge to a point at the picture's edge.
    const float side = right ? 1.0f : -1.0f;
    const float cx = b.x + b.w * 0.5f + side * b.w * 0.25f;
    const float edgeY = top ? body.y + body.h : body.y;
    const float tipY = top ? b.y + b.h - 2 * line : b.y + 2 * line;
    const float half = std::min(tailH * 0.75f, body.w * 0.1f);
    const Vec2 t0{cx - half, edgeY + (top ? -radius * 0.2f : radius * 0.2f)};
    const Vec2 t1{cx + half, t0.y};
    const Vec2 tip{cx + side * half * 1.3f, tipY};

    const Vec2 off{shadow * 0.6f, -shadow};
    const Color shade = c.Tinted(kShadow);
    d.AddRoundedRect({body.x + off.x, body.y + off.y, body.w, body.h}, radius, shade);
    d.AddPolygon({t0 + off, t1 + off, tip + off}, shade);
    // The tail's outline: the same triangle pushed out by about one line width on each side.
    const Vec2 toTip = (tip - (t0 + t1) * 0.5f).Normalized();
    d.AddPolygon({t0 - Vec2{line * 1.6f, 0}, t1 + Vec2{line * 1.6f, 0}, tip + toTip * (line * 2.0f)},
                 c.Tinted(kOutline));
    d.AddPolygon({t0, t1, tip}, c.Tinted(kBubble));
    OutlinedRect(d, body, radius, line, c.Tinted(kBubbleShade), c.Tinted(kOutline));
    d.AddRoundedRect({body.x, body.y + body.h * 0.12f, body.w, body.h * 0.88f}, radius, c.Tinted(kBubble));
    // The tail's root blends into the body (drawn after the outline so no edge crosses it).
    d.AddPolygon({t0 + Vec2{line * 0.6f, 0}, t1 - Vec2{line * 0.6f, 0}, tip},
                 c.Tinted(top ? kBubble : kBubbleShade));
    d.AddRoundedRect({body.x + body.w * 0.08f, body.y + body.h * 0.7f, body.w * 0.3f, body.h * 0.1f},
                     body.h * 0.05f, c.Tinted(Color::Hex(0xFFFFFF, 150)));
}

}  // namespace

void RegisterGuideArt() {
    engine::ArtRegistry::Register("guide_hand", Hand);
    engine::ArtRegistry::Register("guide_bubble", Bubble);
}

}  // namespace rg::art
