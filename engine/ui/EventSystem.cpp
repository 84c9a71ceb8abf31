/*
 * Resolves window points to UI elements and turns finger and key input into presses, clicks,
 * scroll drags and focus moves. OnEnable registers the component for its world and hooks the input
 * events; the finger handlers then keep one Press per finger in presses_, while the key handler
 * moves focus_. Both routes rest on Raycast: a finger presses what it hits, and a control counts
 * as reachable for keys, or clickable by name, when a raycast at its centre comes back to it.
 * LateUpdate stores the modal state and the focused box, which the key handling of the next frame
 * reads. OnDisable undoes what OnEnable set up.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/draw/DrawList.h"
#include "engine/input/Input.h"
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
    // A function-local static is built on first use, so it exists whenever a component registers.
    // The pointers are not owned: OnEnable adds an entry and OnDisable must erase it, or Of()
    // would hand out a dead system.
    static std::vector<std::pair<const World*, EventSystem*>> systems;
    return systems;
}

// Depth-first search in reverse drawing order: the last child goes first, and an object's own
// components come after all its children, so the first match is the topmost one. `group` is passed
// by value, so what one branch applies to it never reaches its siblings.
UIElement* HitNode(const GameObject& o, const UiFrame& frame, Vec2 p, GroupState group) {
    if (!o.activeInHierarchy()) return nullptr;
    if (const auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
        group = g->Apply(group);
        // Returning here drops the whole subtree, not just this object's own elements.
        if (!group.blocksRaycasts || group.alpha <= 0.0f) return nullptr;
    }
    // A matrix this flat has no usable inverse, so this test has to stay ahead of Inverse().
    if (std::fabs(frame.toCanvas.Determinant()) < 1e-12f) return nullptr;  // scaled to nothing
    const Vec2 local = frame.toCanvas.Inverse().Apply(p);
    // The clip test comes before the children are visited, so content scrolled outside a clipping
    // rectangle cannot be hit even though its own rectangle contains the point.
    if (const auto* rt = o.GetComponent<RectTransform>();
        rt && rt->clipsChildren && !frame.LocalRect().Contains(local))
        return nullptr;
    const auto& children = o.children();
    // The index is unsigned; testing before decrementing stops the loop at 0 without wrapping, and
    // an empty list is skipped.
    for (std::size_t i = children.size(); i-- > 0;) {
        const GameObject* child = children[i];
        if (!child->activeInHierarchy()) continue;
        if (UIElement* e = HitNode(*child, RectTransform::ChildFrame(*child, frame), p, group)) return e;
    }
    const auto& comps = o.components();
    for (std::size_t i = comps.size(); i-- > 0;) {
        auto* e = dynamic_cast<UIElement*>(comps[i].get());
        if (e && e->raycastTarget && e->isActiveAndEnabled() && !e->IsBeingDestroyed() &&
            e->Raycast(local, frame))
            return e;
    }
    return nullptr;
}

// Climbs from `o` and prefers the nearest usable view that scrolls along the movement. A sideways
// list inside a vertical one thus leaves a vertical drag to the outer view. If none fits the
// direction, the nearest usable view is returned, so the drag still belongs to a view and does not
// end as a click.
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
    // For "Menu/Row/Ok" the name is compared with "Ok", then the loop cuts the path to "Menu/Row"
    // and looks for "Row", then to "Menu".
    std::size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (o.name != last) return false;
    const GameObject* at = &o;
    while (slash != std::string_view::npos) {
        path = path.substr(0, slash);
        slash = path.rfind('/');
        std::string_view segment = slash == std::string_view::npos ? path : path.substr(slash + 1);
        // Stepping up before comparing keeps one object from answering for two segments, so "A/A"
        // needs two nested objects. The looser search takes the nearest ancestor with the name,
        // which leaves the most ancestors for the segments still to come.
        at = at->parent();
        if (!directParents)
            while (at && at->name != segment) at = at->parent();
        if (!at || at->name != segment) return false;
    }
    return true;
}

// The screen box (window pixels) of an object's rectangle, if it is under an active canvas.
std::optional<Rect> ScreenBoxOf(const GameObject& target) {
    // The canvas is looked for on the root object only, here and in the other lookups that climb
    // this way.
    const GameObject* root = &target;
    while (root->parent()) root = root->parent();
    const auto* canvas = root->GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return std::nullopt;
    const UiFrame f = RectTransform::FrameOf(target);
    const Rect r = f.LocalRect();
    const Vec2 a = canvas->CanvasToScreen(f.toCanvas.Apply({r.x, r.y}));
    const Vec2 b = canvas->CanvasToScreen(f.toCanvas.Apply({r.x + r.w, r.y + r.h}));
    // The minimum and the absolute difference keep the size positive whichever way the canvas axes
    // run on screen.
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// An object counts as below itself, and a null `o` gives false.
bool Below(const GameObject* o, const GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// Every enabled selectable under `o` (active objects only), in drawing order.
void CollectSelectables(const GameObject& o, std::vector<Selectable*>& out) {
    // An inactive object ends the walk for its whole subtree. A disabled selectable is left out by
    // the next test, but its children are still visited.
    if (!o.activeInHierarchy() || o.IsBeingDestroyed()) return;
    if (auto* s = o.GetComponent<Selectable>(); s && s->enabled()) out.push_back(s);
    for (const GameObject* child : o.children()) CollectSelectables(*child, out);
}

// The last enabled modal panel under `o` in drawing order (the one on top), or null.
ModalPanel* TopModalUnder(const GameObject& o) {
    if (!o.activeInHierarchy() || o.IsBeingDestroyed()) return nullptr;
    // Children are drawn over their parent, so a panel nested in another panel is found first.
    const auto& children = o.children();
    for (std::size_t i = children.size(); i-- > 0;)
        if (ModalPanel* m = TopModalUnder(*children[i])) return m;
    auto* m = o.GetComponent<ModalPanel>();
    return m && m->isActiveAndEnabled() ? m : nullptr;
}

// Tests the object before its children and the children from first to last, so the result is the
// first match in tree order, unlike the hit test, which runs backwards.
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

// Returns the registered system while there is one, so repeated calls do not pile up objects. A
// disabled system is not registered and does not count.
EventSystem* EventSystem::Ensure(World& world) {
    if (EventSystem* es = Of(world)) return es;
    GameObject* o = world.CreateObject("EventSystem");
    return o->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    // Returning here leaves serving_ false, so this component's OnDisable does nothing and cannot
    // remove the hooks of the system that serves.
    if (Of(world())) {
        Log::Warn("ui: a second event system on '{}' stays idle; the world already has one",
                  gameObject().name);
        return;
    }
    Registry().emplace_back(&world(), this);
    serving_ = true;
    // Every callback below captures `this`. The subscriptions end when the bag is cleared, but
    // isOverGui is a plain function slot and has to be reset by hand in OnDisable.
    Input& input = world().input();
    subscriptions_ += input.onFingerDown.Subscribe([this](const Finger& f) {
        // Runs before the hit test, so a finger that misses the UI also ends key use.
        keysInUse_ = false;  // a finger hides the ring
        OnFingerDown(f);
    });
    subscriptions_ += input.onActionPressed.Subscribe([this](InputAction a) { OnAction(a); });
    subscriptions_ += input.onFingerUpdate.Subscribe([this](const Finger& f) { OnFingerUpdate(f); });
    subscriptions_ += input.onFingerUp.Subscribe([this](const Finger& f) { OnFingerUp(f); });
    input.isOverGui = [this](Vec2 screen) { return IsOverGui(screen); };
}

// Takes the snapshot that the next frame's keys are judged by. Taking it at input time would be
// too late: a panel opened by the same key press would already count as showing.
void EventSystem::LateUpdate() {
    ModalPanel* modal = TopModal();
    modalBefore_ = modal != nullptr;
    if (!keysInUse_) return;
    // With nothing focused the old values stay, so lastBox_ keeps the place of the control that
    // went away. lastInModal_ is stored beside the handle because a null handle alone does not
    // tell "there was no modal" from "the modal is gone".
    if (const Selectable* s = focused()) {
        lastBox_ = ScreenBoxOf(s->gameObject());
        lastModal_ = modal;
        lastInModal_ = modal != nullptr;
    }
}

// The AnyEnabled test spares the walk over all canvases when no panel is enabled, which matters
// because LateUpdate asks every frame. SortedCanvases lists the topmost canvas last, hence the
// backward loop.
ModalPanel* EventSystem::TopModal() const {
    if (!ModalPanel::AnyEnabled(world())) return nullptr;
    std::vector<Canvas*> canvases = Canvas::SortedCanvases(world());
    for (std::size_t i = canvases.size(); i-- > 0;)
        if (ModalPanel* m = TopModalUnder(canvases[i]->gameObject())) return m;
    return nullptr;
}

// Answers by a real raycast at the control's centre, so whatever covers that point blocks the
// focus just as it blocks a tap. `offView` is cleared first and set only on the scrolled-out path,
// so it can be read after any result.
bool EventSystem::Reachable(const Selectable& s, bool* offView) const {
    if (offView) *offView = false;
    if (!s.navigable || !s.IsInteractable()) return false;
    const GameObject& o = s.gameObject();
    const GameObject* root = &o;
    while (root->parent()) root = root->parent();
    const auto* canvas = root->GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return false;
    // The walk starts at the control's own object, and one enabled panel at any level above it is
    // enough.
    if (canvas->focusOnlyInPanels) {
        bool inPanel = false;
        for (const GameObject* p = &o; p && !inPanel; p = p->parent())
            if (const auto* m = p->GetComponent<ModalPanel>(); m && m->isActiveAndEnabled()) inPanel = true;
        if (!inPanel) return false;
    }
    const std::optional<Vec2> at = ScreenPointOf(o);
    if (!at) return false;
    const UiHit hit = Raycast(*at);
    if (HitBelongsTo(hit, &s)) return true;
    // Scrolled out of its view: reachable when the view itself is, and the centre lies outside it.
    for (const GameObject* p = o.parent(); p; p = p->parent()) {
        const auto* sv = p->GetComponent<ScrollView>();
        // The nearest usable scroll view decides alone: past this test every path returns, so
        // outer views are not consulted.
        if (!sv || !sv->isActiveAndEnabled() || !sv->content) continue;
        if (sv->paging) return false;
        const RectTransform* viewport = sv->viewport.Get();
        const GameObject& view = viewport ? viewport->gameObject() : sv->gameObject();
        const std::optional<Rect> box = ScreenBoxOf(view);
        const std::optional<Vec2> middle = ScreenPointOf(view);
        // A centre inside the view's box was missed because something covers it, not because it is
        // scrolled away, so it is not reachable.
        if (!box || !middle || box->Contains(*at)) return false;
        // The view has to be open to fingers itself: its middle must hit something on or under the
        // scroll view's object. A mask over the view therefore also takes its hidden controls out
        // of reach.
        const UiHit inView = Raycast(*middle);
        if (!inView || !Below(&inView.element->gameObject(), sv->gameObject())) return false;
        if (offView) *offView = true;
        return true;
    }
    return false;
}

// Each candidate costs at least one raycast over the canvases, so this suits a key press rather
// than a call per element per frame.
std::vector<Selectable*> EventSystem::FocusCandidates() const {
    std::vector<Selectable*> all, out;
    for (Canvas* c : Canvas::SortedCanvases(world())) CollectSelectables(c->gameObject(), all);
    for (Selectable* s : all)
        if (Reachable(*s)) out.push_back(s);
    return out;
}

// focus_ is left set while its control is covered or disabled; only the answer becomes null. The
// same control is focused again once it can be reached.
Selectable* EventSystem::focused() const {
    Selectable* s = focus_.Get();
    return s && Reachable(*s) ? s : nullptr;
}

// A refusal leaves the earlier focus in place. Clearing with null always succeeds, and neither
// case changes whether the ring shows.
bool EventSystem::SetFocus(Selectable* selectable) {
    if (!selectable) {
        focus_.Reset();
        return true;
    }
    bool offView = false;
    if (!Reachable(*selectable, &offView)) return false;
    focus_ = selectable;
    // Picks the view by the same conditions as Reachable, so the one that scrolls is the one that
    // was found to hide the control. The break keeps outer views still.
    if (offView)
        for (GameObject* p = selectable->gameObject().parent(); p; p = p->parent())
            if (auto* sv = p->GetComponent<ScrollView>(); sv && sv->isActiveAndEnabled() && sv->content) {
                sv->ScrollIntoView(selectable->gameObject());
                break;
            }
    return true;
}

Selectable* EventSystem::DefaultFocus() const {
    // The panel's own choice wins only if it can be reached now; otherwise the search below
    // decides.
    if (ModalPanel* m = TopModal())
        if (Selectable* first = m->firstFocus.Get(); first && Reachable(*first)) return first;
    // Rows first, top to bottom, then left to right; a control in sight before one a scroll
    // view hides.
    Selectable* best = nullptr;
    float bestScore = 0;
    bool bestHidden = true;
    for (Selectable* s : FocusCandidates()) {
        const std::optional<Vec2> at = ScreenPointOf(s->gameObject());
        bool hidden = false;
        // Asked again because FocusCandidates does not pass on which controls are scrolled out of
        // sight.
        if (!at || !Reachable(*s, &hidden)) continue;
        // A pixel down weighs as much as two to the right, and the lowest score wins: a control at
        // (40, 100) scores 240, one at (200, 100) scores 400 and one at (40, 300) scores 640.
        const float score = at->y * 2.0f + at->x;
        if (!best || (bestHidden && !hidden) || (hidden == bestHidden && score < bestScore))
            best = s, bestScore = score, bestHidden = hidden;
    }
    return best;
}

// Works in window pixels, where y grows downwards, so Up arrives as {0, -1}. Starts from the
// focused control's box or, if that control is gone, from the box LateUpdate kept.
void EventSystem::MoveFocus(Vec2 direction) {
    Selectable* from = focused();
    std::optional<Rect> fromBox = from ? ScreenBoxOf(from->gameObject()) : std::nullopt;
    // A focused control that went away (a tab that took the press, a row that was removed)
    // leaves its place: the key moves on from there, within the same panel.
    const bool samePanel = lastBox_ && lastModal_.Get() == TopModal() && (lastModal_.Get() || !lastInModal_);
    // samePanel is false when the old panel was destroyed. Its handle then reads null, which would
    // equal "no modal now", and lastInModal_ tells the two apart.
    if (!from && keysInUse_ && samePanel) fromBox = lastBox_;
    // The first key after a finger ends here without moving: it brings back the ring on a control
    // that still has the focus, or picks a starting control.
    if (!keysInUse_ || !fromBox) {
        keysInUse_ = true;
        if (!from)
            if (Selectable* start = DefaultFocus()) SetFocus(start);
        return;
    }
    const Rect start = *fromBox;
    const Vec2 origin = start.Center();
    const bool horizontalMove = direction.x != 0.0f;
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : FocusCandidates()) {
        if (s == from) continue;
        const std::optional<Rect> box = ScreenBoxOf(s->gameObject());
        if (!box) continue;
        // The offset between centres is split into a part along the move and a part across it. For
        // a move right with d = (120, 30), along is 120 and across is 30.
        const Vec2 d = box->Center() - origin;
        const float along = d.x * direction.x + d.y * direction.y;
        // The limit of one pixel also drops controls level with the start, so a move right never
        // lands on one straight above.
        if (along < 1.0f) continue;  // not that way
        const float across = std::fabs(horizontalMove ? d.y : d.x);
        // Controls in line with this one (their spans overlap across the move) come first.
        const bool inLine = horizontalMove ? box->y < start.y + start.h && start.y < box->y + box->h
                                           : box->x < start.x + start.w && start.x < box->x + box->w;
        const float score = along + across * (inLine ? 0.25f : 2.0f);
        if (!best || score < bestScore) best = s, bestScore = score;
    }
    // Only a lost focus falls back to the default. With a live focus and nothing that way, the
    // focus stays where it is.
    if (!best && !from) best = DefaultFocus();
    if (best) SetFocus(best);
}

void EventSystem::OnAction(InputAction action) {
    switch (action) {
        case InputAction::Up:
            return MoveFocus({0, -1});
        case InputAction::Down:
            return MoveFocus({0, 1});
        case InputAction::Left:
            return MoveFocus({-1, 0});
        case InputAction::Right:
            return MoveFocus({1, 0});
        case InputAction::Confirm: {
            Selectable* s = focused();
            // While the ring is hidden, Confirm only shows it, so a control the player cannot see
            // marked is not pressed.
            if (!keysInUse_ || !s) {
                keysInUse_ = true;
                if (!s)
                    if (Selectable* start = DefaultFocus()) SetFocus(start);
                return;
            }
            std::string why;
            if (!Click(&s->gameObject(), &why)) Log::Info("ui: the focused control was not pressed: {}", why);
            return;
        }
        case InputAction::Pause:
            // Uses the value from the end of the last frame, so the Pause press that opens a panel
            // does not go on to close it.
            if (!modalBefore_) return;  // the game's pause key
            [[fallthrough]];
        case InputAction::Back: {
            if (backFrame_ == Time::frameCount) return;  // Escape is Back and Pause at once
            ModalPanel* modal = TopModal();
            Selectable* back = modal ? modal->backControl.Get() : nullptr;
            if (!back) return;
            // Set before the click, and also used up when the click is refused. A modal without a
            // back control returns earlier and leaves the frame unmarked.
            backFrame_ = Time::frameCount;
            std::string why;
            if (!Click(&back->gameObject(), &why))
                Log::Info("ui: the panel's back control was not pressed: {}", why);
            return;
        }
        default:
            return;
    }
}

void EventSystem::DrawFocus(DrawList& list) const {
    if (!keysInUse_) return;
    const Selectable* s = focused();
    if (!s) return;
    const std::optional<Rect> box = ScreenBoxOf(s->gameObject());
    if (!box || box->w <= 0 || box->h <= 0) return;
    // A rounded frame a little outside the control: a dark rim, a warm gold band and a white
    // core, its width growing with the window so it reads the same on any screen, and unlike
    // the gold trims of the game's own cards and buttons.
    const std::vector<Canvas*> canvases = Canvas::SortedCanvases(world());
    // The scale comes from the topmost canvas, or is 1 when there is none. At a scale of 2 the
    // frame stands 28 pixels outside the control.
    const float k = canvases.empty() ? 1.0f : canvases.back()->scaleFactor();
    const float pad = 14.0f * k;
    const Rect r{box->x - pad, box->y - pad, box->w + 2 * pad, box->h + 2 * pad};
    // Capped at half of each side so that the corner arcs cannot overlap. At scale 1 a control 4
    // pixels wide gets a frame 32 wide and a radius of 16 instead of 20.
    const float radius = std::min({20.0f * k, r.w * 0.5f, r.h * 0.5f});
    std::vector<Vec2> path;
    constexpr int kArc = 6;
    const Vec2 corners[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= kArc; ++i) {
            // Each corner sweeps a quarter turn, starting at -90 degrees for the first. Corner 1
            // at i = 3 gives -90 + 90 * 1.5 = 45 degrees, the middle of the lower right arc. The
            // order of `corners` has to match this sweep.
            const float angle = (-90.0f + 90.0f * (c + static_cast<float>(i) / kArc)) * 3.14159265f / 180.0f;
            path.push_back(corners[c] + Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    list.PushTransform();
    // The path is already in window pixels, so the list's transform is replaced for these calls
    // and put back by PopTransform.
    list.SetTransform({});
    // Widest first, because each later outline paints over the middle of the one before. At scale
    // 1 that leaves 3.5 pixels of dark rim and 4.5 of gold on either side of the white core.
    list.AddPolygonOutline(path, 20.0f * k, Color{36, 22, 10, 235});
    list.AddPolygonOutline(path, 13.0f * k, Color{255, 196, 30, 255});
    list.AddPolygonOutline(path, 4.0f * k, Color{255, 255, 255, 255});
    list.PopTransform();
}

// Held controls and drags are let go first, so none stays pressed with nobody left to release it.
// Once the entry is erased the world has no event system until one is enabled or Ensure is called;
// an idle second one does not take over, since it registers only in its own OnEnable.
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
        // The point is converted for each canvas separately, and the returned canvasPoint is valid
        // only together with the canvas returned beside it.
        Vec2 p = c->ScreenToCanvas(screenPoint);
        if (UIElement* e = HitNode(c->gameObject(), RectTransform::RootFrame(*c), p, GroupState{}))
            return {e, c, p};
    }
    return {};
}

// A disabled selectable is passed over and the climb goes on, but one that is not interactable is
// still returned, so callers have to ask IsInteractable themselves.
Selectable* EventSystem::SelectableAt(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* s = o->GetComponent<Selectable>(); s && s->enabled()) return s;
    return nullptr;
}

// Comparing the nearest selectable means that a hit on a button nested in another selectable does
// not count for the outer one.
bool EventSystem::HitBelongsTo(const UiHit& hit, const Selectable* selectable) {
    return hit && selectable && SelectableAt(hit.element->gameObject()) == selectable;
}

// The pointer goes into presses_, so it is valid only until a press is added or removed.
EventSystem::Press* EventSystem::FindPress(int finger) {
    for (Press& p : presses_)
        if (p.finger == finger) return &p;
    return nullptr;
}

void EventSystem::OnFingerDown(const Finger& finger) {
    // Drops a leftover press with the same index, so there is at most one per finger and FindPress
    // is unambiguous.
    std::erase_if(presses_, [&](const Press& p) { return p.finger == finger.index; });
    UiHit hit = Raycast(finger.screenPosition);
    if (!hit) return;
    Press p;
    p.finger = finger.index;
    p.element = hit.element;
    p.canvas = hit.canvas;
    p.startCanvas = p.lastCanvas = hit.canvasPoint;
    // Without a usable control the press is still recorded, because it may yet turn into a scroll
    // drag or a tap on a modal's dim.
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
    // Moves on even when the view below skips the drag, so a view that becomes active again does
    // not jump by the distance missed.
    p->lastCanvas = now;
    if (p->dragging) {
        if (ScrollView* sv = p->scroll.Get(); sv && sv->isActiveAndEnabled()) sv->Drag(delta);
        return;
    }
    const Vec2 moved = now - p->startCanvas;
    // Measured in a straight line from where the finger went down, not along its path. With the
    // default of 10, a move of (6, 8) has length 10 and is not yet a drag.
    if (moved.Length() > dragThreshold) {
        UIElement* e = p->element.Get();
        if (ScrollView* sv = e ? NearestScrollView(&e->gameObject(), moved) : nullptr) {
            p->dragging = true;
            p->scroll = sv;
            // Forgetting the control here is final for this press: sliding back onto it neither
            // presses nor clicks it.
            if (Selectable* s = p->selectable.Get()) s->SetPressed(false);
            p->selectable.Reset();
            sv->BeginDrag();
            sv->Drag(moved);  // the content keeps to the finger from where it went down
            return;
        }
    }
    // The pressed look follows the finger: off when it slides away, on again when it returns. A
    // move past the threshold with no scroll view also ends up here, so it can still click.
    if (Selectable* s = p->selectable.Get()) s->SetPressed(HitBelongsTo(Raycast(finger.screenPosition), s));
}

void EventSystem::OnFingerUp(const Finger& finger) {
    Press* found = FindPress(finger.index);
    if (!found) return;
    // Copied because the erase below invalidates `found`, and because a click handler may change
    // presses_ again, for instance by disabling this system.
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
    // Comparing the element itself means that a finger that goes down on the dim and comes up on
    // something inside the panel does nothing.
    if (modal && hit.element == modal) modal->onDimClicked.Invoke();
}

// Ends every press without a click. `scroll` is set only once a drag has begun, so EndDrag reaches
// only views that were being dragged.
void EventSystem::ReleaseAll() {
    for (Press& p : presses_) {
        if (Selectable* s = p.selectable.Get()) s->SetPressed(false);
        if (ScrollView* sv = p.scroll.Get()) sv->EndDrag();
    }
    presses_.clear();
}

// The strict pass covers all canvases before the loose one begins, so for "Shop/Buy" a Buy
// directly under Shop on a low canvas wins over a Shop/Panel/Buy on a higher one.
GameObject* EventSystem::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    std::vector<Canvas*> canvases = Canvas::SortedCanvases(world());
    // A path read as parent / child first; failing that, each name anywhere under the one before.
    for (bool directParents : {true, false})
        for (std::size_t i = canvases.size(); i-- > 0;)
            if (GameObject* o = FindIn(canvases[i]->gameObject(), nameOrPath, directParents)) return o;
    return nullptr;
}

// Gives a point even when something covers it; only Raycast tells whether a tap there would
// arrive.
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
    // The target may be a label inside a button. From here on the button counts, and it is the
    // button's centre that is tested, not the label's.
    Selectable* s = SelectableAt(*target);
    if (!s) return fail("'" + name + "' is not a button or toggle");
    if (!s->IsInteractable()) return fail("'" + name + "' is not interactable");
    std::optional<Vec2> at = ScreenPointOf(s->gameObject());
    if (!at) return fail("'" + name + "' is not on an active canvas");
    // The same test a finger faces, so a control under a modal or a mask is refused and the reason
    // names what covers it.
    UiHit hit = Raycast(*at);
    if (!HitBelongsTo(hit, s)) {
        if (!hit) return fail("'" + name + "' cannot be hit at its centre (no raycast target there)");
        return fail("'" + name + "' is covered by '" + hit.element->gameObject().name + "'");
    }
    // The control is released before it clicks, in the same order as in OnFingerUp. `name` and
    // `target` are not used after Click(), whose handlers may destroy the object.
    s->SetPressed(true);
    s->SetPressed(false);
    s->Click();
    return true;
}

}  // namespace engine
