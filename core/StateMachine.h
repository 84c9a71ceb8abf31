#pragma once
// A machine whose states are `State` components on its own scene object. `ChangeState<T>()`
// makes the T state current, creating it on first use; the change runs the old state's `Exit`
// and then the new state's `Enter`. A change to the state already current does nothing, and a
// change asked for while a change is running (from inside an `Exit` or `Enter`) is dropped, not
// queued: the machine ends in the state that was being entered. The game manager is such a
// machine. Main thread only; the guard is for re-entrancy, not for threads.

#include <type_traits>

#include "core/State.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rg {

class StateMachine : public engine::Component {
public:
    // The current state, or null before the first change.
    virtual State* CurrentState() const { return _currentState.Get(); }
    // Makes `value` current through the transition (null leaves the machine without a state).
    virtual void CurrentState(State* value) { Transition(value); }

    // The T component of this object, added on the first call and the same one afterwards.
    template <class T>
    T* GetState() {
        static_assert(std::is_base_of_v<State, T>, "a machine's states derive from State");
        T* state = GetComponent<T>();
        if (!state) state = gameObject().template AddComponent<T>();
        return state;
    }

    template <class T>
    void ChangeState() {
        CurrentState(GetState<T>());
    }

    bool IsInTransition() const { return _inTransition; }

protected:
    virtual void Transition(State* value);

private:
    engine::Handle<State> _currentState;
    bool _inTransition = false;
};

}  // namespace rg
