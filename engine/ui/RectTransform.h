#pragma once
// The rectangle of a UI element, laid out against its parent's rectangle with anchors, a pivot,
// an anchored position and a size delta. One per UI object, owned by that object; layout is
// computed on demand (nothing is cached, so changing a parent moves its children at once).
//
// Canvas units: the root canvas rectangle is (0, 0) to its size (720 x 1280 by default), with
// y pointing UP (0 is the bottom edge), like world space. For a parent rectangle P:
//   anchor box  = P.min + anchorMin * P.size  ..  P.min + anchorMax * P.size
//   size        = (anchorMax - anchorMin) * P.size + sizeDelta
//   pivot point = lerp(anchor box min, anchor box max, pivot) + anchoredPosition
//   rect        = pivot point - pivot * size, with that size
// On top of the layout, the object's Transform applies around the pivot point: localScale and
// localRotation scale and turn the element and everything under it, and localPosition is an
// extra offset in canvas units (so position, scale and rotation tweens work on UI objects).
// An object under a canvas without a RectTransform fills its parent.

#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/draw/DrawList.h"

namespace engine {

class Canvas;

// Where one UI object sits, computed top-down: its layout rectangle and pivot point in canvas
// units, `chain` (canvas-layout units -> transformed canvas units, for this object's subtree) and
// `toCanvas` (element-local units, origin at the pivot, -> canvas units).
struct UiFrame {
    Rect rect;
    Vec2 pivotPoint;
    Transform2D chain;
    Transform2D toCanvas;
    // The rectangle relative to the pivot, in element-local units.
    Rect LocalRect() const { return {rect.x - pivotPoint.x, rect.y - pivotPoint.y, rect.w, rect.h}; }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};
    // When set, children are drawn and hit only inside this rectangle (scroll view viewports).
    bool clipsChildren = false;
    // A visual scale multiplied into the Transform's scale, owned by buttons for their press
    // effect so that game tweens of localScale are left alone.
    float visualScale = 1.0f;

    // Makes a UI object with a RectTransform under `parent` (or a root object when null).
    static GameObject* CreateObject(World& world, const std::string& name, GameObject* parent = nullptr);

    // The layout rectangle in canvas units (before the Transform's scale, rotation, offset).
    Rect rect() const;
    Vec2 size() const {
        Rect r = rect();
        return {r.w, r.h};
    }
    // The pivot point in canvas units (layout, before transforms).
    Vec2 PivotPosition() const;
    // Element-local units (origin at the pivot, y up, layout size) -> canvas units, with every
    // Transform from the canvas down to this element applied.
    Transform2D LocalToCanvasMatrix() const;
    Vec2 LocalToCanvas(Vec2 local) const { return LocalToCanvasMatrix().Apply(local); }
    Vec2 CanvasToLocal(Vec2 canvasPoint) const { return LocalToCanvasMatrix().Inverse().Apply(canvasPoint); }
    // The rectangle relative to the pivot (what LocalToCanvasMatrix maps).
    Rect LocalRect() const;
    // Whether a canvas point lies in the (transformed) rectangle.
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;
    // The axis-aligned canvas box around the transformed rectangle.
    Rect CanvasBounds() const;

    // Fills the parent, with insets in canvas units (left, bottom, right, top).
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors to the parent's lower-left corner and centres on `point` (parent units measured
    // from that corner) with `size`.
    void CenterAt(Vec2 point, Vec2 size);
    // A point anchor on the parent (0..1 each way), an offset from it, a size and a pivot.
    void Place(Vec2 anchor, Vec2 offset, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});
    // Sets the size, keeping anchors (the size delta absorbs the anchors' stretch).
    void SetSize(Vec2 size);

    // The rectangle this one is laid out in: the parent's, or the canvas for a root.
    Rect ParentRect() const;
    // The nearest canvas at or above this object, or null.
    Canvas* canvas() const;

    // The frame of any object: laid out by its RectTransform if it has one, else filling its
    // parent; a root canvas fills the canvas. Walks up to the root (use ChildFrame top-down).
    static UiFrame FrameOf(const GameObject& object);
    // The frame of a root canvas.
    static UiFrame RootFrame(const Canvas& canvas);
    // The frame of `object` given its parent's frame (drawing and hit tests walk down with it).
    static UiFrame ChildFrame(const GameObject& object, const UiFrame& parent);
};

}  // namespace engine
