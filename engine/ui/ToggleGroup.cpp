/*
 * Holds handles to the member toggles and switches them through Toggle::Set; handles that no
 * longer resolve are skipped on reading and erased by the next Unregister.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : toggles()) t->Set(false, true);
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : toggles_)
        if (Toggle* t = h.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), Handle<Toggle>(t)) == toggles_.end())
        toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // `toggles()` returns a copy, so a toggle joining or leaving the group during Set does not
    // disturb this loop.
    for (Toggle* t : toggles())
        if (t != on) t->Set(false, notify);
}

}  // namespace engine
