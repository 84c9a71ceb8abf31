#pragma once
// Keeps at most one of its toggles on (radio buttons). With `allowSwitchOff` false, clicking
// the toggle that is on leaves it on, so one stays on once any has been turned on. Lives on any
// object; toggles join it through Toggle::SetGroup.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    // Turns every toggle off, notifying each that changes.
    void SetAllTogglesOff();
    std::vector<Toggle*> toggles() const;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // `on` was just turned on: the others go off.
    void NotifyToggleOn(Toggle* on, bool notify);

    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
