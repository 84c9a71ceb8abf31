/*
 * Works out where a UI object sits by combining anchors, pivot and Transform from the root down.
 * FrameOf recurses up to the root, then builds a frame per level through ChildFrame, and the
 * position queries call it afresh, so a query costs a walk through the whole parent chain. A frame
 * keeps the layout rectangle, which ignores scale and rotation, apart from the matrices that carry
 * them. The setters just write layout fields, and the next query picks them up.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
constexpr Rect kDefaultCanvasRect{0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};

// A Canvas counts here when its object has no parent; a nested one is laid out like an ordinary
// element.
const Canvas* RootCanvasOf(const GameObject& o) { return o.parent() ? nullptr : o.GetComponent<Canvas>(); }

// The Transform's offset, rotation and scale (times the visual scale) about the pivot point.
Transform2D OwnMatrix(const GameObject& o, const RectTransform* rt, Vec2 pivotPoint) {
    const Transform& t = o.transform();
    float vs = rt ? rt->visualScale : 1.0f;
    Vec2 s{t.localScale.x * vs, t.localScale.y * vs};
    if (s.x == 1 && s.y == 1 && t.localRotation == 0 && t.localPosition == Vec2{}) return {};
    // Applied right to left: the pivot goes to the origin, then scale, rotation, and the way back
    // plus localPosition. With the pivot at (100, 50) and scale 2, point (110, 50) ends at (120,
    // 50).
    return Transform2D::Translation(pivotPoint + t.localPosition) * Transform2D::Rotation(t.localRotation) *
           Transform2D::Scaling(s) * Transform2D::Translation(-pivotPoint);
}
}  // namespace

GameObject* RectTransform::CreateObject(World& world, const std::string& name, GameObject* parent) {
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<RectTransform>();
    return o;
}

UiFrame RectTransform::RootFrame(const Canvas& canvas) {
    Vec2 s = canvas.canvasSize();
    UiFrame f;
    f.rect = {0, 0, s.x, s.y};
    f.pivotPoint = {s.x * 0.5f, s.y * 0.5f};
    // The root's own Transform is not read, and chain keeps its default, which must be the
    // identity.
    f.toCanvas = Transform2D::Translation(f.pivotPoint);
    return f;
}

UiFrame RectTransform::ChildFrame(const GameObject& o, const UiFrame& parent) {
    if (const Canvas* c = RootCanvasOf(o)) return RootFrame(*c);
    UiFrame f;
    const auto* rt = o.GetComponent<RectTransform>();
    const Rect p = parent.rect;
    if (rt) {
        Vec2 aMin{p.x + rt->anchorMin.x * p.w, p.y + rt->anchorMin.y * p.h};
        Vec2 aMax{p.x + rt->anchorMax.x * p.w, p.y + rt->anchorMax.y * p.h};
        // In a parent 720 wide, anchors 0.25 and 0.75 span 180 to 540, so a sizeDelta of 20 gives
        // a width of 380.
        Vec2 size{aMax.x - aMin.x + rt->sizeDelta.x, aMax.y - aMin.y + rt->sizeDelta.y};
        f.pivotPoint = {Mathf::Lerp(aMin.x, aMax.x, rt->pivot.x) + rt->anchoredPosition.x,
                        Mathf::Lerp(aMin.y, aMax.y, rt->pivot.y) + rt->anchoredPosition.y};
        f.rect = {f.pivotPoint.x - rt->pivot.x * size.x, f.pivotPoint.y - rt->pivot.y * size.y, size.x,
                  size.y};
    } else {
        f.rect = p;
        f.pivotPoint = p.Center();
    }
    // The parent's chain stands on the left, so its scale and rotation act on the child's already
    // transformed result.
    f.chain = parent.chain * OwnMatrix(o, rt, f.pivotPoint);
    f.toCanvas = f.chain * Transform2D::Translation(f.pivotPoint);
    return f;
}

UiFrame RectTransform::FrameOf(const GameObject& o) {
    if (const Canvas* c = RootCanvasOf(o)) return RootFrame(*c);
    UiFrame parent;
    if (o.parent()) {
        parent = FrameOf(*o.parent());
    } else {
        // A root without a canvas is laid out as a child of the default rectangle, so its own
        // Transform does apply.
        parent.rect = kDefaultCanvasRect;
        parent.pivotPoint = kDefaultCanvasRect.Center();
        parent.toCanvas = Transform2D::Translation(parent.pivotPoint);
    }
    return ChildFrame(o, parent);
}

Rect RectTransform::rect() const { return FrameOf(gameObject()).rect; }

Vec2 RectTransform::PivotPosition() const { return FrameOf(gameObject()).pivotPoint; }

Rect RectTransform::LocalRect() const { return FrameOf(gameObject()).LocalRect(); }

Transform2D RectTransform::LocalToCanvasMatrix() const { return FrameOf(gameObject()).toCanvas; }

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
    UiFrame f = FrameOf(gameObject());
    // An element scaled to zero has no inverse matrix, so it contains no point.
    if (std::fabs(f.toCanvas.Determinant()) < 1e-12f) return false;
    return f.LocalRect().Contains(f.toCanvas.Inverse().Apply(canvasPoint));
}

Rect RectTransform::CanvasBounds() const {
    UiFrame f = FrameOf(gameObject());
    Rect l = f.LocalRect();
    const Transform2D& m = f.toCanvas;
    // Rotation can make any corner the outermost, so all four are compared.
    Vec2 c[4] = {m.Apply({l.x, l.y}), m.Apply({l.x + l.w, l.y}), m.Apply({l.x, l.y + l.h}),
                 m.Apply({l.x + l.w, l.y + l.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Insets of 30 left and 10 right give sizeDelta -40 and anchoredPosition 10: in a parent 720
    // wide the rectangle runs from 30 to 710.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::CenterAt(Vec2 point, Vec2 size) { Place({0, 0}, point, size); }

void RectTransform::Place(Vec2 anchor, Vec2 offset, Vec2 size, Vec2 pivotPoint) {
    // Equal anchors cancel the parent's size, which makes sizeDelta the size itself.
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = offset;
    sizeDelta = size;
}

void RectTransform::SetSize(Vec2 size) {
    Rect p = ParentRect();
    // Solves ChildFrame's size formula for sizeDelta: width 600 under a full stretch of 720 stores
    // -120. With stretched anchors a later change of the parent still alters the size.
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * p.w, size.y - (anchorMax.y - anchorMin.y) * p.h};
}

Rect RectTransform::ParentRect() const {
    const GameObject* p = gameObject().parent();
    return p ? FrameOf(*p).rect : kDefaultCanvasRect;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace engine
