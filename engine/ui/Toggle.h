#pragma once
// An on/off switch: a click flips `isOn` and raises `onValueChanged(isOn)`. `graphic` (the
// check mark object, optional) is shown while on. In a ToggleGroup, turning one toggle on turns
// the others off, and a toggle that is on cannot be clicked off unless the group allows it.
// SetIsOnWithoutNotify changes the value silently (for loading a saved setting).

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    Handle<GameObject> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // Joins a group (null leaves it); joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnClicked() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

}  // namespace engine
