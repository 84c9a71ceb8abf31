/*
 * Maps canvas units to window pixels and draws trees of objects. The scale and rectangle are
 * worked out from Screen at each call, so a resized window needs no notice. DrawAll takes the
 * world's root canvases from a registry kept by OnEnable and OnDisable, sorts them, and each
 * passes its root frame to DrawNode, which recurses with each object's frame and combined opacity.
 * The registry and creation counter are shared by all worlds without a lock.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIElement.h"

namespace engine {

namespace {
// Enabled canvases of every world, in the order they were made.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
long long gNextOrder = 0;

// At least 1 x 1, so a window of no size can't give a zero scale, which canvasSize and
// ScreenToCanvas divide by.
Vec2 ScreenSize() {
    return {static_cast<float>(std::max(Screen::width, 1)), static_cast<float>(std::max(Screen::height, 1))};
}

// Draws one object and its subtree; `frame` is the object's own frame.
// `hidden` draws it whether it is active or not, at full opacity (to prepare its pictures).
void DrawNode(const GameObject& o, const UiFrame& frame, const Canvas& canvas, const Transform2D& toScreen,
              float alpha, DrawList& list, bool hidden = false) {
    if (!hidden && !o.activeInHierarchy()) return;
    float a = alpha;
    if (const auto* g = o.GetComponent<CanvasGroup>(); !hidden && g && g->enabled())
        a = g->ignoreParentGroups ? Mathf::Clamp01(g->alpha) : alpha * Mathf::Clamp01(g->alpha);
    if (a <= 0.0f) return;
    const bool pushedAlpha = a != alpha;
    // The list gets only this object's own factor, as the parents' is already pushed: 0.5 inside
    // 0.5 gives a = 0.25 and pushes 0.5.
    if (pushedAlpha) list.PushAlpha(alpha > 0 ? a / alpha : a);

    const Transform2D toPixels = toScreen * frame.toCanvas;
    const float ppu = toPixels.UniformScale();
    // An object's own elements come before its children, which therefore land on top, and before
    // its clip is pushed, which cuts only the children.
    for (const auto& c : o.components()) {
        auto* e = dynamic_cast<UIElement*>(c.get());
        if (!e || !(hidden ? e->enabled() : e->isActiveAndEnabled()) || e->IsBeingDestroyed()) continue;
        UiDrawContext ctx{list, canvas, frame, a, ppu};
        list.PushTransform();
        list.MultiplyTransform(frame.toCanvas);
        e->Draw(ctx);
        list.PopTransform();
    }

    bool pushedClip = false;
    if (const auto* rt = o.GetComponent<RectTransform>(); rt && rt->clipsChildren) {
        Rect l = frame.LocalRect();
        Vec2 c[4] = {toPixels.Apply({l.x, l.y}), toPixels.Apply({l.x + l.w, l.y}),
                     toPixels.Apply({l.x, l.y + l.h}), toPixels.Apply({l.x + l.w, l.y + l.h})};
        // The clip is an upright pixel rectangle, so a rotated frame clips to its bounding box:
        // 100 x 100 pixels turned by 45 degrees clips to about 141 x 141.
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (Vec2 p : c) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        list.PushClipRect({x0, y0, x1 - x0, y1 - y0});
        pushedClip = true;
    }
    for (const GameObject* child : o.children())
        if (hidden || child->activeInHierarchy())
            DrawNode(*child, RectTransform::ChildFrame(*child, frame), canvas, toScreen, a, list, hidden);
    if (pushedClip) list.PopClipRect();
    if (pushedAlpha) list.PopAlpha();
}
}  // namespace

void Canvas::Awake() {
    order_ = ++gNextOrder;
    if (gameObject().parent())
        Log::Warn("ui: canvas on '{}' has a parent; only root objects are canvases, it is ignored",
                  gameObject().name);
    EventSystem::Ensure(world());
}

// Enabling again appends at the end, so the registry's order can differ from creation order;
// SortedCanvases compares `order_` for that.
void Canvas::OnEnable() { Registry().push_back(this); }

void Canvas::OnDisable() { std::erase(Registry(), this); }

void Canvas::Update() {
    if (!EventSystem::Of(world())) EventSystem::Ensure(world());
}

Vec2 Canvas::Reference() const {
    return {referenceSize.x > 0 ? referenceSize.x : kReferenceWidth,
            referenceSize.y > 0 ? referenceSize.y : kReferenceHeight};
}

// For a 1080 x 2400 window and the 720 x 1280 reference this is min(1.5, 1.875) = 1.5.
float Canvas::scaleFactor() const {
    Vec2 s = ScreenSize(), r = Reference();
    return std::min(s.x / r.x, s.y / r.y);
}

Vec2 Canvas::canvasSize() const {
    if (scaleMode == CanvasScaleMode::Letterbox) return Reference();
    Vec2 s = ScreenSize();
    float k = scaleFactor();
    // With that window, 1080 / 1.5 by 2400 / 1.5 gives a 720 x 1600 canvas.
    return {s.x / k, s.y / k};
}

Rect Canvas::ScreenRect() const {
    Vec2 s = ScreenSize(), c = canvasSize();
    float k = scaleFactor();
    float w = c.x * k, h = c.y * k;
    // Letterboxed in the same window, the canvas takes 1080 x 1920 at x = 0, y = 240; in Expand
    // mode it starts at 0, 0.
    return {(s.x - w) * 0.5f, (s.y - h) * 0.5f, w, h};
}

Transform2D Canvas::CanvasToScreenTransform() const {
    Rect r = ScreenRect();
    float k = scaleFactor();
    // y up in canvas units, y down in pixels: canvas y = 0 is the rect's bottom edge.
    return {k, 0, 0, -k, r.x, r.y + r.h};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const { return CanvasToScreenTransform().Apply(p); }

// The inverse of CanvasToScreenTransform, and must change with it: in the letterboxed example
// pixel y 2160 maps to 0 and 240 to 1280.
Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    Rect r = ScreenRect();
    float k = scaleFactor();
    return {(p.x - r.x) / k, (r.y + r.h - p.y) / k};
}

Vec2 Canvas::WorldToCanvasPoint(Vec2 world) const {
    const Camera* cam = Camera::Showing(world);
    return ScreenToCanvas(cam ? cam->WorldToScreen(world) : world);
}

std::vector<Canvas*> Canvas::SortedCanvases(const World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (&c->world() == &world && !c->gameObject().parent() && c->isActiveAndEnabled() &&
            !c->IsBeingDestroyed())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->order_ < b->order_;
    });
    return out;
}

void Canvas::Draw(DrawList& list) {
    if (!isActiveAndEnabled() || gameObject().parent()) return;
    const Transform2D toScreen = CanvasToScreenTransform();
    list.PushTransform();
    list.MultiplyTransform(toScreen);
    // list.transform() includes whatever transform the list already had, so clip rectangles are
    // computed in the same space as the drawing.
    DrawNode(gameObject(), RectTransform::RootFrame(*this), *this, list.transform(), 1.0f, list);
    list.PopTransform();
}

void Canvas::DrawHidden(const GameObject& root, DrawList& list) const {
    std::vector<const GameObject*> chain;  // from `root` up to the canvas's object, not included
    const GameObject* o = &root;
    for (; o && o != &gameObject(); o = o->parent()) chain.push_back(o);
    if (!o) return;  // not under this canvas
    UiFrame frame = RectTransform::RootFrame(*this);
    // A frame depends on its parent's, so they are rebuilt from the canvas down to `root`. For the
    // canvas's own object the chain is empty and the root frame is used.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = RectTransform::ChildFrame(**it, frame);
    list.PushTransform();
    list.MultiplyTransform(CanvasToScreenTransform());
    DrawNode(root, frame, *this, list.transform(), 1.0f, list, true);
    list.PopTransform();
}

void Canvas::DrawAll(const World& world, DrawList& list) {
    for (Canvas* c : SortedCanvases(world)) c->Draw(list);
    // Focus is drawn last, over all the canvases.
    if (EventSystem* events = EventSystem::Of(world)) events->DrawFocus(list);
}

}  // namespace engine
