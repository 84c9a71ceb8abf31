#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIElement.h"

namespace engine {

namespace {
// The serving event system of each live world.
std::vector<std::pair<const World*, EventSystem*>>& Registry() {
    static std::vector<std::pair<const World*, EventSystem*>> systems;
    return systems;
}

UIElement* HitNode(const GameObject& o, const UiFrame& frame, Vec2 p, GroupState group) {
    if (!o.activeInHierarchy()) return nullptr;
    if (const auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
        group = g->Apply(group);
        if (!group.blocksRaycasts || group.alpha <= 0.0f) return nullptr;
    }
    if (std::fabs(frame.toCanvas.Determinant()) < 1e-12f) return nullptr;  // scaled to nothing
    const Vec2 local = frame.toCanvas.Inverse().Apply(p);
    if (const auto* rt = o.GetComponent<RectTransform>(); rt && rt->clipsChildren && !frame.LocalRect().Contains(local))
        return nullptr;
    const auto& children = o.children();
    for (std::size_t i = children.size(); i-- > 0;) {
        const GameObject* child = children[i];
        if (!child->activeInHierarchy()) continue;
        if (UIElement* e = HitNode(*child, RectTransform::ChildFrame(*child, frame), p, group)) return e;
    }
    const auto& comps = o.components();
    for (std::size_t i = comps.size(); i-- > 0;) {
        auto* e = dynamic_cast<UIElement*>(comps[i].get());
        if (e && e->raycastTarget && e->isActiveAndEnabled() && !e->IsBeingDestroyed() && e->Raycast(local, frame))
            return e;
    }
    return nullptr;
}

ScrollView* NearestScrollView(const GameObject* o, Vec2 movement) {
    ScrollView* first = nullptr;
    for (; o; o = o->parent()) {
        auto* sv = o->GetComponent<ScrollView>();
        if (!sv || !sv->isActiveAndEnabled() || !sv->content) continue;
        if (!first) first = sv;
        if (sv->ScrollsAlong(movement)) return sv;
    }
    return first;
}

// Whether `o` answers to `path`: its own name is the last segment, and each earlier segment
// names an ancestor above the one matched after it. With `directParents` those ancestors must
// be the object's parent, grandparent and so on in a row; otherwise any ancestor will do.
bool NameMatches(const GameObject& o, std::string_view path, bool directParents) {
    std::size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (o.name != last) return false;
    const GameObject* at = &o;
    while (slash != std::string_view::npos) {
        path = path.substr(0, slash);
        slash = path.rfind('/');
        std::string_view segment = slash == std::string_view::npos ? path : path.substr(slash + 1);
        at = at->parent();
        if (!directParents)
            while (at && at->name != segment) at = at->parent();
        if (!at || at->name != segment) return false;
    }
    return true;
}

GameObject* FindIn(GameObject& o, std::string_view path, bool directParents) {
    if (!o.activeInHierarchy() || o.IsBeingDestroyed()) return nullptr;
    if (NameMatches(o, path, directParents)) return &o;
    for (GameObject* child : o.children())
        if (GameObject* found = FindIn(*child, path, directParents)) return found;
    return nullptr;
}
}  // namespace

EventSystem* EventSystem::Of(const World& world) {
    for (auto& [w, es] : Registry())
        if (w == &world) return es;
    return nullptr;
}

EventSystem* EventSystem::Ensure(World& world) {
    if (EventSystem* es = Of(world)) return es;
    GameObject* o = world.CreateObject("EventSystem");
    return o->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    if (Of(world())) {
        Log::Warn("ui: a second event system on '{}' stays idle; the world already has one", gameObject().name);
        return;
    }
    Registry().emplace_back(&world(), this);
    serving_ = true;
    Input& input = world().input();
    subscriptions_ += input.onFingerDown.Subscribe([this](const Finger& f) { OnFingerDown(f); });
    subscriptions_ += input.onFingerUpdate.Subscribe([this](const Finger& f) { OnFingerUpdate(f); });
    subscriptions_ += input.onFingerUp.Subscribe([this](const Finger& f) { OnFingerUp(f); });
    input.isOverGui = [this](Vec2 screen) { return IsOverGui(screen); };
}

void EventSystem::OnDisable() {
    if (!serving_) return;
    serving_ = false;
    ReleaseAll();
    subscriptions_.Clear();
    world().input().isOverGui = nullptr;
    std::erase_if(Registry(), [this](const auto& entry) { return entry.second == this; });
}

UiHit EventSystem::Raycast(Vec2 screenPoint) const {
    std::vector<Canvas*> canvases = Canvas::SortedCanvases(world());
    for (std::size_t i = canvases.size(); i-- > 0;) {
        Canvas* c = canvases[i];
        Vec2 p = c->ScreenToCanvas(screenPoint);
        if (UIElement* e = HitNode(c->gameObject(), RectTransform::RootFrame(*c), p, GroupState{})) return {e, c, p};
    }
    return {};
}

Selectable* EventSystem::SelectableAt(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* s = o->GetComponent<Selectable>(); s && s->enabled()) return s;
    return nullptr;
}

bool EventSystem::HitBelongsTo(const UiHit& hit, const Selectable* selectable) {
    return hit && selectable && SelectableAt(hit.element->gameObject()) == selectable;
}

EventSystem::Press* EventSystem::FindPress(int finger) {
    for (Press& p : presses_)
        if (p.finger == finger) return &p;
    return nullptr;
}

void EventSystem::OnFingerDown(const Finger& finger) {
    std::erase_if(presses_, [&](const Press& p) { return p.finger == finger.index; });
    UiHit hit = Raycast(finger.screenPosition);
    if (!hit) return;
    Press p;
    p.finger = finger.index;
    p.element = hit.element;
    p.canvas = hit.canvas;
    p.startCanvas = p.lastCanvas = hit.canvasPoint;
    if (Selectable* s = SelectableAt(hit.element->gameObject()); s && s->IsInteractable()) {
        p.selectable = s;
        s->SetPressed(true);
    }
    presses_.push_back(p);
}

void EventSystem::OnFingerUpdate(const Finger& finger) {
    Press* p = FindPress(finger.index);
    if (!p) return;
    Canvas* canvas = p->canvas.Get();
    if (!canvas) return;
    const Vec2 now = canvas->ScreenToCanvas(finger.screenPosition);
    const Vec2 delta = now - p->lastCanvas;
    p->lastCanvas = now;
    if (p->dragging) {
        if (ScrollView* sv = p->scroll.Get(); sv && sv->isActiveAndEnabled()) sv->Drag(delta);
        return;
    }
    const Vec2 moved = now - p->startCanvas;
    if (moved.Length() > dragThreshold) {
        UIElement* e = p->element.Get();
        if (ScrollView* sv = e ? NearestScrollView(&e->gameObject(), moved) : nullptr) {
            p->dragging = true;
            p->scroll = sv;
            if (Selectable* s = p->selectable.Get()) s->SetPressed(false);
            p->selectable.Reset();
            sv->BeginDrag();
            sv->Drag(moved);  // the content keeps to the finger from where it went down
            return;
        }
    }
    if (Selectable* s = p->selectable.Get()) s->SetPressed(HitBelongsTo(Raycast(finger.screenPosition), s));
}

void EventSystem::OnFingerUp(const Finger& finger) {
    Press* found = FindPress(finger.index);
    if (!found) return;
    Press p = *found;
    std::erase_if(presses_, [&](const Press& q) { return q.finger == finger.index; });
    if (p.dragging) {
        if (ScrollView* sv = p.scroll.Get()) sv->EndDrag();
        return;
    }
    UiHit hit = Raycast(finger.screenPosition);
    if (Selectable* s = p.selectable.Get()) {
        s->SetPressed(false);
        if (HitBelongsTo(hit, s)) s->Click();
        return;
    }
    // A tap that went down and came up on a modal's dim.
    auto* modal = dynamic_cast<ModalPanel*>(p.element.Get());
    if (modal && hit.element == modal) modal->onDimClicked.Invoke();
}

void EventSystem::ReleaseAll() {
    for (Press& p : presses_) {
        if (Selectable* s = p.selectable.Get()) s->SetPressed(false);
        if (ScrollView* sv = p.scroll.Get()) sv->EndDrag();
    }
    presses_.clear();
}

GameObject* EventSystem::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    std::vector<Canvas*> canvases = Canvas::SortedCanvases(world());
    // A path read as parent / child first; failing that, each name anywhere under the one before.
    for (bool directParents : {true, false})
        for (std::size_t i = canvases.size(); i-- > 0;)
            if (GameObject* o = FindIn(canvases[i]->gameObject(), nameOrPath, directParents)) return o;
    return nullptr;
}

std::optional<Vec2> EventSystem::ScreenPointOf(const GameObject& target) const {
    if (!target.activeInHierarchy()) return std::nullopt;
    const GameObject* root = &target;
    while (root->parent()) root = root->parent();
    const auto* canvas = root->GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return std::nullopt;
    UiFrame f = RectTransform::FrameOf(target);
    return canvas->CanvasToScreen(f.toCanvas.Apply(f.LocalRect().Center()));
}

bool EventSystem::Click(std::string_view nameOrPath, std::string* error) {
    GameObject* o = Find(nameOrPath);
    if (!o) {
        if (error) *error = "no active UI object named '" + std::string(nameOrPath) + "'";
        return false;
    }
    return Click(o, error);
}

bool EventSystem::Click(GameObject* target, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!target || target->IsBeingDestroyed()) return fail("no such UI object");
    const std::string& name = target->name;
    if (!target->activeInHierarchy()) return fail("'" + name + "' is not active");
    Selectable* s = SelectableAt(*target);
    if (!s) return fail("'" + name + "' is not a button or toggle");
    if (!s->IsInteractable()) return fail("'" + name + "' is not interactable");
    std::optional<Vec2> at = ScreenPointOf(s->gameObject());
    if (!at) return fail("'" + name + "' is not on an active canvas");
    UiHit hit = Raycast(*at);
    if (!HitBelongsTo(hit, s)) {
        if (!hit) return fail("'" + name + "' cannot be hit at its centre (no raycast target there)");
        return fail("'" + name + "' is covered by '" + hit.element->gameObject().name + "'");
    }
    s->SetPressed(true);
    s->SetPressed(false);
    s->Click();
    return true;
}

}  // namespace engine
