#pragma once
// WorldRectAnchor: keeps a UI element lying exactly over a rectangle of the game world, as the
// main camera shows it, so a screen can point at something that is not UI (the novice guide
// highlights the board through one). It moves and sizes its own RectTransform every frame in
// Update, before the guide mask and the layout read it, so it follows window resizes and camera
// moves. A component of a UI object; the screen that built it owns it.

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace rg {

class WorldRectAnchor : public engine::Component {
public:
    // The world rectangle (x, y is its lower-left corner).
    engine::Rect worldRect;

    // Moves the element over the rectangle now.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
};

}  // namespace rg
