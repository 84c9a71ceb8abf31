#pragma once
// The root of a user interface: a component on a root object (no parent) whose descendants
// with RectTransforms are laid out in canvas units and drawn over the world. The canvas maps its
// units to window pixels: in `Letterbox` mode the reference size (720 x 1280) is scaled by
// min(w / 720, h / 1280) and centred, with bars outside it; in `Expand` mode the same scale is
// used but the canvas grows along the longer side so that it covers the whole window.
//
// Several canvases are drawn in `sortingOrder` (then creation order): a stage canvas, an overlay
// canvas for modal panels and the loading cover on top. Canvas units have y up; window pixels
// have y down with the origin at the top-left, as Screen and the fingers give them.
// A canvas below another object is not a canvas root: it is ignored (with a warning).

#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/draw/DrawList.h"

namespace engine {

enum class CanvasScaleMode { Letterbox, Expand };

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::Letterbox;
    Vec2 referenceSize{kReferenceWidth, kReferenceHeight};
    // Keys reach this canvas's controls only inside a modal panel (a battle screen, whose
    // arrows steer the piece while no panel is up).
    bool focusOnlyInPanels = false;

    // Pixels per canvas unit at the current window size.
    float scaleFactor() const;
    // The canvas rectangle's size in canvas units (the reference size when letterboxed).
    Vec2 canvasSize() const;
    // Where the canvas lies in the window, in pixels (x, y is the top-left corner).
    Rect ScreenRect() const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    // A world point seen through the camera that shows it (`Camera::Showing`), as a canvas
    // point (labels over units). Without a camera the point is taken as window pixels.
    Vec2 WorldToCanvasPoint(Vec2 world) const;

    // Draws the canvas and its descendants; called by the UI's overlay pass.
    void Draw(DrawList& list);
    // Every active root canvas of the world, in drawing order (lowest sortingOrder first).
    static std::vector<Canvas*> SortedCanvases(const World& world);
    // Draws `root` (this canvas's object or one below it) and its subtree as if they were all
    // active and fully opaque, into `list`: what a hidden panel would draw when shown, so that
    // its pictures can be prepared before it is (Renderer::Prepare). Nothing outside this
    // canvas is drawn.
    void DrawHidden(const GameObject& root, DrawList& list) const;
    // Draws every canvas of the world in order.
    static void DrawAll(const World& world, DrawList& list);

    // The map from canvas units to window pixels.
    Transform2D CanvasToScreenTransform() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Vec2 Reference() const;

    long long order_ = 0;  // creation order, to keep equal sortingOrders stable
};

}  // namespace engine
