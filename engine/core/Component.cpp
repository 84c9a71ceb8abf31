/*
 * Turns changes of the enabled flag into hook calls, and gives sequences their owner. GameObject
 * calls the same Run functions when activation changes; awoken_ and enabledCalled_ make a repeated
 * call from either side do nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/Sequence.h"
#include "engine/core/World.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_->activeInHierarchy() || destroying_) return;
    if (enabled) {
        RunAwake();
        RunEnable();
    } else {
        RunDisable();
    }
}

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    Awake();
}

void Component::RunEnable() {
    if (enabledCalled_ || !awoken_) return;
    // Set before the hook runs, so an OnEnable that disables its own component still gets its
    // matching OnDisable.
    enabledCalled_ = true;
    world().SetMayRun(this, true);
    OnEnable();
}

void Component::RunDisable() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    world().SetMayRun(this, false);
    world().sequences().StopAllOwnedBy(this);
    OnDisable();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!isActiveAndEnabled() || IsBeingDestroyed()) return {};
    return world().sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) { world().sequences().Stop(handle); }

void Component::StopAllSequences() { world().sequences().StopAllOwnedBy(this); }

}  // namespace engine
