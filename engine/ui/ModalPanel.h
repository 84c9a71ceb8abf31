#pragma once
// A modal blocker: while its object is active, a dim covers the whole window under the panel's
// own children (the dialog), and every finger that misses the dialog stops at the dim, so
// nothing drawn below it (lower elements, lower canvases, the board) can be touched; the
// event system reports such points as over the UI. Put it on the root object of a dialog in
// the overlay canvas and show or hide that object. `onDimClicked` fires for a tap on the dim
// itself (outside the dialog), for dialogs that close that way. On waking it stretches its own
// rectangle over its parent (the canvas), so the dialog's children lay out against the screen.

#include "engine/base/Event.h"
#include "engine/ui/UIElement.h"

namespace engine {

class ModalPanel : public UIElement {
public:
    Color dimColor{0, 0, 0, 150};
    Event<> onDimClicked;

    // Anywhere in the window.
    bool Raycast(Vec2 localPoint, const UiFrame& frame) const override;
    void Draw(UiDrawContext& context) override;

protected:
    void Awake() override;
};

}  // namespace engine
