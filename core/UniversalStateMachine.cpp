#include "core/UniversalStateMachine.h"

namespace rg {

void UniversalStateMachine::ChangeState(IState* newState) {
    if (newState == currentState || _inTransition) return;
    _inTransition = true;
    if (currentState) currentState->Exit();
    currentState = newState;
    if (newState) newState->Enter();
    _inTransition = false;
}

}  // namespace rg
