#pragma once
// The base of every state of a `StateMachine`: a component on the machine's own scene object,
// made the first time the machine asks for its kind and kept (with its fields) for as long as
// the object lives. The machine calls `Enter` when the state becomes current and `Exit` when it
// stops being current. The defaults subscribe and unsubscribe through the two listener hooks;
// states that replace `Enter`/`Exit` whole do their own subscribing there.

#include "engine/core/Component.h"

namespace rg {

class State : public engine::Component {
public:
    virtual void Enter();
    virtual void Exit();

protected:
    // The destroy hook: a state that dies while subscribed lets go of its listeners.
    void OnDestroy() override;
    virtual void AddListeners() {}
    virtual void RemoveListeners() {}
};

}  // namespace rg
