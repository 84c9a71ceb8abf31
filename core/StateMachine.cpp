#include "core/StateMachine.h"

namespace rg {

void StateMachine::Transition(State* value) {
    if (value == _currentState.Get() || _inTransition) return;
    _inTransition = true;
    if (State* old = _currentState.Get()) old->Exit();
    _currentState = value;
    if (value) value->Enter();
    _inTransition = false;
}

}  // namespace rg
