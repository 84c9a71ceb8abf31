/*
 * Turns a fill amount into either flat geometry or a call to registered art, working in
 * element-local units with y up. Draw fits the rectangle through DrawRect, then splits on whether
 * `artId` is empty. Flat pictures build their cut shape directly, while art gets a context with
 * size, tint, clock and pose. Straight fills that can't be cut geometrically go through
 * StraightFill and then PixelBounds to become a clip rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"

namespace engine {

namespace {
// The point where a ray from the centre at `degrees` clockwise from straight up leaves the
// rectangle `r`.
Vec2 EdgePoint(const Rect& r, float degrees) {
    // Sine goes to x and cosine to y, so 0 degrees points up and 90 points right. The nearer of
    // the two side distances wins: in a 200 by 100 rectangle at 90 degrees, tx is 100 and ty is
    // 1e30 (a side never reached), so the point lies 100 right of the centre.
    float rad = degrees * Mathf::Deg2Rad;
    Vec2 d{std::sin(rad), std::cos(rad)};
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
    float t = std::min(tx, ty);
    return r.Center() + d * t;
}

// A clockwise sweep of `fill` turns from twelve o'clock, cut to the rectangle, as a fan of
// triangles around the centre; mirrored for counter-clockwise.
void AddRadialFill(DrawList& list, const Rect& r, float fill, bool counterClockwise, Color color) {
    const float sweep = fill * 360.0f;
    // Width comes first because the angle is measured from straight up, not from the x axis; a
    // square gives 45.
    const float corner = std::atan2(r.w * 0.5f, r.h * 0.5f) * Mathf::Rad2Deg;  // to the upper-right corner
    const float corners[4] = {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner};
    // Six is the most that fits: the start, four corners and the end.
    Vec2 points[6];
    int n = 0;
    points[n++] = EdgePoint(r, 0);
    // Corners passed by the sweep must become points, or a triangle would slice across them. Half
    // a square sweeps 180 degrees, giving points at 0, 45, 135 and 180 and so three triangles. The
    // strict comparison keeps a corner that equals the sweep from being added twice.
    for (float c : corners)
        if (c < sweep) points[n++] = EdgePoint(r, c);
    points[n++] = EdgePoint(r, sweep);
    const Vec2 centre = r.Center();
    // The corner angles are symmetric about the vertical axis, so mirrored points still lie on the
    // rectangle's edge.
    if (counterClockwise)
        for (int i = 0; i < n; ++i) points[i].x = 2.0f * centre.x - points[i].x;
    for (int i = 0; i + 1 < n; ++i) list.AddTriangle(centre, points[i], points[i + 1], color);
}

// The part of `r` a straight fill shows.
Rect StraightFill(const Rect& r, FillMethod method, float fill, bool fromEnd) {
    Rect f = r;
    if (method == FillMethod::Horizontal) {
        f.w = r.w * fill;
        // With a width of 200 and a fill of 0.25, the strip is 50 wide and starts 150 in.
        if (fromEnd) f.x = r.x + r.w - f.w;
    } else {
        f.h = r.h * fill;
        if (fromEnd) f.y = r.y + r.h - f.h;
    }
    return f;
}

// The pixel box around a local rectangle under the list's transform.
Rect PixelBounds(const DrawList& list, const Rect& r) {
    const Transform2D& m = list.transform();
    // All four corners are needed because the transform may flip or turn the rectangle; when
    // turned, the box is larger than the rectangle itself.
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                 m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void Image::HoldMotion(bool hold) {
    // Only the first hold records the clock, so repeated holds don't advance the frozen look.
    if (hold && !motionHeld_) heldTime_ = static_cast<float>(Time::unscaledTime);
    motionHeld_ = hold;
}

void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

void Image::SetAlpha(float alpha) {
    // Clamping comes before the cast because an out-of-range float has no defined byte value. The
    // added half rounds to nearest: 0.5 gives 128.
    color.a = static_cast<std::uint8_t>(Mathf::Clamp01(alpha) * 255.0f + 0.5f);
}

Rect Image::DrawRect(const UiFrame& frame) const {
    Rect r = frame.LocalRect();
    if (!preserveAspect || aspectRatio <= 0 || r.w <= 0 || r.h <= 0) return r;
    float w = r.w, h = r.h;
    // A 200 by 100 rectangle with ratio 1 is too wide, so the width drops to 100 and the picture
    // is centred.
    if (w / h > aspectRatio)
        w = h * aspectRatio;
    else
        h = w / aspectRatio;
    Vec2 c = r.Center();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

void Image::Draw(UiDrawContext& context) {
    // Clamped again here because `fillAmount` is a public field that can be written without the
    // setter.
    const float fill = Mathf::Clamp01(fillAmount);
    if (fill <= 0.0f) return;
    DrawList& list = context.list;
    const Rect r = DrawRect(context.frame);
    if (r.w <= 0 || r.h <= 0) return;
    const Color c = Tinted(color);
    const bool partial = fill < 1.0f;

    if (artId.empty()) {
        if (!partial) {
            if (cornerRadius > 0)
                list.AddRoundedRect(r, cornerRadius, c);
            else
                list.AddRect(r, c);
        } else if (fillMethod == FillMethod::Radial360) {
            AddRadialFill(list, r, fill, fillFromEnd, c);
        } else if (cornerRadius > 0) {
            // The full rounded shape is drawn under a clip, so the cut edge stays straight and the
            // corners keep their places as the fill changes.
            list.PushClipRect(PixelBounds(list, StraightFill(r, fillMethod, fill, fillFromEnd)));
            list.AddRoundedRect(r, cornerRadius, c);
            list.PopClipRect();
        } else {
            list.AddRect(StraightFill(r, fillMethod, fill, fillFromEnd), c);
        }
        return;
    }

    ArtContext ac;
    ac.size = {r.w, r.h};
    ac.tint = c;
    ac.time = motionHeld_ ? heldTime_ : static_cast<float>(Time::unscaledTime);
    ac.pose = pose;
    ac.frame = frame;
    ac.variant = variant;
    ac.pixelsPerUnit = context.pixelsPerUnit;
    const bool clip = partial && fillMethod != FillMethod::Radial360;
    if (partial && !clip) {
        ac.fill = fill;
        ac.fillMethod = ArtFillMethod::Radial;
    }
    // The clip is worked out before the translation below, since the rectangle is still relative
    // to the element's own origin; afterwards it would shift by the centre.
    if (clip) list.PushClipRect(PixelBounds(list, StraightFill(r, fillMethod, fill, fillFromEnd)));
    list.PushTransform();
    // Art is drawn around its own origin, which this puts at the middle of the rectangle.
    list.Translate(r.Center());
    ArtRegistry::Draw(artId, list, ac);
    list.PopTransform();
    if (clip) list.PopClipRect();
}

}  // namespace engine
