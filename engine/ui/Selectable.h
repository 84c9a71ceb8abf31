#pragma once
// The shared part of buttons and toggles: the interactable switch, the pressed and disabled
// looks, and the press/release protocol the event system drives. A selectable lives on a UI
// object; fingers reach it through any raycast target on that object or below it (its image,
// its label). It is usable when it is active, enabled, `interactable`, and every canvas group
// above it is interactable. The look is applied every LateUpdate: `targetGraphic` (by default
// the image on the same object, else its first element) gets the normal, pressed or disabled tint, and the
// object's RectTransform the press scale.

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class EventSystem;
class UIElement;

class Selectable : public Component {
public:
    bool interactable = true;
    Handle<UIElement> targetGraphic;
    Color normalTint{255, 255, 255, 255};
    Color pressedTint{200, 200, 200, 255};
    Color disabledTint{160, 160, 160, 200};
    float pressedScale = 0.95f;
    // Whether keys and pads can move the focus here (the event system's focus ring).
    bool navigable = true;

    void SetInteractable(bool on);
    // Usable right now (see above).
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    // A completed click: pressed and released over this selectable while usable.
    virtual void OnClicked() = 0;

private:
    friend class EventSystem;
    // Driven by the event system: pressed look on or off; Click runs OnClicked if usable.
    void SetPressed(bool pressed);
    bool Click();
    void ApplyLook();
    void FindTargetGraphic();

    bool pressed_ = false;
};

}  // namespace engine
