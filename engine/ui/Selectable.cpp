/*
 * Keeps a pressable object's look in step with its state. SetPressed and SetInteractable change
 * the flags, IsInteractable decides whether they count, and ApplyLook turns the result into tint
 * and scale after each change and again in LateUpdate.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIElement.h"

namespace engine {

void Selectable::Awake() { FindTargetGraphic(); }

void Selectable::FindTargetGraphic() {
    if (targetGraphic) return;
    if (auto* image = GetComponent<Image>())
        targetGraphic = image;
    else
        targetGraphic = GetComponent<UIElement>();
}

void Selectable::SetInteractable(bool on) {
    interactable = on;
    if (!on) pressed_ = false;
    ApplyLook();
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !IsBeingDestroyed() &&
           CanvasGroup::InteractableOf(gameObject());
}

void Selectable::LateUpdate() { ApplyLook(); }

void Selectable::OnDisable() {
    // Without this, an old press would show again on re-enabling.
    pressed_ = false;
    ApplyLook();
}

void Selectable::SetPressed(bool pressed) {
    pressed_ = pressed && IsInteractable();
    ApplyLook();
}

bool Selectable::Click() {
    if (!IsInteractable()) return false;
    OnClicked();
    return true;
}

void Selectable::ApplyLook() {
    FindTargetGraphic();  // the image may have been added after the button
    bool usable = IsInteractable();
    if (UIElement* g = targetGraphic.Get())
        g->tint = !usable ? disabledTint : pressed_ ? pressedTint : normalTint;
    // Checks usable too, since a canvas group can turn off during a press without clearing
    // pressed_.
    if (auto* rt = GetComponent<RectTransform>()) rt->visualScale = usable && pressed_ ? pressedScale : 1.0f;
}

}  // namespace engine
