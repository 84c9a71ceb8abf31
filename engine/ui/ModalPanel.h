#pragma once
// A modal blocker: while its object is active, a dim covers the whole window under the panel's
// own children (the dialog), and every finger that misses the dialog stops at the dim, so
// nothing drawn below it (lower elements, lower canvases, the board) can be touched; the
// event system reports such points as over the UI. Put it on the root object of a dialog in
// the overlay canvas and show or hide that object. `onDimClicked` fires for a tap on the dim
// itself (outside the dialog), for dialogs that close that way. On waking it stretches its own
// rectangle over its parent (the canvas), so the dialog's children lay out against the screen.
//
// Keys and pads: focus stays inside the topmost modal while it shows (the event system only
// offers controls a tap could reach). `backControl` is what Escape, Backspace and pad B press
// (its close, cancel or back button; unset: those keys do nothing here), `firstFocus` where the
// focus starts (unset: the control nearest the top left).

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/UIElement.h"

namespace engine {

class Selectable;

class ModalPanel : public UIElement {
public:
    Color dimColor{0, 0, 0, 150};
    Handle<Selectable> backControl;
    Handle<Selectable> firstFocus;
    Event<> onDimClicked;
    // A part of the dialog that it draws opaque: `cover`'s rectangle less `coverInset` units on
    // every side (its frame and rounded corners). The dim leaves that part out, since nothing
    // drawn there shows through; whole while the cover is faded, tinted see-through or turned.
    Handle<UIElement> cover;
    float coverInset = 0.0f;

    // Anywhere in the window.
    bool Raycast(Vec2 localPoint, const UiFrame& frame) const override;
    void Draw(UiDrawContext& context) override;

    // Whether any modal panel of `world` is enabled now (a quick test before a tree walk).
    static bool AnyEnabled(const World& world);

protected:
    void Awake() override;
    // The window pixels that `cover` hides now, or false when it hides none for certain.
    bool CoveredPixels(const UiDrawContext& context, Rect& covered) const;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
