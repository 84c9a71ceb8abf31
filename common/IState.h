#pragma once
// A state of a `UniversalStateMachine`: a plain object (not a component) told when it becomes
// the current state and when it stops being it. The machine never owns its states.

namespace rg {

class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

}  // namespace rg
