/*
 * Hands each change to the shared RunTransition, with the current state, the guard flag and a
 * setter for the handle.
 */
#include "core/StateMachine.h"

#include "common/StateTransition.h"

namespace rg {

void StateMachine::Transition(State* value) {
    RunTransition(_currentState.Get(), value, _inTransition, [this](State* next) { _currentState = next; });
}

}  // namespace rg
