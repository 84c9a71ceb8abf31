/*
 * Dims the window except for a hole around a target, and takes the fingers that land outside that
 * hole. Guide() only records the target, the timings and the start time; Current() works the hole
 * out afresh on each call from where the target is now. Drawing, hit testing and the queries all
 * go through Current(), so what shows as open is what lets a tap through. Current() also stores
 * the last centre, from which the next glide starts, and LateUpdate calls it to keep that value up
 * to date. Shapes are in the mask's own local units.
 */
#include "engine/ui/GuideMask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/draw/DrawList.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// The size changes fast at first and then settles, while the glide starts and ends slowly.
constexpr Ease kScaleEase = Ease::OutCubic;
constexpr Ease kGlideEase = Ease::InOutCubic;

// A root canvas at the top of an object's tree, or null.
Canvas* RootCanvasOf(const GameObject& o) {
    const GameObject* root = &o;
    while (root->parent()) root = root->parent();
    return root->GetComponent<Canvas>();
}

// Seconds given by a caller: NaN, infinite and negative read as 0 (at once).
float SaneSeconds(float s) { return std::isfinite(s) && s > 0.0f ? s : 0.0f; }

// Angle 0 points along +x and a quarter turn along +y; every arc below relies on this.
Vec2 Dir(float radians) { return {std::cos(radians), std::sin(radians)}; }

// How far a ray from `from` (inside `box`) along `dir` goes before it leaves the box.
float RayToBox(Vec2 from, Vec2 dir, const Rect& box) {
    // Takes the nearest of the sides the ray heads for. From (0, 0) in a box reaching 10 in x and
    // 5 in y, the direction (0.8, 0.6) meets the sides at 12.5 and 8.33, so the result is 8.33.
    // The 1e-6 limits keep a ray parallel to a side from dividing by almost zero.
    float t = 1e30f;
    if (dir.x > 1e-6f) t = std::min(t, (box.x + box.w - from.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, (box.x - from.x) / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (box.y + box.h - from.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, (box.y - from.y) / dir.y);
    return std::max(t, 0.0f);
}

// The closed outline of a rounded rectangle (corner arcs counter-clockwise from the lower right).
void RoundedRectPath(const Rect& r, float radius, int segments, std::vector<Vec2>& out) {
    out.clear();
    const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = (-90.0f + 90.0f * static_cast<float>(corner)) * Mathf::Deg2Rad;
        // A sharp corner needs one point, so the outline has 4 points in all; a round one adds
        // segments + 1 points per corner.
        if (radius <= 0.0f) {
            out.push_back(centres[corner]);
            continue;
        }
        for (int i = 0; i <= segments; ++i)
            out.push_back(centres[corner] +
                          Dir(start + Mathf::Pi * 0.5f * static_cast<float>(i) / segments) * radius);
    }
}

// Segments for a quarter arc of `radius` local units at `pixelsPerUnit`.
int QuarterSegments(float radius, float pixelsPerUnit) {
    // The lower limit keeps small corners round and keeps the count from being 0, which the arc
    // loops divide by. The upper limit bounds the work for large corners.
    return std::clamp(DrawList::AutoSegments(radius * pixelsPerUnit) / 4, 3, 16);
}
}  // namespace

void GuideMask::Awake() {
    if (RectTransform* rt = rectTransform()) rt->StretchToParent();
}

void GuideMask::Guide(Canvas* canvas, RectTransform* target, GuideType guideType, float scale,
                      float scaleTime, TranslateType translateType, float transTime) {
    // Must come before any field changes: it brings lastCentre_ up to date for the old target, so
    // a new glide starts where the hole is now, even in the middle of an earlier glide.
    const Vec2 from = Center();
    const bool hadHighlight = hadHole_;
    if (!canvas || !target) {
        Log::Warn("ui: guide mask on '{}' was given no {}; it shows nothing", gameObject().name,
                  !target ? "target" : "canvas");
        Clear();
        return;
    }
    // Only a warning, because `canvas` is not used for placing the hole: TargetShape finds the
    // canvases of both objects itself.
    if (RootCanvasOf(target->gameObject()) != canvas)
        Log::Warn("ui: guide target '{}' is not on the canvas '{}' it was given; following it where it is",
                  target->gameObject().name, canvas->gameObject().name);
    target_ = target;
    type_ = guideType == GuideType::Circle ? GuideType::Circle : GuideType::Rect;
    // The hole starts at this multiple of its final size: 0 opens it from nothing, 1 shows it at
    // full size, and 3 closes in from three times as large. A value that is not finite reads as 1.
    scaleFrom_ = std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f;
    scaleTime_ = SaneSeconds(scaleTime);
    transTime_ = SaneSeconds(transTime);
    // A glide needs an earlier hole to start from. The test on transTime_ also protects the
    // division in Current().
    gliding_ = translateType == TranslateType::Slow && hadHighlight && transTime_ > 0.0f;
    from_ = from;
    // Growing and gliding share this start time. Calling Current() straight away records the new
    // centre and sets hadHole_, so another Guide() call in the same frame finds them.
    startTime_ = Time::unscaledTime;
    (void)Current();
}

// Follows a moving target even when nothing draws or asks. If the target is then destroyed, the
// centre of the last frame remains as the next starting point.
void GuideMask::LateUpdate() { (void)Current(); }

void GuideMask::Clear() {
    (void)Center();  // keeps where the hole was
    // hadHole_ stays set, so a later slow Guide() glides from where this hole was.
    target_.Reset();
    gliding_ = false;
}

float GuideMask::Elapsed() const {
    // Subtracted in double and narrowed afterwards, so the result stays fine-grained however large
    // the clock has grown.
    return static_cast<float>(std::max(Time::unscaledTime - startTime_, 0.0));
}

// The hole at its final size, before growing and gliding, or nothing when the target is gone or
// the mask itself is scaled to nothing.
std::optional<GuideMask::Shape> GuideMask::TargetShape() const {
    RectTransform* target = target_.Get();
    if (!target || target->IsBeingDestroyed()) return std::nullopt;
    const UiFrame mine = RectTransform::FrameOf(gameObject());
    if (std::fabs(mine.toCanvas.Determinant()) < 1e-12f) return std::nullopt;
    Transform2D toLocal = mine.toCanvas.Inverse();
    // A target on another canvas is carried over through window pixels.
    Canvas* ownCanvas = RootCanvasOf(gameObject());
    Canvas* targetCanvas = RootCanvasOf(target->gameObject());
    // Read from right to left: target canvas to window pixels, window pixels to the mask's canvas,
    // and then the mask's canvas to its local units.
    if (ownCanvas && targetCanvas && ownCanvas != targetCanvas)
        toLocal = toLocal * ownCanvas->CanvasToScreenTransform().Inverse() *
                  targetCanvas->CanvasToScreenTransform();

    const UiFrame f = RectTransform::FrameOf(target->gameObject());
    const Transform2D m = toLocal * f.toCanvas;
    const Rect l = f.LocalRect();
    // All four corners are carried over because a turned target may have its extremes at any of
    // them. The hole is the upright box around them, so a 100 by 100 target turned by 45 degrees
    // gets a box about 141 wide.
    const Vec2 corners[4] = {m.Apply({l.x, l.y}), m.Apply({l.x + l.w, l.y}), m.Apply({l.x, l.y + l.h}),
                             m.Apply({l.x + l.w, l.y + l.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const Vec2 half{(x1 - x0) * 0.5f, (y1 - y0) * 0.5f};
    Shape s;
    s.centre = {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    if (type_ == GuideType::Circle) {
        // Half the diagonal, so the circle takes in the corners of the box: an 80 by 60 target has
        // half sizes 40 and 30 and a radius of 50 before padding.
        s.radius = half.Length() + std::max(circlePadding, 0.0f);
        s.half = {s.radius, s.radius};
    } else {
        const float pad = std::max(rectPadding, 0.0f);
        s.half = {half.x + pad, half.y + pad};
        s.radius = std::max(cornerRadius, 0.0f);
    }
    return s;
}

std::optional<GuideMask::Shape> GuideMask::Current() const {
    std::optional<Shape> s = TargetShape();
    if (!s) return std::nullopt;
    const float t = Elapsed();
    // A time of zero goes straight to the end value, which also avoids dividing by it.
    const float grow = Evaluate(kScaleEase, scaleTime_ > 0.0f ? t / scaleTime_ : 1.0f);
    // With scaleFrom_ 3, halfway through the time the eased value is 0.875 and k is 3 - 2 * 0.875
    // = 1.25.
    const float k = Mathf::Lerp(scaleFrom_, 1.0f, grow);
    s->half = s->half * k;
    if (type_ == GuideType::Circle)
        s->radius *= k;
    else
        s->radius = std::min(s->radius, std::min(s->half.x, s->half.y));
    // The end point is the target's present centre, so a glide towards a moving target still
    // arrives on it.
    if (gliding_) s->centre = Vec2::Lerp(from_, s->centre, Evaluate(kGlideEase, t / transTime_));
    lastCentre_ = s->centre;
    hadHole_ = true;
    return s;
}

// Without a hole this returns the last known centre rather than failing, which is what Guide() and
// Clear() rely on.
Vec2 GuideMask::Center() const {
    (void)Current();
    return lastCentre_;
}

Rect GuideMask::HoleRect() const {
    std::optional<Shape> s = Current();
    // An empty rectangle at the last centre, so callers get a place but no area.
    if (!s) return {lastCentre_.x, lastCentre_.y, 0, 0};
    return {s->centre.x - s->half.x, s->centre.y - s->half.y, s->half.x * 2.0f, s->half.y * 2.0f};
}

float GuideMask::HoleRadius() const {
    std::optional<Shape> s = Current();
    return s ? s->radius : 0.0f;
}

bool GuideMask::HoleContains(Vec2 p) const {
    std::optional<Shape> s = Current();
    if (!s) return false;
    // Absolute offsets fold the four quadrants into one, so a single corner test serves all four
    // corners.
    const Vec2 d{std::fabs(p.x - s->centre.x), std::fabs(p.y - s->centre.y)};
    if (type_ == GuideType::Circle) return d.SqrLength() <= s->radius * s->radius;
    if (d.x > s->half.x || d.y > s->half.y) return false;
    // In a corner square, only inside the corner's arc.
    const Vec2 inner{s->half.x - s->radius, s->half.y - s->radius};
    // With half sizes (50, 30) and radius 10, `inner` is (40, 20). An offset of (46, 26) is (6, 6)
    // past it, 72 against 100, so inside; (48, 28) gives 128 and is outside.
    if (d.x <= inner.x || d.y <= inner.y) return true;
    return (d - inner).SqrLength() <= s->radius * s->radius;
}

bool GuideMask::IsAnimating() const {
    if (!HasHole()) return false;
    // Lasts until the longer of the two animations is over; the glide time counts only while a
    // glide was asked for.
    return Elapsed() < std::max(scaleTime_, gliding_ ? transTime_ : 0.0f);
}

bool GuideMask::Raycast(Vec2 localPoint, const UiFrame& /*frame*/) const {
    // False inside the hole lets the hit test go on to what lies beneath, so the target can be
    // tapped. With no hole the mask takes no finger at all.
    return HasHole() && !HoleContains(localPoint);
}

void GuideMask::Draw(UiDrawContext& context) {
    std::optional<Shape> s = Current();
    if (!s) return;
    DrawList& list = context.list;
    // The floor keeps the division on the next line finite when the scale is 0.
    const float ppu = std::max(context.pixelsPerUnit, 1e-3f);
    const float pixel = 1.0f / ppu;

    // The area to dim: the whole window seen from here (bars included, as a modal's dim), and
    // never less than the hole, so the geometry around the hole always closes.
    const Transform2D toLocal = list.transform().Inverse();
    const float sw = static_cast<float>(std::max(Screen::width, 1)),
                sh = static_cast<float>(std::max(Screen::height, 1));
    const Vec2 window[4] = {toLocal.Apply({0, 0}), toLocal.Apply({sw, 0}), toLocal.Apply({0, sh}),
                            toLocal.Apply({sw, sh})};
    float x0 = s->centre.x - s->half.x, x1 = s->centre.x + s->half.x;
    float y0 = s->centre.y - s->half.y, y1 = s->centre.y + s->half.y;
    for (Vec2 p : window) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Two more pixels on every side keep the edge of the dim out of sight.
    const Rect outer{x0 - 2 * pixel, y0 - 2 * pixel, x1 - x0 + 4 * pixel, y1 - y0 + 4 * pixel};
    const Color dim = Tinted(dimColor);

    // Swings between 0 and 1 once per pulsePeriod, which makes glow run from 0.55 to 1. A period
    // of 0 or less holds it at full strength.
    const float phase =
        pulsePeriod > 0.0f
            ? 0.5f + 0.5f * std::sin(static_cast<float>(Time::unscaledTime) * 2.0f * Mathf::Pi / pulsePeriod)
            : 1.0f;
    const float glow = 0.55f + 0.45f * phase;
    const Color line = Tinted(outlineColor);
    // A soft halo outside the outline: bands of `kHaloBand` units fading outwards.
    constexpr int kHaloBands = 6;
    constexpr float kHaloBand = 3.0f;
    auto haloStrength = [&](int i) {
        // The cube makes the halo fade quickly: band 0 has 0.32 of the glow and band 3, with f =
        // 0.5, only 0.04.
        const float f = 1.0f - static_cast<float>(i) / kHaloBands;
        return 0.32f * f * f * glow;
    };
    const float w = std::max(outlineWidth, 0.0f);
    // The outline's inner edge lies a pixel inside the hole, over the dim's stepped edge.
    const float lineMid = w * 0.5f - pixel;

    if (type_ == GuideType::Circle) {
        const Vec2 c = s->centre;
        const float r = s->radius;
        if (r > 0.0f) {
            // Around a hole seen straight (no turn), the dim outside the hole's square is four
            // rects and the quads below fill only the square: on whole pixels, so that the rects
            // and the quads meet without a seam, and a renderer that fills rects fast does so.
            const Transform2D& toPixels = list.transform();
            Rect box = outer;
            // `b` and `c` near 0 mean no turn or skew. Otherwise the square would not line up with
            // whole pixels, and the quads fill out to `outer` instead.
            if (std::fabs(toPixels.b) < 1e-6f && std::fabs(toPixels.c) < 1e-6f) {
                const Vec2 p0 = toPixels.Apply({c.x - r, c.y - r}), p1 = toPixels.Apply({c.x + r, c.y + r});
                // Rounded outwards and widened by another pixel, so the square encloses the whole
                // circle, and then carried back to local units.
                const Vec2 q0 = toLocal.Apply(
                    {std::floor(std::min(p0.x, p1.x)) - 1.0f, std::floor(std::min(p0.y, p1.y)) - 1.0f});
                const Vec2 q1 = toLocal.Apply(
                    {std::ceil(std::max(p0.x, p1.x)) + 1.0f, std::ceil(std::max(p0.y, p1.y)) + 1.0f});
                const Rect square{std::min(q0.x, q1.x), std::min(q0.y, q1.y), std::fabs(q1.x - q0.x),
                                  std::fabs(q1.y - q0.y)};
                const float sx1 = square.x + square.w, sy1 = square.y + square.h;
                const float ox1 = outer.x + outer.w, oy1 = outer.y + outer.h;
                // If the square reaches past `outer`, some of the rects would have no size or a
                // negative one, so `box` stays the whole outer area.
                if (square.x > outer.x && square.y > outer.y && sx1 < ox1 && sy1 < oy1) {
                    list.AddRect({outer.x, outer.y, outer.w, square.y - outer.y}, dim);    // below
                    list.AddRect({outer.x, sy1, outer.w, oy1 - sy1}, dim);                 // above
                    list.AddRect({outer.x, square.y, square.x - outer.x, square.h}, dim);  // left
                    list.AddRect({sx1, square.y, ox1 - sx1, square.h}, dim);               // right
                    box = square;
                }
            }
            // A ring of quads from the circle out to the box; the box's corners are extra spokes
            // so that every quad's outer edge lies on one side of the box.
            const int n = std::clamp(DrawList::AutoSegments(r * ppu) * 2, 24, 160);
            std::vector<float>& angles = angles_;
            angles.clear();
            for (int i = 0; i < n; ++i) angles.push_back(2.0f * Mathf::Pi * static_cast<float>(i) / n);
            for (Vec2 corner : {Vec2{box.x, box.y}, Vec2{box.x + box.w, box.y}, Vec2{box.x, box.y + box.h},
                                Vec2{box.x + box.w, box.y + box.h}}) {
                float a = std::atan2(corner.y - c.y, corner.x - c.x);
                // atan2 gives angles from -pi to pi; the regular spokes run from 0 to 2 pi, and
                // the sort needs one common range.
                if (a < 0) a += 2.0f * Mathf::Pi;
                angles.push_back(a);
            }
            std::sort(angles.begin(), angles.end());
            for (std::size_t i = 0; i < angles.size(); ++i) {
                const float a = angles[i];
                // The last spoke pairs with the first one a full turn later, which closes the
                // ring.
                const float b = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 2.0f * Mathf::Pi;
                // A box corner can fall on a regular spoke, for example 45 degrees when spokes
                // stand every 15, and would give a quad without area.
                if (b - a < 1e-6f) continue;
                const Vec2 da = Dir(a), db = Dir(b);
                list.AddPolygon(
                    {c + da * r, c + db * r, c + db * RayToBox(c, db, box), c + da * RayToBox(c, da, box)},
                    dim);
            }
        } else {
            list.AddRect(outer, dim);
        }
        // Each ring is centred on the middle of its band: the first spans 0 to 3 units beyond the
        // outline and the last ends at 18.
        for (int i = 0; i < kHaloBands; ++i)
            list.AddRing(c, r + w + kHaloBand * (static_cast<float>(i) + 0.5f), kHaloBand,
                         line.Faded(haloStrength(i)));
        if (w > 0) list.AddRing(c, r + lineMid, w + pixel, line);
        return;
    }

    const Rect hole{s->centre.x - s->half.x, s->centre.y - s->half.y, s->half.x * 2.0f, s->half.y * 2.0f};
    const float hx1 = hole.x + hole.w, hy1 = hole.y + hole.h;
    const float ox1 = outer.x + outer.w, oy1 = outer.y + outer.h;
    // The strips above and below take the full width and the side ones only the hole's height, so
    // no area is dimmed twice where they meet. `outer` always contains the hole, so no size is
    // negative.
    list.AddRect({outer.x, outer.y, outer.w, hole.y - outer.y}, dim);  // below
    list.AddRect({outer.x, hy1, outer.w, oy1 - hy1}, dim);             // above
    list.AddRect({outer.x, hole.y, hole.x - outer.x, hole.h}, dim);    // left
    list.AddRect({hx1, hole.y, ox1 - hx1, hole.h}, dim);               // right
    const float r = s->radius;
    const int seg = QuarterSegments(r, ppu);
    if (r > 0.0f) {
        // Each corner square outside its arc: a fan from the square's outer corner.
        const Vec2 corners[4] = {{hx1, hole.y}, {hx1, hy1}, {hole.x, hy1}, {hole.x, hole.y}};
        // Corners, centres and start angles share the index k; reordering one list means
        // reordering the others.
        const Vec2 centres[4] = {
            {hx1 - r, hole.y + r}, {hx1 - r, hy1 - r}, {hole.x + r, hy1 - r}, {hole.x + r, hole.y + r}};
        for (int k = 0; k < 4; ++k) {
            const float start = (-90.0f + 90.0f * static_cast<float>(k)) * Mathf::Deg2Rad;
            Vec2 prev = centres[k] + Dir(start) * r;
            for (int i = 1; i <= seg; ++i) {
                const Vec2 next =
                    centres[k] + Dir(start + Mathf::Pi * 0.5f * static_cast<float>(i) / seg) * r;
                list.AddTriangle(corners[k], prev, next, dim);
                prev = next;
            }
        }
    }
    std::vector<Vec2>& path = path_;
    // Growing the rectangle and the radius by the same amount keeps each line at an even distance
    // from the hole. With r = 10, w = 4 and i = 0, grow is 5.5 and the radius 15.5. A thin outline
    // can make grow negative, hence the floor at 0.
    auto outline = [&](float grow, float width, Color color) {
        const Rect g{hole.x - grow, hole.y - grow, hole.w + 2 * grow, hole.h + 2 * grow};
        RoundedRectPath(g, std::max(r + grow, 0.0f), QuarterSegments(r + grow, ppu), path);
        list.AddPolygonOutline(path, width, color);
    };
    for (int i = 0; i < kHaloBands; ++i)
        outline(w + kHaloBand * (static_cast<float>(i) + 0.5f), kHaloBand, line.Faded(haloStrength(i)));
    if (w > 0) outline(lineMid, w + pixel, line);
}

}  // namespace engine
