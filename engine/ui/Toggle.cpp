/*
 * Holds one on/off value and keeps a graphic and a group in step with it. Both setters and
 * accepted clicks end in Set, which ignores an unchanged value.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();  // the check mark may have been set after waking
}

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        // Toggles switched off by this join raise their own events.
        if (isOn_) g->NotifyToggleOn(this, true);
    }
}

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::OnClicked() {
    ToggleGroup* g = group_.Get();
    if (isOn_ && g && !g->allowSwitchOff) return;  // the one that is on stays on
    Set(!isOn_, true);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    // The group comes before this toggle's event, so its listeners run after the others were told
    // to go off.
    if (on)
        if (ToggleGroup* g = group_.Get()) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (GameObject* g = graphic.Get()) g->SetActive(isOn_);
}

}  // namespace engine
