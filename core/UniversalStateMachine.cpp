/*
 * Passes a change between IState objects to RunTransition, which sets `currentState` through the
 * callback.
 */
#include "core/UniversalStateMachine.h"

#include "core/StateTransition.h"

namespace rg {

void UniversalStateMachine::ChangeState(IState* newState) {
    RunTransition(currentState, newState, _inTransition, [this](IState* next) { currentState = next; });
}

}  // namespace rg
