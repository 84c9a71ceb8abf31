#pragma once
// The base of everything a canvas draws or hits: images, texts, scroll view areas and modal
// blockers. An element lives on a UI object (one with a RectTransform, under a root Canvas) and
// is drawn by its canvas in tree order (parents before children, siblings in order), so later
// elements lie on top; the event system hits them in the reverse order. `raycastTarget` says
// whether fingers stop at it; `tint` is a colour multiplier owned by buttons and toggles for
// their pressed and disabled looks (game code sets the element's own colour instead).

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class DrawList;

// What an element needs to draw itself. The draw list's transform maps element-local units
// (origin at the pivot, y up, canvas units) to window pixels; `alpha` is the combined group
// opacity, already applied to the list's alpha multiplier.
struct UiDrawContext {
    DrawList& list;
    const Canvas& canvas;
    const UiFrame& frame;
    float alpha = 1.0f;
    float pixelsPerUnit = 1.0f;  // the canvas scale factor times the frame's own scale
};

class UIElement : public Component {
public:
    bool raycastTarget = true;
    Color tint{255, 255, 255, 255};

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    // The nearest canvas at or above this object, or null.
    Canvas* canvas() const;

    // Whether a point in element-local units lies in the element's hit area.
    virtual bool Raycast(Vec2 localPoint, const UiFrame& frame) const {
        return frame.LocalRect().Contains(localPoint);
    }
    // Draws the element; called by its canvas each frame while active and enabled.
    virtual void Draw(UiDrawContext& context) { (void)context; }

    // A colour times the tint, channel by channel.
    Color Tinted(Color c) const;
};

}  // namespace engine
