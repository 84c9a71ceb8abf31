/*
 * Draws a window-wide dim that skips the pixels an opaque part of the dialog will hide, and keeps
 * a list of enabled panels for quick queries. OnEnable and OnDisable maintain that list, which
 * AnyEnabled scans by world. On each Draw, CoveredPixels decides whether a part can be left out;
 * any doubt makes it return false, and the whole window is dimmed.
 */
#include "engine/ui/ModalPanel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/core/World.h"
#include "engine/draw/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// One list serves every world and holds plain pointers, so each panel must leave it through
// OnDisable before it is destroyed.
std::vector<const ModalPanel*>& Enabled() {
    static std::vector<const ModalPanel*> panels;
    return panels;
}
}  // namespace

void ModalPanel::OnEnable() {
    UIElement::OnEnable();
    Enabled().push_back(this);
}

void ModalPanel::OnDisable() {
    std::erase(Enabled(), this);
    UIElement::OnDisable();
}

bool ModalPanel::AnyEnabled(const World& world) {
    for (const ModalPanel* m : Enabled())
        if (&m->world() == &world) return true;
    return false;
}

void ModalPanel::Awake() {
    if (RectTransform* rt = rectTransform()) rt->StretchToParent();
}

bool ModalPanel::Raycast(Vec2 /*localPoint*/, const UiFrame& /*frame*/) const { return true; }

bool ModalPanel::CoveredPixels(const UiDrawContext& context, Rect& covered) const {
    // The handle may be unset or its target gone, in which case the dim stays whole. A cover that
    // isn't an Image is judged by activity and alpha alone, so whoever sets it must know that it
    // paints opaque.
    const UIElement* c = cover.Get();
    if (!c || !c->isActiveAndEnabled() || c->tint.a < 255 || context.alpha < 1.0f ||
        context.list.alpha() < 1.0f)
        return false;
    if (const auto* image = dynamic_cast<const Image*>(c);
        image && (image->color.a < 255 || image->fillAmount < 1.0f))
        return false;
    // Any fading group between this panel and the cover lets the dim show through it.
    for (const GameObject* o = &c->gameObject(); o && o != &gameObject(); o = o->parent())
        if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && g->alpha < 1.0f)
            return false;
    const UiFrame frame = RectTransform::FrameOf(c->gameObject());
    const Transform2D toPixels = context.canvas.CanvasToScreenTransform() * frame.toCanvas;
    // Nonzero cross terms mean the cover is turned or skewed, so an upright pixel rectangle could
    // not match it.
    if (toPixels.b != 0.0f || toPixels.c != 0.0f) return false;
    const Rect l = frame.LocalRect();
    // The inset is taken from both sides: 400 by 300 with an inset of 20 leaves 360 by 260, and a
    // cover no larger than 40 either way leaves nothing.
    if (l.w <= 2.0f * coverInset || l.h <= 2.0f * coverInset) return false;
    const Vec2 p = toPixels.Apply({l.x + coverInset, l.y + coverInset});
    const Vec2 q = toPixels.Apply({l.x + l.w - coverInset, l.y + l.h - coverInset});
    // The canvas-to-pixel mapping may flip an axis, so the two corners can arrive in either order.
    covered = {std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y)};
    return covered.w > 0.0f && covered.h > 0.0f;
}

void ModalPanel::Draw(UiDrawContext& context) {
    DrawList& list = context.list;
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    Rect hole;
    const bool cut = CoveredPixels(context, hole);
    list.PushTransform();
    list.SetTransform({});  // window pixels: the dim covers the bars too
    const Color dim = Tinted(dimColor);
    if (!cut) {
        list.AddRect({0, 0, w, h}, dim);
    } else {
        // The dim around the covered part: above, below, and beside it.
        const float x0 = std::clamp(hole.x, 0.0f, w), x1 = std::clamp(hole.x + hole.w, 0.0f, w);
        const float y0 = std::clamp(hole.y, 0.0f, h), y1 = std::clamp(hole.y + hole.h, 0.0f, h);
        if (y0 > 0.0f) list.AddRect({0, 0, w, y0}, dim);
        if (y1 < h) list.AddRect({0, y1, w, h - y1}, dim);
        // Side strips span only the rows between the upper and lower ones, because overlapping
        // translucent strips would show darker. In a 1000 by 600 window with a hole at (200, 100)
        // sized 600 by 400, each side strip is 200 by 400.
        if (x0 > 0.0f && y1 > y0) list.AddRect({0, y0, x0, y1 - y0}, dim);
        if (x1 < w && y1 > y0) list.AddRect({x1, y0, w - x1, y1 - y0}, dim);
    }
    list.PopTransform();
}

}  // namespace engine
