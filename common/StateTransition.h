#pragma once
// The one transition rule of the game's state machines (`StateMachine` over scene components,
// `UniversalStateMachine` over plain objects): a change to the state already current does
// nothing; otherwise the old state's `Exit` runs, the new state becomes current and its `Enter`
// runs. A change asked for while one is running (from inside an `Exit` or `Enter`) is dropped,
// not queued. `inTransition` is the machine's own re-entrancy guard.

namespace rg {

// `makeCurrent(next)` stores the new state in the machine.
template <class StateT, class MakeCurrent>
void RunTransition(StateT* current, StateT* next, bool& inTransition, MakeCurrent&& makeCurrent) {
    if (next == current || inTransition) return;
    inTransition = true;
    if (current) current->Exit();
    makeCurrent(next);
    if (next) next->Enter();
    inTransition = false;
}

}  // namespace rg
