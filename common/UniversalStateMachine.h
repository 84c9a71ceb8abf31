#pragma once
// A state machine over plain objects, for owners that are not scene objects (each army-card
// slot runs one). The transition is the one of `StateMachine`: the old state's `Exit`, then the
// new state's `Enter`; changing to the current state does nothing, and a change asked for from
// inside `Exit` or `Enter` is dropped. States are compared by address and are not owned: the
// derived machine keeps them alive for as long as they may be current. Main thread only.

#include "common/IState.h"

namespace rg {

class UniversalStateMachine {
public:
    virtual ~UniversalStateMachine() = default;
    UniversalStateMachine(const UniversalStateMachine&) = delete;
    UniversalStateMachine& operator=(const UniversalStateMachine&) = delete;

    void ChangeState(IState* newState);
    IState* CurrentState() const { return currentState; }

protected:
    UniversalStateMachine() = default;

    IState* currentState = nullptr;

private:
    bool _inTransition = false;
};

}  // namespace rg
