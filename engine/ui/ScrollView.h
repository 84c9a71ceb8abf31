#pragma once
// A scrolling area: `content` (a RectTransform, usually larger than the view) moves inside
// `viewport` (which clips it; by default this object's own rectangle) when a finger drags it,
// horizontally and/or vertically. After the finger lifts the content coasts (`inertia`) and
// comes back inside the edges: `Elastic` lets it be pulled past an edge with resistance and
// springs back over about `elasticity` seconds, `Clamped` stops it at the edges.
//
// Positions are normalized per axis: 0 shows the content's left (bottom) edge, 1 its right
// (top) edge. With `paging` on, the active children of the content are pages of the view's
// size laid side by side (LayoutPages arranges them); a released drag snaps to the nearest page
// or, after a flick, the next one, and `onPageChanged(page)` fires when the page aimed at
// changes. Page i of n sits at horizontal position i / (n - 1); a vertical pager has page 0 at
// the top.
//
// Driven by the event system (a finger that moves past its drag threshold over the view turns
// into a drag and never clicks the button it started on); moves in real time, so it works while
// the game is paused. It is a raycast target over its rectangle so empty parts of the view can
// be dragged too.

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/UIElement.h"

namespace engine {

class EventSystem;

enum class ScrollMovement { Elastic, Clamped, Unrestricted };

class ScrollView : public UIElement {
public:
    Handle<RectTransform> viewport;  // null: this object's rectangle
    Handle<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back inside the edges
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second of coasting
    bool paging = false;
    float pageSnapSpeed = 12.0f;  // per second: the share of the way left to a page covered
    float flickSpeed = 600.0f;    // canvas units per second that make a swipe turn the page

    Event<Vec2> onValueChanged;  // the normalized position, when it changes
    Event<int> onPageChanged;

    // Sets the viewport (clipping its children from now on) and the content.
    void Setup(RectTransform* viewportRect, RectTransform* contentRect);

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    Vec2 velocity() const { return velocity_; }
    void StopMovement();
    bool isDragging() const { return dragging_; }

    // Pages: the active children of the content (at least 1).
    int PageCount() const;
    int currentPage() const { return currentPage_; }
    // Aims at page i (clamped); moves there at once or by snapping.
    void SetPage(int page, bool animate = true);
    // Lays the active children of the content out as pages the size of the viewport, side by
    // side (or stacked downward for a vertical-only view), and sizes the content to fit.
    void LayoutPages();
    // Moves the content at once so that `child` (an object under it) lies inside the viewport
    // along the axes this view scrolls, within the edges; pagers are left to their pages.
    void ScrollIntoView(const GameObject& child);
    // Whether a finger movement runs along an axis this view scrolls (nested views pick by it).
    bool ScrollsAlong(Vec2 delta) const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    friend class EventSystem;
    // Event system hooks; `delta` is the finger's movement in canvas units.
    void BeginDrag();
    void Drag(Vec2 delta);
    void EndDrag();

    RectTransform* ViewRect() const;
    bool PagesHorizontal() const { return horizontal || !vertical; }
    // The content's offset (anchored position) range that keeps it inside the viewport.
    void Bounds(Vec2& lo, Vec2& hi) const;
    Vec2 Overshoot(Vec2 anchored) const;
    Vec2 AnchoredForNormalized(Vec2 n) const;
    Vec2 PageAnchored(int page) const;
    void SetAnchored(Vec2 p);
    void NotifyIfMoved();
    void RecordSample();
    // The content's speed over the last moments of a drag (what a flick throws).
    Vec2 ReleaseVelocity() const;

    bool dragging_ = false;
    bool snapping_ = false;
    Vec2 dragStartAnchored_;
    Vec2 dragTotal_;
    Vec2 velocity_;
    Vec2 prevAnchored_;
    Vec2 lastNotified_{-1e9f, -1e9f};
    int currentPage_ = 0;
    // Recent (time, content position) samples while dragging, oldest first.
    struct Sample {
        double time;
        Vec2 anchored;
    };
    static constexpr int kSamples = 8;
    Sample samples_[kSamples] = {};
    int sampleCount_ = 0;
};

}  // namespace engine
