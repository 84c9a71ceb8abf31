/*
 * Changes state through the shared transition rule, which stores the pointer between Exit and
 * Enter.
 */
#include "common/UniversalStateMachine.h"

#include "common/StateTransition.h"

namespace rg {

void UniversalStateMachine::ChangeState(IState* newState) {
    RunTransition(currentState, newState, _inTransition, [this](IState* next) { currentState = next; });
}

}  // namespace rg
