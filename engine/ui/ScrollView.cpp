/*
 * Scrolls by writing the content's anchoredPosition, with limits and normalized positions measured
 * from the current layout rectangles. A drag runs through BeginDrag, Drag and EndDrag; afterwards
 * LateUpdate carries the content on by page snapping, edge spring or coasting. Bounds gives the
 * allowed range and Overshoot the distance past it, which both the drag and the later motion use.
 * prevAnchored_ holds the last settled position, from which LateUpdate measures drag speed.
 * NotifyIfMoved compares against the last reported position, so calling it repeatedly raises no
 * duplicate events.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// How far a finger pulling `over` units past an edge moves the content: less and less.
float Rubber(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears viewSize but does not reach it. In a view of 400, a pull of 100 moves the
    // content about 48 and a pull of 1000 about 232.
    float r = (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize;
    return over < 0 ? -r : r;
}

// A critically damped spring toward `target` (the edge the content springs back to).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for long frames too, so the spring does not
    // blow up.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step passed the target: going from 10 toward 0 and reaching -1 makes both
    // sides false, hence equal.
    if ((target - current > 0) == (out > target)) {  // never overshoot the edge
        out = target;
        speed = 0;
    }
    return out;
}

float& Axis(Vec2& v, int i) { return i == 0 ? v.x : v.y; }
}  // namespace

void ScrollView::Awake() {
    if (RectTransform* v = viewport.Get()) v->clipsChildren = true;
}

void ScrollView::Setup(RectTransform* viewportRect, RectTransform* contentRect) {
    viewport = viewportRect;
    content = contentRect;
    if (RectTransform* v = ViewRect()) v->clipsChildren = true;
    if (contentRect) prevAnchored_ = contentRect->anchoredPosition;
}

RectTransform* ScrollView::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return rectTransform();
}

void ScrollView::Bounds(Vec2& lo, Vec2& hi) const {
    RectTransform* c = content.Get();
    RectTransform* v = ViewRect();
    // With no content or view the range is a single point, so callers still get ordered limits.
    lo = hi = c ? c->anchoredPosition : Vec2{};
    if (!c || !v) return;
    Rect cr = c->rect(), vr = v->rect();
    Vec2 a = c->anchoredPosition;
    // Content min x in [vr.x - (cw - vw), vr.x]; short content sits at the left (top).
    float xLo = cr.w > vr.w ? vr.x - (cr.w - vr.w) : vr.x, xHi = vr.x;
    // The range is for the content's bottom edge. With a view from 0 to 400, content 1000 high may
    // sit from -600 to 0, while content 300 high is fixed at 100, its top on the view's top.
    float yLo = cr.h > vr.h ? vr.y - (cr.h - vr.h) : vr.y + vr.h - cr.h;
    float yHi = cr.h > vr.h ? vr.y : yLo;
    // The rectangle moves one for one with anchoredPosition, so the distance from the current edge
    // to each limit is added to the current offset.
    lo = {a.x + xLo - cr.x, a.y + yLo - cr.y};
    hi = {a.x + xHi - cr.x, a.y + yHi - cr.y};
}

void ScrollView::ScrollIntoView(const GameObject& child) {
    RectTransform* c = content.Get();
    RectTransform* v = ViewRect();
    if (!c || !v || paging) return;
    auto canvasBox = [](const GameObject& o) {
        const UiFrame f = RectTransform::FrameOf(o);
        const Rect r = f.LocalRect();
        const Vec2 a = f.toCanvas.Apply({r.x, r.y}), b = f.toCanvas.Apply({r.x + r.w, r.y + r.h});
        // The min and fabs put the corners back in order when a negative scale has swapped them.
        return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    };
    const Rect item = canvasBox(child), view = canvasBox(v->gameObject());
    auto shift = [](float lo, float size, float viewLo, float viewSize) {
        // An item too big for the view, or starting before it, lines up with the low edge. In a
        // view from 0 to 400, an item from 350 to 450 moves by -50.
        if (size >= viewSize || lo < viewLo) return viewLo - lo;
        if (lo + size > viewLo + viewSize) return viewLo + viewSize - (lo + size);
        return 0.0f;
    };
    // Canvas units to the content's parent units (the same unless the view is scaled).
    const UiFrame parent = RectTransform::FrameOf(*c->gameObject().parent());
    const float det = std::fabs(parent.toCanvas.Determinant());
    // The root of the determinant is the scale: at scale 2 it is 4, k is 0.5, and a shift of 100
    // canvas units becomes 50 parent units.
    const float k = det > 1e-12f ? 1.0f / std::sqrt(det) : 1.0f;
    Vec2 target = c->anchoredPosition;
    if (horizontal) target.x += shift(item.x, item.w, view.x, view.w) * k;
    if (vertical) target.y += shift(item.y, item.h, view.y, view.h) * k;
    Vec2 lo, hi;
    Bounds(lo, hi);
    target = {std::clamp(target.x, lo.x, hi.x), std::clamp(target.y, lo.y, hi.y)};
    // Coasting or snapping left running would pull the content away again in the next LateUpdate,
    // which also reports this move.
    StopMovement();
    SetAnchored(target);
}

Vec2 ScrollView::Overshoot(Vec2 anchored) const {
    if (movementType == ScrollMovement::Unrestricted) return {};
    Vec2 lo, hi;
    Bounds(lo, hi);
    // Signed and zero inside the range, so subtracting it from the position gives the nearest
    // allowed one.
    return {anchored.x - std::clamp(anchored.x, lo.x, hi.x), anchored.y - std::clamp(anchored.y, lo.y, hi.y)};
}

Vec2 ScrollView::normalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* v = ViewRect();
    if (!c || !v) return {};
    Rect cr = c->rect(), vr = v->rect();
    // Not clamped, so an elastic pull reads below 0 or above 1. Content that fits reports 0 across
    // and 1 upward, matching the left and top placement in Bounds.
    float nx = cr.w > vr.w ? (vr.x - cr.x) / (cr.w - vr.w) : 0.0f;
    float ny = cr.h > vr.h ? (vr.y - cr.y) / (cr.h - vr.h) : 1.0f;
    return {nx, ny};
}

// The inverse of normalizedPosition, also without clamping; an axis whose content fits ignores n.
Vec2 ScrollView::AnchoredForNormalized(Vec2 n) const {
    RectTransform* c = content.Get();
    RectTransform* v = ViewRect();
    if (!c || !v) return {};
    Rect cr = c->rect(), vr = v->rect();
    float x = cr.w > vr.w ? vr.x - n.x * (cr.w - vr.w) : vr.x;
    float y = cr.h > vr.h ? vr.y - n.y * (cr.h - vr.h) : vr.y + vr.h - cr.h;
    return {c->anchoredPosition.x + x - cr.x, c->anchoredPosition.y + y - cr.y};
}

void ScrollView::SetAnchored(Vec2 p) {
    if (RectTransform* c = content.Get()) c->anchoredPosition = p;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    if (!content) return;
    StopMovement();
    SetAnchored(AnchoredForNormalized(position));
    // Otherwise a jump during a drag would count as finger speed in LateUpdate.
    prevAnchored_ = content->anchoredPosition;
    NotifyIfMoved();
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}
void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollView::StopMovement() {
    velocity_ = {};
    snapping_ = false;
}

int ScrollView::PageCount() const {
    int n = 0;
    if (RectTransform* c = content.Get())
        for (GameObject* child : c->gameObject().children()) n += child->activeSelf() ? 1 : 0;
    // The minimum of 1 keeps the last page index at 0 or above for the clamps in SetPage and
    // LayoutPages.
    return std::max(1, n);
}

Vec2 ScrollView::PageAnchored(int page) const {
    int n = PageCount();
    // Page 2 of 5 gives 0.5; a single page avoids dividing by zero. The vertical case uses 1 - t
    // because page 0 is at the top.
    float t = n > 1 ? static_cast<float>(page) / static_cast<float>(n - 1) : 0.0f;
    Vec2 now = normalizedPosition();
    return AnchoredForNormalized(PagesHorizontal() ? Vec2{t, now.y} : Vec2{now.x, 1.0f - t});
}

void ScrollView::SetPage(int page, bool animate) {
    page = std::clamp(page, 0, PageCount() - 1);
    bool changed = page != currentPage_;
    currentPage_ = page;
    // Drops the throw that EndDrag has just stored, so it cannot resume once the snap is over.
    velocity_ = {};
    if (animate) {
        snapping_ = true;
    } else {
        snapping_ = false;
        SetAnchored(PageAnchored(page));
        if (content) prevAnchored_ = content->anchoredPosition;
        NotifyIfMoved();
    }
    // Fires when the aim changes, before an animated snap arrives, and after currentPage_ is set
    // so that listeners read the new page.
    if (changed) onPageChanged.Invoke(page);
}

void ScrollView::LayoutPages() {
    RectTransform* c = content.Get();
    RectTransform* v = ViewRect();
    if (!c || !v) return;
    Vec2 vs = v->size();
    int i = 0;
    for (GameObject* child : c->gameObject().children()) {
        // Inactive children take no slot, in step with PageCount.
        if (!child->activeSelf()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) rt = child->AddComponent<RectTransform>();
        if (PagesHorizontal()) {
            rt->anchorMin = {0, 0};
            rt->anchorMax = {0, 1};
            rt->pivot = {0, 0.5f};
            rt->anchoredPosition = {static_cast<float>(i) * vs.x, 0};
            rt->sizeDelta = {vs.x, 0};
        } else {
            rt->anchorMin = {0, 1};
            rt->anchorMax = {1, 1};
            rt->pivot = {0.5f, 1};
            // Offsets are negative because y points up and pages stack downward from the top.
            rt->anchoredPosition = {0, -static_cast<float>(i) * vs.y};
            rt->sizeDelta = {0, vs.y};
        }
        ++i;
    }
    const float n = static_cast<float>(std::max(1, i));
    if (PagesHorizontal()) {
        c->anchorMin = {0, 0};
        c->anchorMax = {0, 1};
        c->pivot = {0, 0.5f};
        // Three pages of 720 make the content 2160 wide; its height comes from its parent through
        // the stretched anchors.
        c->sizeDelta = {n * vs.x, 0};
    } else {
        c->anchorMin = {0, 1};
        c->anchorMax = {1, 1};
        c->pivot = {0.5f, 1};
        c->sizeDelta = {0, n * vs.y};
    }
    currentPage_ = std::clamp(currentPage_, 0, PageCount() - 1);
    // Must follow the resizing above, because PageAnchored measures the content's rectangle.
    SetAnchored(PageAnchored(currentPage_));
    prevAnchored_ = c->anchoredPosition;
}

bool ScrollView::ScrollsAlong(Vec2 delta) const {
    if (horizontal && vertical) return true;
    // A perfect diagonal goes to the horizontal view: >= here and > below mean that nested
    // one-axis views neither both claim a drag nor both refuse it.
    if (horizontal) return std::fabs(delta.x) >= std::fabs(delta.y);
    if (vertical) return std::fabs(delta.y) > std::fabs(delta.x);
    return false;
}

void ScrollView::BeginDrag() {
    if (!content) return;
    dragging_ = true;
    snapping_ = false;
    velocity_ = {};
    dragStartAnchored_ = prevAnchored_ = content->anchoredPosition;
    dragTotal_ = {};
    // Samples of an earlier drag must not count toward this throw.
    sampleCount_ = 0;
    RecordSample();
}

void ScrollView::RecordSample() {
    RectTransform* c = content.Get();
    if (!c) return;
    if (sampleCount_ == kSamples) {
        // A full buffer drops its oldest sample and shifts the rest, keeping them in time order
        // for ReleaseVelocity.
        for (int i = 1; i < kSamples; ++i) samples_[i - 1] = samples_[i];
        --sampleCount_;
    }
    samples_[sampleCount_++] = {Time::unscaledTime, c->anchoredPosition};
}

Vec2 ScrollView::ReleaseVelocity() const {
    constexpr double kWindow = 0.1;  // seconds of movement that count
    if (sampleCount_ < 2) return {};
    const Sample& last = samples_[sampleCount_ - 1];
    // At least the last interval is used, then older samples within the window. For times 0, 0.05,
    // 0.12 and 0.14 the speed is measured from 0.05 to 0.14.
    int first = sampleCount_ - 2;
    while (first > 0 && last.time - samples_[first - 1].time <= kWindow) --first;
    const double dt = last.time - samples_[first].time;
    if (dt <= 1e-6) return {};
    return (last.anchored - samples_[first].anchored) / static_cast<float>(dt);
}

void ScrollView::Drag(Vec2 delta) {
    RectTransform* c = content.Get();
    if (!dragging_ || !c) return;
    dragTotal_ += Vec2{horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f};
    // Resistance is applied to the whole finger path from the start, not to the shown position, so
    // it does not build up with each event and pulling back retraces the same way.
    Vec2 raw = dragStartAnchored_ + dragTotal_;
    Vec2 over = Overshoot(raw);
    if (movementType == ScrollMovement::Clamped) {
        // The total keeps growing past the edge, so the finger must come back that far before the
        // content moves.
        raw -= over;
    } else if (movementType == ScrollMovement::Elastic) {
        Vec2 vs = ViewRect() ? ViewRect()->size() : Vec2{};
        raw = raw - over + Vec2{Rubber(over.x, vs.x), Rubber(over.y, vs.y)};
    }
    SetAnchored(raw);
    NotifyIfMoved();
}

void ScrollView::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    // The finger's last moments decide the throw (a smoothed speed lags behind a quick flick).
    RecordSample();
    Vec2 thrown = ReleaseVelocity();
    if (!horizontal) thrown.x = 0;
    if (!vertical) thrown.y = 0;
    velocity_ = inertia ? thrown : Vec2{};
    if (!paging) return;
    // Where the view is, in pages, and which way a flick throws it.
    int n = PageCount();
    float along = PagesHorizontal() ? normalizedPosition().x : 1.0f - normalizedPosition().y;
    float p = along * static_cast<float>(n - 1);
    // Content moving left (or up, for a vertical pager) brings the next page in.
    float speed = PagesHorizontal() ? -thrown.x : thrown.y;
    int target = Mathf::RoundToInt(p);
    // At p = 1.2 a forward flick aims at page 2, a backward one at page 1, and a slow release
    // rounds to 1. SetPage clamps a target beyond the ends.
    if (speed > flickSpeed) target = static_cast<int>(std::floor(p)) + 1;
    if (speed < -flickSpeed) target = static_cast<int>(std::ceil(p)) - 1;
    SetPage(target, true);
}

void ScrollView::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime;
    Vec2 a = c->anchoredPosition;
    if (dt > 0) {
        if (dragging_) {
            Vec2 instant = (a - prevAnchored_) / dt;
            velocity_ = Vec2::Lerp(velocity_, instant, std::min(1.0f, dt * 10.0f));
            // Sampling goes on while the finger rests, so a pause before release brings the throw
            // down to zero.
            RecordSample();
        } else if (snapping_) {
            Vec2 target = PageAnchored(currentPage_);
            // Covers a share of the remaining way: speed 12 at 60 frames per second takes a fifth.
            // The cap at 1 prevents overshooting on a long frame.
            a += (target - a) * std::min(1.0f, pageSnapSpeed * dt);
            // The easing only creeps closer, so the last half unit is jumped to end the snap.
            if ((target - a).Length() < 0.5f) {
                a = target;
                snapping_ = false;
            }
        } else {
            Vec2 over = Overshoot(a);
            for (int i = 0; i < 2; ++i) {
                float& v = Axis(velocity_, i);
                // Past an edge the spring replaces coasting and takes over its speed, so a throw
                // flows into the pull back.
                if (movementType == ScrollMovement::Elastic && Axis(over, i) != 0) {
                    float edge = Axis(a, i) - Axis(over, i);
                    Axis(a, i) = SmoothDamp(Axis(a, i), edge, v, elasticity, dt);
                    if (std::fabs(Axis(a, i) - edge) < 0.1f) {
                        Axis(a, i) = edge;
                        v = 0;
                    }
                } else if (inertia) {
                    // The power makes the slowdown independent of frame rate: at 0.135, half a
                    // second leaves about 37% of the speed.
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1.0f) v = 0;
                    Axis(a, i) += v * dt;
                } else {
                    v = 0;
                }
            }
            if (movementType == ScrollMovement::Clamped) {
                Vec2 o = Overshoot(a);
                // Speed is cleared on the axis that hit the edge; the other one coasts on.
                if (o.x != 0) velocity_.x = 0;
                if (o.y != 0) velocity_.y = 0;
                a -= o;
            }
        }
        SetAnchored(a);
    }
    prevAnchored_ = a;
    NotifyIfMoved();
}

void ScrollView::NotifyIfMoved() {
    if (!content) return;
    Vec2 n = normalizedPosition();
    // The first call just records the starting position, without an event.
    if (lastNotified_.x < -1e8f) {
        lastNotified_ = n;
        return;
    }
    if (std::fabs(n.x - lastNotified_.x) > 1e-5f || std::fabs(n.y - lastNotified_.y) > 1e-5f) {
        // Stored before the event, so a listener that moves the content is compared with the new
        // position.
        lastNotified_ = n;
        onValueChanged.Invoke(n);
    }
}

}  // namespace engine
